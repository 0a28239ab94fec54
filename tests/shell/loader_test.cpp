// The background loader: its failures, and mode packages that come and go.
#include "FormFixture.h"
#include "shell/formats/ArchiveWriter.h"

namespace tortivane::test {
namespace {

using LoaderTest = FormFixture;

// Damages an archive without changing its length. XOR with a value other than zero alters each of
// the bytes 60 to 119, and the size check keeps that loop inside the file. A failed ASSERT returns
// from this helper only, not from the test that called it.
void Corrupt(const fs::path& archive) {
    std::string bytes = ReadText(archive);
    ASSERT_GT(bytes.size(), 200u);
    // Flip bytes in the middle of the first record's data: inflate or the digest fails.
    for (size_t i = 60; i < 120; ++i) bytes[i] = char(bytes[i] ^ 0x5A);
    WriteText(archive, bytes);
}

TEST_F(LoaderTest, PreloadingFailuresShowTheBoxAndEndThroughTheExitPromo) {
    struct TCase {
        const char* archive;
        bool remove;
        const char* wantBox;
    };
    // The last two rows use the same archive, once deleted and once damaged, to show that the box
    // tells a missing file from one that does not load.
    const TCase cases[] = {
        {"gdata.fgg", true, "Failed to load level!\rdata\\gdata.fgg: file not exists"},
        {"data.fgg", true, "Failed to load level!\rdata\\data.fgg: file not exists"},
        {"data.fgg", false,
         "Failed to load level!\rdata\\data.fgg: file not loaded: a picture record in it is damaged"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.archive) + (c.remove ? " missing" : " damaged"));
        TTempDir dir("loader");
        CopyGameFolder(dir.Path());
        const fs::path archive = dir.Path() / "data" / c.archive;
        if (c.remove)
            fs::remove(archive);
        else
            Corrupt(archive);
        Start(dir.Path().string());
        // The result is not asserted, because ssEnterName is the state a failed preload must not
        // reach. The call just gives the failure time to run through to the exit promo.
        RunUntil(ssEnterName, 1500);
        EXPECT_TRUE(Form().Terminated());
        EXPECT_EQ(Form().ScreenState, ssExitPromo);
        ASSERT_EQ(Form().ErrorBoxes.size(), 1u);
        EXPECT_EQ(Form().ErrorBoxes[0], c.wantBox);
        EXPECT_TRUE(Form().ImageLoader.Busy()) << "the busy flag stays set after a failure";
        // form_ belongs to the fixture and would outlive this pass of the loop, so it is released
        // while its temporary folder still exists.
        form_.reset();
    }
}

TEST_F(LoaderTest, ModePackagesLoadAndUnloadBackToTheBaseCount) {
    TTempDir dir("modes");
    CopyGameFolder(dir.Path());
    // The smallest useful picture: one 2 by 2 pattern filling a 2 by 2 texture, hence four pixel
    // values.
    TImageData pixel;
    pixel.patternWidth = pixel.patternHeight = pixel.visibleWidth = pixel.visibleHeight = 2;
    pixel.textureWidth = pixel.textureHeight = 2;
    pixel.patternCount = 1;
    pixel.textures = {{0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF}};
    const auto record = EncodeImageRecord(pixel);
    ASSERT_TRUE(WriteFileBytes((dir.Path() / "data" / "map.fgg").string(),
                               BuildArchive({{"mapback", RecordTypeImage, record}, {"mapicon", RecordTypeImage, record}})));
    Start(dir.Path().string());
    ASSERT_TRUE(RunUntil(ssEnterName));
    // Read only after preloading has reached ssEnterName, so it counts the images that stay
    // through mode changes.
    const int base = Form().BaseImageCount;

    // The second visit shows that nothing was left behind: with two images per package, leftovers
    // from the first would push the count past base + 2.
    for (int visit = 0; visit < 2; ++visit) {
        Form().LoadModePackage("map");
        Frames(1);
        EXPECT_FALSE(Form().ImageLoader.Busy());
        EXPECT_EQ(Form().Images.Count(), base + 2);
        // The record was stored as mapicon, so this also checks that lookup ignores case.
        EXPECT_NE(Form().Images.Find("MAPICON"), nullptr);
        EXPECT_EQ(Form().Timer.MaxFps(), 100);
        Form().ClearModeObjects();
        EXPECT_EQ(Form().Images.Count(), base) << "leaving the mode unloads its package";
    }
    EXPECT_NE(Form().SpriteEngine->FindByName("cursor"), nullptr) << "the cursor survives mode changes";

    // The leading "level" is taken off the name, so the file looked for is level99.fgg, as the
    // message below shows.
    Form().LoadModePackage("levellevel99.fgg");  // no such scene package in this folder
    Frames(2);
    EXPECT_TRUE(Form().Terminated());
    ASSERT_FALSE(Form().ErrorBoxes.empty());
    EXPECT_EQ(Form().ErrorBoxes.back(), "Failed to load level!\rdata\\level99.fgg: file not exists");
}

}  // namespace
}  // namespace tortivane::test
