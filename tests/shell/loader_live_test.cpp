// The mode loader on its own thread beside a live rendering loop (the test driver's
// virtual clock waits for the loader at once, so only this exercises the two together;
// CI runs it under ThreadSanitizer too).
#include "FormFixture.h"
#include "shell/formats/ArchiveWriter.h"

namespace tortivane::test {
namespace {

// A package of `count` images named prefix0, prefix1, ... whose pixels do not compress
// away, so that a load takes a while.
std::vector<uint8_t> Package(const std::string& prefix, int count) {
    std::vector<TArchiveEntry> entries;
    uint32_t noise = 12345;
    for (int i = 0; i < count; ++i) {
        TImageData image;
        image.patternWidth = image.patternHeight = image.visibleWidth = image.visibleHeight = 32;
        image.textureWidth = image.textureHeight = 32;
        image.patternCount = 1;
        std::vector<uint32_t> pixels(32 * 32);
        for (uint32_t& p : pixels) p = (noise = noise * 1103515245u + 12345u) | 0xFF000000u;
        image.textures = {pixels};
        entries.push_back({prefix + std::to_string(i), RecordTypeImage, EncodeImageRecord(image)});
    }
    return BuildArchive(entries);
}

class LoaderLiveTest : public FormFixture {
protected:
    static constexpr int MapImages = 120, SchoolImages = 80;

    void SetUp() override {
        CopyGameFolder(game_.Path());
        ASSERT_TRUE(WriteFileBytes(game_ / "data/map.fgg", Package("mapimage", MapImages)));
        ASSERT_TRUE(WriteFileBytes(game_ / "data/cs.fgg", Package("csimage", SchoolImages)));
        clock_.live = true;
        Start(game_.Path().string());
        ASSERT_TRUE(RunUntil(ssEnterName, 20000)) << "preloading on the live loader";
        base_ = Form().BaseImageCount;
    }

    // Frames until the mode is on, each one drawn while the loader may still append.
    bool RunToMode(uint8_t mode) {
        for (int frame = 0; frame < 20000 && !Form().Terminated(); ++frame) {
            if (Form().ScreenState == mode) return true;
            Frames(1);
        }
        return false;
    }

    // Exactly the package's images, each once, and none of the other package.
    void ExpectOnly(const char* prefix, int count, const char* other) {
        EXPECT_EQ(Form().Images.Count(), base_ + count);
        for (int i = 0; i < count; i += 7) {
            const TAsphyreImage* first = Form().Images.Find(prefix + std::to_string(i));
            ASSERT_NE(first, nullptr) << prefix << i;
        }
        EXPECT_EQ(Form().Images.Find(other + std::string("0")), nullptr) << "a stale image of " << other;
    }

    TTempDir game_{"loader-live"};
    int base_ = 0;
};

TEST_F(LoaderLiveTest, ModesSwapWhileTheLoadingScreenKeepsDrawing) {
    int overlapped = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const bool toMap = round % 2 == 0;
        Form().LeaveState(Form().ScreenState);
        Form().RequestMode(toMap ? "map" : "cookschool");
        EXPECT_EQ(Form().ScreenState, ssLoading);
        if (round % 3 == 2) {
            // A second request while the first is still loading: it waits, then clears.
            overlapped += Form().ImageLoader.Busy();
            Frames(1);
            Form().RequestMode(toMap ? "cookschool" : "map");
            ASSERT_TRUE(RunToMode(toMap ? ssCookSchool : ssMap));
            if (toMap) ExpectOnly("csimage", SchoolImages, "mapimage");
            else ExpectOnly("mapimage", MapImages, "csimage");
        } else {
            ASSERT_TRUE(RunToMode(toMap ? ssMap : ssCookSchool));
            if (toMap) ExpectOnly("mapimage", MapImages, "csimage");
            else ExpectOnly("csimage", SchoolImages, "mapimage");
        }
        EXPECT_FALSE(Form().ImageLoader.Busy());
        EXPECT_EQ(Form().Timer.MaxFps(), NormalFrameCap);
        EXPECT_TRUE(Form().CursorSprite) << "the cursor outlives every mode change";
    }
    EXPECT_GT(overlapped, 0) << "no second request came while a load was running";
    EXPECT_TRUE(Form().ErrorBoxes.empty());
}

TEST_F(LoaderLiveTest, AFailedLoadEndsTheGameEvenWhenAnotherRequestFollows) {
    fs::remove(game_.Path() / "data" / "cs.fgg");
    Form().LeaveState(Form().ScreenState);
    Form().RequestMode("cookschool");
    Form().RequestMode("map");  // waits for the failed load, which ends the game first
    EXPECT_TRUE(Form().Terminated());
    ASSERT_EQ(Form().ErrorBoxes.size(), 1u);
    EXPECT_EQ(Form().ErrorBoxes[0], "Failed to load level!\rdata\\cs.fgg: file not exists");
}

}  // namespace
}  // namespace tortivane::test
