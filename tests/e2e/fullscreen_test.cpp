// Full screen on real displays without an 800 x 600 mode: the real game under a virtual X
// server, moved and clicked with real X input events at the window pixels where its
// buttons are seen. The picture is scaled and letterboxed; every click lands on the
// control under it, also after switching to a window and back.
#include <SDL.h>
#include <SDL_image.h>
#include <poll.h>

#include <cmath>

#include <gtest/gtest.h>

#include "E2eSupport.h"
#include "gui/GuiBase.h"
#include "shell/save/Config.h"
#include "shell/util/PathResolver.h"

// Last: Xlib's macros (None, Bool, Status) would clash with the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#undef None
#undef Bool
#undef Status

namespace tortivane::test {
namespace {

// A virtual X server on a display of its own choosing (-displayfd), so that test runs side
// by side never meet.
class TXServer {
public:
    TXServer(int width, int height) {
        int fds[2];
        if (pipe(fds) != 0) return;
        const std::string fd = std::to_string(fds[1]);
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        numberPipe_ = fds[0];
        // The number and its line end may come in separate writes; the pipe stays open
        // for the server's life, as a closed one would make its second write fail.
        std::string number;
        pollfd wait{numberPipe_, POLLIN, 0};
        while (pid_ > 0 && number.find('\n') == std::string::npos && poll(&wait, 1, 15000) == 1) {
            char c = 0;
            if (read(numberPipe_, &c, 1) != 1) break;
            number += c;
        }
        if (number.size() > 1 && number.back() == '\n') display_ = ":" + number.substr(0, number.size() - 1);
        // Ready once a client can connect: a program started before that would fall back
        // to SDL's invisible display.
        const bool ready = !display_.empty() && WaitFor([&] {
            ::Display* x = XOpenDisplay(display_.c_str());
            if (x != nullptr) XCloseDisplay(x);
            return x != nullptr;
        }, 15000);
        if (!ready) display_.clear();
    }
    ~TXServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (numberPipe_ >= 0) close(numberPipe_);
    }
    TXServer(const TXServer&) = delete;
    TXServer& operator=(const TXServer&) = delete;
    const std::string& Display() const { return display_; }  // empty when it did not start

private:
    pid_t pid_ = -1;
    int numberPipe_ = -1;
    std::string display_;
};

// The whole screen as the X server shows it, saved as a PNG.
bool GrabScreen(const std::string& display, const std::string& png, std::vector<uint32_t>& pixels, int& w, int& h) {
    ::Display* x = XOpenDisplay(display.c_str());
    if (x == nullptr) return false;
    const Window root = DefaultRootWindow(x);
    XWindowAttributes attributes{};
    XGetWindowAttributes(x, root, &attributes);
    w = attributes.width;
    h = attributes.height;
    XImage* image = XGetImage(x, root, 0, 0, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
    if (image != nullptr) {
        pixels.resize(size_t(w) * size_t(h));
        for (int y = 0; y < h; ++y)
            for (int i = 0; i < w; ++i) pixels[size_t(y) * size_t(w) + size_t(i)] = uint32_t(XGetPixel(image, i, y)) & 0xFFFFFF;
        XDestroyImage(image);
    }
    XCloseDisplay(x);
    if (image == nullptr) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGB888);
    const bool saved = surface != nullptr && IMG_SavePNG(surface, png.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

bool Lit(uint32_t p) { return ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) > 24; }

struct TDisplaySize {
    int width, height;
};

class FullScreenTest : public ::testing::TestWithParam<TDisplaySize> {
protected:
    // The centre of a control of the screen file, in the 800 x 600 picture.
    static std::pair<int, int> Centre(TGuiBase& gui, const std::string& name) {
        TGuiControl* control = gui.FindControl(name);
        EXPECT_NE(control, nullptr) << name;
        if (control == nullptr) return {0, 0};
        const TGuiRect r = control->AbsoluteRect();
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    void XdoTool(const std::string& display, const std::string& command) {
        const std::string line = "DISPLAY=" + display + " xdotool " + command + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(line.c_str()), 0) << "xdotool " << command << " (tools/setup.sh installs xdotool)";
    }
};

TEST_P(FullScreenTest, RealClicksLandWhereTheButtonsAreSeen) {
    const TDisplaySize size = GetParam();
    TXServer server(size.width, size.height);
    if (server.Display().empty()) GTEST_SKIP() << "Xvfb cannot start on this machine; tools/setup.sh installs it";

    TTempDir game("e2e-game");
    CopyGameFolder(game.Path());
    TGlobalSettings settings;  // full screen, as a first start has it
    settings.playerCount = 1;
    THighscoreTable highscores{};
    TPlayerRecords players{};
    players[0].name = "Mia";
    ASSERT_TRUE(WriteConfig((game.Path() / "Config.cfg").string(), settings, highscores, players));
    TGuiBase gui;
    SetGameFolder(game.Path().string());
    ASSERT_TRUE(gui.LoadFromFile("Data\\gfx.fgg"));
    SetGameFolder("");

    TTempDir work("e2e-run");
    // In the sanitizer pass the desktop libraries a real window loads (D-Bus, the GL
    // driver) leave blocks at exit that are not the game's; its own code is leak-checked
    // by every other test, the headless runs of the whole game included.
    TGameProcess process(game.Path().string(), work, {"--dir", game.Path().string(), "--watch", "watch.json"},
                         {"DISPLAY=" + server.Display(), "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"});
    const auto dump = [&] { return ReadText(work.Path() / "watch.json"); };
    const auto shows = [&](const std::string& what) { return dump().find(what) != std::string::npos; };
    const auto fullWindow = "\"window\":{\"windowed\":false,\"x\":0,\"y\":0,\"width\":" + std::to_string(size.width) +
                            ",\"height\":" + std::to_string(size.height) + "}";
    ASSERT_TRUE(WaitFor([&] { return shows("\"state\":\"ssMainMenu\"") && shows(fullWindow); }, 60000))
        << dump().substr(0, 1500) << process.Output();
    usleep(1500000);  // the main menu's fade-in over, on the screen

    // The picture, scaled to the display and centred, bars black.
    const double scale = std::min(size.width / 800.0, size.height / 600.0);
    const int left = int(std::lround((size.width - 800 * scale) / 2)), top = int(std::lround((size.height - 600 * scale) / 2));
    const auto windowPixel = [&](std::pair<int, int> p, int originX = 0, int originY = 0, double s = 0) {
        const double k = s > 0 ? s : scale;
        const int ox = s > 0 ? originX : left, oy = s > 0 ? originY : top;
        return std::to_string(ox + int((p.first + 0.5) * k)) + " " + std::to_string(oy + int((p.second + 0.5) * k));
    };
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    const std::string name = "fullscreen-" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".png";
    fs::create_directories(fs::path(BuiltGameFolder()).parent_path() / "shots");
    ASSERT_TRUE(GrabScreen(server.Display(), (fs::path(BuiltGameFolder()).parent_path() / "shots" / name).string(),
                           pixels, w, h));
    ASSERT_EQ(w, size.width);
    size_t barLit = 0, pictureLit = 0, pictureAll = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool inPicture = y >= top && y < h - top && x >= left && x < w - left;
            const bool lit = Lit(pixels[size_t(y) * size_t(w) + size_t(x)]);
            if (inPicture) pictureAll += 1, pictureLit += lit;
            else barLit += lit;
        }
    EXPECT_EQ(barLit, 0u) << "the bars are black";
    EXPECT_GT(double(pictureLit) / double(pictureAll), 0.9) << "the picture fills the rest";

    // A click on the bar above a button presses nothing.
    const auto options = Centre(gui, "b_mainmenu_options");
    if (top > 0) {
        XdoTool(server.Display(), "mousemove --sync " + std::to_string(left + int(options.first * scale)) + " " +
                                      std::to_string(top / 2) + " click 1");
        usleep(400000);
        EXPECT_TRUE(shows("\"state\":\"ssMainMenu\"")) << "a click on the bar";
    }

    // Clicks where the buttons are seen: real X events, tried again until the dump shows
    // the screen they lead to (a click can land before a frame has taken the last one).
    const auto clickUntil = [&](const std::string& at, const std::string& state) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            XdoTool(server.Display(), "mousemove --sync " + at + " click 1");
            if (WaitFor([&] { return shows(state); }, 3000)) return true;
        }
        return false;
    };
    ASSERT_TRUE(clickUntil(windowPixel(options), "\"state\":\"ssOptions\"")) << dump().substr(0, 1500);
    EXPECT_TRUE(shows("\"pointer\":{\"x\":" + std::to_string(options.first) + ",\"y\":" + std::to_string(options.second) + "}"))
        << "the pointer in the picture's own pixels";

    // To a window and back: the mapping follows.
    const auto box = Centre(gui, "b_options_options_fullscreen");
    ASSERT_TRUE(clickUntil(windowPixel(box), "\"window\":{\"windowed\":true")) << dump().substr(0, 1500);
    const int windowX = (size.width - 800) / 2, windowY = (size.height - 600) / 2;
    EXPECT_TRUE(WaitFor([&] { return shows("\"x\":" + std::to_string(windowX) + ",\"y\":" + std::to_string(windowY) +
                                           ",\"width\":800,\"height\":600}"); }, 3000))
        << "a true 800 x 600 window, centred: " << dump().substr(0, 800);
    ASSERT_TRUE(clickUntil(windowPixel(box, windowX, windowY, 1.0), fullWindow)) << dump().substr(0, 1500);
    ASSERT_TRUE(clickUntil(windowPixel(Centre(gui, "b_options_resume")), "\"state\":\"ssMainMenu\""));

    ASSERT_TRUE(process.Signal(SIGTERM));
    EXPECT_EQ(process.WaitExit(5000), 0) << process.Output();
}

