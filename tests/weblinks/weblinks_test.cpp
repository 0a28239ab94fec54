// The ways out to the desktop: the world highscore table's address in both editions and
// the link files beside the game.
#include "../shell/FormFixture.h"
#include "weblinks/WebLinks.h"

namespace tortivane::test {
namespace {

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
        ASSERT_FALSE(params.ScoreHost.empty()) << "language " << language;
        EXPECT_EQ(params.ProgramId, "Sucrelia");
        EXPECT_EQ(WorldTableAddress(params), "http://" + params.ScoreHost + tail);
        hosts.push_back(params.ScoreHost);
    }
    EXPECT_NE(hosts[0], hosts[1]) << "each edition has its own score server";

    TVersionParams moved = Edition(0);
    moved.ScoreHost = "scores.example.org";
    EXPECT_EQ(WorldTableAddress(moved), "http://scores.example.org" + tail) << "the host is a setting";
}

using WebLinksTest = FormFixture;

TEST_F(WebLinksTest, ALinkFileIsOpenedOnlyWhenItExists) {
    TTempDir dir("links");
    CopyGameFolder(dir.Path());
    fs::remove(dir.Path() / "website.url");
    Start(dir.Path().string());

    OpenLinkFile(Form(), "website.url");
    OpenLinkFile(Form(), "");
    EXPECT_TRUE(Form().ShellOpened.empty());

    WriteText(dir.Path() / "Website.URL", "[InternetShortcut]\r\nURL=https://www.tortivane.example/\r\n");
    OpenLinkFile(Form(), "website.url");
    EXPECT_EQ(Form().ShellOpened, std::vector<std::string>{"website.url"}) << "found in any letter case";

    OpenWorldTable(Form());
    ASSERT_EQ(Form().ShellOpened.size(), 2u);
    EXPECT_EQ(Form().ShellOpened[1], WorldTableAddress(Form().VersionParams));
}

}  // namespace
}  // namespace tortivane::test
