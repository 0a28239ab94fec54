// The manager's routing: capture, hover, focus, z-order, hit testing and pointer scaling.
#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "gui/GuiButton.h"
#include "gui/GuiEdit.h"
#include "gui/GuiForm.h"
#include "shell/platform/Device.h"
#include "tests/shell/FormFixture.h"
#include "shell/driver/TestDriver.h"

namespace tortivane::test {
namespace {

// The kind's number is the index, so the names must stand in the order of TMouseKind's values.
// There is no range check.
const char* KindName(TMouseKind kind) {
    static const char* const names[] = {"down", "up", "move", "click", "dblclick", "enter", "leave"};
    return names[kind];
}

// Two buttons A (10..60) and B (70..120) on a form "scr_a", and a second form "scr_b"
// behind it holding a button C; every mouse event and click is logged per control.
class GuiRouterTest : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        // scr_a is listed first and is therefore in front and focused at the start. Both forms
        // cover the same 400 x 300 area, so scr_a hides scr_b from the pointer until the order
        // changes.
        ASSERT_TRUE(Load({Named("TGuiForm", "scr_a", 0, 0, 400, 300,
                                {Named("TGuiButton", "a", 10, 30, 50, 20), Named("TGuiButton", "b", 70, 30, 50, 20)}),
                          Named("TGuiForm", "scr_b", 0, 0, 400, 300, {Named("TGuiButton", "c", 200, 100, 50, 20)})}));
        for (const char* name : {"a", "b", "c", "scr_a", "scr_b"}) {
            TGuiControl* control = Root().FindControl(name);
            control->OnMouse = [this](TGuiControl* sender, TGuiPoint, TMouseKind kind, uint8_t, uint8_t) {
                log.push_back(sender->Name + " " + KindName(kind));
            };
            // Logged as "OnClick" to tell it from the mouse event of kind "click", which a control
            // can get without its OnClick running.
            control->OnClick = [this](TGuiControl* sender) { log.push_back(sender->Name + " OnClick"); };
        }
    }
    void Move(int x, int y) { Root().MouseMove(0, {x, y}); }
    void Down(int x, int y) { Root().MouseDown(mbLeft, 8, {x, y}); }
    void Up(int x, int y) { Root().MouseUp(mbLeft, 0, {x, y}); }
    // A click as the window gives it: press, click, release.
    void Click(int x, int y) {
        Down(x, y);
        Root().Click();
        Up(x, y);
    }
    // Hands over the log and leaves it empty, so each expectation sees just the events since the
    // last Take.
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    std::vector<std::string> log;
};

TEST_F(GuiRouterTest, PressAndReleaseOnOneButtonClicksOnce) {
    Move(20, 40);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a enter", "a move"}));
    Click(20, 40);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a down", "a click", "a OnClick", "a up"}));
    // The press added one and the release took it away, which leaves the count balanced for the
    // next test of capture.
    EXPECT_EQ(Root().PressCount, 0);
}

TEST_F(GuiRouterTest, ACapturedPressKeepsTheEventsAndTheClickNeedsThePointerInside) {
    Move(20, 40);
    Down(20, 40);
    Take();
    // The move is reported to A although the pointer is over B, and B gets no enter yet.
    Move(80, 40);  // onto B while A holds the capture: no hover change
    EXPECT_EQ(Take(), (std::vector<std::string>{"a move"}));
    Root().Click();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a click"})) << "LastPoint is over B, so A's OnClick stays quiet";
    // The held-back hover change comes with the release: B is entered first, then A gets its up
    // and last its leave.
    Up(80, 40);
    EXPECT_EQ(Take(), (std::vector<std::string>{"b enter", "a up", "a leave"}));
}

TEST_F(GuiRouterTest, APressOverEmptySpaceLeavesTheCountNegativeForGood) {
    Root().MouseDown(mbLeft, 8, {700, 500});  // outside every form
    // With no control under the pointer the press did not raise the count, but the release lowers
    // it, from 0 to -1.
    Root().MouseUp(mbLeft, 0, {700, 500});
    EXPECT_EQ(Root().PressCount, -1);
    // This press lifts the count from -1 to 0, not to 1 as in a balanced run, yet A is captured as
    // usual.
    Down(20, 40);
    EXPECT_EQ(Root().PressCount, 0);
    EXPECT_EQ(Root().CapturedControl, Root().FindControl("a"));
    Take();
    // A still receives the move as the capturing control, but the hover passes to B at once; with
    // a count of 1 it waited for the release.
    Move(80, 40);  // hover goes on while the button is held
    EXPECT_EQ(Take(), (std::vector<std::string>{"b enter", "a move", "a leave"}));
    Up(80, 40);
    EXPECT_EQ(Root().PressCount, -1);
    EXPECT_EQ(Root().CapturedControl, nullptr);
}

