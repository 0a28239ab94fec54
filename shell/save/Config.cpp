#include "shell/save/Config.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <vector>

#include "shell/save/AtomicFile.h"
#include "shell/save/ConfigLines.h"
#include "shell/save/RecordRanges.h"
#include "shell/save/RecordReader.h"
#include "shell/save/RecordSalvage.h"
#include "shell/util/FileBytes.h"

namespace tortivane {
namespace {

// Eight players with big puzzles take well under a megabyte.
constexpr size_t MaxConfigBytes = size_t(16) << 20;

// Everything a reader needs to know of the file's layout: lines 1 to 9 are the settings,
// then 40 highscore lines, the two player-table lines, the records, and the four keys last.
constexpr size_t SettingsLines = 9;
constexpr size_t HighscoreLines = 4 * HighscoreCount;
constexpr size_t PlayerCountLine = SettingsLines + HighscoreLines;
constexpr size_t FirstRecordLine = PlayerCountLine + 2;
constexpr size_t KeyLines = 4;
// Values the options screens can produce: steps of 25 and the in-game 20 from 200.
constexpr int32_t LowestVolume = -20, HighestVolume = 220;

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    lines.reserve(size_t(std::count(text.begin(), text.end(), '\n')) + 1);
    while (!text.empty()) {
        const size_t end = text.find_first_of("\r\n");
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        text.remove_prefix(end + (crlf ? 2 : 1));
    }
    return lines;
}

// Reads what it can and remembers whether anything was damaged. Settings lines and
// highscore entries stand each on their own; player records are found by their layout.
class TConfigReader {
public:
    explicit TConfigReader(std::string_view text) : lines_(SplitLines(text)) {}

    TConfigRead Read(TGlobalSettings& s, THighscoreTable& highscores, TPlayerRecords& players,
                     std::vector<int>* damagedRecords) {
        damagedRecords_ = damagedRecords;
        ReadSettings(s);
        ReadHighscores(highscores);
        ReadPlayers(s, players);
        return damaged_ ? TConfigRead::Damaged : TConfigRead::Complete;
    }

private:
    const std::string_view* Line(size_t index) {
        if (index < lines_.size()) return &lines_[index];
        damaged_ = true;
        return nullptr;
    }
    void Bool(size_t index, bool& value) {
        if (const std::string_view* line = Line(index)) value = DecodeBoolLine(*line);
    }
    void Name(size_t index, std::string& value) {
        if (const std::string_view* line = Line(index)) value = DecodeNameLine(*line);
    }
    // A volume no screen can produce is damage and takes the start value.
    void Volume(size_t index, int& value, int startValue) {
        int32_t read = 0;
        const std::string_view* line = Line(index);
        if (line && DecodeNumberLine(*line, read) && read >= LowestVolume && read <= HighestVolume) {
            value = read;
        } else {
            value = startValue;
            damaged_ = true;
        }
    }
    static bool DecodeKey(std::string_view line, uint8_t& key) {
        int32_t code = 0;
        if (!DecodeNumberLine(line, code) || code < 0 || code > 255) return false;
        key = uint8_t(code);
        return true;
    }

    void ReadSettings(TGlobalSettings& s) {
        const TGlobalSettings start{};
        Bool(0, s.fullScreen);
        Bool(1, s.antialias);
        Bool(2, s.vsync);
        Bool(3, s.howToPlayTips);
        Bool(4, s.storyBox);
        Volume(5, s.musicVolume, start.musicVolume);
        Volume(6, s.soundVolume, start.soundVolume);
        Name(7, s.countryText);
        Name(8, s.currentPlayerName);
    }

    // An entry is taken whole or not at all, so a spoiled time never pairs with a name.
    void ReadHighscores(THighscoreTable& table) {
        for (size_t k = 0; k < table.size(); ++k) {
            const size_t first = SettingsLines + 4 * k;
            TLocalHiscore entry;
            const bool whole = first + 3 < lines_.size() && ParseInt(lines_[first + 1], entry.hours) &&
                               ParseInt(lines_[first + 2], entry.minutes) &&
                               ParseInt(lines_[first + 3], entry.seconds) && entry.hours >= 0 &&
                               entry.minutes >= 0 && entry.minutes < 60 && entry.seconds >= 0 && entry.seconds < 60;
            if (!whole) {
                damaged_ = true;
                continue;
            }
            entry.name = std::string(lines_[first]);
            table[k] = std::move(entry);
        }
    }

