/*
 * Turns link requests into shell calls on the main form, each put first to a LinkTargets check
 * whose empty string means permission and whose other text is the reason printed.
 */
#include "weblinks/WebLinks.h"

#include <iostream>

#include "shell/util/Cp1251.h"
#include "shell/Form1.h"
#include "shell/util/PathResolver.h"
#include "shell/edition/VersionParams.h"
#include "weblinks/LinkTargets.h"

namespace tortivane {

namespace {

void Refuse(const std::string& target, const std::string& why) {
    std::cerr << "not opened: " << Cp1251ToUtf8(target) << ": " << why << '\n';
}

}  // namespace

void OpenLinkFile(TForm1& form, const std::string& fileName) {
    // Must precede the check, so a missing file stays silent rather than being reported as
    // refused.
    if (fileName.empty() || !GameFileExists(fileName)) return;
    const std::string refusal = LinkFileRefusal(fileName);
    if (refusal.empty()) form.OpenThroughShell(fileName);
    else Refuse(fileName, refusal);
}

void OpenAddress(TForm1& form, const std::string& text) {
    const std::string refusal = AddressRefusal(text);
    if (refusal.empty()) form.OpenAddressThroughShell(text);
    else Refuse(text, refusal);
}

std::string WorldTableAddress(const TVersionParams& params) {
    return "http://" + params.ScoreHost + "/cgi/version.pl?prg=" + params.ProgramId + "&show&type=0";
}

// The built address passes through the same check, so an unacceptable ScoreHost ends in a printed
// refusal.
void OpenWorldTable(TForm1& form) { OpenAddress(form, WorldTableAddress(form.VersionParams)); }

}  // namespace tortivane
