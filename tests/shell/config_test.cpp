// Config.cfg: the line layout, round trips of a full state, damaged files, safe saving.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <functional>

#include "TestSupport.h"
#include "shell/save/AtomicFile.h"
#include "shell/save/Config.h"
#include "shell/save/ConfigLines.h"
#include "shell/util/Random.h"

namespace tortivane::test {
namespace {

// Bundles the three parts of the saved state, so a test can write one instance, read the text into
// another and compare them part by part.
struct TKept {
    TGlobalSettings settings;
    THighscoreTable highscores;
    TPlayerRecords players;

    std::vector<int> damaged;  // records reported damaged by the last read

    std::string Text() const { return ConfigText(settings, highscores, players); }
    // The read goes over whatever the members already hold and does not reset them first;
    // RecordsAfterTheStoredCountAreLeftAsTheyAre depends on that. The damage list is emptied so it
    // holds the findings of this read alone.
    TConfigRead Read(std::string_view text) {
        damaged.clear();
        return ReadConfigText(text, settings, highscores, players, &damaged);
    }
};

// Every field gets a value of its own, so a field read into the wrong place shows.
TPlayerRecord MakePlayer(int i, int tiles) {
    TPlayerRecord p;
    // Odd players get bytes above 127 at the end of the name, so plain and non-ASCII names both
    // pass through the file. Player 3's name must stay equal to currentPlayerName in
    // FullyPopulated.
    p.name = "Player " + std::to_string(i) + (i % 2 ? "\xCA\xE0\xF2\xFF" : "");  // Cyrillic in Windows-1251
    for (int s = 0; s < SceneSlotCount; ++s) {
        TSceneState& scene = p.sceneStates[size_t(s)];
        for (int e = 0; e < ElementSlotCount; ++e) {
            TElementSlot& element = scene.elements[size_t(e)];
            for (int c = 0; c < CopySlotCount; ++c) {
                // The remainder minus one keeps the index within -1 to 95, so the negative value
                // is covered too: player 0, scene 0, element 0, copy 0 gives -1, and the next copy
                // gives 0.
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
    // From here on the values must stay inside the ranges the reader accepts, such as a level
    // below 15, seconds below 60 and cake flags of 0 or 1. Otherwise the round trip would report
    // damage instead of Complete.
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
        // The deal order is a rotation, so each tile index occurs once: 4 tiles for player 3 give
        // 3, 0, 1, 2.
        p.renovation.dealOrder.push_back((t + i) % tiles);
        // The added 1e-5 makes the first tile's angle come out as "1E-5", which takes the exponent
        // form through the file as well.
        p.renovation.tiles.push_back({12.5 + t, -3.25 * t, 200 + t, 0.25 * t + 1e-5, uint8_t(t % 2), t % 3});
    }
    // The puzzle is left half dealt, and tileCount has to match the length of both vectors because
    // it tells the reader how many tile lines follow.
    p.renovation.nextDeal = tiles / 2;
    p.renovation.tileCount = tiles;
    p.adviceCount = (2 + i) % 5;
    for (int l = 0; l < CampaignLevelCount; ++l) p.cakeFlags[size_t(l)] = (l + i) % 2;
    p.boardSaved = uint8_t(i % 2 == 0);
    for (int b = 0; b < BoardColumns * BoardRows; ++b) p.boardPieces[size_t(b)] = (b * 7 + i) % 6;
    // The extra 1e-5 on the last slot gives a fraction with more digits, for example 3.12501 for
    // player 1.
    for (int k = 0; k < IngredientSlotCount; ++k) p.slotProgress[size_t(k)] = 0.5 * k + 0.125 * i + (k == 6 ? 1e-5 : 0);
    p.totalMinutes = 60 * i + 13;
    p.totalSeconds = 50 - i;
    return p;
}

// Player 0 has no puzzle and the others have 2, 3, 4 tiles and so on, so the records differ in
// length and a reader that assumed one fixed size would lose its place.
int TilesOf(int player) { return player == 0 ? 0 : player + 1; }

// Several settings are the opposite of their defaults (full screen off, vsync on, story box off),
// because a value that was skipped on reading would otherwise look correct.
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
    // Index and name both point at player 3. The damage cases use this: when fewer records
    // survive, the index has to fall back to 0.
    s.currentPlayer = 3;
    for (int k = 0; k < HighscoreCount; ++k)
        kept.highscores[size_t(k)] = {k % 2 ? "\xC2\xE0\xED\xFF" : "Best " + std::to_string(k), k, 10 + k, 59 - k};
    for (int i = 0; i < MaxPlayers; ++i) kept.players[size_t(i)] = MakePlayer(i, TilesOf(i));
    return kept;
}

// What a reload gives back: the two scene values the file does not keep are lost.
TPlayerRecords WithoutUnsavedValues(TPlayerRecords players) {
    // Zero is what both values hold after a read into a fresh TKept. The parameter is a copy, so
    // the caller's records keep their own values.
    for (TPlayerRecord& p : players)
        for (TSceneState& scene : p.sceneStates) scene.extra2 = scene.extra3 = 0;
    return players;
}

// Splits at CR LF and keeps empty lines, which matters because an empty name is a line of its own.
// No extra entry follows the final line end, so the size equals the line count.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "every line ends in CR LF";
    return lines;
}

// The reverse of Lines. A count beyond the end is harmless, and the last line also gets its CR LF,
// so a file shortened this way ends at a clean line boundary.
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
    // The text can match although the two unsaved scene values differ, since they are not written.
    EXPECT_EQ(read.Text(), text) << "a second save writes the same bytes";
}

// Each once-per-player hint keeps its own flag, apart from the story's and every other
// hint's, and a player who saw one still has it seen after Config.cfg is read back.
TEST(ConfigFile, EveryOneTimeHintKeepsItsOwnFlagThroughTheFile) {
    for (const THintSeenFlag& entry : HintSeenFlags) {
        TKept kept;
        kept.settings.playerCount = 1;
        kept.players[0].name = "Mia";
        MarkHintSeen(kept.players[0], entry.kind);
        TKept read;
        ASSERT_EQ(read.Read(kept.Text()), TConfigRead::Complete);
        const TPlayerRecord& player = read.players[0];
        // Hint flags share the oneTimeFlags array with the story's flag, so a hint mapped to that
        // index would suppress the story for the player.
        EXPECT_EQ(player.oneTimeFlags[StorySeenFlag], 0) << "hint " << entry.kind << " hides the story";
        for (const THintSeenFlag& other : HintSeenFlags)
            EXPECT_EQ(HintSeen(player, other.kind), other.kind == entry.kind) << entry.kind << " / " << other.kind;
        // These kinds have no stored flag and must answer "not seen" whichever hint was marked.
        for (const int everyTime : {0, 1, 4, 11, 20, 21}) EXPECT_FALSE(HintSeen(player, everyTime)) << everyTime;
    }
}

// The count is 9 lines of settings, 10 highscores of 4 lines, the player count, the current player
// and 4 keys: 9 + 40 + 2 + 4 = 55. With no records in between, the keys follow at index 51.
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
    // One record with two tiles takes 764 + 14 = 778 lines. The 764 are 122 lines up to and
    // including the tile count, plus three scenes of 214; a scene has 3 numbers, 21 elements of 10
    // lines and the ticket. A new field in the record changes these numbers and the indexes below.
    ASSERT_EQ(lines.size(), 55 + RecordLines(2));
    // Indexes count from 0, with the record starting at 51. Each tile's deal order entry stands
    // directly before its own six values, so the first tile takes 173 to 179 and the second 180 to
    // 186.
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
    // The message adds one so the number matches what a text editor shows.
    for (const auto& c : cases) EXPECT_EQ(lines[c.line], c.text) << "line " << c.line + 1;
}

