// The built screen file against the built archives, in both editions: every picture a
// control draws is there with the patterns it shows, the pictures the game draws over the
// screens fit inside them, and every caption fits its control.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "TestSupport.h"
#include "gui/GuiBase.h"
#include "gui/GuiButton.h"
#include "gui/GuiEdit.h"
#include "gui/GuiForm.h"
#include "gui/GuiGauge.h"
#include "gui/GuiLabel.h"
#include "shell/Archive.h"
#include "shell/FontRecord.h"
#include "shell/ImageRecord.h"
#include "shell/PathResolver.h"

namespace tortivane {
namespace {

namespace fs = std::filesystem;

// One edition's game folder read through the game's own readers.
struct TEdition {
    std::vector<TImageData> images;  // data.fgg, by position
    std::map<std::string, int> imageIndex;
    std::vector<TFontData> fonts;    // data.fgg then gdata.fgg, the game's numbering
    TGuiBase gui;

    explicit TEdition(const std::string& folder) {
        for (const char* name : {"data.fgg", "gdata.fgg"}) {
            TASDb archive;
            archive.SetFileName((fs::path(folder) / "data" / name).string());
            EXPECT_TRUE(archive.Open()) << folder << " " << name;
            for (int i = 0; i < archive.RecordCount(); ++i) {
                std::vector<uint8_t> bytes;
                EXPECT_TRUE(archive.ReadRecordAt(i, bytes));
                if (archive.Record(i).type == RecordTypeFont) {
                    fonts.emplace_back();
                    EXPECT_TRUE(DecodeFontRecord(bytes, fonts.back(), nullptr)) << archive.Record(i).name;
                } else if (archive.Record(i).type == RecordTypeImage && std::string(name) == "data.fgg") {
                    imageIndex[archive.Record(i).name] = int(images.size());
                    images.emplace_back();
                    EXPECT_TRUE(DecodeImageRecord(bytes, images.back(), nullptr)) << archive.Record(i).name;
                }
            }
        }
        SetGameFolder(folder);
        EXPECT_TRUE(gui.LoadFromFile("Data\\gfx.fgg")) << folder;
        SetGameFolder("");
    }

    const TImageData* Image(int index) const {
        return index >= 0 && size_t(index) < images.size() ? &images[size_t(index)] : nullptr;
    }
    const TImageData* Image(const std::string& name) const {
        const auto found = imageIndex.find(name);
        return found == imageIndex.end() ? nullptr : &images[size_t(found->second)];
    }
    int TextWidth(int font, const std::string& text) const {
        if (font < 0 || size_t(font) >= fonts.size()) return 1 << 20;
        const TFontData& data = fonts[size_t(font)];
        int width = 0;
        for (const char c : text) width += data.glyphs[size_t(data.GlyphIndex(uint8_t(c)))].width + data.spacing;
        return width;
    }
    TGuiRect Rect(const std::string& name) {
        TGuiControl* control = gui.FindControl(name);
        EXPECT_NE(control, nullptr) << name;
        return control ? control->AbsoluteRect() : TGuiRect{};
    }
};

TEdition& English() {
    static TEdition edition(TORT_GAMEDIR);
    return edition;
}
TEdition& Russian() {
    static TEdition edition(TORT_GAMEDIR_RU);
    return edition;
}

void ForEachControl(TGuiControl& control, const std::function<void(TGuiControl&)>& visit) {
    visit(control);
    for (TGuiControl* child : control.Controls)
        if (child) ForEachControl(*child, visit);
}

bool Inside(const TGuiRect& inner, const TGuiRect& outer) {
    return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
           inner.Bottom <= outer.Bottom;
}
bool Overlap(const TGuiRect& a, const TGuiRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}
std::string Describe(const TGuiControl& control) {
    return control.ClassTitle + " " + (control.Name.empty() ? "(unnamed)" : control.Name) + " in " +
           (control.Parent && !control.Parent->Name.empty() ? control.Parent->Name : "the root");
}

// The game switches these buttons between looks that the file does not show at start: the
// ticked check box (patterns up to 3) and the tab on show (pattern 2).
TEST(ScreenContentTest, SwitchedButtonsHaveThePatternsOfEveryLook) {
    TEdition& edition = English();
    struct TCase {
        const char* button;
        int patterns;
    };
    const TCase cases[] = {
        {"b_options_options_fullscreen", 4}, {"b_gamemenu_options_fullscreen", 4}, {"b_howtoplay_tips", 4},
        {"b_story_check", 4},                {"b_options_options_options", 3},     {"b_options_help_options", 3},
        {"b_options_options_help", 3},       {"b_options_help_help", 3},           {"b_gamemenu_options_options", 3},
        {"b_gamemenu_help_options", 3},      {"b_gamemenu_options_help", 3},       {"b_gamemenu_help_help", 3},
    };
    for (const TCase& c : cases) {
        auto* button = dynamic_cast<TGuiButton*>(edition.gui.FindControl(c.button));
        ASSERT_NE(button, nullptr) << c.button;
        const TImageData* image = edition.Image(button->ImageIndex);
        ASSERT_NE(image, nullptr) << c.button;
        EXPECT_GE(image->patternCount, c.patterns) << c.button;
    }
}

// The game draws these pictures over the GUI: each must lie on its form's page, clear of
// every control that the player could still want to see or click.
TEST(ScreenContentTest, PicturesDrawnOverTheScreensFitTheirPages) {
    TEdition& edition = English();
    struct TCase {
        std::string picture;
        int left, top;
        const char* page;
    };
    std::vector<TCase> cases = {{"credits", 205, 130, "scr_credits"}};
    for (int page = 1; page <= 6; ++page) {
        cases.push_back({"helpscreen" + std::to_string(page), 277, 233, "scr_options_help"});
        cases.push_back({"helpscreen" + std::to_string(page), 198, 191, "scr_gamemenu_help"});
    }
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.picture + " on " + c.page);
        const TImageData* image = edition.Image(c.picture);
        ASSERT_NE(image, nullptr);
        const TGuiRect picture{c.left, c.top, c.left + image->visibleWidth, c.top + image->visibleHeight};
        TGuiControl* page = edition.gui.FindControl(c.page);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(Inside(picture, page->AbsoluteRect()));
        // The controls on show with the page: its own and its screen's, not those of the
        // screen's other pages, which hide while this one shows.
        TGuiControl* screen = page;
        while (screen->Parent && screen->Parent != &edition.gui.Root()) screen = screen->Parent;
        std::function<void(TGuiControl&)> check = [&](TGuiControl& control) {
            if (&control != page && &control != screen && dynamic_cast<TGuiForm*>(&control)) return;
            const bool seen = dynamic_cast<TGuiButton*>(&control) || dynamic_cast<TGuiGauge*>(&control) ||
                              (dynamic_cast<TGuiLabel*>(&control) && control.TagOrZero() == 0);
            if (seen && control.Visible) {
                EXPECT_FALSE(Overlap(picture, control.AbsoluteRect())) << Describe(control);
            }
            for (TGuiControl* child : control.Controls)
                if (child) check(*child);
        };
        check(*screen);
    }
}

