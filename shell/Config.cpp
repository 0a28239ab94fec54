/*
 * Turns the kept state into the lines of Config.cfg and back. The format has no keys or section
 * marks: a value is known only by its position, so the read and write functions must go through
 * the same fields in the same order. Reading passes one TLineReader through settings, highscores
 * and players, and the first failure stops the whole chain. Writing collects the complete text in
 * a TLineWriter before any file is touched.
 */
#include "shell/Config.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "shell/AtomicFile.h"
#include "shell/ConfigLines.h"
#include "shell/FileBytes.h"

namespace tortivane {
namespace {

// Lines in file order. Every getter assigns only when its line exists and parses, so a
// failed read leaves the target as it was.
class TLineReader {
public:
    // The reader only views the text, which must outlive it.
    explicit TLineReader(std::string_view text) : rest_(text) {}

    // Takes CR LF, a lone CR or a lone LF as one line end. A last line without an end still
    // counts, and an end at the very close of the text adds no empty line after it.
    bool Next(std::string_view& line) {
        if (rest_.empty()) return false;
        const size_t end = rest_.find_first_of("\r\n");
        line = rest_.substr(0, end);
        if (end == std::string_view::npos) {
            rest_ = {};
        } else {
            // For "12\r\n7" the end is at 2 and the pair is dropped whole, leaving "7". Dropping
            // only the CR would yield an extra empty line and shift every later value.
            const bool crlf = rest_[end] == '\r' && end + 1 < rest_.size() && rest_[end + 1] == '\n';
            rest_.remove_prefix(end + (crlf ? 2 : 1));
        }
        // Counts lines taken, whether or not they parse afterwards; ReadPlayers relies on this to
        // see if a record was begun.
        ++linesRead_;
        return true;
    }
    int LinesRead() const { return linesRead_; }

