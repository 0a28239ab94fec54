// The built screen file against the code: every control the screens look up exists with
// the class they expect, and every picture the file's controls draw exists once the game
// has preloaded its archives.
#include <gtest/gtest.h>

#include <set>

#include "gui/GuiButton.h"
#include "gui/GuiEdit.h"
#include "gui/GuiForm.h"
#include "gui/GuiGauge.h"
#include "gui/GuiLabel.h"
#include "gui/GuiListBox.h"
#include "gui/GuiScrollBar.h"
#include "screens/ScreenNames.h"
#include "shell/platform/Images.h"
#include "shell/FormFixture.h"

namespace tortivane::test {
namespace {

// A null control gives false for each kind, because dynamic_cast of a null pointer yields null. A
// class derived from the wanted one passes too.
bool HasKind(const TGuiControl* c, TControlKind kind) {
    switch (kind) {
    case TControlKind::Form: return dynamic_cast<const TGuiForm*>(c) != nullptr;
    case TControlKind::Button: return dynamic_cast<const TGuiButton*>(c) != nullptr;
    case TControlKind::Label: return dynamic_cast<const TGuiLabel*>(c) != nullptr;
    case TControlKind::Edit: return dynamic_cast<const TGuiEdit*>(c) != nullptr;
    case TControlKind::Gauge: return dynamic_cast<const TGuiGauge*>(c) != nullptr;
    case TControlKind::ListBox: return dynamic_cast<const TGuiListBox*>(c) != nullptr;
    }
    return false;
}

// A picture a control draws: image index and the highest pattern it asks for.
struct TImageUse {
    std::string control;
    int32_t image;
    int32_t pattern;
};

// Walks the tree depth first, appending a control's own pictures before its children's. Where an
// image index sits depends on the class: in a field of its own, packed into the tag, or in colour
// fields that hold image indexes when the tag says so.
void CollectImageUses(const TGuiControl& c, std::vector<TImageUse>& uses) {
    const std::string name = c.Name.empty() ? "(unnamed in " + (c.Parent ? c.Parent->Name : "") + ")" : c.Name;
    int32_t tag = 0;
    const bool tagged = c.TagInt(tag);
    if (const auto* b = dynamic_cast<const TGuiButton*>(&c)) {
        if (b->ImageIndex >= 0) {
            // The largest of the three glyphs stands for them all: with glyphs 0, 1 and 2 the
            // entry asks for pattern 2, and a pattern count that admits it admits the lower ones.
            uses.push_back({name, b->ImageIndex, std::max({b->NormalGlyph, b->ClickedGlyph, b->DisabledGlyph})});
            // The shadow, and for the round skin the disabled shade, drawn with pattern 0.
            const int32_t shadow = TGuiButton::ShadowImageOf(b->ImageIndex);
            if (shadow >= 0) uses.push_back({name + " shadow", shadow, 0});
        }
    } else if (const auto* f = dynamic_cast<const TGuiForm*>(&c)) {
        if (f->ImageIndex != -1) uses.push_back({name, f->ImageIndex, f->ImagePattern});
    } else if (dynamic_cast<const TGuiGauge*>(&c) != nullptr) {
        // One tag packs two image indexes, the tray in the last two decimal digits and the segment
        // above them: 1234 gives tray 34 and segment 12.
        if (tagged && tag != 0) {
            uses.push_back({name + " tray", tag % 100, 0});
            uses.push_back({name + " segment", tag / 100, 0});
        }
    } else if (dynamic_cast<const TGuiLabel*>(&c) != nullptr) {
        if (tagged && tag > 0) uses.push_back({name + " picture", tag, 0});
    } else if (const auto* l = dynamic_cast<const TGuiListBox*>(&c)) {
        // With tag 1 the pictures come from the colour fields; with tag 2 they are the fixed
        // images 20 and 19, and those fields aren't read.
        if (tagged && tag == 1) {
            uses.push_back({name + " background", int32_t(l->Bkgrnd.Color(0)), 0});
            uses.push_back({name + " selected", int32_t(l->Indexed.Color(0)), 0});
            uses.push_back({name + " hover", int32_t(l->Selected.Color(0)), 0});
        } else if (tagged && tag == 2) {
            uses.push_back({name + " row", 20, 0});
            uses.push_back({name + " row mark", 19, 0});
        }
    } else if (const auto* s = dynamic_cast<const TGuiScroll*>(&c)) {
        // A non-zero tag means the track and thumb are pictures; only tag 1 adds pictures for up
        // and down.
        if (tagged && tag != 0) {
            uses.push_back({name + " track", int32_t(s->TrackFill.Color(0)), 0});
            uses.push_back({name + " thumb", int32_t(s->ArrowColor), 0});
            if (tag == 1) {
                uses.push_back({name + " up", int32_t(s->PressedFill.Color(0)), 0});
                uses.push_back({name + " down", int32_t(s->ButtonFill.Color(0)), 0});
            }
        }
    }
    for (const TGuiControl* child : c.Controls)
        if (child != nullptr) CollectImageUses(*child, uses);
}

class ScreenFile : public FormFixture {
protected:
    // The loop is bounded at 2000 frames, 20 seconds on the virtual clock at 10 ms a frame, so a
    // preload that never finishes fails the first assertion after it instead of hanging the test.
    void StartPreloaded(const std::string& folder) {
        Start(folder);
        Form().ChangeState(ssPreloading);
        for (int i = 0; i < 2000 && Form().ScreenState == ssPreloading; ++i) Frames(1);
        ASSERT_NE(Form().ScreenState, ssPreloading);
        ASSERT_TRUE(Form().GuiBase.Loaded());
    }
};

TEST_F(ScreenFile, EveryControlTheScreensLookUpIsThereWithItsClass) {
    for (const std::string& folder : {BuiltGameFolder(), std::string(TORT_GAMEDIR_RU)}) {
        SCOPED_TRACE(folder);
        StartPreloaded(folder);
        // Gathering the names in a set lets one failure list everything absent, each name once.
        std::set<std::string> missing;
        for (const TLookedUpControl& wanted : LookedUpControls()) {
            const TGuiControl* control = Form().GuiBase.FindControl(wanted.name);
            if (control == nullptr || !HasKind(control, wanted.kind)) missing.insert(wanted.name);
        }
        EXPECT_TRUE(missing.empty()) << "missing or of another class: " << ::testing::PrintToString(missing);
        // The window has to go before the next round, since Start changes the game folder first
        // and builds the new window afterwards.
        form_.reset();
    }
}

TEST_F(ScreenFile, EveryPictureTheControlsDrawIsInTheArchives) {
    for (const std::string& folder : {BuiltGameFolder(), std::string(TORT_GAMEDIR_RU)}) {
        SCOPED_TRACE(folder);
        StartPreloaded(folder);
        std::vector<TImageUse> uses;
        CollectImageUses(Form().GuiBase.Root(), uses);
        // Without this an empty walk would pass, as the loop below would have nothing to check.
        ASSERT_FALSE(uses.empty());
        for (const TImageUse& use : uses) {
            const TAsphyreImage* image = Form().Images.Item(use.image);
            if (image == nullptr) {
                ADD_FAILURE() << use.control << " draws image " << use.image << ", the game holds "
                              << Form().Images.Count();
                continue;
            }
            // Patterns count from 0, so an image with 3 patterns accepts 0 to 2.
            EXPECT_LT(use.pattern, image->PatternCount()) << use.control << " image " << use.image;
        }
        form_.reset();
    }
}

}  // namespace
}  // namespace tortivane::test
