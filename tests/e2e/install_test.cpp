// The installed game: `cmake --install` into a prefix of its own, the tree made read-only
// as a system-wide install is, and the game started by its command from another folder,
// by a player who cannot write the game folder, in the desktop's language. HOME and
// XDG_DATA_HOME point into temporary folders, so no real home is touched.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>

#include "ConfigSamples.h"
#include "E2eSupport.h"

namespace tortivane::test {
namespace {

// Root writes anywhere, so as root the game runs as "nobody", as a player would.
constexpr uid_t PlayerId = 65534;
const char* const ProgramIn = "games/tortivane";
const char* const EditionsIn = "share/games/tortivane";

// Runs a command through the shell; its status and what it printed.
TRun RunShell(const std::string& command) {
    TRun run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

void SetWriteBits(const fs::path& path, bool writable) {
    constexpr fs::perms Write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    fs::permissions(path, writable ? fs::perms::owner_write : Write,
                    writable ? fs::perm_options::add : fs::perm_options::remove);
}

// A folder the player may write in.
void HandToPlayer(const fs::path& folder) {
    if (geteuid() == 0) {
        ASSERT_EQ(chown(folder.c_str(), PlayerId, PlayerId), 0);
    }
}

class TInstalledGame {
public:
    TInstalledGame() {
        fs::permissions(prefix_.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                            fs::perms::others_read | fs::perms::others_exec);
        install = RunShell(Quoted(TORT_CMAKE) + " --install " + Quoted(TORT_BUILD_DIR) + " --prefix " +
                           Quoted(prefix_.Path()));
    }
    ~TInstalledGame() { SetTreeWritable(true); }
    TInstalledGame(const TInstalledGame&) = delete;
    TInstalledGame& operator=(const TInstalledGame&) = delete;

    fs::path operator/(const std::string& path) const { return prefix_.Path() / path; }
    fs::path Editions() const { return prefix_.Path() / EditionsIn; }
    fs::path GameFolder(const char* code = "en") const { return Editions() / code; }

    // What a system-wide install is to a player: nothing in it can be written.
    void SetTreeWritable(bool writable) {
        std::error_code error;
        for (fs::recursive_directory_iterator it(prefix_.Path(), error), end; !error && it != end; it.increment(error))
            if (!it->is_symlink()) SetWriteBits(it->path(), writable);
        SetWriteBits(prefix_.Path(), writable);
    }

    // The installed program, started in `work` as the player whose home is `home`, on a
    // desktop whose language is `lang`.
    TRun Play(const fs::path& work, const fs::path& home, const std::string& script, const std::string& lang = "C",
              const std::string& extra = {}) const {
        const std::string asPlayer = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
        return RunShell("cd " + Quoted(work) + " && env -u LC_ALL -u LC_MESSAGES LANG=" + lang + " HOME=" +
                        Quoted(home) + " XDG_DATA_HOME=" + Quoted(home / "data") + " timeout -k 5 120 " + asPlayer +
                        Quoted(prefix_.Path() / ProgramIn) + " --headless --seed 5 " + extra + " --script " + script);
    }

    bool HoldsAnyConfig() const {
        std::error_code error;
        for (fs::recursive_directory_iterator it(prefix_.Path(), error), end; !error && it != end; it.increment(error))
            if (it->path().filename().string().starts_with("Config.cfg")) return true;
        return false;
    }

    TRun install;

private:
    TTempDir prefix_{"install"};
};

// A player's home and a folder to start the game from, both theirs.
struct TPlayer {
    TPlayer() {
        HandToPlayer(home.Path());
        HandToPlayer(work.Path());
    }
    fs::path OwnFolder() const { return home.Path() / "data" / "tortivane"; }
    TTempDir home{"player-home"};
    TTempDir work{"player-work"};
};

// A first start in an edition: a player of that name made, and the game left.
std::string CreateAndLeave(const std::string& name = "Mia", int language = 0) {
    return "until ssEnterName 30\nexpect-field edition.language " + std::to_string(language) +
           "\nframes 60\ntype " + name + "\nkey Enter\nuntil ssMainMenu 5\n"
           "key Escape\nframes 1\nexpect ssExitGameConfirm\nclick-control b_exit_yes\nexpect ssExitPromo\n"
           "wait 7\nkey Escape\nuntil end 2\n";
}

TEST(InstalledGame, APlayerIsKeptInTheirOwnFolderWhenTheGameFolderIsReadOnly) {
    TInstalledGame game;
    ASSERT_EQ(game.install.status, 0) << game.install.output;
    game.SetTreeWritable(false);
    TPlayer player;
    WriteText(player.work.Path() / "create.script", CreateAndLeave());

    const TRun first = game.Play(player.work.Path(), player.home.Path(), "create.script");
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_EQ(SavedPlayers(player.OwnFolder() / "en/Config.cfg"), std::vector<std::string>{"Mia"}) << first.output;
    for (const fs::path& made : {player.OwnFolder(), player.OwnFolder() / "en"})
        EXPECT_EQ(fs::status(made).permissions(), fs::perms::owner_all) << made << " is made private to the player";
    EXPECT_FALSE(game.HoldsAnyConfig());

    WriteText(player.work.Path() / "again.script", "until ssMainMenu 30\ndump again.json\nquit\n");
    const TRun second = game.Play(player.work.Path(), player.home.Path(), "again.script");
    ASSERT_EQ(second.status, 0) << second.output;
    const std::string dump = ReadText(player.work.Path() / "again.json");
    EXPECT_NE(dump.find("\"current_player_name\":\"Mia\""), std::string::npos) << dump;
}

// A Config.cfg beside the game (left by an older install) is read on the first start and
// its players carried over; a damaged one is kept in the player's folder as its backup.
TEST(InstalledGame, AConfigFoundBesideTheGameIsCarriedOver) {
    TInstalledGame game;
    ASSERT_EQ(game.install.status, 0) << game.install.output;
    const std::string damaged = DamagedConfigWithPlayer("Ola");
    WriteText(game.GameFolder() / "Config.cfg", damaged);
    game.SetTreeWritable(false);
    TPlayer player;
    WriteText(player.work.Path() / "leave.script",
              "until ssMainMenu 30\nframes 60\nexpect-field current_player_name Ola\nkey Escape\nframes 1\n"
              "click-control b_exit_yes\nexpect ssExitPromo\nquit\n");

    const TRun run = game.Play(player.work.Path(), player.home.Path(), "leave.script");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(SavedPlayers(player.OwnFolder() / "en/Config.cfg"), std::vector<std::string>{"Ola"}) << run.output;
    EXPECT_EQ(ReadText(player.OwnFolder() / "en/Config.cfg.bak"), damaged);
    EXPECT_EQ(ReadText(game.GameFolder() / "Config.cfg"), damaged) << "the file beside the game is left as it was";
}

TEST(InstalledGame, ThePlayerIsToldWhenNeitherFolderCanBeWritten) {
    TInstalledGame game;
    ASSERT_EQ(game.install.status, 0) << game.install.output;
    game.SetTreeWritable(false);
    TPlayer player;
    fs::create_directory(player.home.Path() / "data");
    SetWriteBits(player.home.Path() / "data", false);
    WriteText(player.work.Path() / "fail.script",
              "until ssEnterName 30\nframes 60\ntype Mia\nkey Enter\nuntil ssMainMenu 5\nkey Escape\nframes 1\n"
              "click-control b_exit_yes\nframes 5\nexpect ssExitGameConfirm\nscreenshot box.png\ndump box.json\n"
              "key Enter\nframes 1\nexpect ssExitPromo\nquit\n");

    const TRun run = game.Play(player.work.Path(), player.home.Path(), "fail.script");
    SetWriteBits(player.home.Path() / "data", true);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string dump = ReadText(player.work.Path() / "box.json");
    EXPECT_NE(dump.find("\"error_boxes\":[\"Your progress could not be saved: neither the game folder nor your own "
                        "save folder can be written.\"]"),
              std::string::npos)
        << dump;
    EXPECT_FALSE(fs::exists(player.OwnFolder()));
    EXPECT_FALSE(game.HoldsAnyConfig());
}

// The desktop entry and the metainfo pass their validators, the icon is there at every
// size, the manual pages are there in both languages, and the menu entry starts the
// installed program.
TEST(InstalledGame, TheMenuEntryStartsTheInstalledProgram) {
    TInstalledGame game;
    ASSERT_EQ(game.install.status, 0) << game.install.output;
    const fs::path entry = game / "share/applications/tortivane.desktop";
    for (const std::string& command :
         {"desktop-file-validate " + Quoted(entry),
          "appstreamcli validate --no-net " + Quoted(game / "share/metainfo/example.tortivane.tortivane.metainfo.xml")}) {
        const TRun check = RunShell(command);
        EXPECT_EQ(check.status, 0) << command << "\n" << check.output;
    }
    for (const int size : {48, 64, 128, 256}) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        std::vector<uint32_t> pixels;
        int width = 0, height = 0;
        ASSERT_TRUE(LoadPngPixels(game / ("share/icons/hicolor/" + name + "/apps/tortivane.png"), pixels, width, height))
            << name;
        EXPECT_EQ(width, size);
        EXPECT_EQ(height, size);
        EXPECT_EQ(pixels.front() >> 24, 0u) << name << ": the corners lie outside the badge";
        EXPECT_EQ(pixels[size_t(size / 2) * size_t(size) + size_t(size / 2)] >> 24, 0xFFu) << name;
    }
    const std::string svg = ReadText(game / "share/icons/hicolor/scalable/apps/tortivane.svg");
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_EQ(svg.find("<image"), std::string::npos) << "drawn in shapes, not pixels";
    for (const char* page : {"share/man/man6/tortivane.6.gz", "share/man/ru/man6/tortivane.6.gz"}) {
        const TRun shown = RunShell("zcat " + Quoted(game / page) + " | head -3");
        EXPECT_NE(shown.output.find(".TH TORTIVANE 6"), std::string::npos) << page << "\n" << shown.output;
    }

    const std::string text = ReadText(entry);
    const size_t exec = text.find("\nExec=");
    ASSERT_NE(exec, std::string::npos);
    const std::string line = text.substr(exec + 6, text.find('\n', exec + 1) - exec - 6);
    EXPECT_EQ(line, (game / ProgramIn).string()) << "the program where the install put it, found without PATH";
    const TRun version = RunShell(Quoted(game / ProgramIn) + " --version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, "Tortivane " TORT_VERSION "\n");
}

// Both editions are installed; what they share byte for byte is kept once and linked from
// each, with links that hold when the tree moves.
TEST(InstalledGame, BothEditionsAreInstalledAndWhatTheyShareIsKeptOnce) {
    TInstalledGame game;
    ASSERT_EQ(game.install.status, 0) << game.install.output;
    size_t shared = 0;
    for (const auto& file : fs::recursive_directory_iterator(game.Editions() / "common")) {
        if (!file.is_regular_file()) continue;
        ++shared;
        const fs::path relative = fs::relative(file.path(), game.Editions() / "common");
        for (const char* code : {"en", "ru"}) {
            const fs::path link = game.GameFolder(code) / relative;
            ASSERT_TRUE(fs::is_symlink(link)) << link;
            EXPECT_TRUE(fs::read_symlink(link).is_relative()) << link;
            EXPECT_EQ(fs::canonical(link), fs::canonical(file.path())) << link;
        }
    }
    EXPECT_GT(shared, 40u) << "the scenes, their packages and most sounds";
    for (const char* code : {"en", "ru"}) {
        for (const char* own : {"data/data.fgg", "data/gfx.fgg", "data/game_settings.ini", "website.url"}) {
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(game.GameFolder(code) / own))) << code << " " << own;
            EXPECT_EQ(ReadText(game.GameFolder(code) / own),
                      ReadText(fs::path(code == std::string("en") ? TORT_GAMEDIR : TORT_GAMEDIR_RU) / own))
                << code << " " << own;
        }
        for (const char* programOrLeftover : {"game", "launcher", "Config.cfg", ".content-stamp"})
            EXPECT_FALSE(fs::exists(fs::symlink_status(game.GameFolder(code) / programOrLeftover))) << programOrLeftover;
    }
}

// The desktop's language chooses the edition and --edition another; each keeps its own
// players in its own folder, even where the player could write the installed game's.
TEST(InstalledGame, EachEditionStartsInTheDesktopsLanguageAndKeepsItsOwnPlayers) {
    TInstalledGame game;
    ASSERT_EQ(game.install.status, 0) << game.install.output;
    TPlayer player;
    for (const char* code : {"en", "ru"}) HandToPlayer(game.GameFolder(code));
    WriteText(player.work.Path() / "english.script", CreateAndLeave("Mia", 0));
    WriteText(player.work.Path() / "russian.script", CreateAndLeave("Мила", 1));
    WriteText(player.work.Path() / "mia.script",
              "until ssMainMenu 30\nexpect-field edition.language 0\nexpect-field current_player_name Mia\nquit\n");

    for (const auto& [lang, script] : {std::pair{"ru_RU.UTF-8", "russian.script"}, {"en_GB.UTF-8", "english.script"}}) {
        const TRun run = game.Play(player.work.Path(), player.home.Path(), script, lang);
        ASSERT_EQ(run.status, 0) << lang << "\n" << run.output;
    }
    EXPECT_EQ(SavedPlayers(player.OwnFolder() / "ru/Config.cfg"), std::vector<std::string>{"\xCC\xE8\xEB\xE0"});
    EXPECT_EQ(SavedPlayers(player.OwnFolder() / "en/Config.cfg"), std::vector<std::string>{"Mia"});
    const TRun chosen = game.Play(player.work.Path(), player.home.Path(), "mia.script", "ru_RU.UTF-8", "--edition en");
    EXPECT_EQ(chosen.status, 0) << chosen.output;
    EXPECT_FALSE(game.HoldsAnyConfig()) << "an installed game keeps nothing of the player's beside itself";
}

TEST(InstalledGame, AStartThatCannotFindItsEditionSaysWhyAndEndsWithStatus2) {
    TInstalledGame game;
    ASSERT_EQ(game.install.status, 0) << game.install.output;
    TPlayer player;
    WriteText(player.work.Path() / "quit.script", "quit\n");
    fs::remove_all(game.GameFolder("ru"));
    struct TCase {
        const char* lang;
        const char* extra;
        std::string says;
    };
    const TCase cases[] = {
        {"C", "--edition de", "unknown edition \"de\": --edition takes en (English) or ru (Russian)"},
        {"C", "--edition ru", "the Russian edition is not installed: " + (game.GameFolder("ru") / "data").string()},
        {"ru_RU.UTF-8", "", "the Russian edition is not installed"},
        {"C", "--edition en --dir .", "--edition chooses among the editions of an installed game"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + c.extra);
        const TRun run = game.Play(player.work.Path(), player.home.Path(), "quit.script", c.lang, c.extra);
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }
    EXPECT_FALSE(fs::exists(player.OwnFolder())) << "nothing started, nothing made";
}

}  // namespace
}  // namespace tortivane::test
