// Every game file read through the one file-reading function while its place holds
// something odd: a folder, a named pipe (with or without a writer holding data), an empty
// file, a link to a folder or to nothing, or a file where a folder belongs; or a regular
// file of the input's bytes. No reader may crash or wait (a hang is a timeout), each
// reports what stands there, and a reader that finds no file keeps its "missing" result.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "gui/GuiTaskbar.h"
#include "play/MapLoader.h"
#include "shell/formats/Archive.h"
#include "shell/save/Config.h"
#include "shell/util/FileBytes.h"
#include "shell/util/PathResolver.h"
#include "shell/edition/VersionParams.h"
#include "shell/platform/PictureFile.h"
#include "weblinks/LinkTargets.h"

namespace {

using namespace tortivane;
namespace fs = std::filesystem;

enum TOddKind { okRegular, okEmpty, okFolder, okPipe, okPipeWithWriter, okLinkToFolder, okDanglingLink,
                okFileAsFolder, okMissing, OddKindCount };

// True when the reader took the file as read; for the odd kinds it must not.
using TReader = std::function<bool(const std::string& logical)>;

struct TGameFile {
    const char* logical;  // as the game names it
    const char* onDisk;   // where it lies in the game folder
    TReader read;
};

bool ReadArchive(const std::string& logical) {
    TASDb archive;
    archive.SetFileName(ResolveGamePath(logical));
    return archive.Open();
}

bool ReadScreens(const std::string& logical) {
    TGuiTaskbar root;
    return root.LoadFromFile(logical);
}

bool ReadLevel(const std::string& logical) {
    TMapLoader map;
    return map.LoadFromFile(logical);
}

bool ReadConfigFile(const std::string& logical) {
    TGlobalSettings settings;
    THighscoreTable highscores;
    TPlayerRecords players;
    const TConfigRead read = ReadConfig(ResolveGamePath(logical), settings, highscores, players);
    return read == TConfigRead::Complete || read == TConfigRead::Damaged;
}

bool ReadEdition(const std::string& logical) {
    const TGameSettingsIni ini = ReadGameSettingsIni(logical);
    return ini.language != 0 || ini.companion != 0 || ini.unused != 0;
}

bool ReadLink(const std::string& logical) {
    // Refused also for a regular file without a web address; only the odd kinds matter here.
    return LinkFileRefusal(logical).empty();
}

bool ReadPicture(const std::string& logical) {
    TImageData picture;
    return LoadPictureFile(ResolveGamePath(logical), TPictureFormat::Png, picture);
}

bool ReadBytes(const std::string& logical) {
    std::vector<uint8_t> bytes;
    return ReadWholeFile(ResolveGamePath(logical), bytes) == TFileRead::Read;
}

const std::vector<TGameFile>& GameFiles() {
    static const std::vector<TGameFile> files = {
        {"Data\\data.fgg", "data/data.fgg", ReadArchive},
        {"Data\\data1.fgg", "data/data1.fgg", ReadArchive},
        {"data\\cs.fgg", "data/cs.fgg", ReadArchive},
        {"Data\\gfx.fgg", "data/gfx.fgg", ReadScreens},
        {"data\\level8.map", "data/level8.map", ReadLevel},
        {"Config.cfg", "Config.cfg", ReadConfigFile},
        {"data/game_settings.ini", "data/game_settings.ini", ReadEdition},
        {"website.url", "website.url", ReadLink},
        {"wdata\\target.url", "wdata/target.url", ReadLink},
        {"wdata\\promo_back.png", "wdata/promo_back.png", ReadPicture},
        {"wdata\\config.ini", "wdata/config.ini", ReadBytes},
        {"Sounds/music_1.ogg", "Sounds/music_1.ogg", ReadBytes},
    };
    return files;
}

// Each kind has its own game folder where every game file already stands as that kind, made
// once per process, so a case costs little more than the reads themselves. A case writes
// its regular file (removed afterwards, so every case starts from the same folders) or
// the data waiting in a pipe (drained afterwards), and re-creates whatever a reader
// destroyed. An empty folder and one with something inside are two places.
enum TPlace { FolderWithInside = OddKindCount, PlaceCount };
// At most this much waits in a pipe: less than its buffer, so writing never blocks.
constexpr size_t PipeData = 4096;

const fs::path& ScratchRoot() {
    // A plain array, so the removal at exit never meets a destroyed path.
    static char pattern[] = "/tmp/fuzz-file-read-XXXXXX";
    static const fs::path root = [] {
        if (mkdtemp(pattern) == nullptr) std::abort();
        // Gone when the run ends; a crash leaves it for the replay to look at.
        std::atexit([] {
            std::error_code error;
            fs::remove_all(pattern, error);
        });
        return fs::path(pattern);
    }();
    return root;
}

TOddKind KindOf(int place) { return place == FolderWithInside ? okFolder : static_cast<TOddKind>(place); }

// Makes the place's kind at `path`; returns a descriptor that keeps a pipe's writer open, or -1.
int MakeOdd(int place, const fs::path& path) {
    std::error_code error;
    switch (KindOf(place)) {
    case okRegular: return -1;  // written by each case
    case okEmpty:
    case okFileAsFolder: {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) std::abort();
        ::close(fd);
        return -1;
    }
    case okFolder:
        fs::create_directory(path, error);
        if (place == FolderWithInside) fs::create_directory(path / "inside", error);
        return -1;
    case okPipe:
    case okPipeWithWriter: {
        if (::mkfifo(path.c_str(), 0644) != 0) std::abort();
        if (KindOf(place) == okPipe) return -1;
        // Both ends held open by us, with data waiting: a reader must still not take it.
        const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) std::abort();
        return fd;
    }
    case okLinkToFolder:
        fs::create_directory_symlink(path.parent_path(), path, error);
        return -1;
    case okDanglingLink:
        fs::create_symlink(path.parent_path() / "nothing-here", path, error);
        return -1;
    case okMissing:
    case OddKindCount:
        return -1;
    }
    return -1;
}