// Both editions' files hold the same controls in the same places; only texts differ.
TEST(ScreenContentTest, BothEditionsHoldTheSameScreens) {
    std::vector<std::string> english, russian;
    const auto shape = [](std::vector<std::string>& out) {
        return [&out](TGuiControl& control) {
            const TGuiRect r = control.BoundsRect;
            out.push_back(control.ClassTitle + " " + control.Name + " " + std::to_string(r.Left) + "," +
                          std::to_string(r.Top) + "," + std::to_string(r.Right) + "," + std::to_string(r.Bottom) +
                          (control.Visible ? "" : " hidden"));
        };
    };
    ForEachControl(English().gui.Root(), shape(english));
    ForEachControl(Russian().gui.Root(), shape(russian));
    EXPECT_EQ(english, russian);
    const auto text = [](TEdition& edition, const char* name) {
        auto* label = dynamic_cast<TGuiLabel*>(edition.gui.FindControl(name));
        return label ? label->Text : std::string("(missing)");
    };
    EXPECT_EQ(text(English(), "l_options_title"), "Options");
    EXPECT_EQ(text(Russian(), "l_options_title"), "\xCD\xE0\xF1\xF2\xF0\xEE\xE9\xEA\xE8");  // "Настройки"
}

class ScreenTextTest : public ::testing::TestWithParam<bool> {
protected:
    TEdition& Edition() { return GetParam() ? Russian() : English(); }
};

// Captions and single-line labels fit inside their controls in both editions (the Russian
// build carries the texts the game puts over the English ones).
TEST_P(ScreenTextTest, TextsFitTheirControls) {
    TEdition& edition = Edition();
    int checked = 0;
    ForEachControl(edition.gui.Root(), [&](TGuiControl& control) {
        const int width = control.BoundsRect.Right - control.BoundsRect.Left;
        if (auto* button = dynamic_cast<TGuiButton*>(&control)) {
            if (button->Caption.empty()) return;
            // The pill skins round off about a fifth of the height at each end.
            const int room = width - 3 - 2 * ((control.BoundsRect.Bottom - control.BoundsRect.Top) / 5);
            EXPECT_LE(edition.TextWidth(button->Font.FontIndex, button->Caption), room) << Describe(control);
            ++checked;
        } else if (auto* label = dynamic_cast<TGuiLabel*>(&control)) {
            if (label->WordWrap || label->Alignment > 2 || label->Text.empty()) return;
            EXPECT_LE(edition.TextWidth(label->Font.FontIndex, label->Text), width - 8) << Describe(control);
            ++checked;
        }
    });
    EXPECT_GT(checked, 80);
}

// The longest name the name boxes take still shows whole in the greeting of the main menu
// and in the delete question.
TEST_P(ScreenTextTest, TheLongestNameShowsWhole) {
    TEdition& edition = Edition();
    const std::string hello = GetParam() ? "\xCF\xF0\xE8\xE2\xE5\xF2, " : "Hello, ";  // the edition's greeting
    for (const char* name : {"edit_name", "edit_name1"}) {
        auto* edit = dynamic_cast<TGuiEdit*>(edition.gui.FindControl(name));
        ASSERT_NE(edit, nullptr) << name;
        ASSERT_GT(edit->MaxLength, 0) << name;
        // A long name of broad letters, as long as the box takes.
        const std::string broad = "\xD8\xEE\xEA\xEE\xEB\xE0\xE4 ";  // "Шоколад "
        std::string longest;
        while (longest.size() < size_t(edit->MaxLength)) longest += broad[longest.size() % broad.size()];
        const struct {
            const char* label;
            std::string text;
        } shown[] = {{"hello", hello + longest + "!"}, {"delete_name", longest}};
        for (const auto& s : shown) {
            auto* label = dynamic_cast<TGuiLabel*>(edition.gui.FindControl(s.label));
            ASSERT_NE(label, nullptr) << s.label;
            EXPECT_LE(edition.TextWidth(label->Font.FontIndex, s.text), label->BoundsRect.Right - label->BoundsRect.Left - 8)
                << s.label << " with the longest name of " << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, ScreenTextTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Russian" : "English"; });

}  // namespace
}  // namespace tortivane
