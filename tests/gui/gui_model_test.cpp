// The object model and the GUI stream: property tables, conversions, the loader's rules
// and its failure handling.
#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "gui/GuiButton.h"
#include "gui/GuiCheckBox.h"
#include "gui/GuiEdit.h"
#include "gui/GuiForm.h"
#include "gui/GuiGauge.h"
#include "gui/GuiLabel.h"
#include "gui/GuiListBox.h"
#include "gui/GuiPaint.h"
#include "gui/GuiRadioButton.h"
#include "gui/GuiRegistry.h"

namespace tortivane::test {
namespace {

TEST(GuiVariantTest, TextsConvertAsTheScreenFileWritesThem) {
    struct TCase {
        const char* text;
        int64_t integer;
        uint32_t color;
        bool boolean;
    };
    // ToInt64 keeps the full value, while ToColor takes the low 32 bits, so "-1" and "4294967295"
    // are the same colour but different integers. A number is true unless it is 0, negative ones
    // included.
    const TCase cases[] = {
        {"12", 12, 12, true},
        {"-1", -1, 0xFFFFFFFF, true},
        {"4294967295", 4294967295LL, 0xFFFFFFFF, true},
        {"$FF00FF00", 0xFF00FF00LL, 0xFF00FF00, true},
        {"0", 0, 0, false},
        {"+7", 7, 7, true},
    };
    for (const TCase& c : cases) {
        const TGuiVariant v = TGuiVariant::Text(c.text);
        EXPECT_EQ(v.ToInt64(), c.integer) << c.text;
        EXPECT_EQ(v.ToColor(), c.color) << c.text;
        EXPECT_EQ(v.ToBool(), c.boolean) << c.text;
    }
    EXPECT_TRUE(TGuiVariant::Text("tRUE").ToBool());
    EXPECT_FALSE(TGuiVariant::Text("False").ToBool());
    EXPECT_DOUBLE_EQ(TGuiVariant::Text("2.5").ToDouble(), 2.5);
    // Text that is not wholly an integer throws and is not read as 0 or cut short: "12px" does not
    // give 12, nor "1.5" give 1.
    for (const char* bad : {"abc", "", "12px", "1.5"}) EXPECT_THROW(TGuiVariant::Text(bad).ToInt32(), EGuiConvertError) << bad;
    // The value fits ToInt64, as above, but lies beyond the 32-bit range, and it throws where it
    // could have wrapped to -1.
    EXPECT_THROW(TGuiVariant::Text("4294967295").ToInt32(), EGuiConvertError);
    EXPECT_THROW(TGuiVariant::Text("maybe").ToBool(), EGuiConvertError);
}

// Each class's table: base properties first, its standard ones, then its own. Built once
// per class, so a second instance must get the same table and title.
TEST(GuiModelTest, PropertyTablesListTheirNamesInRegistrationOrder) {
    const std::vector<std::string> base = {"Left", "Top", "Width", "Height", "Tag", "Visible", "Enabled", "Name", "DrawFx"};
    struct TCase {
        const char* className;
        std::vector<std::string> own;
    };
    const TCase cases[] = {
        {"TGuiButton", {"Bkgrnd", "Border", "Font", "DisabledFont", "OutFill", "Caption", "ImageIndex", "NormalGlyph",
                        "DisabledGlyph", "ClickedGlyph", "GlyphSpacer", "GlyphWidth", "GlyphHeight", "GlyphPosition"}},
        {"TGuiLabel", {"Bkgrnd", "Border", "Font", "DisabledFont", "Text", "WordWrap", "TextAdjust", "Alignment",
                       "LineSpacing", "Progressive", "ShowDelay"}},
        {"TGuiCheckBox", {"Bkgrnd", "Border", "Selected", "Font", "DisabledFont", "Checked", "Caption", "TextAdjust",
                          "CheckColor", "HorizSpace"}},
        {"TGuiRadioButton", {"Bkgrnd", "Font", "DisabledFont", "Checked", "Caption", "TextAdjust", "BorderColor",
                             "CheckColor", "OverColor", "HorizSpace", "GroupIndex"}},
        {"TGuiPaint", {"Bkgrnd", "Border"}},
        {"TGuiGauge", {"Bkgrnd", "Border", "Selected", "Font", "DisabledFont", "Caption", "Theta", "MinValue",
                       "MaxValue", "ShowText", "Alignment"}},
        {"TGuiEdit", {"Bkgrnd", "Border", "Font", "DisabledFont", "Text", "ReadOnly", "TextAdjust", "BlinkTicks",
                      "Selector", "MaxLength", "TabOrder"}},
        {"TGuiListBox", {"Bkgrnd", "Selected", "Font", "Items", "ItemSize", "Indexed", "ItemIndex", "TextAdjust",
                         "IndexedFont", "BorderColor", "ScrollButton", "ScrollFill", "ScrollPressed", "ScrollArrow"}},
        {"TGuiForm", {"Bkgrnd", "Border", "Caption", "CaptSize", "CaptAdjust", "CaptActive", "CaptUnactive",
                      "FontActive", "FontUnactive", "IconFill", "IconIndex", "IconPattern", "IconWidth", "IconHeight",
                      "ImageIndex", "ImagePattern", "ShadowSize", "ShadowColor"}},
    };
    for (const TCase& c : cases) for (int instance = 0; instance < 2; ++instance) {
        // Created without a parent, so the test owns the control and has to delete it.
        std::unique_ptr<TGuiControl> control(GuiRegistry().CreateControl(c.className, nullptr));
        ASSERT_NE(control, nullptr) << c.className;
        std::vector<std::string> names;
        // Restarts for each control: a class's own properties count up from 0xA000 without gaps,
        // so the first is 0xA000 and the next 0xA001. Inserting a property shifts the ids of those
        // after it.
        int32_t ownId = 0xA000;
        for (const TPropertyRec& p : control->Properties()) {
            names.push_back(p.Name);
            // Ids outside this range are checked by name and place only.
            if (p.Id >= 0xA000 && p.Id < 0x70000) {
                EXPECT_EQ(p.Id, ownId++) << c.className << " " << p.Name;
            }
        }
        std::vector<std::string> expected = base;
        expected.insert(expected.end(), c.own.begin(), c.own.end());
        // Comparing whole lists checks the order too, and would catch a second instance adding its
        // properties to the table again.
        EXPECT_EQ(names, expected) << c.className;
        EXPECT_EQ(control->ClassTitle, c.className);
    }
}

TEST(GuiModelTest, RegistryMatchesClassNamesIgnoringCase) {
    // The positions depend on the order of registration, so a class registered ahead of these
    // would change both numbers.
    EXPECT_EQ(GuiRegistry().IndexOfClass("tguilabel"), 2);
    EXPECT_EQ(GuiRegistry().IndexOfClass("TGuiButtonEdit"), 9);
    EXPECT_EQ(GuiRegistry().IndexOfClass("TGuiScroll"), -1);
    // A class that is not registered gives null and does not throw, which the stream loader has to
    // reckon with.
    EXPECT_EQ(GuiRegistry().CreateControl("TGuiTaskbar", nullptr), nullptr);
    std::unique_ptr<TGuiControl> edit(GuiRegistry().CreateControl("TGuiButtonEdit", nullptr));
    // The cast accepts a TGuiButton or a class derived from it; the name in the registry need not
    // be the C++ type's.
    EXPECT_NE(dynamic_cast<TGuiButton*>(edit.get()), nullptr);
}

TEST(GuiModelTest, SetBoundMovesOrResizes) {
    TGuiControl control(nullptr);
    control.BoundsRect = {0, 0, 50, 20};
    // The rectangle stores edges, so moving the left edge to 10 takes the right one from 50 to 60
    // and the width stays 50.
    control.SetBound(0, 10);
    EXPECT_EQ(control.BoundsRect, (TGuiRect{10, 0, 60, 20}));
    // A width of 30 moves only the right edge, to 10 + 30 = 40.
    control.SetBound(2, 30);
    EXPECT_EQ(control.BoundsRect, (TGuiRect{10, 0, 40, 20}));
    control.SetBound(1, 5);
    // The move to top 5 put the bottom at 25; a height of 7 brings it back to 5 + 7 = 12.
    control.SetBound(3, 7);
    EXPECT_EQ(control.BoundsRect, (TGuiRect{10, 5, 40, 12}));
    // Indices beyond 3 are ignored and leave the rectangle alone.
    control.SetBound(4, 99);
    EXPECT_EQ(control.BoundsRect, (TGuiRect{10, 5, 40, 12}));
    // The width is worked out from the edges, 40 - 10. For index 0 the answer is 0 although the
    // left edge is at 10, so a position has to be read from BoundsRect.
    EXPECT_EQ(control.GetBound(2), 30);
    EXPECT_EQ(control.GetBound(0), 0);
}

TEST(GuiModelTest, VisibilityRaisesItsEventsOnlyOnChange) {
    TGuiControl control(nullptr);
    std::vector<std::string> log;
    control.OnShow = [&](TGuiComponent*) { log.push_back("show"); };
    control.OnHide = [&](TGuiComponent*) { log.push_back("hide"); };
    // A new control is already visible, so this raises nothing, and neither does the second
    // SetVisible(false) below.
    control.SetVisible(true);
    control.SetVisible(false);
    control.SetVisible(false);
    control.SetVisible(true);
    EXPECT_EQ(log, (std::vector<std::string>{"hide", "show"}));
}

// Adds nothing to the fixture; it gives the stream tests a suite name of their own.
class GuiStreamTest : public GuiFixture {};

TEST_F(GuiStreamTest, PropertyNamesMatchIgnoringCaseAndTextsConvert) {
    ASSERT_TRUE(Load({Node("TGuiCheckBox", {Text("name", "a"), Text("caption", "Tick"), Text("CHECKED", "false"),
                                             TextEntry("CheckColor", pkColor, "-1")}),
                      Node("TGuiCheckBox", {Text("Name", "b"), TextEntry("checkcolor", pkColor, "4294967295")})}));
    auto* a = dynamic_cast<TGuiCheckBox*>(Root().FindControl("a"));
    auto* b = dynamic_cast<TGuiCheckBox*>(Root().FindControl("b"));
    // The cast gives null both when no control has the name and when it is of another class, so
    // this comes before any use.
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->Caption, "Tick");
    EXPECT_FALSE(a->Checked);
    EXPECT_EQ(a->CheckColor, 0xFFFFFFFFu);
    EXPECT_EQ(b->CheckColor, 0xFFFFFFFFu);
}

TEST_F(GuiStreamTest, EntriesForPropertiesAClassLacksAreReadAndDropped) {
    TGuiFont font;
    font.FontIndex = 3;
    // The unknown entries are a fill, a font and a text, which differ in length. The loader has to
    // consume each by its kind, or Caption and Bkgrnd, which follow them, would be read from the
    // wrong place.
    ASSERT_TRUE(Load({Node("TGuiButton", {Text("Name", "b"), FillEntry("Selected", MakeFill(false, 0xFF112233)),
                                           FontEntry("IndexedFont", font), Text("Nonsense", "x"),
                                           Text("Caption", "After"), FillEntry("Bkgrnd", MakeFill(false, 0xFF445566))})}));
    auto* button = dynamic_cast<TGuiButton*>(Root().FindControl("b"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Caption, "After") << "the stream stayed in step";
    // The dropped fill was an invisible one, so a visible Selected shows that it was not applied
    // to the member all the same.
    EXPECT_TRUE(button->Selected.Visible) << "a button has no Selected property";
    // Font index 3 was meant for IndexedFont and must not end up in the button's ordinary font.
    EXPECT_EQ(button->Font.FontIndex, 0);
    EXPECT_EQ(button->Bkgrnd, MakeFill(false, 0xFF445566));
}

TEST_F(GuiStreamTest, EverythingUnderSpec1IsAButtonWithExactCase) {
    // The two forms differ only in the case of their names. Under "spec1" a label record becomes a
    // button, while under "Spec1" even the lower-case class name still gives a label.
    ASSERT_TRUE(Load({Node("TGuiForm", {Text("Name", "spec1")}, {Node("TGuiLabel", {Text("Name", "x")})}),
                      Node("TGuiForm", {Text("Name", "Spec1")}, {Node("tguilabel", {Text("Name", "y")})})}));
    EXPECT_NE(dynamic_cast<TGuiButton*>(Root().FindControl("x")), nullptr);
    EXPECT_NE(dynamic_cast<TGuiLabel*>(Root().FindControl("y")), nullptr);
}

TEST_F(GuiStreamTest, FirstRecordIsFrontAndHoldsTheFocusUnlessHidden) {
    ASSERT_TRUE(Load({Named("TGuiForm", "f", 0, 0, 300, 200,
                            {Named("TGuiButton", "one", 0, 0, 10, 10), Named("TGuiButton", "two", 0, 0, 10, 10)}),
                      Node("TGuiForm", {Text("Name", "g"), Text("Visible", "False")},
                           {Node("TGuiButton", {Text("Name", "hidden"), Text("Visible", "False")}),
                            Node("TGuiButton", {Text("Name", "shown")})})}));
    // The first record read ends up at index 0, for the root's forms and for a form's children
    // alike.
    ASSERT_EQ(Root().ControlCount(), 2);
    EXPECT_EQ(Root().Controls[0]->Name, "f");
    EXPECT_EQ(Root().FocusIndex, 0);
    TGuiControl* f = Root().FindControl("f");
    EXPECT_EQ(f->Controls[0]->Name, "one");
    EXPECT_EQ(f->FocusIndex, 0);
    // The form itself is hidden as well, yet its focus still settles on the child that is shown.
    EXPECT_EQ(Root().FindControl("g")->FocusIndex, 1) << "hiding the first child moved the focus on";
}

TEST_F(GuiStreamTest, DamagedStreamsKeepWhatWasBuilt) {
    struct TCase {
        const char* what;
        std::vector<uint8_t> bytes;
        std::vector<std::string> built;
    };
    const auto named = [](const char* name) { return Node("TGuiLabel", {Text("Name", name)}); };
    std::vector<uint8_t> truncated = WriteGuiStream({named("a"), named("b")});
    // The stream ends with the four bytes of the second label's child count. Cutting three leaves
    // that count incomplete, after the label's properties have all been read, so "b" survives.
    truncated.resize(truncated.size() - 3);
    // Loading stops at the first error and keeps what stands by then. An unknown class leaves no
    // control behind, while a bad width leaves "b", whose name was read before it. The last stream
    // announces one child and then gives its class name a length of -1.
    const TCase cases[] = {
        {"unknown class", WriteGuiStream({named("a"), Node("TGuiSlider", {Text("Name", "s")}), named("c")}), {"a"}},
        {"conversion error",
         WriteGuiStream({named("a"), Node("TGuiLabel", {Text("Name", "b"), Text("Width", "wide")}), named("c")}),
         {"a", "b"}},
        {"ends early", truncated, {"a", "b"}},
        {"negative string length", {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}, {}},
    };
    for (const TCase& c : cases) {
        // Each case gets a root of its own, so nothing built by an earlier row can be counted
        // here.
        TGuiTaskbar root;
        EXPECT_FALSE(root.LoadFromStream(c.bytes)) << c.what;
        std::vector<std::string> names;
        for (const TGuiControl* control : root.Controls) names.push_back(control->Name);
        EXPECT_EQ(names, c.built) << c.what;
        EXPECT_EQ(root.FindControl("c"), nullptr) << c.what;
    }
}

TEST_F(GuiStreamTest, NestingTooDeepIsRefused) {
    TGuiStreamNode node = Node("TGuiPaint", {});
    // Each round wraps the tree so far in one more panel, which makes the chain MaxGuiNesting + 6
    // levels deep, well past the limit.
    for (int i = 0; i < MaxGuiNesting + 5; ++i) node = Node("TGuiPaint", {}, {node});
    TGuiTaskbar root;
    EXPECT_FALSE(root.LoadFromStream(WriteGuiStream({node})));
    // The refusal leaves the outermost panel in place, like the damaged streams above.
    EXPECT_EQ(root.ControlCount(), 1);
}

// The layout byte for byte: one label named "A" with a fill and a font.
TEST(GuiStreamWriterTest, WritesTheLayoutTheReaderExpects) {
    TGuiFont font;
    font.FontIndex = 2;
    font.Color1 = 0x11223344;
    font.Color2 = 0x55667788;
    font.Scale = 1.0;
    font.Style = feShadow;
    font.Interleave = 0.5;
    const std::vector<uint8_t> bytes = WriteGuiStream({Node(
        "TGuiLabel", {Text("Name", "A"), FillEntry("Bkgrnd", MakeFill(false, 1, 2, 3, 4)), FontEntry("Font", font)})});
    // Counts, lengths and integers take four bytes, lowest byte first. The single byte after a
    // property's name is its kind: 2 for text, 4 for a fill, 5 for a font. The font's doubles take
    // eight bytes, so 1.0, which is 0x3FF0000000000000, ends in F0 3F.
    const std::vector<uint8_t> expected = {
        1, 0, 0, 0,                                        // one child
        9, 0, 0, 0, 'T', 'G', 'u', 'i', 'L', 'a', 'b', 'e', 'l',
        3, 0, 0, 0,                                        // three properties
        4, 0, 0, 0, 'N', 'a', 'm', 'e', 2, 1, 0, 0, 0, 'A',
        6, 0, 0, 0, 'B', 'k', 'g', 'r', 'n', 'd', 4,
        1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 0,  // fill: colours, not visible
        4, 0, 0, 0, 'F', 'o', 'n', 't', 5,
        2, 0, 0, 0, 0x44, 0x33, 0x22, 0x11, 0x88, 0x77, 0x66, 0x55,
        0, 0, 0, 0, 0, 0, 0xF0, 0x3F,                      // scale 1.0
        4,                                                 // style: shadow
        0, 0, 0, 0, 0, 0, 0xE0, 0x3F,                      // interleave 0.5
        0, 0, 0, 0,                                        // no children
    };
    EXPECT_EQ(bytes, expected);

    TGuiTaskbar root;
    // The same bytes go back through the loader, so a change made to the writer and the expected
    // bytes but not to the reader still fails.
    ASSERT_TRUE(root.LoadFromStream(bytes));
    // The label is named "A", so the lookup by name ignores case as well.
    auto* label = dynamic_cast<TGuiLabel*>(root.FindControl("a"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Bkgrnd, MakeFill(false, 1, 2, 3, 4));
    EXPECT_EQ(label->Font, font);
}

}  // namespace
}  // namespace tortivane::test
