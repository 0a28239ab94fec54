// The built screen file against the built archives, in both editions: every picture a
// control draws is there with the patterns it shows, the pictures the game draws over the
// screens fit inside them, and every caption fits its control.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>

#include "TestSupport.h"
#include "gui/GuiBase.h"
#include "gui/GuiButton.h"
#include "gui/GuiEdit.h"
#include "gui/GuiForm.h"
#include "gui/GuiGauge.h"
#include "gui/GuiLabel.h"
#include "gui/GuiListBox.h"
#include "shell/formats/Archive.h"
#include "shell/formats/FontRecord.h"
#include "shell/formats/ImageRecord.h"
#include "shell/input/KeySets.h"
#include "shell/util/PathResolver.h"

namespace tortivane {
namespace {

namespace fs = std::filesystem;

// A name drawn smaller to fit is never drawn at less than half its size.
constexpr double MinNameScale = 0.5;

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

// The widest names the name boxes take show whole wherever a name shows: the greeting,
// the delete question, the highscore table and the player list draw a name too wide for
// them smaller, in the same face. Here: how much smaller, for the broadest names of the
// edition (16 "W", 16 "Ж", and the name of the edition's broadest letter).
TEST_P(ScreenTextTest, TheWidestNamesShowWhole) {
    TEdition& edition = Edition();
    const int language = GetParam() ? 1 : 0;
    const std::string hello = language == 1 ? "\xCF\xF0\xE8\xE2\xE5\xF2, " : "Hello, ";  // the edition's greeting
    auto* edit = dynamic_cast<TGuiEdit*>(edition.gui.FindControl("edit_name"));
    ASSERT_NE(edit, nullptr);
    ASSERT_GT(edit->MaxLength, 0);
    ASSERT_EQ(dynamic_cast<TGuiEdit*>(edition.gui.FindControl("edit_name1"))->MaxLength, edit->MaxLength);
    const size_t length = size_t(edit->MaxLength);

    struct TPlace {
        std::string name;
        int font, room;
        std::string before, after;
    };
    std::vector<TPlace> places;
    const auto label = [&](const std::string& name, const std::string& before, const std::string& after) {
        auto* l = dynamic_cast<TGuiLabel*>(edition.gui.FindControl(name));
        ASSERT_NE(l, nullptr) << name;
        places.push_back({name, l->Font.FontIndex, l->BoundsRect.Right - l->BoundsRect.Left - 8, before, after});
    };
    label("hello", hello, "!");
    label("delete_name", "", "");
    for (int place = 1; place <= 10; ++place) label("name" + std::to_string(place), "", "");
    auto* list = dynamic_cast<TGuiListBox*>(edition.gui.FindControl("players"));
    ASSERT_NE(list, nullptr);
    // A row of the sweet list: a bonbon 30 pixels wide at its start and one 235 further;
    // a name centred in the row stays between them.
    const int rowCentre = (list->BoundsRect.Right - list->BoundsRect.Left - 2) / 2;
    places.push_back({"players", list->Font.FontIndex, 2 * std::min(rowCentre - 30, 235 - rowCentre) - 8, "", ""});

    // The names, in the font of each place: the edition's broadest letter wherever it is.
    const TCharSet letters = NameCharSet(language);
    for (const TPlace& place : places) {
        uint8_t broadest = 'W';
        for (int c = 33; c < 256; ++c)
            if (letters[size_t(c)] &&
                edition.TextWidth(place.font, std::string(1, char(c))) > edition.TextWidth(place.font, std::string(1, char(broadest))))
                broadest = uint8_t(c);
        std::vector<std::string> names{std::string(length, 'W'), std::string(length, char(broadest))};
        if (language == 1) names.push_back(std::string(length, '\xC6'));  // Ж
        for (const std::string& name : names) {
            const int width = edition.TextWidth(place.font, place.before + name + place.after);
            const double scale = std::min(1.0, double(place.room) / double(width));
            EXPECT_GE(scale, MinNameScale) << place.name << " with 16 of code " << int(uint8_t(name[0]));
        }
    }
}

// The band of the title ribbon (picture 29): the raspberry part between the folded tails,
// as a share of the picture's width, read from the picture's source.
double RibbonBandShare() {
    std::istringstream scene(test::ReadText(std::string(TORT_SOURCE_DIR) + "/content/pictures/gui_ribbon.scene"));
    double pictureWidth = 0, bandWidth = 0;
    for (std::string line; std::getline(scene, line);) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command == "size") words >> pictureWidth;
        if (command == "banner") {
            double cx = 0, cy = 0;
            words >> cx >> cy >> bandWidth;
        }
    }
    return pictureWidth > 0 ? bandWidth / pictureWidth : 0;
}

// Every dialog title sits inside the band of its ribbon, with a little room at each end.
TEST_P(ScreenTextTest, RibbonTitlesSitInsideTheirBands) {
    TEdition& edition = Edition();
    const double share = RibbonBandShare();
    ASSERT_GT(share, 0.3);
    constexpr int RibbonPicture = 29, Room = 8;
    int checked = 0;
    ForEachControl(edition.gui.Root(), [&](TGuiControl& ribbon) {
        if (!dynamic_cast<TGuiLabel*>(&ribbon) || ribbon.TagOrZero() != RibbonPicture || !ribbon.Parent) return;
        const TGuiRect band = ribbon.BoundsRect;
        for (TGuiControl* sibling : ribbon.Parent->Controls) {
            auto* title = dynamic_cast<TGuiLabel*>(sibling);
            if (!title || title == &ribbon || title->Text.empty()) continue;
            const TGuiRect r = title->BoundsRect;
            if (r.Left != band.Left || r.Right != band.Right || r.Top < band.Top || r.Top > band.Bottom) continue;
            const int bandWidth = int(double(band.Right - band.Left) * share);
            EXPECT_LE(edition.TextWidth(title->Font.FontIndex, title->Text), bandWidth - 2 * Room)
                << Describe(*title) << ": " << title->Text;
            ++checked;
        }
    });
    EXPECT_GE(checked, 12);
}

INSTANTIATE_TEST_SUITE_P(Editions, ScreenTextTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Russian" : "English"; });

}  // namespace
}  // namespace tortivane