// With a stored count of 1, record 1 must come through the read unchanged, even in the two values
// the file does not hold. A caller that wants empty records there has to clear them itself.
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

// Stops at the stored player count rather than at the array's end, so it shows which players the
// game would offer. The count must already be within the array.
std::vector<std::string> Names(const TKept& k) {
    std::vector<std::string> names;
    for (int i = 0; i < k.settings.playerCount; ++i) names.push_back(k.players[size_t(i)].name);
    return names;
}

// The volumes the options screens can produce are kept exactly, the in-game steps of 20
// included; only what no screen reaches is damage.
TEST(ConfigFile, EveryVolumeAScreenCanProduceIsKept) {
    const TKept source = FullyPopulated();
    struct TCase {
        std::string line;
        int volume;
        TConfigRead result;
    };
    // Both ends, -20 and 220, are accepted. Beyond them the default of 200 is taken, not the
    // nearest limit: 225 becomes 200 and so does -25.
    const TCase cases[] = {
        {EncodeNumberLine(-20), -20, TConfigRead::Complete}, {EncodeNumberLine(0), 0, TConfigRead::Complete},
        {EncodeNumberLine(205), 205, TConfigRead::Complete}, {EncodeNumberLine(220), 220, TConfigRead::Complete},
        {EncodeNumberLine(225), 200, TConfigRead::Damaged},  {EncodeNumberLine(-25), 200, TConfigRead::Damaged},
        {EncodeNumberLine(999), 200, TConfigRead::Damaged},  {"#?!", 200, TConfigRead::Damaged},
    };
    for (const TCase& c : cases) {
        std::vector<std::string> lines = Lines(source.Text());
        // Music and sound are adjacent lines and get the same text, so one case checks both.
        lines[5] = lines[6] = c.line;
        TKept read;
        EXPECT_EQ(read.Read(JoinLines(lines, lines.size())), c.result) << c.volume;
        EXPECT_EQ(read.settings.musicVolume, c.volume);
        EXPECT_EQ(read.settings.soundVolume, c.volume);
        EXPECT_EQ(read.settings.playerCount, MaxPlayers) << "one bad setting costs no player";
    }
}

