// The sample promo folder and the link files of the built game folders, read through the
// game's own readers in both editions.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "TestSupport.h"
#include "promo/ShareScreen.h"
#include "shell/util/PathResolver.h"
#include "shell/platform/Fonts.h"
#include "shell/platform/Platform.h"

namespace tortivane {
namespace {

namespace fs = std::filesystem;

// The parameter is a game folder, so each TEST_P below runs once for each edition.
class PromoContent : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { SetGameFolder(GetParam()); }
    // The game folder outlives a single test, so it is set back here and the edition does not
    // carry over into the next one.
    void TearDown() override { SetGameFolder(""); }
};

TEST_P(PromoContent, TheSampleScreenIsValidAndUsesSeveralPictureFormats) {
    // Unlike the reader's own tests, this one passes GameFileExists, so the files named must
    // really be in the edition's folder.
    const TPromoConfig config = ParsePromoConfig(test::ReadText(ResolveGamePath("wdata\\config.ini")), GameFileExists);
    ASSERT_TRUE(config.valid) << config.problem;
    ASSERT_GE(config.buttons.size(), 3u) << "at least two link buttons and the exit button";
    EXPECT_GT(config.countdownSeconds, 0);

    std::set<TPictureFormat> formats;
    for (const TPromoButtonConfig& button : config.buttons) {
        // Link buttons have no waiting picture. The empty name must be skipped, since
        // PromoPictureFormat answers Bitmap for it and would add a format the sample may not use.
        for (const std::string* file : {&button.normalFile, &button.hoveredFile, &button.waitingFile})
            if (!file->empty()) formats.insert(PromoPictureFormat(*file));
        // The exit button has no target file to read.
        if (button.isExit) continue;
        const std::string url = ReadUrlFromLinkFile(test::ReadText(ResolveGamePath(button.targetFile)));
        EXPECT_TRUE(url.starts_with("https://")) << button.targetFile << ": " << url;
    }
    EXPECT_GE(formats.size(), 2u) << "both decoder paths in use";

    TShareScreen screen;
    // An empty font set is enough here: without its font the countdown is not drawn, but the
    // screen stays valid.
    screen.LoadPromo(TAsphyreFonts());
    ASSERT_TRUE(screen.Valid) << "every picture decodes";
    EXPECT_EQ(screen.Background->PatternWidth(), 800);
    EXPECT_EQ(screen.Background->PatternHeight(), 600);
}

TEST_P(PromoContent, TheLinkFilesBesideTheGameNameAddresses) {
    for (const char* name : {"website.url", "play.url"}) {
        const std::string url = ReadUrlFromLinkFile(test::ReadText(ResolveGamePath(name)));
        EXPECT_TRUE(url.starts_with("https://")) << name << ": " << url;
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, PromoContent, ::testing::Values(TORT_GAMEDIR, TORT_GAMEDIR_RU));

TEST(PromoContentEditions, TheRussianSampleIsDrawnWithItsOwnTexts) {
    const fs::path english = TORT_GAMEDIR, russian = TORT_GAMEDIR_RU;
    const std::string configText = test::ReadText(english / "wdata" / "config.ini");
    EXPECT_EQ(configText, test::ReadText(russian / "wdata" / "config.ini")) << "the same layout";
    // Existence is answered with true because this test compares the editions; the test above
    // checks the files themselves.
    const TPromoConfig config = ParsePromoConfig(configText, [](const std::string&) { return true; });
    ASSERT_TRUE(config.valid) << config.problem;
    // The last button is the exit button, so the background and the exit picture are the two that
    // must differ.
    for (const std::string& picture : {config.backgroundFile, config.buttons.back().normalFile}) {
        std::string file = picture;
        // The configuration writes backslashes; forward slashes work as separators on any
        // platform.
        std::replace(file.begin(), file.end(), '\\', '/');
        EXPECT_NE(test::ReadText(english / file), test::ReadText(russian / file)) << picture;
    }
}

}  // namespace
}  // namespace tortivane
