// The controls' own behaviour: typing and wrapping labels, edit boxes, lists, scroll
// bars, gauges, radio and check boxes, forms. Text is measured with a font whose glyphs
// are all 10 pixels wide.
#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "gui/GuiButton.h"
#include "gui/GuiCheckBox.h"
#include "gui/GuiEdit.h"
#include "gui/GuiForm.h"
#include "gui/GuiGauge.h"
#include "gui/GuiLabel.h"
#include "gui/GuiListBox.h"
#include "gui/GuiRadioButton.h"

namespace tortivane::test {
namespace {

// Most tests here drive a control directly through KeyEvent, MouseEvent, Tick or Layout, with no
// parent or with a plain form as parent. Only the caption drag goes through the root's mouse
// routing.
class GuiControlsTest : public GuiFixture {
protected:
    // Item 0 is the fixed-width font that SetUp adds, so this is valid only once SetUp has run.
    TAsphyreFont& Font() { return *fonts.Item(0); }
    template <typename T>
    T* Make(TGuiControl* parent, int left, int top, int width, int height) {
        T* control = CreateGuiControl<T>(parent);
        // Setting left or top moves the control and keeps its size, and setting width or height
        // keeps its corner, so the four calls do not depend on their order.
        control->SetBound(0, left);
        control->SetBound(1, top);
        control->SetBound(2, width);
        control->SetBound(3, height);
        return control;
    }
};

TEST_F(GuiControlsTest, ProgressiveLabelTypesOneCharacterEveryShowDelayTicks) {
    TGuiLabel label(nullptr);
    label.Progressive = true;
    label.ShowDelay = 2;
    label.SetText("Sugar and spice");
    // The totals are cumulative: the loop below adds only the ticks still missing, here 1, 1, 8
    // and 30. The last pair expects 20 for a text of 15 characters, so TypedLength runs on past
    // the end of the text.
    const std::pair<int, int> ticksToLength[] = {{1, 0}, {2, 1}, {10, 5}, {40, 20}};
    int ticks = 0;
    for (const auto& [total, length] : ticksToLength) {
        for (; ticks < total; ++ticks) label.Tick();
        EXPECT_EQ(label.TypedLength, length) << total << " ticks";
    }
    // A new text starts the typing again from nothing; six ticks at a delay of 2 then type "Hon".
    label.SetText("Honey cake");
    EXPECT_EQ(label.TypedLength, 0);
    for (int i = 0; i < 6; ++i) label.Tick();
    EXPECT_EQ(label.Words, (std::vector<std::string>{"Hon"})) << "three characters typed make one word";
}

TEST_F(GuiControlsTest, WrappedLinesFitTheirWordsToTheWidth) {
    using Words = std::vector<std::string>;
    struct TCase {
        const char* what;
        Words words;
        int width;
        std::vector<size_t> counts;  // words per line until the layout ends
    };
    // In the third row "two\n" is the second word of its line and closes it, leaving "three" for
    // the next. In the last row "marshmallows" needs 120 pixels of 60, so its line gets no words,
    // reports no more, and "after" is never laid out.
    const TCase cases[] = {
        // "Sugar" is 50 wide plus a 10-wide space; both words need 110.
        {"two words too narrow for both", {"Sugar", "spice"}, 80, {1, 1}},
        {"two words that fit", {"Sugar", "spice"}, 111, {2}},
        {"a line feed closes a line after its first word", {"one", "two\n", "three"}, 500, {2, 1}},
        {"a first word's line feed closes nothing", {"one\n", "two"}, 500, {2}},
        {"a word wider than the label ends the layout", {"ok", "marshmallows", "after"}, 60, {1, 0}},
    };
    for (const TCase& c : cases) {
        std::vector<size_t> counts;
        size_t from = 0;
        // The guard bounds the loop at ten lines, so a FitLine that kept reporting more would fail
        // the comparison and not hang the test.
        for (int guard = 0; guard < 10; ++guard) {
            const TGuiLabel::TLine line = TGuiLabel::FitLine(c.words, from, c.width, Font());
            counts.push_back(line.count);
            // The next line starts from the line's own first word plus its count, the way a caller
            // walks through a whole text.
            from = line.first + line.count;
            if (!line.more) break;
        }
        EXPECT_EQ(counts, c.counts) << c.what;
    }
}

TEST_F(GuiControlsTest, EditBoxTypingPastingAndDeleting) {
    TGuiEdit box(nullptr);
    TCharSet names = NameCharSet(0);
    GuiEnvironment().nameChars = &names;
    // Only "WXYZ" of this reaches the box: the outer spaces and the control character are dropped.
    std::string clipboard = "  WX\x01YZ  ";
    GuiEnvironment().clipboardText = [&] { return clipboard; };
    int changes = 0;
    box.OnChange = [&](TGuiControl*) { ++changes; };
    box.SetMaxLength(8);
    box.SetText("abcdefgh");
    box.KeyEvent('i', kkChar, 0);
    EXPECT_EQ(box.Text, "abcdefgh") << "full: typing adds nothing";
    // Home and two steps to the right put the caret at 2, between "ab" and "cdefgh".
    box.KeyEvent(36, kkDown, 0);  // Home
    box.KeyEvent(39, kkDown, 0);  // Right
    box.KeyEvent(39, kkDown, 0);
    // The paste gives "abWXYZcdefgh", twelve characters, and the cut to eight drops "efgh". The
    // caret ends behind the pasted part, at 2 + 4 = 6.
    box.KeyEvent('V', kkDown, ssCtrl);
    EXPECT_EQ(box.Text, "abWXYZcd") << "the paste goes in at the caret, then the text is cut to eight";
    EXPECT_EQ(box.Caret, 6);
    box.KeyEvent('V', kkDown, 0);
    EXPECT_EQ(box.Text, "abWXYZcd") << "V without Ctrl pastes nothing";
    box.KeyEvent(36, kkDown, 0);
    // Cleared here so that the count below covers the Backspace alone.
    changes = 0;
    box.KeyEvent(8, kkDown, 0);
    EXPECT_EQ(box.Text, "abWXYZcd");
    EXPECT_EQ(changes, 1) << "Backspace at 0 deletes nothing but reports a change";
    // Delete removes the character behind the caret, so at 0 it takes the "a" that Backspace could
    // not reach.
    box.KeyEvent(46, kkDown, 0);
    EXPECT_EQ(box.Text, "bWXYZcd");
    box.KeyEvent(35, kkDown, 0);  // End
    box.KeyEvent(8, kkDown, 0);
    EXPECT_EQ(box.Text, "bWXYZc");
    box.ReadOnly = true;
    box.KeyEvent('q', kkChar, 0);
    box.KeyEvent(8, kkDown, 0);
    EXPECT_EQ(box.Text, "bWXYZc");
}

TEST_F(GuiControlsTest, EditBoxesTabInTheirOrderAndKeepOrdersDistinct) {
    TGuiForm form(nullptr);
    TGuiEdit* boxes[3];
    // The loop variable is a reference to the pointer, so the array itself is filled. Each new box
    // takes the next order: 0, 1, 2.
    for (TGuiEdit*& box : boxes) box = CreateGuiControl<TGuiEdit>(&form);
    EXPECT_EQ(boxes[0]->TabOrder, 0);
    EXPECT_EQ(boxes[2]->TabOrder, 2);
    boxes[2]->KeyEvent(9, kkChar, 0);
    EXPECT_TRUE(boxes[0]->IsFocused()) << "Tab from the last wraps to the first";
    boxes[0]->KeyEvent(9, kkChar, 0);
    EXPECT_TRUE(boxes[1]->IsFocused());
    boxes[1]->ReadOnly = true;
    boxes[1]->KeyEvent(9, kkChar, 0);
    EXPECT_TRUE(boxes[1]->IsFocused()) << "a read-only box ignores Tab";
    // Order 1 is taken by the second box, which moves to 2, which in turn pushes the third box to
    // 3. The old order 0 stays empty.
    boxes[0]->SetTabOrder(1);
    EXPECT_EQ(boxes[0]->TabOrder, 1);
    EXPECT_EQ(boxes[1]->TabOrder, 2);
    EXPECT_EQ(boxes[2]->TabOrder, 3);
}

TEST_F(GuiControlsTest, EditBoxSelectorBlinksAndSitsAfterTheText) {
    TGuiEdit box(nullptr);
    box.SetBound(3, 20);
    box.SetText("abc");
    // The state is read before each tick, so ticks 0 to 7 show the selector, 8 to 15 hide it, and
    // 32 ticks cover two full periods.
    for (int tick = 0; tick < 32; ++tick) {
        EXPECT_EQ(box.SelectorOn(), (tick / 8) % 2 == 0) << "tick " << tick;
        box.Tick();
    }
    // Index 3 is one past the last character: an inset of 2 plus three glyphs of 10 gives 32.
    const TGuiRect end = box.CharRect(3);
    EXPECT_EQ(end.Left, 32);
    EXPECT_EQ(end.Width(), 10) << "a block half as wide as the box is high";
    EXPECT_EQ(box.CharRect(1).Left, 12);
    EXPECT_EQ(box.CharRect(1).Right, 22);
}

TEST_F(GuiControlsTest, EditBoxScrollsToKeepTheCaretInSight) {
    TGuiEdit box(nullptr);
    box.SetBound(2, 100);
    box.SetBound(3, 20);
    box.SetText(std::string(20, 'x'));  // 200 pixels in a 100-pixel box
    EXPECT_FALSE(box.CaretHidden());
    // The caret follows the text just set to its end. Text, selector and left inset reach 212,
    // which is 112 past the box's width, and 2 more pixels of margin make 114.
    EXPECT_EQ(box.ScrollX, 200 + 10 + 2 - 100 + 2);
    box.KeyEvent(36, kkDown, 0);
    EXPECT_EQ(box.ScrollX, 0);
}

TEST_F(GuiControlsTest, KeyCaptureBoxTakesABindableKeyAndGivesItBack) {
    TGuiForm form(nullptr);
    TGuiEdit* box = CreateGuiControl<TGuiEdit>(&form);
    // The tag turns the box into one that captures a key: an arrow key now names itself where it
    // would otherwise move the caret.
    box->Tag = TGuiVariant::Text("1");
    box->KeyEvent(37, kkDown, 0);
    EXPECT_EQ(box->Text, "Left");
    EXPECT_EQ(box->BoundKey, 37);
    // A cleared bit means the key is taken and no other box can bind it. The click below empties
    // the box and sets the bit again.
    EXPECT_FALSE(keys.special.test(37));
    box->MouseEvent({5, 5}, mkDown, mbLeft, 0);
    EXPECT_TRUE(keys.special.test(37));
    EXPECT_EQ(box->Text, "");
    // The letter is bound in upper case, so the set has to be asked for 'K' and not 'k'.
    box->KeyEvent('k', kkChar, 0);
    EXPECT_EQ(box->Text, "K");
    EXPECT_FALSE(keys.printable.test('K'));
    EXPECT_EQ(TGuiEdit::KeyName('5'), "5");
    EXPECT_EQ(TGuiEdit::KeyName(13), "");
}

TEST_F(GuiControlsTest, ListShowsWhatFitsScrolledToItsEndAndClicksSelectRows) {
    TGuiListBox list(nullptr);
    list.SetBound(3, 150);
    list.Items.clear();
    for (int i = 0; i < 10; ++i) list.Items.push_back("Item " + std::to_string(i));
    int changes = 0;
    list.OnChange = [&](TGuiControl*) { ++changes; };
    // The items are changed directly, so Layout has to run before the rows, the scroll bar and the
    // top index are read. Ten items with eight rows in sight leave the top at 10 - 8 = 2.
    list.Layout();
    EXPECT_EQ(list.VisibleRows(), 8);
    EXPECT_TRUE(list.Scroll->Visible);
    EXPECT_EQ(list.TopIndex, 2);
    // One pixel of border, one row of 18 and 5 pixels into the next. With the top at 2, the second
    // visible row is item 3.
    const int rowTwoY = 1 + 18 + 5;  // inside the second visible row
    list.MouseEvent({20, rowTwoY}, mkDown, mbLeft, 0);
    EXPECT_EQ(list.ItemIndex, 3);
    EXPECT_EQ(changes, 1);
    list.Items.resize(3);
    list.Layout();
    EXPECT_FALSE(list.Scroll->Visible);
    EXPECT_EQ(list.TopIndex, 0);
}

TEST_F(GuiControlsTest, ScrollBarStepsAndPagesStayWithinTheTrack) {
    TGuiScroll scroll(nullptr);  // 16 x 100
    struct TCase {
        double position;
        TGuiPoint point;
        double expected;
    };
    // The buttons step and are held to 0 and 1, so 0.95 and 0.05 end exactly at the limits; a
    // click on the track moves by a quarter.
    const TCase cases[] = {
        {0.95, {8, 92}, 1.0},  // down button
        {0.05, {8, 5}, 0.0},   // up button
        {0.0, {8, 70}, 0.25},  // track below the thumb
        {1.0, {8, 20}, 0.75},  // track above the thumb
    };
    for (const TCase& c : cases) {
        scroll.Position = c.position;
        scroll.MouseEvent(c.point, mkDown, mbLeft, 0);
        // All rows share one scroll bar, so the button is released before the next row presses
        // again.
        scroll.MouseEvent(c.point, mkUp, mbLeft, 0);
        EXPECT_DOUBLE_EQ(scroll.Position, c.expected) << c.position << " at " << c.point.Y;
    }
}

TEST_F(GuiControlsTest, GaugeShowsASegmentPerTwentyFiveAndABarInProportion) {
    // 199 / 25 rounds down to 7, and 500, which would give 20, is held at the eight segments there
    // are.
    const std::pair<int, int> segments[] = {{0, 0}, {24, 0}, {100, 4}, {199, 7}, {200, 8}, {500, 8}};
    for (const auto& [theta, shown] : segments) EXPECT_EQ(TGuiGauge::SegmentsShown(theta), shown) << theta;
    TGuiGauge gauge(nullptr);
    EXPECT_EQ(gauge.BarWidth(100), 50);
    // An empty range has no proportion to show; the width must come out as 0 and not from a
    // division by zero.
    gauge.MaxValue = gauge.MinValue;
    EXPECT_EQ(gauge.BarWidth(100), 0);
}

TEST_F(GuiControlsTest, RadioButtonsOfAGroupExcludeEachOther) {
    TGuiForm form(nullptr);
    auto* a = Make<TGuiRadioButton>(&form, 0, 0, 100, 15);
    auto* b = Make<TGuiRadioButton>(&form, 0, 20, 100, 15);
    auto* other = Make<TGuiRadioButton>(&form, 0, 40, 100, 15);
    other->GroupIndex = 1;
    other->SetChecked(true);
    a->SetChecked(true);
    int changes = 0;
    // The handlers are attached only after the starting state is set, so the count holds just what
    // the clicks raise.
    a->OnChange = b->OnChange = [&](TGuiControl*) { ++changes; };
    b->MouseEvent({5, 25}, mkDown, mbLeft, 0);
    b->MouseEvent({5, 25}, mkUp, mbLeft, 0);
    EXPECT_TRUE(b->Checked);
    EXPECT_FALSE(a->Checked);
    EXPECT_TRUE(other->Checked) << "another group";
    // One change comes from the button that was checked and one from the button that lost its
    // check.
    EXPECT_EQ(changes, 2);
    b->MouseEvent({5, 25}, mkDown, mbLeft, 0);
    b->MouseEvent({5, 25}, mkUp, mbLeft, 0);
    EXPECT_TRUE(b->Checked);
    EXPECT_EQ(changes, 2) << "clicking the checked one raises nothing";
}

TEST_F(GuiControlsTest, CheckBoxTogglesOnlyWhenReleasedInside) {
    TGuiCheckBox box(nullptr);  // 100 x 15, checked
    box.MouseEvent({5, 5}, mkDown, mbLeft, 0);
    // The box is 100 wide, so a release at 150 lies outside and leaves the check as it was.
    box.MouseEvent({150, 5}, mkUp, mbLeft, 0);
    EXPECT_TRUE(box.Checked);
    box.MouseEvent({5, 5}, mkDown, mbLeft, 0);
    box.MouseEvent({6, 6}, mkUp, mbLeft, 0);
    EXPECT_FALSE(box.Checked);
}

TEST_F(GuiControlsTest, AFadeTakesThePressedLookAway) {
    TGuiButton button(nullptr);
    button.MouseEvent({1, 1}, mkDown, mbLeft, 0);
    EXPECT_TRUE(button.Pressed);
    GuiEnvironment().fadeRunning = [] { return true; };
    // Painting is what drops the pressed look while a fade runs; no mouse release is sent.
    button.Paint();
    EXPECT_FALSE(button.Pressed);
}

TEST_F(GuiControlsTest, DraggingAFormsCaptionMovesItThroughTheRouter) {
    ASSERT_TRUE(Load({Named("TGuiForm", "scr_drag", 100, 100, 300, 200)}));
    TGuiControl* form = Root().FindControl("scr_drag");
    Root().MouseMove(0, {150, 110});
    Root().MouseDown(mbLeft, 8, {150, 110});
    // The drag adds up over the moves: (10, -5) and then (5, -5) shift the form by (15, -10), from
    // 100, 100 to 115, 90, with its size kept.
    Root().MouseMove(8, {160, 105});
    Root().MouseMove(8, {165, 100});
    Root().MouseUp(mbLeft, 0, {165, 100});
    EXPECT_EQ(form->BoundsRect, (TGuiRect{115, 90, 415, 290}));
    Root().MouseMove(0, {300, 300});
    EXPECT_EQ(form->BoundsRect.Left, 115) << "the release ended the drag";
    // The form's top is now at 90, so this press lands 110 pixels below it, well under the
    // caption.
    Root().MouseDown(mbLeft, 8, {200, 200});  // the body, not the caption bar
    Root().MouseMove(8, {250, 250});
    EXPECT_EQ(form->BoundsRect.Left, 115);
}

}  // namespace
}  // namespace tortivane::test