    bool Number(int32_t& value) {
        std::string_view line;
        return Next(line) && DecodeNumberLine(line, value);
    }
    // Both bounds are allowed. The number goes into a local first, so one out of range leaves the
    // target as it was.
    bool Number(int32_t& value, int32_t low, int32_t high) {
        int32_t read = 0;
        if (!Number(read) || read < low || read > high) return false;
        value = read;
        return true;
    }
    bool Name(std::string& value) {
        std::string_view line;
        if (!Next(line)) return false;
        value = DecodeNameLine(line);
        return true;
    }
    // Fails only when the line is missing; the decoder settles on true or false for whatever the
    // line holds. Flag below works the same way, but for the plain spelling used in player
    // records.
    bool Bool(bool& value) {
        std::string_view line;
        if (!Next(line)) return false;
        value = DecodeBoolLine(line);
        return true;
    }
    bool Text(std::string& value) {
        std::string_view line;
        if (!Next(line)) return false;
        value = std::string(line);
        return true;
    }
    bool Int(int32_t& value) {
        std::string_view line;
        return Next(line) && ParseInt(line, value);
    }
    bool Flag(uint8_t& value) {
        std::string_view line;
        if (!Next(line)) return false;
        value = ParsePlainBool(line) ? 1 : 0;
        return true;
    }
    bool Float(double& value) {
        std::string_view line;
        return Next(line) && ParseFloat(line, value);
    }

private:
    std::string_view rest_;
    int linesRead_ = 0;
};

// Each call adds exactly one line, which keeps the output in step with a reader that takes one
// line per value.
class TLineWriter {
public:
    void Line(std::string_view text) {
        out_ += text;
        out_ += "\r\n";
    }
    // A line break inside a text would shift every line after it.
    void Text(const std::string& text) {
        std::string line = text;
        std::replace(line.begin(), line.end(), '\r', ' ');
        std::replace(line.begin(), line.end(), '\n', ' ');
        Line(line);
    }
    void Int(int32_t value) { Line(std::to_string(value)); }
    void Flag(uint8_t value) { Line(PlainBool(value != 0)); }
    void Float(double value) { Line(FormatFloat(value)); }
    // Moves the text out, so this is the last call on a writer.
    std::string Take() { return std::move(out_); }

private:
    std::string out_;
};

bool ReadSettings(TLineReader& in, TGlobalSettings& s) {
    int32_t musicVolume = 0, soundVolume = 0;
    if (!in.Bool(s.fullScreen) || !in.Bool(s.antialias) || !in.Bool(s.vsync) || !in.Bool(s.howToPlayTips) ||
        !in.Bool(s.storyBox))
        return false;
    if (!in.Number(musicVolume)) return false;
    // A volume out of range is pulled to the nearest bound instead of stopping the read: 250
    // becomes 200.
    s.musicVolume = std::clamp(musicVolume, 0, 200);
    if (!in.Number(soundVolume)) return false;
    s.soundVolume = std::clamp(soundVolume, 0, 200);
    return in.Name(s.countryText) && in.Name(s.currentPlayerName);
}

bool ReadHighscores(TLineReader& in, THighscoreTable& table) {
    for (TLocalHiscore& entry : table)
        if (!in.Text(entry.name) || !in.Int(entry.hours) || !in.Int(entry.minutes) || !in.Int(entry.seconds))
            return false;
    return true;
}

// The deal is handed back apart from the tile because the save keeps the two in parallel lists.
bool ReadTile(TLineReader& in, int32_t& deal, TSavedTile& tile) {
    return in.Int(deal) && in.Float(tile.x) && in.Float(tile.y) && in.Int(tile.depth) && in.Float(tile.angle) &&
           in.Flag(tile.toPlace) && in.Int(tile.slot);
}

// A puzzle that is only partly in the file cannot be rebuilt: it starts anew.
bool ReadRenovation(TLineReader& in, TPlayerRecord& p) {
    TRenovationSave& save = p.renovation;
    int32_t count = 0;
    // A negative count is treated as damage. The old lists are cleared below in either case, so no
    // earlier tiles mix with those from the file.
    bool complete = in.Int(save.nextDeal) && in.Int(count) && count >= 0;
    save.dealOrder.clear();
    save.tiles.clear();
    // Tiles are added one by one and nothing is reserved from the count, so a count larger than
    // the file can fill just ends at the first missing line.
    for (int32_t i = 0; complete && i < count; ++i) {
        int32_t deal = 0;
        TSavedTile tile;
        complete = ReadTile(in, deal, tile);
        // Deal and tile are added together or not at all, so the same index fits both lists.
        if (complete) {
            save.dealOrder.push_back(deal);
            save.tiles.push_back(tile);
        }
    }
    if (!complete) {
        save = TRenovationSave{};
        // The flag was read before the puzzle and may be set, so it has to go with the dropped
        // tiles.
        p.renovationInProgress = 0;
        return false;
    }
    // Set only after the loop, when the count equals the length of both lists.
    save.tileCount = count;
    return true;
}

bool ReadSceneState(TLineReader& in, TSceneState& scene) {
    if (!in.Int(scene.elementCount) || !in.Int(scene.elementsToFind) || !in.Int(scene.extra1)) return false;
    for (TElementSlot& element : scene.elements) {
        for (TCopySlot& copy : element.copies)
            if (!in.Int(copy.objectIndex) || !in.Flag(copy.found)) return false;
        if (!in.Int(element.copiesToFind) || !in.Flag(element.found)) return false;
    }
    return in.Flag(scene.ticket);
}

// Fields are filled in place, so those before a failure keep their new values. The order must
// match WritePlayer line for line.
bool ReadPlayer(TLineReader& in, TPlayerRecord& p) {
    if (!in.Text(p.name) || !in.Int(p.score) || !in.Int(p.totalMinutes) || !in.Int(p.totalSeconds)) return false;
    for (int32_t& cake : p.cakeFlags)
        if (!in.Int(cake)) return false;
    if (!in.Flag(p.boardSaved)) return false;
    for (int32_t& piece : p.boardPieces) {
        if (!in.Int(piece)) {
            p.boardSaved = 0;  // half a board is no saved board
            return false;
        }
    }
    for (double& progress : p.slotProgress)
        if (!in.Float(progress)) return false;
    if (!in.Int(p.levelIndex) || !in.Int(p.clockMinutes) || !in.Int(p.clockSeconds)) return false;
    if (!in.Flag(p.renovationUnlocked) || !in.Flag(p.ticketFound)) return false;
    for (uint8_t& flag : p.oneTimeFlags)
        if (!in.Flag(flag)) return false;
    if (!in.Flag(p.campaignStarted)) return false;
    if (!in.Int(p.adviceCount) || !in.Flag(p.renovationInProgress)) return false;
    if (!ReadRenovation(in, p)) return false;
    for (TSceneState& scene : p.sceneStates)
        if (!ReadSceneState(in, scene)) return false;
    return true;
}

// The players and the keys after the highscores. A record cut short still counts once its
// name was read: its progress so far is worth more than nothing.
bool ReadPlayers(TLineReader& in, TGlobalSettings& s, TPlayerRecords& players) {
    // The current player's index is not checked here, since the count may still shrink below;
    // ReadConfigText does it at the end.
    if (!in.Number(s.playerCount, 0, MaxPlayers) || !in.Number(s.currentPlayer)) return false;
    for (int i = 0; i < s.playerCount; ++i) {
        const int before = in.LinesRead();
        if (!ReadPlayer(in, players[size_t(i)])) {
            // With a stored count of 3 and a file that ends inside the second record, i is 1 and
            // the count becomes 2. If the file ends just before that record, no line was taken and
            // the count becomes 1.
            s.playerCount = in.LinesRead() > before ? i + 1 : i;
            return false;
        }
    }
    for (uint8_t& key : s.controlKeys) {
        int32_t code = 0;
        if (!in.Number(code, 0, 255)) return false;
        key = uint8_t(code);
    }
    return true;
}

// Mirrors ReadPlayer, with ReadRenovation and ReadSceneState written out inline. A field added or
// moved here needs the same change there, or every later line is read into the wrong place.
void WritePlayer(TLineWriter& out, const TPlayerRecord& p) {
    out.Text(p.name);
    out.Int(p.score);
    out.Int(p.totalMinutes);
    out.Int(p.totalSeconds);
    for (const int32_t cake : p.cakeFlags) out.Int(cake);
    out.Flag(p.boardSaved);
    for (const int32_t piece : p.boardPieces) out.Int(piece);
    for (const double progress : p.slotProgress) out.Float(progress);
    out.Int(p.levelIndex);
    out.Int(p.clockMinutes);
    out.Int(p.clockSeconds);
    out.Flag(p.renovationUnlocked);
    out.Flag(p.ticketFound);
    for (const uint8_t flag : p.oneTimeFlags) out.Flag(flag);
    out.Flag(p.campaignStarted);
    out.Int(p.adviceCount);
    out.Flag(p.renovationInProgress);

    // Only as many tiles as both lists really hold.
    const TRenovationSave& save = p.renovation;
    // A tileCount of 5 with 5 deals but 3 tiles writes 3. A negative count is raised to 0 first,
    // because the cast to size_t would make it huge.
    const size_t count = std::min({size_t(std::max(save.tileCount, 0)), save.dealOrder.size(), save.tiles.size()});
    out.Int(save.nextDeal);
    out.Int(int32_t(count));
    for (size_t i = 0; i < count; ++i) {
        const TSavedTile& tile = save.tiles[i];
        out.Int(save.dealOrder[i]);
        out.Float(tile.x);
        out.Float(tile.y);
        out.Int(tile.depth);
        out.Float(tile.angle);
        out.Flag(tile.toPlace);
        out.Int(tile.slot);
    }

    for (const TSceneState& scene : p.sceneStates) {
        out.Int(scene.elementCount);
        out.Int(scene.elementsToFind);
        out.Int(scene.extra1);
        for (const TElementSlot& element : scene.elements) {
            for (const TCopySlot& copy : element.copies) {
                out.Int(copy.objectIndex);
                out.Flag(copy.found);
            }
            out.Int(element.copiesToFind);
            out.Flag(element.found);
        }
        out.Flag(scene.ticket);
    }
}

}  // namespace

TConfigRead ReadConfigText(std::string_view text, TGlobalSettings& settings, THighscoreTable& highscores,
                           TPlayerRecords& players) {
    TLineReader in(text);
    // The order matters and && stops at the first failure: after a bad line the position of the
    // following values can no longer be relied on.
    const bool complete = ReadSettings(in, settings) && ReadHighscores(in, highscores) &&
                          ReadPlayers(in, settings, players);
    // Runs after damage too, as the count may have been cut. With 2 players, index 2 falls back to
    // 0; with none, the limit of 1 leaves 0 as the only valid index.
    if (settings.currentPlayer < 0 || settings.currentPlayer >= std::max(settings.playerCount, 1))
        settings.currentPlayer = 0;
    return complete ? TConfigRead::Complete : TConfigRead::Damaged;
}

std::string ConfigText(const TGlobalSettings& settings, const THighscoreTable& highscores,
                       const TPlayerRecords& players) {
    TLineWriter out;
    out.Line(EncodeBoolLine(settings.fullScreen));
    out.Line(EncodeBoolLine(settings.antialias));
    out.Line(EncodeBoolLine(settings.vsync));
    out.Line(EncodeBoolLine(settings.howToPlayTips));
    out.Line(EncodeBoolLine(settings.storyBox));
    out.Line(EncodeNumberLine(settings.musicVolume));
    out.Line(EncodeNumberLine(settings.soundVolume));
    out.Line(EncodeNameLine(settings.countryText));
    out.Line(EncodeNameLine(settings.currentPlayerName));
    for (const TLocalHiscore& entry : highscores) {
        out.Text(entry.name);
        out.Int(entry.hours);
        out.Int(entry.minutes);
        out.Int(entry.seconds);
    }
    // The clamped count is both written and used for the loop, so the file holds as many records
    // as it says and the index stays inside the player table.
    const int playerCount = std::clamp(settings.playerCount, 0, MaxPlayers);
    out.Line(EncodeNumberLine(playerCount));
    out.Line(EncodeNumberLine(settings.currentPlayer));
    for (int i = 0; i < playerCount; ++i) WritePlayer(out, players[size_t(i)]);
    for (const uint8_t key : settings.controlKeys) out.Line(EncodeNumberLine(key));
    return out.Take();
}

TConfigRead ReadConfig(const std::string& path, TGlobalSettings& settings, THighscoreTable& highscores,
                       TPlayerRecords& players) {
    std::vector<uint8_t> bytes;
    // Any failed read ends here, before the settings, highscores or players are touched.
    if (!ReadWholeFile(path, bytes)) return TConfigRead::Missing;
    // The view points into bytes, which stays alive until the parse returns.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return ReadConfigText(text, settings, highscores, players);
}

bool WriteConfig(const std::string& path, const TGlobalSettings& settings, const THighscoreTable& highscores,
                 const TPlayerRecords& players) {
    return WriteFileAtomically(path, ConfigText(settings, highscores, players));
}

}  // namespace tortivane
