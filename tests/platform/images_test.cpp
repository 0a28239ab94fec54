// The image collection: archive loading, lookups, and appends racing with lookups.
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "shell/formats/ArchiveWriter.h"
#include "shell/platform/Images.h"
#include "SolidImage.h"

namespace tortivane {
namespace {

// Builds archives in memory and checks how an image collection fills from them, answers lookups by
// index and by name, and shrinks again. A second test appends on one thread while the other keeps
// looking up the same image. Solid makes square pictures of one colour, so the width of a found
// image tells which record it came from.
TImageData Solid(int size, uint32_t color) { return SolidImage(size, size, color); }

TEST(ImagesTest, LoadsImageRecordsInOrderSkipsOtherTypesAndStopsAtTheFirstFailure) {
    const std::vector<uint8_t> image = EncodeImageRecord(Solid(2, 0xFFFF0000));
    const std::vector<uint8_t> bytes = BuildArchive({
        {"back", RecordTypeImage, image},
        {"fire.pss", 7, {1, 2, 3}},
        {"Panel", RecordTypeImage, EncodeImageRecord(Solid(3, 0xFF00FF00))},
        {"PANEL", RecordTypeImage, image},
        {"broken", RecordTypeImage, {5}},
        {"after", RecordTypeImage, image},
    });
    TASDb archive;
    ASSERT_TRUE(archive.OpenFromMemory(bytes));
    TAsphyreImages images;
    EXPECT_FALSE(images.LoadFromArchive(archive));
    // Of the six records, fire.pss has another type and is passed over, and the single byte of
    // broken ends the load before after is reached. That leaves back, Panel and PANEL.
    ASSERT_EQ(images.Count(), 3) << "the images before the broken record stay";
    EXPECT_EQ(images.Item(0)->Name(), "back");
    EXPECT_EQ(images.Find("panel"), images.Item(1)) << "first match, any case";
    EXPECT_EQ(images.Find("panel")->VisibleWidth(), 3);
    EXPECT_EQ(images.Find("after"), nullptr);
    EXPECT_EQ(images.Item(3), nullptr);
    EXPECT_EQ(images.Item(-1), nullptr);

    images.Remove(0);
    EXPECT_EQ(images.Item(0)->Name(), "Panel");
    // Index 7 lies past the two images left, so the count stays at 2.
    images.Remove(7);
    EXPECT_EQ(images.Count(), 2);
    images.Clear();
    EXPECT_EQ(images.Count(), 0);

    TASDb unopened;
    EXPECT_FALSE(images.LoadFromArchive(unopened));
}

TEST(ImagesTest, LookupsWhileAnotherThreadAppends) {
    TAsphyreImages images;
    images.Add(std::make_unique<TAsphyreImage>("first", Solid(1, 0xFFFFFFFF)));
    TAsphyreImage* const first = images.Item(0);
    std::atomic<bool> done{false};
    std::thread loader([&] {
        for (int i = 0; i < 2000; ++i) images.Add(std::make_unique<TAsphyreImage>("img", Solid(1, 0xFF000000)));
        done = true;
    });
    // The body runs before the flag is tested, so at least one lookup happens even when the loader
    // finishes first.
    do {
        ASSERT_EQ(images.Find("FIRST"), first) << "pointers stay valid while the collection grows";
        ASSERT_EQ(images.Item(0), first);
    } while (!done);
    loader.join();
    EXPECT_EQ(images.Count(), 2001);
}

}  // namespace
}  // namespace tortivane