// Whether the place still holds what was made there (the regular file's bytes aside).
bool Intact(int place, const fs::path& path) {
    struct stat info {};
    const bool there = ::lstat(path.c_str(), &info) == 0;
    switch (KindOf(place)) {
    case okEmpty:
    case okFileAsFolder: return there && S_ISREG(info.st_mode) && info.st_size == 0;
    case okFolder: {
        struct stat inside {};
        return there && S_ISDIR(info.st_mode) &&
               (::lstat((path / "inside").c_str(), &inside) == 0) == (place == FolderWithInside);
    }
    case okPipe:
    case okPipeWithWriter: return there && S_ISFIFO(info.st_mode);
    case okLinkToFolder:
    case okDanglingLink: return there && S_ISLNK(info.st_mode);
    case okRegular:
    case okMissing:
    case OddKindCount: return !there;
    }
    return false;
}

class TPlaces {
public:
    TPlaces() {
        for (int place = 0; place < PlaceCount; ++place) {
            folders_[place] = ScratchRoot() / ("place" + std::to_string(place));
            for (const char* sub : {"data", "wdata", "Sounds"}) fs::create_directories(folders_[place] / sub);
            for (size_t file = 0; file < GameFiles().size(); ++file) Make(place, file);
        }
    }
    const fs::path& Folder(int place) const { return folders_[place]; }
    fs::path PathOf(int place, size_t file) const { return folders_[place] / GameFiles()[file].onDisk; }
    int Writer(int place, size_t file) const { return writers_[place][file]; }

    void Restore(int place, size_t file) {
        const fs::path path = PathOf(place, file);
        if (place == okRegular && ::unlink(path.c_str()) == 0) return;
        if (place == okPipeWithWriter) {
            char drain[PipeData];
            while (::read(writers_[place][file], drain, sizeof drain) > 0) {
            }
        }
        if (Intact(place, path)) return;
        if (writers_[place][file] >= 0) ::close(writers_[place][file]);
        std::error_code error;
        fs::remove_all(path, error);
        Make(place, file);
    }

private:
    static constexpr size_t MaxFiles = 16;
    void Make(int place, size_t file) {
        if (file >= MaxFiles) std::abort();
        writers_[place][file] = MakeOdd(place, PathOf(place, file));
    }
    fs::path folders_[PlaceCount];
    int writers_[PlaceCount][MaxFiles] = {};
};

TPlaces& Places() {
    static TPlaces places;
    return places;
}

// Puts the case's bytes where they belong: a regular file's whole contents, or the data
// waiting in a pipe whose writer we hold.
void Fill(int place, size_t file, const std::string& contents) {
    if (place == okRegular) {
        const int fd = ::open(Places().PathOf(place, file).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) std::abort();
        if (!contents.empty() && ::write(fd, contents.data(), contents.size()) != ssize_t(contents.size()))
            std::abort();
        ::close(fd);
    } else if (place == okPipeWithWriter) {
        const int fd = Places().Writer(place, file);
        if (!contents.empty() && ::write(fd, contents.data(), std::min(contents.size(), PipeData)) < 0) std::abort();
    }
}

TFileRead Expected(TOddKind kind) {
    switch (kind) {
    case okRegular:
    case okEmpty: return TFileRead::Read;
    case okFolder:
    case okPipe:
    case okPipeWithWriter:
    case okLinkToFolder: return TFileRead::NotAFile;
    case okDanglingLink:
    case okFileAsFolder:
    case okMissing:
    case OddKindCount: return TFileRead::Missing;
    }
    return TFileRead::Missing;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const size_t fileIndex = data[0] % GameFiles().size();
    const TGameFile& file = GameFiles()[fileIndex];
    const TOddKind kind = static_cast<TOddKind>(data[1] % OddKindCount);
    const std::string contents(reinterpret_cast<const char*>(data + 2), size - 2);
    const int place = kind == okFolder && !contents.empty() ? int(FolderWithInside) : int(kind);
    SetGameFolder(Places().Folder(place).string());
    Fill(place, fileIndex, contents);
    // A file where a folder belongs: the game asks for something inside the file.
    const std::string logical = kind == okFileAsFolder ? std::string(file.logical) + "\\inside" : file.logical;

    std::vector<uint8_t> bytes;
    const TFileRead read = ReadWholeFile(ResolveGamePath(logical), bytes);
    if (read != Expected(kind)) std::abort();
    const std::string written = kind == okRegular ? contents : std::string();
    if (read == TFileRead::Read && bytes != std::vector<uint8_t>(written.begin(), written.end())) std::abort();
    if (read != TFileRead::Read && !bytes.empty()) std::abort();
    // A limit below the size refuses the file and keeps nothing of it.
    if (read == TFileRead::Read && !bytes.empty() &&
        (ReadWholeFile(ResolveGamePath(logical), bytes, bytes.size() - 1) != TFileRead::TooLarge || !bytes.empty()))
        std::abort();

    const bool taken = file.read(logical);
    if (read != TFileRead::Read && taken) std::abort();

    Places().Restore(place, fileIndex);
    return 0;
}
