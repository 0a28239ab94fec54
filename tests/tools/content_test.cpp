// The built game folder, read through the game's own readers: the records the start-up,
// the preloading and the screens look up by position and by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "TestSupport.h"
#include "shell/formats/Archive.h"
#include "shell/util/Cp1251.h"
#include "shell/formats/FontRecord.h"
#include "shell/formats/ImageRecord.h"
#include "shell/edition/VersionParams.h"

namespace tortivane {
namespace {

namespace fs = std::filesystem;

// Uses EXPECT because ASSERT cannot return from a function with a result. A failed open therefore
// marks the test as failed and still hands the archive to the caller.
TASDb OpenArchive(const std::string& name) {
    TASDb archive;
    archive.SetFileName((fs::path(test::BuiltGameFolder()) / "data" / name).string());
    EXPECT_TRUE(archive.Open()) << name;
    return archive;
}

// Keeps the archive's order, so an index into the result is the position among records of that
// type alone, not the record number.
std::vector<std::string> RecordNames(const TASDb& archive, uint16_t type) {
    std::vector<std::string> names;
    for (int i = 0; i < archive.RecordCount(); ++i)
        if (archive.Record(i).type == type) names.push_back(archive.Record(i).name);
    return names;
}

// Reading and decoding are checked apart, so a failure tells a missing record from a damaged one.
// After a failure the caller still gets an image, which may be empty.
TImageData ReadImage(const TASDb& archive, const std::string& name) {
    std::vector<uint8_t> bytes;
    TImageData image;
    std::string error;
    EXPECT_TRUE(archive.ReadRecord(name, bytes)) << name;
    EXPECT_TRUE(DecodeImageRecord(bytes, image, &error)) << name << ": " << error;
    return image;
}

// A decoded font with the archive it came from, which lets a test leave out the fonts of one
// archive while the numbering stays whole.
struct TNamedFont {
    std::string archive, name;
    TFontData data;
};

// The fonts in the order the game numbers them: data.fgg, gdata.fgg, then data1.fgg.
std::vector<TNamedFont> FontsInGameOrder() {
    std::vector<TNamedFont> fonts;
    for (const char* name : {"data.fgg", "gdata.fgg", "data1.fgg"}) {
        const TASDb archive = OpenArchive(name);
        for (int i = 0; i < archive.RecordCount(); ++i) {
            // Other records are passed over without taking a number, so a font's index in the
            // result is its number in the game.
            if (archive.Record(i).type != RecordTypeFont) continue;
            std::vector<uint8_t> bytes;
            TNamedFont font{name, archive.Record(i).name, {}};
            std::string error;
            EXPECT_TRUE(archive.ReadRecordAt(i, bytes)) << font.name;
            EXPECT_TRUE(DecodeFontRecord(bytes, font.data, &error)) << font.name << ": " << error;
            fonts.push_back(std::move(font));
        }
    }
    return fonts;
}

// Adds the spacing after each character, the last included, so the result is one spacing wider
// than the glyphs and the gaps between them. The cast matters for Cyrillic: plain char may be
// signed, and bytes above 127 would turn negative. Each character must have a glyph, as the index
// is used unchecked.
int TextWidth(const TFontData& font, const std::string& text) {
    int width = 0;
    for (const char c : text) width += font.glyphs[font.GlyphIndex(static_cast<uint8_t>(c))].width + font.spacing;
    return width;
}

// Any alpha above 0 counts as ink, however faint. The scan stays inside the pattern's rectangle,
// but rows are stepped by the width of the whole texture, which may hold several patterns.
bool PatternHasInk(const TImageData& image, int pattern) {
    const TRect rect = image.PatternRect(pattern);
    const std::vector<uint32_t>& texture = image.textures[image.PatternTexture(pattern)];
    for (int y = rect.top; y < rect.top + rect.height; ++y)
        for (int x = rect.left; x < rect.left + rect.width; ++x)
            if ((texture[static_cast<size_t>(y) * image.textureWidth + x] >> 24) != 0) return true;
    return false;
}

TEST(ContentTest, StartupArchiveHoldsFourImagesThenOneFont) {
    // Preloading drops the first four images by position, so these must be exactly them.
    const TASDb archive = OpenArchive("data1.fgg");
    // Stops here on a wrong count, because the records 0 to 4 are read by index below.
    ASSERT_EQ(archive.RecordCount(), 5);
    const std::vector<std::string> expected = {"splash", "blackscreen", "loading_back", "cursor"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(archive.Record(i).name, expected[i]);
        EXPECT_EQ(archive.Record(i).type, RecordTypeImage);
    }
    EXPECT_EQ(archive.Record(4).type, RecordTypeFont);
}

TEST(ContentTest, DataArchiveImagesFollowTheManifestWithParticleAtNine) {
    std::ifstream manifest(fs::path(TORT_SOURCE_DIR) / "content" / "data.manifest");
    ASSERT_TRUE(manifest.good());
    std::vector<std::string> listed;
    for (std::string line; std::getline(manifest, line);) {
        std::istringstream words(line);
        std::string kind, index, name;
        // A line counts only if it has at least three words and starts with "image"; blank lines
        // and other kinds are skipped, and the index column is read just to reach the name.
        if (words >> kind >> index >> name && kind == "image") listed.push_back(name);
    }
    const std::vector<std::string> built = RecordNames(OpenArchive("data.fgg"), RecordTypeImage);
    // Equality of the lists covers count, order and names at once, so a picture added to the
    // manifest without rebuilding the archive fails here.
    EXPECT_EQ(built, listed);
    // Guards the access to built[9], the tenth image when counted from 0.
    ASSERT_GT(built.size(), 9u);
    EXPECT_EQ(built[9], "particle");
    for (const char* used : {"blackscreen", "loading_back", "back_menu", "cursor"})
        EXPECT_NE(std::find(built.begin(), built.end(), used), built.end()) << used;
}

TEST(ContentTest, PreloadedFontsReachNumberSixteenAndIncludeSharetext) {
    const std::vector<TNamedFont> fonts = FontsInGameOrder();
    const auto preloaded = std::count_if(fonts.begin(), fonts.end(),
                                         [](const TNamedFont& font) { return font.archive != "data1.fgg"; });
    // Font 16 needs 17 fonts, numbered 0 to 16. The fonts of data1.fgg come last in the order, so
    // leaving them out of the count does not shift the others.
    EXPECT_GE(preloaded, 17);
    const auto sharetext = std::find_if(fonts.begin(), fonts.end(), [](const TNamedFont& font) {
        std::string lower = font.name;
        std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
        return lower == "sharetext";
    });
    EXPECT_NE(sharetext, fonts.end());
}

// Goes through codes 32 to 255, which are 224 glyphs, and checks the declared sizes against the
// pixels of the font's picture.
TEST(ContentTest, EveryFontHasAGlyphForEveryWindows1251Code) {
    for (const TNamedFont& font : FontsInGameOrder()) {
        SCOPED_TRACE(font.name);
        const TFontData& data = font.data;
        ASSERT_EQ(data.firstChar, 32);
        ASSERT_EQ(data.glyphs.size(), 224u);
        // A glyph's index also serves as its pattern number in the picture, so there must be at
        // least as many patterns as glyphs; spare ones are allowed.
        ASSERT_GE(data.image.patternCount, 224);
        const int cellHeight = data.glyphs[0].height;
        EXPECT_GT(cellHeight, 0);
        EXPECT_EQ(data.image.patternHeight, cellHeight);
        for (int code = 32; code <= 255; ++code) {
            SCOPED_TRACE(code);
            const int glyph = data.GlyphIndex(static_cast<uint8_t>(code));
            // Must stop the test on a negative index, since the next line uses it to address the
            // glyphs.
            ASSERT_GE(glyph, 0);
            const TGlyphSize size = data.glyphs[glyph];
            EXPECT_EQ(size.height, cellHeight);
            EXPECT_LE(size.width, data.image.patternWidth);
            // DEL and the one unassigned code (0x98) have nothing to show.
            const bool empty = code == 0x7F || code == 0x98;
            const bool blank = code == ' ' || code == 0xA0;
            // Three kinds of codes come apart here. A letter has width and ink, a space or the
            // no-break space 0xA0 has width but no ink, and 0x7F and 0x98 have neither.
            EXPECT_EQ(size.width > 0, !empty);
            EXPECT_EQ(PatternHasInk(data.image, glyph), !empty && !blank);
        }
    }
}

TEST(ContentTest, PanelTextsFitThePanel) {
    // The clock starts at x 694 for "10:00" and the panel ends at 800; the panel's lines
    // are centred in its 150 pixels.
    const std::vector<TNamedFont> fonts = FontsInGameOrder();
    // The table below indexes fonts up to number 14, so a short list must end the test first.
    ASSERT_GE(fonts.size(), 17u);
    struct TCase {
        int font;
        const char* utf8;
        int maxWidth;
    };
    // The clock has 800 - 694 = 106 pixels, and the limit of 100 leaves 6 free. In the 150-pixel
    // panel a limit of 140 leaves at least 5 on each side of a centred line, and 146 leaves 2.
    const TCase cases[] = {
        {3, "10:00", 100},        {3, "9:59", 94},          {10, "Pause", 140},
        {10, "Пауза", 140},       {14, "enough elements", 146}, {14, "кондитерской.", 146},
        {14, "you will unlock", 146},
    };
    for (const TCase& c : cases) {
        // Glyphs are looked up by single Windows-1251 bytes; measuring the UTF-8 text would count
        // two glyphs for each Cyrillic letter.
        const int width = TextWidth(fonts[c.font].data, Utf8ToCp1251(c.utf8));
        EXPECT_LE(width, c.maxWidth) << "font " << c.font << ": " << c.utf8;
        // Without this, a text lost in the conversion would have width 0 and pass the limit.
        EXPECT_GT(width, 0) << "font " << c.font << ": " << c.utf8;
    }
}

TEST(ContentTest, PicturesHaveTheirSizesAndShapes) {
    const TASDb startup = OpenArchive("data1.fgg");
    const TASDb data = OpenArchive("data.fgg");
    struct TCase {
        const TASDb* archive;
        const char* name;
        int width, height;
        bool opaque;
    };
    const TCase cases[] = {
        {&startup, "splash", 800, 600, true},     {&startup, "loading_back", 800, 600, true},
        {&data, "back_menu", 800, 600, true},     {&data, "blackscreen", 64, 64, true},
        {&data, "cursor", 32, 32, false},         {&data, "particle", 32, 32, false},
        {&data, "logo", 400, 150, false},         {&data, "panel", 150, 600, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TImageData image = ReadImage(*c.archive, c.name);
        EXPECT_EQ(image.PatternRect(0), (TRect{0, 0, c.width, c.height}));
        const std::vector<uint32_t>& pixels = image.textures.at(0);
        // Looks at the whole texture, not just pattern 0. The flag is compared both ways: a
        // background with one translucent pixel fails, and so does a cursor or logo that lost its
        // clear areas.
        const bool opaque = std::all_of(pixels.begin(), pixels.end(), [](uint32_t p) { return (p >> 24) == 0xFF; });
        EXPECT_EQ(opaque, c.opaque);
    }

    const TImageData black = ReadImage(data, "blackscreen");
    EXPECT_TRUE(std::all_of(black.textures[0].begin(), black.textures[0].end(),
                            [](uint32_t p) { return p == 0xFF000000u; }));
    // The pointer's hotspot is its top-left pixel: the tip of the arrow is there.
    const TImageData cursor = ReadImage(data, "cursor");
    EXPECT_GT(cursor.AlphaAt(1, 1), 128);
    EXPECT_EQ(cursor.AlphaAt(31, 0), 0);
    // The particle texture: white, bright in the middle, clear at the corners.
    const TImageData particle = ReadImage(data, "particle");
    EXPECT_EQ(particle.patternCount, 8);  // one shape a pattern, the glow first
    EXPECT_GT(particle.AlphaAt(16, 16), 200);
    EXPECT_EQ(particle.AlphaAt(0, 0), 0);
    // The index 16 * 32 + 16 = 528 is the texel (16, 16) of a texture 32 pixels wide, so this
    // counts on the patterns not lying side by side. The mask drops the alpha, which was checked
    // above.
    EXPECT_EQ(particle.textures[0][16 * 32 + 16] & 0xFFFFFFu, 0xFFFFFFu);
}

// Three of the four pictures that preloading drops are also in data.fgg. Comparing all texels
// ensures that nothing changes on screen when the second copy is used in place of the first.
TEST(ContentTest, PicturesInBothArchivesAreTheSame) {
    const TASDb startup = OpenArchive("data1.fgg");
    const TASDb data = OpenArchive("data.fgg");
    for (const char* name : {"blackscreen", "loading_back", "cursor"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadImage(startup, name).textures, ReadImage(data, name).textures);
    }
}

// The Russian edition names its town as its window caption does, in every text of the
// content (the splash and the credits draw it into their pictures).
TEST(ContentTest, TheRussianTextsSpellTheTownAsTheCaption) {
    TVersionParams russian;
    russian.Apply({1, 0, 0});
    russian.FillTexts();
    const std::string caption = Cp1251ToUtf8(russian.Caption);  // "Сукрелия"
    // The ending is one Cyrillic letter, two bytes in UTF-8, so 16 bytes become a stem of 14.
    // Without it, other case endings of the name are accepted too.
    const std::string stem = caption.substr(0, caption.size() - 2);  // the name without its ending "я"
    const std::string tail = "\xD0\xBA\xD1\x80\xD0\xB5\xD0\xBB\xD0\xB8";  // "крели", in any spelling of the name
    std::istringstream strings(test::ReadText(std::string(TORT_SOURCE_DIR) + "/content/strings.txt"));
    int named = 0;
    for (std::string line; std::getline(strings, line);) {
        // Searching for the middle of the name finds words whose first letters are spelt
        // differently, which a search for the right stem would pass over.
        for (size_t at = line.find(tail); at != std::string::npos; at = line.find(tail, at + 1)) {
            // The word starts after the last space before the match. With no space before it,
            // rfind gives npos, and adding 1 wraps that to 0, the start of the line.
            const size_t start = line.rfind(' ', at) + 1;
            EXPECT_EQ(line.compare(start, stem.size(), stem), 0) << line;
            ++named;
        }
    }
    // Keeps the test from passing on a file in which the name was never found.
    EXPECT_GE(named, 1);
}

// Compares the exact text, line breaks included. The first 0 selects English and the second turns
// the companion off.
TEST(ContentTest, GameSettingsSelectTheEnglishEditionWithoutCompanion) {
    EXPECT_EQ(test::ReadText(fs::path(test::BuiltGameFolder()) / "data" / "game_settings.ini"), "0\n0\n0\n");
}

}  // namespace
}  // namespace tortivane
