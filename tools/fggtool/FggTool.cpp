// fggtool: lists, extracts and packs archives through the game's own readers and writers.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "particles/XParticlePreview.h"
#include "particles/XParticleText.h"
#include "gui/GuiDump.h"
#include "play/MapLoader.h"
#include "shell/formats/Archive.h"
#include "shell/formats/ArchiveWriter.h"
#include "shell/util/Cp1251.h"
#include "shell/formats/FontRecord.h"
#include "shell/formats/ImageRecord.h"
#include "shell/platform/Device.h"
#include "shell/platform/Fonts.h"
#include "shell/platform/Images.h"
#include "shell/platform/Platform.h"

namespace tortivane {
namespace {

using Args = std::vector<std::string>;

constexpr int ExitOk = 0;
// Also the result of a run that only partly failed: list and extract --all go through every record
// and then report a single bad one this way.
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

// One row of the table near the end of the file. Run checks the argument count, which leaves out
// the program and subcommand names, against minArgs and maxArgs before it calls run. That is why
// the handlers index args without looking at its size; only an optional argument needs its own
// test, as in RunParticlePreview.
struct TSubcommand {
    const char* name;
    const char* usage;  // arguments after the name
    // A negative maxArgs means no upper limit, which pack needs for its list of records.
    int minArgs, maxArgs;
    int (*run)(const Args& args);
};

// Prints the failure itself, so callers only return ExitFailed. Open answers a plain yes or no,
// hence one message that lists the possible causes.
bool OpenArchive(const std::string& path, TASDb& archive) {
    archive.SetFileName(path);
    if (archive.Open()) return true;
    std::fprintf(stderr, "fggtool: cannot read archive %s (missing, or its header or record table is damaged)\n",
                 path.c_str());
    return false;
}

// Gives text such as "pattern 32x32 count 8"; a font uses it too, for its glyph image.
std::string Describe(const TImageData& image) {
    return "pattern " + std::to_string(image.patternWidth) + "x" + std::to_string(image.patternHeight) + " count " +
           std::to_string(image.patternCount);
}

// What the game would make of a record's contents; empty for types it ignores.
std::string DescribeContents(uint16_t type, const std::vector<uint8_t>& data, bool& valid) {
    std::string error;
    // Starts out true so that a type without a decoder here counts as good, with empty text, and
    // does not make list fail.
    valid = true;
    if (type == RecordTypeImage) {
        TImageData image;
        valid = DecodeImageRecord(data, image, &error);
        return valid ? Describe(image) : "invalid image: " + error;
    }
    if (type == RecordTypeFont) {
        TFontData font;
        valid = DecodeFontRecord(data, font, &error);
        return valid ? "first char " + std::to_string(font.firstChar) + " glyphs " + std::to_string(font.glyphs.size()) +
                           " " + Describe(font.image)
                     : "invalid font: " + error;
    }
    return {};
}

// Declared ahead because RunPack and RunParticlePreview call it, while its body walks the
// Subcommands table, which in turn needs the addresses of those two.
int Usage();

// Goes on past bad records so that one run reports them all; allGood remembers whether one failed.
int RunList(const Args& args) {
    TASDb archive;
    if (!OpenArchive(args[0], archive)) return ExitFailed;
    bool allGood = true;
    std::vector<uint8_t> data;
    for (int i = 0; i < archive.RecordCount(); ++i) {
        const TRecordInfo& info = archive.Record(i);
        const bool digestOk = archive.ReadRecordAt(i, data);
        bool contentsOk = true;
        // Data that failed the digest check is not decoded. The ok/BAD column speaks for the
        // digest alone: a record can show ok beside "invalid image: ..." and still turn the exit
        // code into 1.
        const std::string contents = digestOk ? DescribeContents(info.type, data, contentsOk) : std::string();
        allGood = allGood && digestOk && contentsOk;
        std::printf("%-24s type %-3u unpacked %-9u stored %-9u %-3s %s\n", info.name.c_str(), info.type,
                    info.unpackedSize, info.storedSize, digestOk ? "ok" : "BAD", contents.c_str());
    }
    return allGood ? ExitOk : ExitFailed;
}

// Record names come from the archive: only plain file names may become paths.
bool IsSafeFileName(const std::string& name) {
    // The explicit length 3 puts the NUL byte into the search set; without it the string would end
    // after the backslash. A NUL inside a name would cut the path short once it reaches the
    // operating system. "a.b" passes, while "a/b" and ".." do not.
    return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// Changes A to Z only, whatever the locale, so bytes above 127 in a record name stay as they are.
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Writes each readable record under its own name and carries on after a failure. The tests go from
// name to duplicate to read to write, and the first that fails decides the message.
int ExtractAll(const TASDb& archive, const std::string& folder) {
    std::error_code error;
    // A folder that already exists is no error here, so extracting into the same place again
    // works.
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "fggtool: cannot create %s: %s\n", folder.c_str(), error.message().c_str());
        return ExitFailed;
    }
    bool allGood = true;
    std::set<std::string> written;  // lower-case names; the game only ever sees the first of a name
    std::vector<uint8_t> data;
    for (int i = 0; i < archive.RecordCount(); ++i) {
        const std::string& name = archive.Record(i).name;
        std::string key = name;
        // Only the key is lowered; the file keeps the record's own spelling. Of "Back" and "BACK"
        // the first is written and the second skipped, which also stops it from overwriting the
        // first on a file system that ignores case.
        for (char& c : key) c = AsciiLower(c);
        if (!IsSafeFileName(name)) {
            std::fprintf(stderr, "fggtool: record %d has a name that is no plain file name; skipped\n", i);
            allGood = false;
        } else if (!written.insert(key).second) {
            // The insert above claimed the name before the read, so a later duplicate is skipped
            // even if the first record proves damaged. A shadowed record leaves the exit code
            // alone.
            std::fprintf(stderr, "fggtool: %s: shadowed by an earlier record of the same name; skipped\n", name.c_str());
        } else if (!archive.ReadRecordAt(i, data)) {
            std::fprintf(stderr, "fggtool: %s: damaged record (size or digest)\n", name.c_str());
            allGood = false;
        } else if (!WriteFileBytes((std::filesystem::path(folder) / name).string(), data)) {
            std::fprintf(stderr, "fggtool: cannot write %s\n", name.c_str());
            allGood = false;
        }
    }
    return allGood ? ExitOk : ExitFailed;
}

int RunExtract(const Args& args) {
    TASDb archive;
    if (!OpenArchive(args[0], archive)) return ExitFailed;
    // Both forms take exactly three arguments, so args[2] is the folder here and the output file
    // below. A record that is itself named "--all" cannot be fetched by name.
    if (args[1] == "--all") return ExtractAll(archive, args[2]);
    const int index = archive.FindRecord(args[1]);
    std::vector<uint8_t> data;
    if (index < 0) {
        std::fprintf(stderr, "fggtool: no record named %s\n", args[1].c_str());
        return ExitFailed;
    }
    if (!archive.ReadRecordAt(index, data)) {
        std::fprintf(stderr, "fggtool: %s: damaged record (size or digest)\n", args[1].c_str());
        return ExitFailed;
    }
    // Reached only once the record has been read in full, so a missing or damaged one leaves an
    // existing output file untouched. This path comes from the command line, not from the archive,
    // and skips IsSafeFileName.
    if (!WriteFileBytes(args[2], data)) {
        std::fprintf(stderr, "fggtool: cannot write %s\n", args[2].c_str());
        return ExitFailed;
    }
    return ExitOk;
}

// Takes one of the two words or a plain decimal number, and leaves type unchanged when it fails.
bool ParseType(const std::string& text, uint16_t& type) {
    unsigned long value = 0;
    if (text == "image") {
        value = RecordTypeImage;
    } else if (text == "font") {
        value = RecordTypeFont;
    } else if (!text.empty() && text.size() <= 5 && text.find_first_not_of("0123456789") == std::string::npos) {
        // At most five digits get here, so the value is no more than 99999 and cannot overflow.
        // The range check below then lets 65535 through and refuses 65536. Signs, spaces and hex
        // have already failed the digit test.
        value = std::strtoul(text.c_str(), nullptr, 10);
    } else {
        return false;
    }
    if (value > 0xFFFF) return false;
    type = static_cast<uint16_t>(value);
    return true;
}

// TYPE:NAME=FILE
bool ParseEntrySpec(const std::string& spec, uint16_t& type, std::string& name, std::string& file) {
    // Splits at the first colon and at the first equals sign after it, so the file part may hold
    // both characters: "image:back=art/a=b.png" gives the name "back" and the file "art/a=b.png".
    // The outputs count only when the result is true, since type may be set before an empty name
    // is refused.
    const size_t colon = spec.find(':');
    const size_t equals = colon == std::string::npos ? std::string::npos : spec.find('=', colon + 1);
    if (equals == std::string::npos || !ParseType(spec.substr(0, colon), type)) return false;
    name = spec.substr(colon + 1, equals - colon - 1);
    file = spec.substr(equals + 1);
    return !name.empty() && !file.empty();
}

int RunPack(const Args& args) {
    std::vector<TArchiveEntry> entries;
    // args[0] is the output file. Every input is read before anything is written, so a malformed
    // record or an unreadable file leaves an older archive as it was.
    for (size_t i = 1; i < args.size(); ++i) {
        TArchiveEntry entry;
        std::string file;
        if (!ParseEntrySpec(args[i], entry.type, entry.name, file)) {
            std::fprintf(stderr, "fggtool: bad record %s (expected TYPE:NAME=FILE)\n", args[i].c_str());
            return Usage();
        }
        if (!ReadFileBytes(file, entry.data)) {
            std::fprintf(stderr, "fggtool: cannot read %s\n", file.c_str());
            return ExitFailed;
        }
        entries.push_back(std::move(entry));
    }
    try {
        // BuildArchive runs as an argument, before WriteFileBytes starts. If it throws, the output
        // has not been touched, and the catch below turns the exception into a message and an exit
        // code.
        if (!WriteFileBytes(args[0], BuildArchive(entries))) {
            std::fprintf(stderr, "fggtool: cannot write %s\n", args[0].c_str());
            return ExitFailed;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fggtool: %s\n", e.what());
        return ExitFailed;
    }
    return ExitOk;
}

// A template as the game reads it (the first record of that name, ignoring letter case).
bool ReadParticleTemplate(const TASDb& archive, const std::string& name, TXParticleParams& params) {
    std::vector<uint8_t> data;
    // FindRecord is asked only after a failed read, to choose between the two messages.
    if (!archive.ReadRecord(name, data)) {
        std::fprintf(stderr, "fggtool: %s: %s\n", name.c_str(),
                     archive.FindRecord(name) < 0 ? "no such record" : "damaged record (size or digest)");
        return false;
    }
    // An unexpected size is a warning and not a failure. It goes to stderr, apart from the dump on
    // stdout, and the record is decoded all the same.
    if (data.size() != ParticleRecordSize)
        std::fprintf(stderr, "fggtool: %s: %zu bytes; the game reads it as %zu (%s)\n", name.c_str(), data.size(),
                     ParticleRecordSize, data.size() < ParticleRecordSize ? "the rest 0" : "cut");
    params = DecodeParticleRecord(data);
    return true;
}

int RunParticleDump(const Args& args) {
    TASDb archive;
    TXParticleParams params;
    if (!OpenArchive(args[0], archive) || !ReadParticleTemplate(archive, args[1], params)) return ExitFailed;
    std::printf("%s", FormatParticleText(params).c_str());
    return ExitOk;
}

// The particle texture, the menu background and the fonts live in data.fgg; a template
// archive without them borrows them from the data.fgg beside it.
void LoadPreviewResources(const std::string& archivePath, TAsphyreImages& images, TAsphyreFonts& fonts) {
    // For a bare "fx.fgg" the parent path is empty, and this becomes "data.fgg" in the current
    // folder.
    const std::filesystem::path beside = std::filesystem::path(archivePath).parent_path() / "data.fgg";
    // The template's own archive comes first, and finding "particle" there ends the search before
    // data.fgg is opened. A file that does not open is passed over silently; the caller notices
    // when the texture is missing.
    for (const std::string& path : {archivePath, beside.string()}) {
        TASDb archive;
        archive.SetFileName(path);
        if (!archive.Open()) continue;
        images.LoadFromArchive(archive);
        fonts.LoadFromArchive(archive);
        if (images.Find("particle") != nullptr) return;
    }
}

int RunParticlePreview(const Args& args) {
    TASDb archive;
    TXParticleParams params;
    if (!OpenArchive(args[0], archive) || !ReadParticleTemplate(archive, args[1], params)) return ExitFailed;
    TParticlePreview preview;
    if (args.size() > 3) {
        char* end = nullptr;
        preview.seconds = std::strtof(args[3].c_str(), &end);
        // Refuses text without a number, trailing characters ("2s") and values outside the range;
        // 600 is the last one accepted. The range test is negated as a whole so that NaN, for
        // which both comparisons are false, is refused too.
        if (end == args[3].c_str() || *end != 0 || !(preview.seconds > 0 && preview.seconds <= 600)) return Usage();
    }
    if (!PlatformInit(true)) {
        std::fprintf(stderr, "fggtool: cannot start the headless renderer\n");
        return ExitFailed;
    }
    TAsphyreImages images;
    TAsphyreFonts fonts;
    LoadPreviewResources(args[0], images, fonts);
    preview.texture = images.Find("particle");
    if (preview.texture == nullptr) {
        std::fprintf(stderr, "fggtool: no image \"particle\" in %s or the data.fgg beside it\n", args[0].c_str());
        return ExitFailed;
    }
    preview.background = images.Find("back_menu");
    preview.font = fonts.Find("text_small");
    TAsphyreDevice device;
    device.headless = true;
    int result = ExitFailed;
    if (device.Initialize()) {
        // The lambda holds references to params, preview and device, so it may run only while
        // these locals exist, as it does during this function.
        device.onRender = [&] { DrawParticlePreview(device.Canvas(), params, preview); };
        device.Render(0xFF000000);
        device.Present();
        if (device.SaveScreenshot(args[2])) {
            result = ExitOk;
        } else {
            std::fprintf(stderr, "fggtool: cannot write %s\n", args[2].c_str());
        }
        // Images and fonts are cleared before the device is finalized, and PlatformQuit comes
        // last. Keep this order when adding resources.
        images.Clear();
        fonts.Clear();
        device.Finalize();
    }
    PlatformQuit();
    return result;
}

int RunGuiDump(const Args& args) {
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(args[0], bytes)) {
        std::fprintf(stderr, "fggtool: cannot read %s\n", args[0].c_str());
        return ExitFailed;
    }
    std::string text;
    // The text is printed whatever the result, so what was decoded before the damage can still be
    // read; only the exit code tells the two cases apart.
    const bool complete = DumpGuiStream(bytes, text);
    std::fputs(text.c_str(), stdout);
    return complete ? ExitOk : ExitFailed;
}

// The words fit the eight-character column in RunMapDump, "blocking" filling it exactly; a longer
// word would push the rest of its row to the right.
const char* KindWord(int32_t kind) {
    switch (kind) {
    case KindSearch: return "search";
    case KindBlocking: return "blocking";
    case KindPassive: return "passive";
    case KindTicket: return "ticket";
    default: return "place";  // the town map's place ids, or a kind a scene ignores
    }
}

// The texts are Windows-1251 in the file; the terminal gets UTF-8.
std::string Quoted(const std::string& text) { return "\"" + Cp1251ToUtf8(text) + "\""; }

int RunMapDump(const Args& args) {
    std::vector<uint8_t> bytes;
    TMapLoader map;
    if (!ReadFileBytes(args[0], bytes)) {
        std::fprintf(stderr, "fggtool: cannot read %s\n", args[0].c_str());
        return ExitFailed;
    }
    if (!map.LoadFromMemory(bytes)) {
        std::fprintf(stderr, "fggtool: %s: %s\n", args[0].c_str(), map.Error().c_str());
        return ExitFailed;
    }
    std::printf("background %s at %d %d depth %d\nelements %d\nobjects %zu\n", Quoted(map.info.background).c_str(),
                map.info.x, map.info.y, map.info.z, map.info.elementCount, map.objects.size());
    for (size_t i = 0; i < map.objects.size(); ++i) {
        const TObjectInfo& o = map.objects[i];
        // The strings made by Quoted live until the printf call ends, which keeps their c_str()
        // pointers valid. Storing such a pointer for a later call would leave it dangling.
        std::printf("%3zu %-8s kind %d at %d %d depth %d copies %d reserved %d image %s\n", i, KindWord(o.kind), o.kind,
                    o.x, o.y, o.z, o.copies, o.reserved, Quoted(o.image).c_str());
        std::printf("    en %s %s  ru %s %s\n", Quoted(o.englishName).c_str(), Quoted(o.englishPlural).c_str(),
                    Quoted(o.russianName).c_str(), Quoted(o.russianPlural).c_str());
    }
    return ExitOk;
}

// Run searches these rows by name and Usage prints them in this order. A new subcommand needs only
// its handler and a row here, with argument limits that cover each args index the handler uses
// unchecked.
const TSubcommand Subcommands[] = {
    {"list", "ARCHIVE\n    one line per record: name, type, sizes, digest (ok/BAD), image and font details;\n"
             "    exit 1 when a record is damaged",
     1, 1, RunList},
    {"extract", "ARCHIVE NAME OUTFILE | ARCHIVE --all DIR\n    writes a record's unpacked data (exit 1 when missing or damaged)",
     3, 3, RunExtract},
    {"pack", "OUT.fgg TYPE:NAME=FILE ...\n    TYPE is image (1), font (3) or a number; records keep the given order", 1,
     -1, RunPack},
    {"pss-dump", "ARCHIVE NAME\n    a particle template, one field a line in the words of content/particles/*.txt", 2, 2,
     RunParticleDump},
    {"pss-preview", "ARCHIVE NAME OUT.png [SECONDS]\n    six moments of the effect up to SECONDS (2) on the headless\n"
                    "    renderer; texture, background and labels from data.fgg (beside ARCHIVE)",
     3, 4, RunParticlePreview},
    {"gui-dump", "GUIFILE\n    the control tree as screen source text (exit 1 when the file is damaged)", 1, 1, RunGuiDump},
    {"map-dump", "FILE.map\n    the header, then every object: kind, position, depth, copies, image and the English\n"
                 "    and Russian names (exit 1 when the file is damaged)",
     1, 1, RunMapDump},
};

int Usage() {
    std::fprintf(stderr, "usage:\n");
    for (const TSubcommand& command : Subcommands) std::fprintf(stderr, "  fggtool %s %s\n", command.name, command.usage);
    return ExitUsage;
}

int Run(int argc, char** argv) {
    // Must come before args is built: with argc 1, argv + 2 would lie past the end of the range.
    // With argc 2 the range is just empty.
    if (argc < 2) return Usage();
    const std::string name = argv[1];
    const Args args(argv + 2, argv + argc);
    for (const TSubcommand& command : Subcommands) {
        if (name != command.name) continue;
        const int count = static_cast<int>(args.size());
        if (count < command.minArgs || (command.maxArgs >= 0 && count > command.maxArgs)) return Usage();
        return command.run(args);
    }
    return Usage();
}

}  // namespace
}  // namespace tortivane

int main(int argc, char** argv) { return tortivane::Run(argc, argv); }
