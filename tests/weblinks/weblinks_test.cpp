// The ways out to the desktop: the world highscore table's address in both editions and
// the link files beside the game.
#include <sys/stat.h>

#include "../shell/FormFixture.h"
#include "weblinks/LinkTargets.h"
#include "weblinks/WebLinks.h"

namespace tortivane::test {
namespace {

// Apply sets the language before FillTexts runs, so the filled parameters belong to that edition.
// The two zeros stay the same for both, which leaves the language as the only difference.
TVersionParams Edition(int language) {
    TVersionParams params;
    params.Apply({language, 0, 0});
    params.FillTexts();
    return params;
}

TEST(WorldTable, TheAddressDiffersBetweenTheEditionsOnlyByTheHost) {
    const std::string tail = "/cgi/version.pl?prg=Sucrelia&show&type=0";
    std::vector<std::string> hosts;
    for (const int language : {0, 1}) {
        const TVersionParams params = Edition(language);
        // An empty host would still build an address that matches the next check, so it is ruled
        // out first.
        ASSERT_FALSE(params.ScoreHost.empty()) << "language " << language;
        EXPECT_EQ(params.ProgramId, "Sucrelia");
        EXPECT_EQ(WorldTableAddress(params), "http://" + params.ScoreHost + tail);
        hosts.push_back(params.ScoreHost);
    }
    EXPECT_NE(hosts[0], hosts[1]) << "each edition has its own score server";

    // Changing the host alone must change the address, which shows that it is read from the
    // parameters at the time of the call.
    TVersionParams moved = Edition(0);
    moved.ScoreHost = "scores.example.org";
    EXPECT_EQ(WorldTableAddress(moved), "http://scores.example.org" + tail) << "the host is a setting";
}

using WebLinksTest = FormFixture;

TEST_F(WebLinksTest, ALinkFileIsOpenedOnlyWhenItExists) {
    TTempDir dir("links");
    CopyGameFolder(dir.Path());
    // The copied folder may bring its own link file; without it the first call below asks for a
    // missing one.
    fs::remove(dir.Path() / "website.url");
    Start(dir.Path().string());

    OpenLinkFile(Form(), "website.url");
    OpenLinkFile(Form(), "");
    // Neither the missing file nor the empty name may leave an entry.
    EXPECT_TRUE(Form().ShellOpened.empty());

    // The name on disk differs in case from the one asked for. The record keeps the name as it was
    // asked for.
    WriteText(dir.Path() / "Website.URL", "[InternetShortcut]\r\nURL=https://www.tortivane.example/\r\n");
    OpenLinkFile(Form(), "website.url");
    EXPECT_EQ(Form().ShellOpened, std::vector<std::string>{"website.url"}) << "found in any letter case";

    OpenWorldTable(Form());
    ASSERT_EQ(Form().ShellOpened.size(), 2u);
    // The list grows with each opening, so the table's address comes second, after the link file.
    EXPECT_EQ(Form().ShellOpened[1], WorldTableAddress(Form().VersionParams));
}

// What may be handed to the desktop: web addresses only, and files inside the game folder
// that are documents or link files naming a web address; never a program.
TEST(LinkTargets, OnlyWebAddressesAndDocumentsOfTheGameFolderAreOpened) {
    TTempDir dir("targets");
    fs::create_directory(dir.Path() / "wdata");
    // Writes a link file with one address line; the cases below differ only in that address.
    const auto link = [&](const std::string& name, const std::string& url) {
        WriteText(dir.Path() / name, "[InternetShortcut]\r\nURL=" + url + "\r\n");
    };
    link("wdata/site.url", "https://www.tortivane.example/");
    link("wdata/plain.url", "HTTP://games.example/more");
    link("wdata/file.url", "file:///etc/passwd");
    link("wdata/script.url", "javascript:alert(1)");
    link("wdata/local.url", "/usr/bin/xterm");
    link("wdata/empty.url", "");
    WriteText(dir.Path() / "wdata" / "readme.txt", "hello");
    WriteText(dir.Path() / "wdata" / "run.sh", "#!/bin/sh\n");
    // Makes the script a runnable program, so its refusal is tested on a file that could really be
    // started.
    chmod((dir.Path() / "wdata" / "run.sh").c_str(), 0755);
    // The refusal check takes only a target, so the folder it is measured against is set
    // beforehand. It is cleared after the file cases to keep it out of later tests.
    SetGameFolder(dir.Path().string());

    struct TCase {
        const char* target;
        bool opened;
    };
    // Both slashes work as separators. A path with a step up is refused even where it leads back
    // to an accepted file, and so are a leading slash, a drive letter and a bare folder.
    const TCase files[] = {
        {"wdata\\site.url", true},          {"wdata/plain.url", true},
        {"wdata\\readme.txt", true},        {"wdata\\file.url", false},
        {"wdata\\script.url", false},       {"wdata\\local.url", false},
        {"wdata\\empty.url", false},        {"wdata\\run.sh", false},
        {"wdata\\..\\wdata\\site.url", false}, {"../outside.url", false},
        {"/etc/passwd", false},             {"C:\\Windows\\notepad.exe", false},
        {"\\wdata\\site.url", false},      {"wdata", false},
    };
    // An empty refusal text means the target may be opened.
    for (const TCase& c : files) EXPECT_EQ(LinkFileRefusal(c.target).empty(), c.opened) << c.target;
    SetGameFolder("");

    // The scheme counts in any letter case, but it must be http or https and something must follow
    // it.
    const TCase addresses[] = {
        {"http://scores.tortivane.example/cgi/version.pl?prg=Sucrelia&show&type=0", true},
        {"https://example.org", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"http://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {"/usr/bin/xterm", false},
        {"-h", false},
        {"", false},
    };
    for (const TCase& c : addresses) EXPECT_EQ(AddressRefusal(c.target).empty(), c.opened) << c.target;
}

// A refused target reaches neither the desktop nor the record of what was opened.
TEST_F(WebLinksTest, ARefusedTargetIsNotOpened) {
    TTempDir dir("links");
    CopyGameFolder(dir.Path());
    // The file exists and has a link file's name, so only the address inside can cause the
    // refusal.
    WriteText(dir.Path() / "website.url", "[InternetShortcut]\r\nURL=file:///etc/passwd\r\n");
    Start(dir.Path().string());
    // Capturing begins after the start, so the text holds what the two calls below report.
    testing::internal::CaptureStderr();
    OpenLinkFile(Form(), "website.url");
    OpenAddress(Form(), "javascript:alert(1)");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Form().ShellOpened.empty());
    EXPECT_NE(said.find("not opened: website.url"), std::string::npos) << said;
    EXPECT_NE(said.find("not opened: javascript:alert(1)"), std::string::npos) << said;
}

}  // namespace
}  // namespace tortivane::test