TEST_F(GuiRouterTest, ADisabledButtonIsHoveredButNeverPressed) {
    auto* a = dynamic_cast<TGuiButton*>(Root().FindControl("a"));
    a->SetEnabled(false);
    Move(20, 40);
    EXPECT_TRUE(a->MouseOver);
    Click(20, 40);
    EXPECT_FALSE(a->Pressed);
    // Still inside scr_a but off both buttons, so the form is entered and A is left.
    Move(300, 200);
    EXPECT_FALSE(a->MouseOver);
    // A's share of the log is its enter and leave: the move, the press, the click and the release
    // over it left no entry.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a enter", "scr_a enter", "scr_a move", "a leave"}));
}

TEST_F(GuiRouterTest, AClickOnAButtonOfAHiddenFormDoesNothing) {
    TGuiControl* form = Root().FindControl("scr_b");
    // C lies under scr_a at the start, so its form must come forward before the pointer can reach
    // it.
    form->BringToFront();
    Move(220, 110);
    Down(220, 110);
    EXPECT_EQ(Root().CapturedControl, Root().FindControl("c"));
    Take();
    form->SetVisible(false);  // the press hid the screen; its click still arrives
    Root().Click();
    // C was captured by the press, yet neither the mouse event nor OnClick reaches it once its
    // form is hidden.
    EXPECT_TRUE(Take().empty());
}

TEST_F(GuiRouterTest, ShowingAndHidingScreensMovesZOrderAndFocus) {
    TGuiControl* a = Root().FindControl("scr_a");
    TGuiControl* b = Root().FindControl("scr_b");
    EXPECT_EQ(Root().FocusIndex, 0);
    a->SetVisible(false);
    EXPECT_EQ(Root().FocusedControl(), b) << "hiding the focused screen picks the first visible one";
    // The focus index was 1, scr_b's place. Now scr_b moves to 0 and scr_a to 1, so the unchanged
    // number names the hidden scr_a.
    a->SendToBack();
    EXPECT_EQ(Root().Controls[0], b);
    EXPECT_EQ(Root().FocusIndex, 1) << "the focus index keeps its number";
    a->SetVisible(true);
    // scr_a moves from 1 to 0 and the focus index moves with it.
    a->BringToFront();
    EXPECT_EQ(Root().Controls[0], a);
    EXPECT_EQ(Root().FocusedControl(), a) << "the focus follows the screen it named";
    b->SetFocus();
    EXPECT_EQ(Root().Controls[0], b) << "focusing a form brings it to the front";
    EXPECT_EQ(Root().FocusIndex, 0);
    // Focus is judged through the parents as well: C counts as focused because scr_b now is, and A
    // no longer does because scr_a lost it.
    EXPECT_TRUE(Root().FindControl("c")->IsFocused());
    EXPECT_FALSE(Root().FindControl("a")->IsFocused());
}

TEST_F(GuiRouterTest, KeysEndAtTheDeepestFocusedControl) {
    std::vector<std::string> keys;
    // scr_b listens too, to show that a key meant for C is not also delivered to its form.
    for (const char* name : {"a", "c", "scr_b"})
        Root().FindControl(name)->OnKey = [&](TGuiControl* sender, uint8_t key, TKeyKind, uint8_t) {
            keys.push_back(sender->Name + " " + std::to_string(key));
        };
    Root().KeyDown(65, 0);
    // Hiding the focused form hands the focus to scr_b, so the next key goes to C. 'x' is 120.
    Root().FindControl("scr_a")->SetVisible(false);
    Root().KeyPress('x');
    EXPECT_EQ(keys, (std::vector<std::string>{"a 65", "c 120"}));
}

