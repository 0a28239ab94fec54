// seed_corpora OUT GAMEDIR...: writes each fuzz target's seed corpus from built game
// folders, so the fuzzers start from real data: every archive record by the reader that
// takes it, small archives made of real records of every kind, the screen file cut to a
// few forms of each control class, the level files, the edition settings, the link files,
// the exit screen's configuration, and sample Config.cfg files of each folder's edition.
// Seeds stay small where the format allows, since a fuzzer's speed follows its inputs'
// size. Seeds longer than --max-bytes are cut. Identical seeds are written once.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "gui/GuiStream.h"
#include "gui/GuiStreamWriter.h"
#include "particles/XParticleRecord.h"
#include "shell/formats/Archive.h"
#include "shell/formats/ArchiveWriter.h"
#include "shell/save/Config.h"
#include "shell/util/Random.h"
#include "shell/edition/VersionParams.h"

namespace {

using namespace tortivane;
namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Records of each kind (image, font, particle template, anything else) in an archive seed.
constexpr size_t ArchiveSeedRecordsPerKind = 2;
// Forms kept in the screen seed that show each control class.
constexpr int ScreenSeedFormsPerClass = 2;

class TSeedWriter {
public:
    TSeedWriter(fs::path out, size_t maxBytes) : out_(std::move(out)), maxBytes_(maxBytes) {}

