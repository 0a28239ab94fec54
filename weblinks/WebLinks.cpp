#include "weblinks/WebLinks.h"

#include "shell/Form1.h"
#include "shell/PathResolver.h"
#include "shell/VersionParams.h"

namespace tortivane {

void OpenLinkFile(TForm1& form, const std::string& fileName) {
    if (!fileName.empty() && GameFileExists(fileName)) form.OpenThroughShell(fileName);
}

void OpenAddress(TForm1& form, const std::string& text) { form.OpenAddressThroughShell(text); }

std::string WorldTableAddress(const TVersionParams& params) {
    return "http://" + params.ScoreHost + "/cgi/version.pl?prg=" + params.ProgramId + "&show&type=0";
}

void OpenWorldTable(TForm1& form) { OpenAddress(form, WorldTableAddress(form.VersionParams)); }

}  // namespace tortivane
