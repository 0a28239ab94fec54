// SDL events through PumpWindowEvents, in the order and shape the game's window expects.
#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/platform/Platform.h"
#include "shell/platform/WindowEvents.h"

namespace tortivane {
namespace {

// Feeds made-up SDL events through PumpWindowEvents and compares the resulting calls with an
// expected log. The fixture's helpers push events onto SDL's queue for a hidden window; Pump then
// drains the queue into a fresh TRecorder, whose overrides turn each call into one line of text.
// Because the log is a plain list, a comparison checks the order of calls as well as their values.
// Nothing is recorded until the pump runs, so a test queues a whole sequence first.
class TRecorder : public TWindowEvents {
public:
    std::vector<std::string> log;

    void OnKeyDown(uint8_t key) override { Add("keydown " + std::to_string(key)); }
    void OnKeyUp(uint8_t key) override { Add("keyup " + std::to_string(key)); }
    void OnKeyPress(uint8_t ch) override { Add("press " + std::to_string(ch)); }
    void OnMouseMove(int x, int y) override { Add("move " + Point(x, y)); }
    void OnMouseDown(TMouseButton b, int x, int y) override {
        Add("mousedown " + std::to_string(int(b)) + " " + Point(x, y) + " shift " + std::to_string(shift));
    }
    void OnMouseUp(TMouseButton b, int x, int y) override {
        Add("mouseup " + std::to_string(int(b)) + " " + Point(x, y) + " shift " + std::to_string(shift));
    }
    void OnClick() override { Add("click"); }
    void OnDblClick() override { Add("dblclick"); }
    void OnActivate(bool active) override { Add(active ? "activate" : "deactivate"); }
    void OnMinimize() override { Add("minimize"); }
    void OnRestore() override { Add("restore"); }
    void OnCloseRequest() override { Add("close"); }

private:
    void Add(std::string entry) { log.push_back(std::move(entry)); }
    static std::string Point(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }
};

class WindowEventsTest : public ::testing::Test {
protected:
    // The window has the size of the 800 x 600 picture, so pointer positions come through
    // unchanged unless a test resizes it.
    void SetUp() override {
        ASSERT_TRUE(PlatformInit(true));
        window = SDL_CreateWindow("test", 0, 0, 800, 600, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr);
        SDL_PumpEvents();
        // Creating the window can queue events of its own; dropping them here keeps them out of
        // the first log.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // This runs even when SetUp fails halfway, so the window may still be null. It has to go
    // before the platform is shut down.
    void TearDown() override {
        if (window != nullptr) SDL_DestroyWindow(window);
        PlatformQuit();
    }

    void Key(Uint32 type, SDL_Keycode key, SDL_Scancode position, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = SDL_GetWindowID(window);
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = position;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }
    void Text(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = SDL_GetWindowID(window);
        // The event starts zeroed and the last byte is never written, so the text stays terminated
        // even when it is cut.
        std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
        SDL_PushEvent(&e);
    }
    void Button(Uint32 type, Uint8 button, int x, int y, Uint8 clicks = 1) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(window);
        e.button.button = button;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = clicks;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    void Motion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(window);
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
    }
    void Window(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window);
        e.window.event = event;
        SDL_PushEvent(&e);
    }
    // Each call returns only what was queued since the last one. It expects the pump to report
    // true, so a test that queues a terminate event has to call PumpWindowEvents itself.
    std::vector<std::string> Pump() {
        TRecorder recorder;
        EXPECT_TRUE(PumpWindowEvents(recorder));
        return recorder.log;
    }