    void Add(const std::string& target, const std::string& name, Bytes bytes) {
        if (bytes.size() > maxBytes_) bytes.resize(maxBytes_);
        if (!seen_[target].insert(bytes).second) return;
        const fs::path folder = out_ / target;
        fs::create_directories(folder);
        std::string fileName = name;
        std::replace_if(fileName.begin(), fileName.end(), [](char c) { return c == '/' || c == '\\' || c == ' '; }, '_');
        if (!WriteFileBytes((folder / fileName).string(), bytes)) {
            std::fprintf(stderr, "seed_corpora: cannot write %s\n", (folder / fileName).c_str());
            std::exit(1);
        }
        ++written_[target];
    }
    void Add(const std::string& target, const std::string& name, const std::string& text) {
        Add(target, name, Bytes(text.begin(), text.end()));
    }
    const std::map<std::string, int>& Written() const { return written_; }

private:
    fs::path out_;
    size_t maxBytes_;
    std::map<std::string, std::set<Bytes>> seen_;
    std::map<std::string, int> written_;
};

bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void AddArchive(TSeedWriter& seeds, const std::string& edition, const fs::path& file) {
    TASDb archive;
    archive.SetFileName(file.string());
    if (!archive.Open()) {
        std::fprintf(stderr, "seed_corpora: %s is no readable archive\n", file.c_str());
        std::exit(1);
    }
    const std::string stem = edition + "-" + file.stem().string() + "-";
    std::vector<TArchiveEntry> entries;
    Bytes data;
    for (int i = 0; i < archive.RecordCount(); ++i) {
        const TRecordInfo& info = archive.Record(i);
        if (!archive.ReadRecordAt(i, data)) {
            std::fprintf(stderr, "seed_corpora: %s: record %s is damaged\n", file.c_str(), info.name.c_str());
            std::exit(1);
        }
        if (EndsWith(info.name, ".pss")) seeds.Add("fuzz_particle_record", stem + info.name, data);
        else if (info.type == RecordTypeImage) seeds.Add("fuzz_image_record", stem + info.name, data);
        else if (info.type == RecordTypeFont) seeds.Add("fuzz_font_record", stem + info.name, data);
        entries.push_back({info.name, info.type, data});
    }
    // The archive reader's seed: the file cut to its smallest records of each kind. The
    // reader inflates and checks every record, so a whole archive would cost a fuzzer
    // run hundreds of times more for no record layout it lacks.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const TArchiveEntry& a, const TArchiveEntry& b) { return a.data.size() < b.data.size(); });
    const auto kind = [](const TArchiveEntry& e) { return EndsWith(e.name, ".pss") ? -1 : int(e.type); };
    std::map<int, size_t> perKind;
    std::vector<TArchiveEntry> cut;
    for (TArchiveEntry& entry : entries)
        if (perKind[kind(entry)]++ < ArchiveSeedRecordsPerKind) cut.push_back(std::move(entry));
    seeds.Add("fuzz_archive", stem + "cut", BuildArchive(cut));
}

// The screen file read back into its control records.
std::vector<TGuiStreamNode> ReadNodes(TGuiStreamReader& stream) {
    std::vector<TGuiStreamNode> nodes(size_t(std::max(stream.Int32(), 0)));
    for (TGuiStreamNode& node : nodes) {
        node.className = stream.String();
        node.entries.resize(size_t(std::max(stream.Int32(), 0)));
        for (TGuiStreamEntry& entry : node.entries) entry = stream.Entry();
        node.children = ReadNodes(stream);
    }
    return nodes;
}

void CollectClasses(const TGuiStreamNode& node, std::set<std::string>& classes) {
    classes.insert(node.className);
    for (const TGuiStreamNode& child : node.children) CollectClasses(child, classes);
}

// The screen file cut to its smallest forms that show each control class a few times:
// the whole file is many times slower to read and holds no layout the cut one lacks.
void AddScreens(TSeedWriter& seeds, const std::string& edition, const fs::path& file) {
    Bytes bytes;
    if (!ReadFileBytes(file.string(), bytes)) {
        std::fprintf(stderr, "seed_corpora: cannot read %s\n", file.c_str());
        std::exit(1);
    }
    std::vector<TGuiStreamNode> forms;
    try {
        TGuiStreamReader stream(bytes);
        forms = ReadNodes(stream);
    } catch (const EGuiStreamError& error) {
        std::fprintf(stderr, "seed_corpora: %s: %s\n", file.c_str(), error.what());
        std::exit(1);
    }
    std::stable_sort(forms.begin(), forms.end(), [](const TGuiStreamNode& a, const TGuiStreamNode& b) {
        return WriteGuiStream({a}).size() < WriteGuiStream({b}).size();
    });
    std::map<std::string, int> shown;
    std::vector<TGuiStreamNode> cut;
    for (const TGuiStreamNode& form : forms) {
        std::set<std::string> classes;
        CollectClasses(form, classes);
        if (std::none_of(classes.begin(), classes.end(),
                         [&](const std::string& c) { return shown[c] < ScreenSeedFormsPerClass; }))
            continue;
        for (const std::string& c : classes) ++shown[c];
        cut.push_back(form);
    }
    seeds.Add("fuzz_gui_stream", edition + "-" + file.stem().string() + "-cut.fgg", WriteGuiStream(cut));
}

// Config.cfg as the game writes it for the edition: a fresh one, one with a player and one
// with two players in the middle of the campaign (a scene, a puzzle and a cook school
// board under way, keys and screen changed). Each record is some 760 lines, all read and
// written twice a run, so the samples keep to two players: more add no layout.
void AddConfigs(TSeedWriter& seeds, const std::string& edition, int language) {
    TVersionParams params;
    params.Language = language;
    params.FillTexts();
    TRandom random;
    random.Seed(uint32_t(language) + 1);
    TGlobalSettings settings;
    THighscoreTable highscores;
    ResetHighscores(highscores, params.DefaultPlayerName, random);
    TPlayerRecords players;
    seeds.Add("fuzz_config", edition + "-fresh.cfg", ConfigText(settings, highscores, players));

    const std::string names[MaxPlayers] = {"Mia", "\xC2\xE0\xED\xFF", "Tom", "Lena", "\xCE\xEB\xFF", "Max", "Anna", "Ivo"};
    for (int i = 0; i < MaxPlayers; ++i) {
        TPlayerRecord& player = players[size_t(i)];
        player.name = names[i];
        player.campaignStarted = 1;
        player.levelIndex = i * 2;
        player.score = 150 * i;
        player.clockMinutes = 7;
        player.clockSeconds = 30 + i;
        player.totalMinutes = 25 * i;
        player.totalSeconds = i;
        player.cakeFlags[0] = 1;
        TSceneState& scene = player.sceneStates[0];
        scene.elementCount = 6;
        scene.elementsToFind = 4;
        for (int e = 0; e < scene.elementCount; ++e) {
            scene.elements[size_t(e)].copiesToFind = 1;
            scene.elements[size_t(e)].copies[0] = {e + 3, uint8_t(e % 2)};
            for (int c = 1; c < CopySlotCount; ++c) scene.elements[size_t(e)].copies[size_t(c)].objectIndex = -1;
        }
        player.renovationInProgress = 1;
        player.renovation.tileCount = 3;
        player.renovation.nextDeal = 1;
        player.renovation.dealOrder = {2, 0, 1};
        player.renovation.tiles = {{120.5, 80, 3, 90, 1, 2}, {300, 240.25, 1, 0, 0, 0}, {410, 95, 2, 270, 1, 1}};
        player.boardSaved = 1;
        for (size_t p = 0; p < player.boardPieces.size(); ++p) player.boardPieces[p] = int32_t(p % 6);
        player.slotProgress[0] = 0.5;
    }
    settings.playerCount = 1;
    settings.currentPlayerName = players[0].name;
    seeds.Add("fuzz_config", edition + "-one-player.cfg", ConfigText(settings, highscores, players));
    settings.playerCount = 2;
    settings.currentPlayer = 1;
    settings.currentPlayerName = players[1].name;
    settings.musicVolume = 120;
    settings.fullScreen = false;
    settings.controlKeys = {68, 65, 87, 83};
    seeds.Add("fuzz_config", edition + "-two-players.cfg", ConfigText(settings, highscores, players));
}

void AddFile(TSeedWriter& seeds, const std::string& target, const std::string& edition, const fs::path& file) {
    Bytes bytes;
    if (!ReadFileBytes(file.string(), bytes)) {
        std::fprintf(stderr, "seed_corpora: cannot read %s\n", file.c_str());
        std::exit(1);
    }
    seeds.Add(target, edition + "-" + file.filename().string(), bytes);
}

void AddGameFolder(TSeedWriter& seeds, const fs::path& folder) {
    const TGameSettingsIni ini = ReadGameSettingsIni((folder / "data" / "game_settings.ini").string());
    const std::string edition = ini.language == 1 ? "ru" : "en";
    std::vector<fs::path> files;
    for (const fs::path& sub : {folder / "data", folder / "wdata", folder}) {
        for (const fs::directory_entry& entry : fs::directory_iterator(sub))
            if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string name = file.filename().string();
        if (name == "gfx.fgg") AddScreens(seeds, edition, file);
        else if (EndsWith(name, ".fgg")) AddArchive(seeds, edition, file);
        else if (EndsWith(name, ".map")) AddFile(seeds, "fuzz_map", edition, file);
        else if (name == "game_settings.ini") AddFile(seeds, "fuzz_game_settings", edition, file);
        else if (name == "config.ini") AddFile(seeds, "fuzz_promo_config", edition, file);
        else if (EndsWith(name, ".url")) AddFile(seeds, "fuzz_link_file", edition, file);
    }
    AddConfigs(seeds, edition, ini.language);
}

// The odd-file target's input: a game file, what stands in its place, then its contents.
void AddFileReadSeeds(TSeedWriter& seeds) {
    for (int file = 0; file < 16; ++file) {
        for (int kind = 0; kind < 9; ++kind) {
            seeds.Add("fuzz_file_read", "file" + std::to_string(file) + "-kind" + std::to_string(kind),
                      Bytes{uint8_t(file), uint8_t(kind), 'x'});
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    size_t maxBytes = 1 << 20;
    if (args.size() >= 2 && args[0] == "--max-bytes") {
        maxBytes = std::strtoull(args[1].c_str(), nullptr, 10);
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() < 2 || maxBytes == 0) {
        std::fprintf(stderr, "usage: seed_corpora [--max-bytes N] OUT GAMEDIR...\n");
        return 2;
    }
    TSeedWriter seeds(args[0], maxBytes);
    for (size_t i = 1; i < args.size(); ++i) AddGameFolder(seeds, args[i]);
    AddFileReadSeeds(seeds);
    for (const auto& [target, count] : seeds.Written()) std::printf("%-24s %d seeds\n", target.c_str(), count);
    return 0;
}