// The damage that players meet: each case says which players are still there after the
// read, and what is saved then reads back whole. Nothing is made up from lines that
// belong to something else.
TEST(ConfigFile, DamageCostsOnlyWhatIsDamaged) {
    const TKept source = FullyPopulated();
    const std::vector<std::string> all = Lines(source.Text());
    // Holds the first line of each record, with one more entry for the line after the last record,
    // where the keys begin. The starts are summed because lengths vary: 51, then 51 + 764 = 815,
    // then 815 + 778 = 1593.
    size_t playerStart[MaxPlayers + 1];
    playerStart[0] = 51;
    for (int i = 0; i < MaxPlayers; ++i) playerStart[i + 1] = playerStart[i] + RecordLines(TilesOf(i));
    const size_t keysStart = playerStart[MaxPlayers];
    // The cases below edit lines by computed position. If the layout no longer matches, the test
    // stops here instead of damaging the wrong lines.
    ASSERT_EQ(all.size(), keysStart + 4);
    const TPlayerRecords saved = WithoutUnsavedValues(source.players);
    const std::vector<std::string> everyone = Names(source);
    const auto firstOf = [&](int n) { return std::vector<std::string>(everyone.begin(), everyone.begin() + n); };
    using TLines = std::vector<std::string>;

    // The damage function edits a copy of the full file's lines, and the players are the names
    // expected afterwards. The last member may be omitted: damage to settings, highscores or the
    // file's length makes the result Damaged without naming a record.
    struct TCase {
        const char* what;
        std::function<void(TLines&)> damage;
        std::vector<std::string> players;
        std::function<void(const TKept&)> check;
        std::vector<int> damaged = {};  // the records the player is told of
    };
    const TCase cases[] = {
        {"an unparsable music volume", [](TLines& l) { l[5] = "#?!"; }, everyone,
         [&](const TKept& k) {
             EXPECT_EQ(k.settings.musicVolume, 200);
             // A bad value uses up its own line and nothing more, so the following lines keep
             // their meaning.
             EXPECT_EQ(k.settings.soundVolume, 75) << "the lines after it are read";
             EXPECT_EQ(k.highscores, source.highscores);
         }},
        {"a player count of 9", [](TLines& l) { l[49] = EncodeNumberLine(9); }, everyone,
         [&](const TKept& k) { EXPECT_EQ(k.players, saved); }},
        {"a player count of 8 with two records",
         [&](TLines& l) { l.erase(l.begin() + std::ptrdiff_t(playerStart[2]), l.begin() + std::ptrdiff_t(keysStart)); },
         firstOf(2),
         [&](const TKept& k) {
             // Once the other records are gone, the four key lines directly follow record 1.
             // Trusting the count of 8 would take them for the start of a third player.
             EXPECT_EQ(k.settings.controlKeys, source.settings.controlKeys) << "the key lines stay keys";
             EXPECT_EQ(k.settings.currentPlayer, 0) << "player 3 is not there";
         }},
        {"a file cut after the count", [](TLines& l) { l.resize(51); }, {},
         [&](const TKept& k) { EXPECT_EQ(k.settings.controlKeys, TGlobalSettings{}.controlKeys); }},
        {"a score beyond the 32-bit range", [&](TLines& l) { l[playerStart[6] + 1] = "99999999999"; }, everyone,
         [&](const TKept& k) {
             EXPECT_EQ(k.players[6].score, 0) << "the spoiled value takes its start value";
             EXPECT_EQ(k.players[6].levelIndex, saved[6].levelIndex) << "the rest of the record is kept";
             EXPECT_EQ(k.players[7], saved[7]);
         },
         {6}},
        {"a few flipped bytes in one record's values",
         [&](TLines& l) {
             l[playerStart[3] + 3] = "4\x01";        // total seconds
             l[playerStart[3] + 90] = "0.5?";       // a slot's progress
             // The literal is split because a hex escape takes in all hex digits that follow, and
             // the E would become part of it.
             l[playerStart[3] + 200] = "TR\xD5" "E";  // a found flag
         },
         everyone,
         [&](const TKept& k) {
             EXPECT_EQ(k.players[3].totalSeconds, 0);
             EXPECT_EQ(k.players[3].totalMinutes, saved[3].totalMinutes);
             // The line count is unchanged here, so the neighbours on both sides must come back
             // exactly.
             EXPECT_EQ(k.players[2], saved[2]);
             EXPECT_EQ(k.players[4], saved[4]);
         },
         {3}},
        {"a line flipped into a record's board", [&](TLines& l) { l.insert(l.begin() + std::ptrdiff_t(playerStart[4] + 30), "7"); },
         everyone,
         [&](const TKept& k) {
             TPlayerRecord salvaged = saved[4];
             salvaged.boardSaved = 0;  // a board a line off is no board
             salvaged.boardPieces = {};
             salvaged.slotProgress = {};
             EXPECT_EQ(k.players[4], salvaged) << "everything but the board is salvaged";
             EXPECT_EQ(k.players[5], saved[5]) << "the next record is found again";
             EXPECT_EQ(k.settings.currentPlayer, 3);
             EXPECT_EQ(k.settings.controlKeys, source.settings.controlKeys);
         },
         {4}},
        {"a record's line lost among the cakes", [&](TLines& l) { l.erase(l.begin() + std::ptrdiff_t(playerStart[1] + 5)); },
         everyone,
         [&](const TKept& k) {
             // The lost line is cake flag 1. The times are found by counting from the record's
             // start, and flags 2 to 14 by counting back from the end of the run. Flags 0 and 1
             // cannot be placed with certainty, so they are not compared.
             const TPlayerRecord& p = k.players[1];
             EXPECT_EQ(p.name, saved[1].name);
             EXPECT_EQ(p.totalMinutes, saved[1].totalMinutes) << "the times open the run";
             EXPECT_EQ(p.totalSeconds, saved[1].totalSeconds);
             EXPECT_TRUE(std::equal(p.cakeFlags.begin() + 2, p.cakeFlags.end(), saved[1].cakeFlags.begin() + 2))
                 << "the cakes close it";
             EXPECT_EQ(p.levelIndex, saved[1].levelIndex);
             EXPECT_EQ(p.clockMinutes, saved[1].clockMinutes);
             EXPECT_EQ(p.campaignStarted, saved[1].campaignStarted);
             EXPECT_EQ(p.sceneStates, saved[1].sceneStates);
             EXPECT_EQ(k.players[2], saved[2]);
         },
         {1}},
        {"a flag spoiled in a record's flags", [&](TLines& l) { l[playerStart[7] + 100] = "TRU"; }, everyone,
         [&](const TKept& k) {
             // The spoiled line is one-time flag 4. The level stands before it and the scenes
             // after it, so the two checks cover both sides of the damage.
             EXPECT_EQ(k.players[7].levelIndex, saved[7].levelIndex);
             EXPECT_EQ(k.players[7].sceneStates, saved[7].sceneStates);
         },
         {7}},
        {"a record's tile count spoiled", [&](TLines& l) { l[playerStart[2] + 121] = "x"; }, everyone,
         [&](const TKept& k) {
             // The tile count determines where the scenes start. Without it the rest of the record
             // has no known position, yet the values before it and the whole next record must
             // still be recovered.
             const TPlayerRecord& p = k.players[2];
             EXPECT_EQ(p.name, saved[2].name);
             EXPECT_EQ(p.levelIndex, saved[2].levelIndex) << "the level is salvaged";
             EXPECT_EQ(p.cakeFlags, saved[2].cakeFlags);
             EXPECT_EQ(p.totalMinutes, saved[2].totalMinutes);
             EXPECT_EQ(p.renovationInProgress, 0) << "what follows the count is not known";
             EXPECT_EQ(k.players[3], saved[3]);
         },
         {2}},
        {"values no play produces", [&](TLines& l) {
             // These lines parse as numbers but lie outside their ranges. They move to the nearest
             // limit, 7 to 1, 20 to 14 and -5 to 0, whereas a line that does not parse takes the
             // start value.
             l[playerStart[0] + 4] = "7";                       // a cake flag of 7
             l[playerStart[0] + 91] = "20";                     // level 20 of 15
             l[playerStart[0] + 93] = "-5";                     // a clock at -5 seconds
         },
         everyone,
         [&](const TKept& k) {
             EXPECT_EQ(k.players[0].cakeFlags[0], 1);
             EXPECT_EQ(k.players[0].levelIndex, CampaignLevelCount - 1) << "the nearest sound value";
             EXPECT_EQ(k.players[0].clockSeconds, 0);
             EXPECT_EQ(k.players[0].clockMinutes, saved[0].clockMinutes);
         },
         {0}},
        {"a spoiled puzzle value", [&](TLines& l) { l[playerStart[5] + 124] = "1.5.5"; }, everyone,
         [&](const TKept& k) {
             // The line is the first tile's y. The tile count is still readable, so 6 tiles of 7
             // lines can be stepped over and the scenes after them are kept.
             EXPECT_EQ(k.players[5].renovationInProgress, 0) << "a half-known puzzle starts anew";
             EXPECT_TRUE(k.players[5].renovation.tiles.empty());
             EXPECT_EQ(k.players[5].sceneStates, saved[5].sceneStates);
         },
         {5}},
        {"a file cut inside player 2's board", [&](TLines& l) { l.resize(playerStart[2] + 49); }, firstOf(2),
         [&](const TKept& k) { EXPECT_EQ(k.players[2], TPlayerRecord{}) << "nothing of a half record"; }},
        {"a file cut inside the keys", [&](TLines& l) { l.resize(keysStart + 2); }, everyone,
         [&](const TKept& k) { EXPECT_EQ(k.settings.controlKeys, (std::array<uint8_t, 4>{68, 65, 32, 38})); }},
        {"a key beyond 255", [&](TLines& l) { l[keysStart + 3] = EncodeNumberLine(256); }, everyone,
         [&](const TKept& k) { EXPECT_EQ(k.settings.controlKeys, (std::array<uint8_t, 4>{68, 65, 87, 38})); }},
        {"a highscore entry spoiled", [](TLines& l) { l[9 + 4 * 3 + 2] = "ten"; }, everyone,
         [&](const TKept& k) {
             EXPECT_EQ(k.highscores[2], source.highscores[2]);
             EXPECT_EQ(k.highscores[3], TKept{}.highscores[3]) << "an entry is taken whole or not at all";
             EXPECT_EQ(k.highscores[4], source.highscores[4]);
         }},
        {"a highscore line lost", [](TLines& l) { l.erase(l.begin() + 20); }, everyone,
         [&](const TKept& k) { EXPECT_EQ(k.players, saved) << "the records are found after the shifted lines"; }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TLines lines = all;
        c.damage(lines);
        TKept read;
        // Salvaging values does not hide the damage: the result is Damaged in each case, even when
        // the players all survive.
        EXPECT_EQ(read.Read(JoinLines(lines, lines.size())), TConfigRead::Damaged);
        EXPECT_EQ(Names(read), c.players);
        EXPECT_EQ(read.damaged, c.damaged);
        c.check(read);
        // Saving the salvaged state must give a file without damage, so the same loss is not
        // reported again after the next save.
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
    // Each line gives one cut before its CR and one between CR and LF, and the first 51 lines also
    // one in the middle. A 10-character line starting at 100 is cut at 110, 111 and 105.
    for (size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2, ++line) {
        cuts.insert(cuts.end(), {end, end + 1});
        if (line < 51) cuts.push_back(start + (end - start) / 2);
    }
    for (const size_t cut : cuts) {
        TKept read;
        // The result is not checked at this point. What counts is that the state left behind can
        // be saved and then reads back Complete with the same players.
        read.Read(std::string_view(text).substr(0, cut));
        TKept again;
        ASSERT_EQ(again.Read(read.Text()), TConfigRead::Complete) << "cut at " << cut;
        ASSERT_EQ(again.players, read.players) << "cut at " << cut;
    }
}

// Saving writes CR LF, but a file whose lines end in a bare LF must read as Complete too, not as
// damaged.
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

// SetUp saves a default state and remembers its exact text. Each test then tries to save the much
// larger full state over it, so old and new content are easy to tell apart.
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

    // dir_ has to be declared before path_, because members are initialized in declaration order
    // and path_ is built from it.
    TTempDir dir_{"config"};
    const std::string path_ = dir_ / "Config.cfg";
    TKept old_;
    std::string oldText_;
};

TEST_F(ConfigSave, ASaveReplacesTheFileAndLeavesNothingBeside) {
    ASSERT_TRUE(SaveFull());
    EXPECT_EQ(ReadText(path_), FullyPopulated().Text());
    // A save goes through a second file under the pending name, which must be gone once the save
    // has succeeded.
    EXPECT_FALSE(fs::exists(PendingFileName(path_)));
    TKept read;
    EXPECT_EQ(ReadConfig(path_, read.settings, read.highscores, read.players), TConfigRead::Complete);
    EXPECT_EQ(read.settings, FullyPopulated().settings);
}

TEST_F(ConfigSave, ASaveThatFailsHalfwayKeepsTheOldFile) {
    // The file size limit makes the write fail part way, as a full disk would.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process when the limit is crossed. While it is ignored, the
    // write returns an error that WriteConfig can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // The full state has 55 + 8 * 764 + 7 * 35 = 6412 lines, more than 12800 bytes in line ends
    // alone, so 4096 is sure to stop it midway. The hard limit is left alone so that the soft one
    // can be raised again.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is stored and checked after the limit and the handler are restored, so an early
    // exit or a test report cannot run under the small limit.
    const bool savedOk = SaveFull();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(savedOk);
    EXPECT_EQ(ReadText(path_), oldText_);
    EXPECT_FALSE(fs::exists(PendingFileName(path_)));
}

TEST_F(ConfigSave, ASaveThatCannotStartKeepsTheOldFile) {
    // A directory under the pending name keeps the file from being created, so the save fails
    // before the first byte is written.
    fs::create_directory(PendingFileName(path_));
    EXPECT_FALSE(SaveFull());
    EXPECT_EQ(ReadText(path_), oldText_);
}

// Reading looks at Config.cfg alone, so the half-written leftover does not affect the result. The
// next save must write over it and not fail because the name is taken.
TEST_F(ConfigSave, ALeftoverFromACrashedSaveIsIgnoredAndReplaced) {
    WriteText(PendingFileName(path_), "half a fi");
    TKept read;
    EXPECT_EQ(ReadConfig(path_, read.settings, read.highscores, read.players), TConfigRead::Complete);
    ASSERT_TRUE(SaveFull());
    EXPECT_FALSE(fs::exists(PendingFileName(path_)));
}

// The state starts out different from the defaults, so a read that reset the settings when the
// file is missing would be noticed.
TEST(ConfigFile, AMissingFileChangesNothing) {
    TTempDir dir("config");
    TKept kept = FullyPopulated();
    EXPECT_EQ(ReadConfig(dir / "Config.cfg", kept.settings, kept.highscores, kept.players), TConfigRead::Missing);
    EXPECT_EQ(kept.settings, FullyPopulated().settings);
}

// The first time is 40 to 79 in hours * 60 + minutes, and each later one adds 0 to 49. A step of 0
// is allowed and the seconds are independent, so two neighbours with equal totals may have their
// seconds in either order.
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
            // Going through the combined total lets the steps be checked across an hour boundary:
            // 0:55 followed by 1:15 is a step from 55 to 75.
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
        // A second generator with the same seed must give an identical table, so the table may
        // depend on nothing but the generator and the name.
        TRandom again;
        again.Seed(seed);
        THighscoreTable second;
        ResetHighscores(second, "Anonymous", again);
        EXPECT_EQ(second, table) << "a seeded run repeats";
    }
}

}  // namespace
}  // namespace tortivane::test
