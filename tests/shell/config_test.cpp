// Config.cfg: the line layout, round trips of a full state, damaged files, safe saving.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <functional>

#include "TestSupport.h"
#include "shell/AtomicFile.h"
#include "shell/Config.h"
#include "shell/ConfigLines.h"
#include "shell/Random.h"

namespace tortivane::test {
namespace {

struct TKept {
    TGlobalSettings settings;
    THighscoreTable highscores;
    TPlayerRecords players;

    std::string Text() const { return ConfigText(settings, highscores, players); }
    TConfigRead Read(std::string_view text) { return ReadConfigText(text, settings, highscores, players); }
};

// Every field gets a value of its own, so a field read into the wrong place shows.
TPlayerRecord MakePlayer(int i, int tiles) {
    TPlayerRecord p;
    p.name = "Player " + std::to_string(i) + (i % 2 ? "\xCA\xE0\xF2\xFF" : "");  // Cyrillic in Windows-1251
    for (int s = 0; s < SceneSlotCount; ++s) {
        TSceneState& scene = p.sceneStates[size_t(s)];
        for (int e = 0; e < ElementSlotCount; ++e) {
            TElementSlot& element = scene.elements[size_t(e)];
            for (int c = 0; c < CopySlotCount; ++c) {
                element.copies[size_t(c)].objectIndex = (i * 1000 + s * 100 + e * 4 + c) % 97 - 1;
                element.copies[size_t(c)].found = uint8_t((i + e + c) % 2);
            }
            element.found = uint8_t((e + i + s) % 2);
            element.copiesToFind = (e * (i + 1) + s) % 5;
        }
        scene.ticket = uint8_t((s + i) % 2);
        scene.extra1 = i * 10 + s;
        scene.elementCount = 5 + s + i;
        scene.elementsToFind = s + i;
        scene.extra2 = 10;  // in memory only
        scene.extra3 = 4;
    }
    p.campaignStarted = uint8_t(i % 2);
    p.score = 1000 * i + 7;
    p.levelIndex = i + 3;
    p.clockMinutes = 7 - i % 7;
    p.clockSeconds = 59 - i;
    p.renovationUnlocked = uint8_t((i + 1) % 2);
    p.ticketFound = uint8_t(i % 3 == 0);
    for (int f = 0; f < OneTimeFlagCount; ++f) p.oneTimeFlags[size_t(f)] = uint8_t((f + i) % 3 == 0);
    p.renovationInProgress = uint8_t(tiles > 0);
    for (int t = 0; t < tiles; ++t) {
        p.renovation.dealOrder.push_back((t * 5 + i) % tiles);
        p.renovation.tiles.push_back({12.5 + t, -3.25 * t, 200 + t, 0.25 * t + 1e-5, uint8_t(t % 2), t % 3});
    }
    p.renovation.nextDeal = tiles / 2;
    p.renovation.tileCount = tiles;
    p.adviceCount = 2 + i;
    for (int l = 0; l < CampaignLevelCount; ++l) p.cakeFlags[size_t(l)] = (l + i) % 2;
    p.boardSaved = uint8_t(i % 2 == 0);
    for (int b = 0; b < BoardColumns * BoardRows; ++b) p.boardPieces[size_t(b)] = (b * 7 + i) % 6;
    for (int k = 0; k < IngredientSlotCount; ++k) p.slotProgress[size_t(k)] = 0.5 * k + 0.125 * i + (k == 6 ? 1e-5 : 0);
    p.totalMinutes = 60 * i + 13;
    p.totalSeconds = 50 - i;
    return p;
}

int TilesOf(int player) { return player == 0 ? 0 : player + 1; }

TKept FullyPopulated() {
    TKept kept;
    TGlobalSettings& s = kept.settings;
    s.fullScreen = false;
    s.antialias = false;
    s.vsync = true;
    s.howToPlayTips = true;
    s.storyBox = false;
    s.musicVolume = 125;
    s.soundVolume = 75;
    s.countryText = "Atlantis";
    s.currentPlayerName = "Player 3\xCA\xE0\xF2\xFF";
    s.controlKeys = {68, 65, 87, 13};
    s.playerCount = MaxPlayers;
    s.currentPlayer = 3;
    for (int k = 0; k < HighscoreCount; ++k)
        kept.highscores[size_t(k)] = {k % 2 ? "\xC2\xE0\xED\xFF" : "Best " + std::to_string(k), k, 10 + k, 59 - k};
    for (int i = 0; i < MaxPlayers; ++i) kept.players[size_t(i)] = MakePlayer(i, TilesOf(i));
    return kept;
}

// What a reload gives back: the two scene values the file does not keep are lost.
TPlayerRecords WithoutUnsavedValues(TPlayerRecords players) {
    for (TPlayerRecord& p : players)
        for (TSceneState& scene : p.sceneStates) scene.extra2 = scene.extra3 = 0;
    return players;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "every line ends in CR LF";
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines, size_t count) {
    std::string text;
    for (size_t i = 0; i < count && i < lines.size(); ++i) text += lines[i] + "\r\n";
    return text;
}

// Lines of one player record holding `tiles` renovation tiles.
size_t RecordLines(int tiles) { return 764 + 7 * size_t(tiles); }

TEST(ConfigFile, FullyPopulatedStateRoundTrips) {
    const TKept source = FullyPopulated();
    const std::string text = source.Text();
    TKept read;
    ASSERT_EQ(read.Read(text), TConfigRead::Complete);
    EXPECT_EQ(read.settings, source.settings);
    EXPECT_EQ(read.highscores, source.highscores);
    const TPlayerRecords expected = WithoutUnsavedValues(source.players);
    for (int i = 0; i < MaxPlayers; ++i) EXPECT_EQ(read.players[size_t(i)], expected[size_t(i)]) << "player " << i;
    EXPECT_EQ(read.Text(), text) << "a second save writes the same bytes";
}

TEST(ConfigFile, WithoutPlayersTheFileHas55Lines) {
    TKept kept;
    kept.settings.currentPlayerName = "";
    const std::vector<std::string> lines = Lines(kept.Text());
    ASSERT_EQ(lines.size(), 55u);
    EXPECT_EQ(lines[0], EncodeBoolLine(true)) << "full screen";
    EXPECT_EQ(lines[2], EncodeBoolLine(false)) << "vsync";
    EXPECT_EQ(lines[4], EncodeBoolLine(true)) << "story box";
    EXPECT_EQ(lines[5], EncodeNumberLine(200));
    EXPECT_EQ(lines[7], "") << "an empty name is an empty line";
    EXPECT_EQ(lines[9], "") << "highscore names are plain";
    EXPECT_EQ(lines[10], "0");
    EXPECT_EQ(lines[49], EncodeNumberLine(0)) << "number of players";
    EXPECT_EQ(lines[50], EncodeNumberLine(0)) << "current player";
    EXPECT_EQ(lines[51], EncodeNumberLine(39));
    EXPECT_EQ(lines[54], EncodeNumberLine(38));
}

TEST(ConfigFile, PlayerLinesComeInFileOrder) {
    TKept kept;
    kept.settings.playerCount = 1;
    kept.players[0] = MakePlayer(1, 2);
    const TPlayerRecord& p = kept.players[0];
    const std::vector<std::string> lines = Lines(kept.Text());
    ASSERT_EQ(lines.size(), 55 + RecordLines(2));
    const struct {
        size_t line;
        std::string text;
    } cases[] = {
        {51, p.name},
        {52, std::to_string(p.score)},
        {53, std::to_string(p.totalMinutes)},
        {54, std::to_string(p.totalSeconds)},
        {55, std::to_string(p.cakeFlags[0])},
        {69, std::to_string(p.cakeFlags[14])},
        {70, PlainBool(p.boardSaved)},
        {71 + 9, std::to_string(p.boardPieces[9])},  // column 1, row 1
        {134, std::to_string(p.boardPieces[63])},
        {141, FormatFloat(p.slotProgress[6])},
        {142, std::to_string(p.levelIndex)},
        {143, std::to_string(p.clockMinutes)},
        {144, std::to_string(p.clockSeconds)},
        {145, PlainBool(p.renovationUnlocked)},
        {146, PlainBool(p.ticketFound)},
        {147, PlainBool(p.oneTimeFlags[0])},
        {167, PlainBool(p.oneTimeFlags[20])},
        {168, PlainBool(p.campaignStarted)},
        {169, std::to_string(p.adviceCount)},
        {170, "TRUE"},
        {171, std::to_string(p.renovation.nextDeal)},
        {172, "2"},
        {180, std::to_string(p.renovation.dealOrder[1])},
        {181, FormatFloat(p.renovation.tiles[1].x)},
        {182, FormatFloat(p.renovation.tiles[1].y)},
        {183, std::to_string(p.renovation.tiles[1].depth)},
        {184, FormatFloat(p.renovation.tiles[1].angle)},
        {185, PlainBool(p.renovation.tiles[1].toPlace)},
        {186, std::to_string(p.renovation.tiles[1].slot)},
        {187, std::to_string(p.sceneStates[0].elementCount)},
        {188, std::to_string(p.sceneStates[0].elementsToFind)},
        {189, std::to_string(p.sceneStates[0].extra1)},
        {196, std::to_string(p.sceneStates[0].elements[0].copies[3].objectIndex)},
        {197, PlainBool(p.sceneStates[0].elements[0].copies[3].found)},
        {198, std::to_string(p.sceneStates[0].elements[0].copiesToFind)},
        {199, PlainBool(p.sceneStates[0].elements[0].found)},
        {400, PlainBool(p.sceneStates[0].ticket)},
        {401, std::to_string(p.sceneStates[1].elementCount)},
        {828, PlainBool(p.sceneStates[2].ticket)},
        {829, EncodeNumberLine(39)},
    };
    for (const auto& c : cases) EXPECT_EQ(lines[c.line], c.text) << "line " << c.line + 1;
}

TEST(ConfigFile, RecordsAfterTheStoredCountAreLeftAsTheyAre) {
    TKept source;
    source.settings.playerCount = 1;
    source.players[0] = MakePlayer(2, 0);
    TKept read;
    read.players[1] = MakePlayer(5, 3);
    ASSERT_EQ(read.Read(source.Text()), TConfigRead::Complete);
    EXPECT_EQ(read.players[0], WithoutUnsavedValues(source.players)[0]);
    EXPECT_EQ(read.players[1], MakePlayer(5, 3));
}

TEST(ConfigFile, OutOfRangeCountsAndIndices) {
    TKept source = FullyPopulated();
    std::vector<std::string> lines = Lines(source.Text());
    lines[50] = EncodeNumberLine(8);  // current player beyond the table
    TKept read;
    EXPECT_EQ(read.Read(JoinLines(lines, lines.size())), TConfigRead::Complete);
    EXPECT_EQ(read.settings.currentPlayer, 0);

    lines[49] = EncodeNumberLine(9);  // more players than there is room for
    TKept tooMany;
    EXPECT_EQ(tooMany.Read(JoinLines(lines, lines.size())), TConfigRead::Damaged);
    EXPECT_EQ(tooMany.settings.playerCount, 0);
    EXPECT_EQ(tooMany.highscores, source.highscores) << "what came before is kept";
    EXPECT_EQ(tooMany.players, TKept{}.players);

    lines = Lines(source.Text());
    lines[5] = EncodeNumberLine(999);
    TKept loud;
    EXPECT_EQ(loud.Read(JoinLines(lines, lines.size())), TConfigRead::Complete);
    EXPECT_EQ(loud.settings.musicVolume, 200) << "volumes stay in 0..200";
}

// A file cut after `lines` lines (or with a line spoiled): what came before is read, the
// rest keeps its start values, and what is then saved reads back whole.
TEST(ConfigFile, DamagedFilesKeepWhatWasReadBeforeTheDamage) {
    const TKept source = FullyPopulated();
    const std::vector<std::string> all = Lines(source.Text());
    const TKept start{};
    size_t playerStart[MaxPlayers + 1];
    playerStart[0] = 51;
    for (int i = 0; i < MaxPlayers; ++i) playerStart[i + 1] = playerStart[i] + RecordLines(TilesOf(i));
    const size_t keysStart = playerStart[MaxPlayers];
    ASSERT_EQ(all.size(), keysStart + 4);
    const TPlayerRecords saved = WithoutUnsavedValues(source.players);

    struct TCase {
        const char* what;
        size_t keep;              // lines kept from the complete file
        const char* spoilLast;    // if set, the last kept line is replaced by this
        std::function<void(const TKept&)> check;
    };
    const TCase cases[] = {
        {"empty file", 0, nullptr, [&](const TKept& k) {
             EXPECT_EQ(k.settings, start.settings);
             EXPECT_EQ(k.highscores, start.highscores);
         }},
        {"three booleans", 3, nullptr, [&](const TKept& k) {
             EXPECT_FALSE(k.settings.fullScreen);
             EXPECT_FALSE(k.settings.antialias);
             EXPECT_TRUE(k.settings.vsync);
             EXPECT_FALSE(k.settings.howToPlayTips);
             EXPECT_TRUE(k.settings.storyBox);
             EXPECT_EQ(k.settings.musicVolume, 200);
         }},
        {"music volume spoiled", 6, "#?!", [&](const TKept& k) {
             EXPECT_FALSE(k.settings.storyBox);
             EXPECT_EQ(k.settings.musicVolume, 200);
             EXPECT_EQ(k.settings.soundVolume, 200);
         }},
        {"inside the highscores", 9 + 4 * 3 + 2, nullptr, [&](const TKept& k) {
             EXPECT_EQ(k.settings.countryText, "Atlantis");
             EXPECT_EQ(k.highscores[2], source.highscores[2]);
             EXPECT_EQ(k.highscores[3].name, source.highscores[3].name);
             EXPECT_EQ(k.highscores[3].hours, source.highscores[3].hours);
             EXPECT_EQ(k.highscores[3].minutes, start.highscores[3].minutes);
             EXPECT_EQ(k.highscores[4], start.highscores[4]);
             EXPECT_EQ(k.settings.playerCount, 0);
         }},
        {"player table head only", 51, nullptr, [&](const TKept& k) {
             EXPECT_EQ(k.highscores, source.highscores);
             EXPECT_EQ(k.settings.playerCount, 0) << "no record begun";
             EXPECT_EQ(k.settings.currentPlayer, 0);
         }},
        {"inside player 2's board", playerStart[2] + 49, nullptr, [&](const TKept& k) {
             EXPECT_EQ(k.settings.playerCount, 3);
             EXPECT_EQ(k.settings.currentPlayer, 0) << "3 is not among the records read";
             EXPECT_EQ(k.players[1], saved[1]);
             EXPECT_EQ(k.players[2].name, source.players[2].name);
             EXPECT_EQ(k.players[2].totalMinutes, source.players[2].totalMinutes);
             EXPECT_EQ(k.players[2].boardPieces[28], source.players[2].boardPieces[28]);
             EXPECT_EQ(k.players[2].boardPieces[29], 0);
             EXPECT_EQ(k.players[2].boardSaved, 0) << "half a board is no board";
             EXPECT_EQ(k.players[2].levelIndex, 0);
             EXPECT_EQ(k.players[3], start.players[3]);
             EXPECT_EQ(k.settings.controlKeys, start.settings.controlKeys);
         }},
        {"inside player 5's puzzle", playerStart[5] + 122 + 10, nullptr, [&](const TKept& k) {
             EXPECT_EQ(k.settings.playerCount, 6);
             EXPECT_EQ(k.settings.currentPlayer, 3);
             EXPECT_EQ(k.players[4], saved[4]);
             EXPECT_EQ(k.players[5].adviceCount, source.players[5].adviceCount);
             EXPECT_EQ(k.players[5].renovationInProgress, 0) << "a half-saved puzzle starts anew";
             EXPECT_TRUE(k.players[5].renovation.tiles.empty());
             EXPECT_EQ(k.players[5].renovation.tileCount, 0);
             EXPECT_EQ(k.players[5].sceneStates, start.players[5].sceneStates);
         }},
        {"a score spoiled", playerStart[6] + 2, "12x", [&](const TKept& k) {
             EXPECT_EQ(k.settings.playerCount, 7);
             EXPECT_EQ(k.players[6].name, source.players[6].name);
             EXPECT_EQ(k.players[6].score, 0);
         }},
        {"half the keys", keysStart + 2, nullptr, [&](const TKept& k) {
             EXPECT_EQ(k.settings.playerCount, MaxPlayers);
             EXPECT_EQ(k.players, saved);
             EXPECT_EQ(k.settings.controlKeys, (std::array<uint8_t, 4>{68, 65, 32, 38}));
         }},
        {"a key beyond 255", keysStart + 4, "spoil-key", [&](const TKept& k) {
             EXPECT_EQ(k.settings.controlKeys, (std::array<uint8_t, 4>{68, 65, 87, 38}));
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines(all.begin(), all.begin() + std::ptrdiff_t(c.keep));
        if (c.spoilLast) lines.back() = std::string(c.spoilLast) == "spoil-key" ? EncodeNumberLine(256) : c.spoilLast;
        TKept read;
        EXPECT_EQ(read.Read(JoinLines(lines, lines.size())), TConfigRead::Damaged);
        c.check(read);
        TKept again;
        EXPECT_EQ(again.Read(read.Text()), TConfigRead::Complete);
        EXPECT_EQ(again.settings, read.settings);
        EXPECT_EQ(again.players, read.players);
    }
}

// Cuts at every line end and inside every CR LF, and mid-line in the lines before the players.
TEST(ConfigFile, ACutAnywhereNeverBreaksTheReader) {
    TKept source;
    source.settings.playerCount = 1;
    source.players[0] = MakePlayer(3, 2);
    const std::string text = source.Text();
    std::vector<size_t> cuts;
    size_t line = 0;
    for (size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2, ++line) {
        cuts.insert(cuts.end(), {end, end + 1});
        if (line < 51) cuts.push_back(start + (end - start) / 2);
    }
    for (const size_t cut : cuts) {
        TKept read;
        read.Read(std::string_view(text).substr(0, cut));
        TKept again;
        ASSERT_EQ(again.Read(read.Text()), TConfigRead::Complete) << "cut at " << cut;
        ASSERT_EQ(again.players, read.players) << "cut at " << cut;
    }
}

TEST(ConfigFile, LineEndsOfOtherSystemsRead) {
    const TKept source = FullyPopulated();
    const std::string text = source.Text();
    std::string lf;
    for (const char c : text)
        if (c != '\r') lf += c;
    TKept read;
    EXPECT_EQ(read.Read(lf), TConfigRead::Complete);
    EXPECT_EQ(read.players, WithoutUnsavedValues(source.players));
}

class ConfigSave : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(WriteConfig(path_, old_.settings, old_.highscores, old_.players));
        oldText_ = ReadText(path_);
    }
    bool SaveFull() {
        const TKept full = FullyPopulated();
        return WriteConfig(path_, full.settings, full.highscores, full.players);
    }

    TTempDir dir_{"config"};
    const std::string path_ = dir_ / "Config.cfg";
    TKept old_;
    std::string oldText_;
};

TEST_F(ConfigSave, ASaveReplacesTheFileAndLeavesNothingBeside) {
    ASSERT_TRUE(SaveFull());
    EXPECT_EQ(ReadText(path_), FullyPopulated().Text());
    EXPECT_FALSE(fs::exists(PendingFileName(path_)));
    TKept read;
    EXPECT_EQ(ReadConfig(path_, read.settings, read.highscores, read.players), TConfigRead::Complete);
    EXPECT_EQ(read.settings, FullyPopulated().settings);
}

TEST_F(ConfigSave, ASaveThatFailsHalfwayKeepsTheOldFile) {
    // The file size limit makes the write fail part way, as a full disk would.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool savedOk = SaveFull();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(savedOk);
    EXPECT_EQ(ReadText(path_), oldText_);
    EXPECT_FALSE(fs::exists(PendingFileName(path_)));
}

TEST_F(ConfigSave, ASaveThatCannotStartKeepsTheOldFile) {
    fs::create_directory(PendingFileName(path_));
    EXPECT_FALSE(SaveFull());
    EXPECT_EQ(ReadText(path_), oldText_);
}

TEST_F(ConfigSave, ALeftoverFromACrashedSaveIsIgnoredAndReplaced) {
    WriteText(PendingFileName(path_), "half a fi");
    TKept read;
    EXPECT_EQ(ReadConfig(path_, read.settings, read.highscores, read.players), TConfigRead::Complete);
    ASSERT_TRUE(SaveFull());
    EXPECT_FALSE(fs::exists(PendingFileName(path_)));
}

TEST(ConfigFile, AMissingFileChangesNothing) {
    TTempDir dir("config");
    TKept kept = FullyPopulated();
    EXPECT_EQ(ReadConfig(dir / "Config.cfg", kept.settings, kept.highscores, kept.players), TConfigRead::Missing);
    EXPECT_EQ(kept.settings, FullyPopulated().settings);
}

TEST(Highscores, ResetGivesRisingTimesUnderTheDefaultName) {
    for (const uint32_t seed : {1u, 2u, 99u}) {
        TRandom random;
        random.Seed(seed);
        THighscoreTable table;
        ResetHighscores(table, "Anonymous", random);
        int previous = -1;
        for (size_t k = 0; k < table.size(); ++k) {
            const TLocalHiscore& e = table[k];
            EXPECT_EQ(e.name, "Anonymous");
            const int total = e.hours * 60 + e.minutes;
            EXPECT_LT(e.minutes, 60);
            EXPECT_GE(e.seconds, 0);
            EXPECT_LT(e.seconds, 50);
            if (k == 0) {
                EXPECT_GE(total, 40);
                EXPECT_LT(total, 80);
            } else {
                EXPECT_GE(total, previous);
                EXPECT_LT(total, previous + 50);
            }
            previous = total;
        }
        TRandom again;
        again.Seed(seed);
        THighscoreTable second;
        ResetHighscores(second, "Anonymous", again);
        EXPECT_EQ(second, table) << "a seeded run repeats";
    }
}

}  // namespace
}  // namespace tortivane::test