// The first start on a desktop without a window manager: the window has the keyboard as
// soon as it shows, so the first player's name is typed without a click into it, even with
// the pointer outside the window.
TEST(RealWindowKeyboard, TheFirstNameIsTypedWithoutAClick) {
    TXServer server(1280, 1024);
    if (server.Display().empty()) GTEST_SKIP() << "Xvfb cannot start on this machine; tools/setup.sh installs it";
    const auto xdotool = [&](const std::string& command) {
        const std::string line = "DISPLAY=" + server.Display() + " xdotool " + command + " >/dev/null 2>&1";
        return std::system(line.c_str()) == 0;
    };
    ASSERT_TRUE(xdotool("mousemove --sync 5 5")) << "tools/setup.sh installs xdotool";
    TTempDir game("e2e-game");
    CopyGameFolder(game.Path());  // no Config.cfg: the first-name screen comes up
    TTempDir work("e2e-run");
    TGameProcess process(game.Path().string(), work,
                         {"--dir", game.Path().string(), "--windowed", "--watch", "watch.json"},
                         {"DISPLAY=" + server.Display(), "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"});
    const auto dump = [&] { return ReadText(work.Path() / "watch.json"); };
    const auto shows = [&](const std::string& what) { return dump().find(what) != std::string::npos; };
    ASSERT_TRUE(WaitFor([&] { return shows("\"state\":\"ssEnterName\"") && shows("\"fade\":{\"in\":false"); }, 60000))
        << dump().substr(0, 1500) << process.Output();
    ASSERT_TRUE(xdotool("type --delay 40 Mia"));
    EXPECT_TRUE(WaitFor([&] { return shows("\"text\":\"Mia\""); }, 3000)) << "the typing reached the name box";
    ASSERT_TRUE(xdotool("key Return"));
    EXPECT_TRUE(WaitFor([&] { return shows("\"state\":\"ssMainMenu\"") && shows("\"current_player_name\":\"Mia\""); },
                        3000))
        << dump().substr(0, 1500);
    ASSERT_TRUE(process.Signal(SIGTERM));
    EXPECT_EQ(process.WaitExit(5000), 0) << process.Output();
}