TEST_F(GuiRouterTest, HitTestsTakeTheFrontControlAndIncludeEveryEdge) {
    TGuiControl* a = Root().FindControl("a");
    struct TCase {
        TGuiPoint point;
        const char* hit;
    };
    // A starts at 10, 30 and is 50 x 20, so 60, 50 is its far corner and still counts; one pixel
    // further right the form is hit. The forms end at 400, so 401 hits nothing, written as an
    // empty name.
    const TCase cases[] = {
        {{10, 30}, "a"}, {{60, 50}, "a"}, {{61, 50}, "scr_a"}, {{70, 30}, "b"}, {{401, 10}, ""},
    };
    for (const TCase& c : cases) {
        const TGuiControl* hit = Root().ControlAt(c.point);
        EXPECT_EQ(hit ? hit->Name : "", c.hit) << c.point.X << "," << c.point.Y;
    }
    // A now spans 65 to 115 and B 70 to 120, so x = 75 lies in both and the order decides.
    a->SetBound(0, 65);  // now overlapping B, and in front of it
    EXPECT_EQ(Root().ControlAt({75, 40}), a);
    // A's own bounds would still contain 510, 40, but the form ends at 400 and clips it away, so
    // the hit test finds nothing.
    a->SetBound(0, 500);  // outside its form: empty visible rectangle
    EXPECT_TRUE(a->VisibleRect().Empty());
    EXPECT_EQ(Root().ControlAt({510, 40}), nullptr);
}

TEST_F(GuiRouterTest, FindControlIgnoresCase) {
    EXPECT_EQ(Root().FindControl("SCR_B"), Root().Controls[1]);
    EXPECT_EQ(gui.FindControl("B")->Name, "b");
    EXPECT_EQ(gui.FindControl("missing"), nullptr);
}

// Through the window's own handlers: the game's first, then the GUI's, in the order the
// window raises them.
class GuiWindowTest : public FormFixture {};

TEST_F(GuiWindowTest, ADoubleClickReachesTheButtonInTheWindowsOrder) {
    Start();
    // The form starts hidden, and events do not reach a button on a hidden form.
    Form().GuiBase.FindControl("scr_gallery_buttons")->SetVisible(true);
    TGuiControl* button = Form().GuiBase.FindControl("b_gallery_play");
    ASSERT_NE(button, nullptr);
    std::vector<std::string> log;
    int clicks = 0;
    button->OnMouse = [&](TGuiControl*, TGuiPoint, TMouseKind kind, uint8_t, uint8_t shift) {
        // Moves, enters and leaves are left out, so the log holds just the button events whose
        // order matters. Bit 64 of the shift state is written as "+double".
        if (kind != mkMove && kind != mkEnter && kind != mkLeave)
            log.push_back(std::string(KindName(kind)) + ((shift & 64) ? "+double" : ""));
    };
    button->OnClick = [&](TGuiControl*) { ++clicks; };
    const TGuiRect r = button->AbsoluteRect();
    std::vector<TScriptCommand> commands;
    std::string error;
    // The point is taken from the button's own rectangle, 20 pixels in from its corner, so the
    // script follows the layout when the screen changes.
    ASSERT_TRUE(ParseScript("dblclick " + std::to_string(r.Left + 20) + " " + std::to_string(r.Top + 20) + "\n",
                            commands, error));
    TScriptRunner runner(Form(), clock_, ".");
    ASSERT_EQ(runner.Run(commands), srPassed) << runner.Message();
    // The first press and release give down, click, up. The second press gives dblclick ahead of
    // its down, and its release gives just up.
    EXPECT_EQ(log, (std::vector<std::string>{"down", "click", "up", "dblclick", "down+double", "up"}));
    EXPECT_EQ(clicks, 1) << "the release that ends a double click raises no click";
}

TEST_F(GuiWindowTest, ClickControlFailsForMissingAndHiddenControls) {
    Start();
    TGuiControl* form = Form().GuiBase.FindControl("scr_gallery_buttons");
    int clicks = 0;
    Form().GuiBase.FindControl("b_gallery_play")->OnClick = [&](TGuiControl*) { ++clicks; };
    // Runs one script with a fresh runner on the same form and clock, so visibility and the click
    // count carry over from call to call.
    const auto run = [&](const std::string& script) {
        std::vector<TScriptCommand> commands;
        std::string error;
        EXPECT_TRUE(ParseScript(script, commands, error)) << error;
        TScriptRunner runner(Form(), clock_, ".");
        return runner.Run(commands);
    };
    EXPECT_EQ(run("click-control b_gallery_play\n"), srFailed) << "its form starts hidden";
    form->SetVisible(true);
    // The upper-case name shows that scripts find controls without regard to case.
    EXPECT_EQ(run("click-control B_GALLERY_PLAY\n"), srPassed);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(run("click-control b_nowhere\n"), srFailed);
    // The form is still visible here, so the failure comes from the control's own flag.
    Form().GuiBase.FindControl("b_gallery_play")->SetVisible(false);
    EXPECT_EQ(run("click-control b_gallery_play\n"), srFailed) << "the control itself is hidden";
    // Still 1: none of the failed scripts raised a click along the way.
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace tortivane::test