    SDL_Window* window = nullptr;
    using Log = std::vector<std::string>;
};

TEST_F(WindowEventsTest, KeysRepeatAndControlKeysAndTextBecomeCharacters) {
    Key(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN);
    // The repeat flag is set, and a held key still reports both its press and its character.
    Key(SDL_KEYDOWN, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_NONE, 1);
    Key(SDL_KEYUP, SDLK_RETURN, SDL_SCANCODE_RETURN);
    // A letter key gives only a keydown here; its character comes from a separate text event,
    // while Return and Backspace produce theirs from the key itself.
    Key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A);
    Key(SDL_KEYDOWN, 0x0444, SDL_SCANCODE_A);  // a Cyrillic layout
    // With Alt held, Escape logs its keydown and no character.
    Key(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_LALT);
    // This key has no virtual-key code, so it leaves no entry in the log.
    Key(SDL_KEYDOWN, SDLK_VOLUMEUP, SDL_SCANCODE_VOLUMEUP);
    // The two bytes are U+0416, which arrives as 198, its code in Windows-1251. The literal is
    // split because the letter a would otherwise be read as another digit of the hex escape.
    Text("\xD0\x96" "a");  // "Жa"
    EXPECT_EQ(Pump(), (Log{"keydown 13", "press 13", "keydown 8", "press 8", "keyup 13", "keydown 65", "keydown 65",
                           "keydown 27", "press 198", "press 97"}));
}

TEST_F(WindowEventsTest, ClickComesBeforeTheReleaseAndDoubleClickBeforeTheSecondPress) {
    Motion(5, 6);
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20, 1);
    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 20, 1);
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20, 2);
    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 20, 2);
    // The shift value carries 8 while the left button goes down, and the second press adds 64 for
    // the double click, giving 72. Releases carry 0. The second release brings no further click,
    // since dblclick has already stood for it.
    EXPECT_EQ(Pump(), (Log{"move 5 6", "mousedown 0 10 20 shift 8", "click", "mouseup 0 10 20 shift 0", "dblclick",
                           "mousedown 0 10 20 shift 72", "mouseup 0 10 20 shift 0"}));

    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20, 3);  // a third quick press is a single one again
    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 900, 20, 3);   // released outside the window
    // The right button is logged as 1 with shift 16, and its press and release bring no click.
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 30, 40);
    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 30, 40);
    EXPECT_EQ(Pump(), (Log{"mousedown 0 10 20 shift 8", "mouseup 0 900 20 shift 0", "mousedown 1 30 40 shift 16",
                           "mouseup 1 30 40 shift 0"}));
}

// A full-screen window larger than the picture: positions arrive in the 800 x 600 space,
// the bars outside it, and a click is still a click of the window.
TEST_F(WindowEventsTest, PointerPositionsArriveInThePictureSpace) {
    // The scale is the smaller of 1280/800 and 1024/600, so 1.6. The picture is then 960 pixels
    // high, with a bar of 32 above and below.
    SDL_SetWindowSize(window, 1280, 1024);
    Motion(640, 512);
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1279, 991);
    // This point is in the upper bar: (10 - 32) / 1.6 is -13.75, which rounds down to -14. It
    // still lies inside the window, so the release counts as a click.
    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 640, 10);
    EXPECT_EQ(Pump(), (Log{"move 400 300", "mousedown 0 799 599 shift 8", "click", "mouseup 0 400 -14 shift 0"}));
}

TEST_F(WindowEventsTest, WindowStateAndCloseRequestsAndTerminate) {
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Window(SDL_WINDOWEVENT_MINIMIZED);
    Window(SDL_WINDOWEVENT_RESTORED);
    Window(SDL_WINDOWEVENT_CLOSE);
    // A quit event for the whole program reaches the window as the same close request as its own
    // close button, hence close twice in the log.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(Pump(), (Log{"deactivate", "activate", "minimize", "restore", "close", "close"}));

    SDL_Event terminate{};
    terminate.type = SDL_APP_TERMINATING;
    SDL_PushEvent(&terminate);
    TRecorder recorder;
    // False is how the pump tells its caller that the system is ending the program, unlike a close
    // request, after which it still returns true.
    EXPECT_FALSE(PumpWindowEvents(recorder));
}

}  // namespace
}  // namespace tortivane