// A script's screenshot in a real full-screen window is the picture read back from the
// screen and sampled down to 800 x 600: it must match what the headless run draws.
TEST(RealWindowScript, ScreenshotMatchesTheHeadlessPicture) {
    TXServer server(1920, 1080);
    if (server.Display().empty()) GTEST_SKIP() << "Xvfb cannot start on this machine; tools/setup.sh installs it";
    TTempDir game("e2e-game");
    CopyGameFolder(game.Path());
    TGlobalSettings settings;
    settings.playerCount = 1;
    THighscoreTable highscores{};
    TPlayerRecords players{};
    players[0].name = "Mia";
    ASSERT_TRUE(WriteConfig((game.Path() / "Config.cfg").string(), settings, highscores, players));

    TTempDir work("e2e-run");
    WriteText(work / "shot.script", "until ssMainMenu 30\nframes 30\nscreenshot window.png\n");
    TGameProcess process(game.Path().string(), work,
                         {"--dir", game.Path().string(), "--seed", "5", "--script", "shot.script"},
                         {"DISPLAY=" + server.Display(), "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_EQ(process.WaitExit(60000), 0) << process.Output();
    WriteText(work / "headless.script", "until ssMainMenu 30\nframes 30\nscreenshot headless.png\n");
    const TRun headless = RunGame(work, game.Path().string(), "headless.script");
    ASSERT_EQ(headless.status, 0) << headless.output;

    std::vector<uint32_t> a, b;
    int aw = 0, ah = 0, bw = 0, bh = 0;
    ASSERT_TRUE(LoadPngPixels(work / "window.png", a, aw, ah));
    ASSERT_TRUE(LoadPngPixels(work / "headless.png", b, bw, bh));
    ASSERT_EQ(aw, 800);
    ASSERT_EQ(ah, 600);
    ASSERT_EQ(a.size(), b.size());
    double difference = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (const int shift : {0, 8, 16}) difference += std::abs(int(a[i] >> shift & 0xFF) - int(b[i] >> shift & 0xFF));
    EXPECT_LT(difference / double(a.size() * 3), 8.0) << "mean difference per channel";
    EXPECT_GT(LitShare(work / "window.png"), 0.9);
}

INSTANTIATE_TEST_SUITE_P(Displays, FullScreenTest, ::testing::Values(TDisplaySize{1280, 1024}, TDisplaySize{1024, 768}),
                         [](const ::testing::TestParamInfo<TDisplaySize>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace tortivane::test