    void ReadPlayers(TGlobalSettings& s, TPlayerRecords& players) {
        int32_t storedCount = -1, storedCurrent = -1;
        const bool head = PlayerCountLine + 1 < lines_.size() &&
                          DecodeNumberLine(lines_[PlayerCountLine], storedCount) &&
                          DecodeNumberLine(lines_[PlayerCountLine + 1], storedCurrent);
        // The keys are the file's last four lines when the file is whole.
        size_t keysAt = std::string::npos;
        uint8_t key = 0;
        if (lines_.size() >= FirstRecordLine + KeyLines &&
            std::all_of(lines_.end() - KeyLines, lines_.end(), [&](std::string_view l) { return DecodeKey(l, key); }))
            keysAt = lines_.size() - KeyLines;
        const size_t recordsEnd = keysAt == std::string::npos ? lines_.size() : keysAt;

        // Records are looked for line by line after anything that does not read as one; a
        // head that does not decode may mean lines went missing before it.
        int found = 0;
        bool skipped = false;
        size_t lastEnd = FirstRecordLine;
        // Each line is first tried into one scratch record; whether a record reads does
        // not depend on what the record held, and only one that reads is read afresh.
        TPlayerRecord scratch;
        for (size_t at = head ? FirstRecordLine : SettingsLines; at < recordsEnd && found < MaxPlayers;) {
            if (TRecordReader(lines_, at, recordsEnd).Read(scratch, false)) {
                TRecordReader reader(lines_, at, recordsEnd);
                TPlayerRecord& record = players[size_t(found)];
                reader.Read(record);
                TakeRecord(record, found, reader.Spoiled() > 0);
                ++found;
                at = lastEnd = reader.End();
                continue;
            }
            damaged_ = true;
            // Where a record should start, what can be read of a damaged one is kept.
            size_t next = at;
            if (at == lastEnd && SalvageRecord(lines_, at, recordsEnd, players[size_t(found)], next)) {
                TakeRecord(players[size_t(found)], found, true);
                ++found;
                at = lastEnd = next;
                continue;
            }
            skipped = true;
            ++at;
        }
        if (lastEnd < recordsEnd) damaged_ = true;  // lines no record could use

        s.playerCount = found;
        if (!head || storedCount != found) damaged_ = true;
        s.currentPlayer = head && storedCurrent >= 0 && storedCurrent < std::max(found, 1) ? storedCurrent : 0;
        if (!head || storedCurrent != s.currentPlayer) damaged_ = true;
        // A record skipped before the current one moves it; the kept name finds it again.
        if (skipped && found > 0 && players[size_t(s.currentPlayer)].name != s.currentPlayerName) {
            for (int i = 0; i < found; ++i)
                if (players[size_t(i)].name == s.currentPlayerName) {
                    s.currentPlayer = i;
                    break;
                }
        }

        // Keys after the last record when the file ends early (a cut inside the keys).
        if (keysAt == std::string::npos) {
            damaged_ = true;
            keysAt = lines_.size() - lastEnd <= KeyLines ? lastEnd : lines_.size();
        }
        for (size_t k = 0; k < KeyLines; ++k) {
            if (keysAt + k < lines_.size() && DecodeKey(lines_[keysAt + k], key)) s.controlKeys[k] = key;
            else damaged_ = true;
        }
    }

    // A record read, or salvaged: values out of range are mended; either is damage that
    // the player is told of.
    void TakeRecord(TPlayerRecord& record, int index, bool damaged) {
        if (MendRecordRanges(record)) damaged = true;
        if (!damaged) return;
        damaged_ = true;
        if (damagedRecords_ != nullptr) damagedRecords_->push_back(index);
    }

    std::vector<std::string_view> lines_;
    bool damaged_ = false;
    std::vector<int>* damagedRecords_ = nullptr;
};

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
    std::string Take() { return std::move(out_); }

private:
    std::string out_;
};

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
                           TPlayerRecords& players, std::vector<int>* damagedRecords) {
    return TConfigReader(text).Read(settings, highscores, players, damagedRecords);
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
    const int playerCount = std::clamp(settings.playerCount, 0, MaxPlayers);
    out.Line(EncodeNumberLine(playerCount));
    out.Line(EncodeNumberLine(settings.currentPlayer));
    for (int i = 0; i < playerCount; ++i) WritePlayer(out, players[size_t(i)]);
    for (const uint8_t key : settings.controlKeys) out.Line(EncodeNumberLine(key));
    return out.Take();
}

TConfigRead ReadConfig(const std::string& path, TGlobalSettings& settings, THighscoreTable& highscores,
                       TPlayerRecords& players, std::string* fileBytes, std::vector<int>* damagedRecords) {
    std::vector<uint8_t> bytes;
    const TFileRead read = ReadWholeFile(path, bytes, MaxConfigBytes);
    if (read == TFileRead::Missing) return TConfigRead::Missing;
    // Something else stands in the file's place: nothing can be read from it, and the
    // save that replaces it must not go unnoticed.
    if (read != TFileRead::Read) return TConfigRead::Unreadable;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (fileBytes != nullptr) *fileBytes = std::string(text);
    return ReadConfigText(text, settings, highscores, players, damagedRecords);
}

bool WriteConfig(const std::string& path, const TGlobalSettings& settings, const THighscoreTable& highscores,
                 const TPlayerRecords& players, int* error) {
    return WriteFileAtomically(path, ConfigText(settings, highscores, players), error);
}

}  // namespace tortivane
