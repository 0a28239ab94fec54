/*
 * Reads the face list, the archive list and each archive's own manifest into one structure, and
 * stops at the first line that breaks a rule. Faces are loaded first because every font line is
 * checked against them. Numbers written in the manifests are compared with the position the record
 * really gets, so a line added, lost or moved is noticed. Image numbers start again at 0 in each
 * archive, while font numbers run on through all of them by a counter handed from one archive to
 * the next.
 */
#include "tools/contentbuilder/Manifest.h"

#include <set>

#include "tools/contentbuilder/ContentError.h"
#include "tools/contentbuilder/TextTable.h"

namespace tortivane::content {

namespace {

// Changes only A to Z and leaves other bytes alone, so the result does not depend on the locale.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::vector<TFaceEntry> LoadFaces(const std::filesystem::path& path) {
    const TTextFile file = ReadTextFile(path);
    std::vector<TFaceEntry> faces;
    for (const TTextLine& line : file.lines) {
        TLineReader reader(file, line);
        if (reader.Word() != "face") reader.Fail("expected: face NAME FILE [fallback=NAME]");
        TFaceEntry face;
        face.name = reader.Word();
        face.file = reader.Word();
        reader.TakeOption("fallback", face.fallback);
        reader.ExpectEnd();
        // Names are compared exactly, so two faces may differ in case alone.
        for (const TFaceEntry& other : faces)
            if (other.name == face.name) reader.Fail("face defined twice: " + face.name);
        faces.push_back(face);
    }
    // A second pass, so that a face may name a fallback defined further down the file.
    for (const TFaceEntry& face : faces) {
        // A face without a fallback has nothing to look up and passes at once.
        bool found = face.fallback.empty();
        for (const TFaceEntry& other : faces) found = found || other.name == face.fallback;
        if (!found) throw TContentError(path.string() + ": unknown fallback face " + face.fallback);
    }
    return faces;
}

// Fills one archive from its manifest. The archive is itself an element of folder.archives, but
// only the faces are read through folder, and those must be loaded already. nextFont comes in as
// the first free font number and leaves as the next one.
void LoadArchive(const std::filesystem::path& contentDir, TArchiveManifest& archive, int& nextFont,
                 const TGameFolderManifest& folder) {
    const TTextFile file = ReadTextFile(contentDir / archive.sourceFile);
    // Shared by images, fonts and particles and folded to lower case: an image Logo and a font
    // logo clash. The set is new for each archive, so two archives may use the same name.
    std::set<std::string> names;
    for (const TTextLine& line : file.lines) {
        TLineReader reader(file, line);
        const std::string kind = reader.Word();
        if (kind == "image") {
            TImageEntry image;
            image.index = reader.Integer();
            image.name = reader.Word();
            image.scene = reader.Word();
            reader.ExpectEnd();
            if (!archive.fonts.empty() || !archive.particles.empty())
                reader.Fail("images come before the fonts and particles of an archive");
            // The only number accepted is the count so far: after images 0 and 1 the next line
            // must say 2.
            if (image.index != static_cast<int>(archive.images.size()))
                reader.Fail("image index must be " + std::to_string(archive.images.size()));
            if (!names.insert(Lower(image.name)).second) reader.Fail("record name used twice: " + image.name);
            archive.images.push_back(image);
        } else if (kind == "font") {
            TFontEntry font;
            font.index = reader.Integer();
            font.name = reader.Word();
            font.face = reader.Word();
            font.pixelSize = reader.Integer();
            // Spacing is read as a number and cut to whole pixels, so 1.5 becomes 1.
            font.spacing = static_cast<int>(reader.NumberOption("spacing", 0));
            reader.ExpectEnd();
            if (!archive.particles.empty()) reader.Fail("fonts come before the particles of an archive");
            // Counts across archives: if the first holds fonts 0 to 2, the next archive's first
            // font must be 3.
            if (font.index != nextFont) reader.Fail("font number must be " + std::to_string(nextFont));
            if (font.pixelSize < 6 || font.pixelSize > 200) reader.Fail("pixel size out of range");
            if (!folder.FindFace(font.face)) reader.Fail("unknown face: " + font.face);
            if (!names.insert(Lower(font.name)).second) reader.Fail("record name used twice: " + font.name);
            archive.fonts.push_back(font);
            ++nextFont;
        } else if (kind == "particle") {
            TParticleEntry particle;
            particle.name = reader.Word();
            particle.source = reader.Word();
            reader.ExpectEnd();
            // The length is tested first, because size() - 4 would wrap round for a shorter name.
            // Five characters leave at least one before the ending, as in a.pss.
            if (particle.name.size() < 5 || particle.name.substr(particle.name.size() - 4) != ".pss" ||
                particle.name != Lower(particle.name))
                reader.Fail("a particle record name is lower case and ends in .pss: " + particle.name);
            // Needs no folding, as the name has just been proved to be lower case.
            if (!names.insert(particle.name).second) reader.Fail("record name used twice: " + particle.name);
            archive.particles.push_back(particle);
        } else {
            reader.Fail("expected image, font or particle, found: " + kind);
        }
    }
}

}  // namespace

// The match is exact, case included. The pointer leads into faces and holds only while that list
// is unchanged; an unknown name gives null.
const TFaceEntry* TGameFolderManifest::FindFace(const std::string& name) const {
    for (const TFaceEntry& face : faces)
        if (face.name == name) return &face;
    return nullptr;
}

TGameFolderManifest LoadGameFolderManifest(const std::filesystem::path& contentDir) {
    TGameFolderManifest folder;
    folder.faces = LoadFaces(contentDir / "faces.txt");
    const TTextFile file = ReadTextFile(contentDir / "gamefolder.txt");
    for (const TTextLine& line : file.lines) {
        TLineReader reader(file, line);
        if (reader.Word() != "archive") reader.Fail("expected: archive OUTPUT MANIFEST");
        TArchiveManifest archive;
        archive.outputPath = reader.Word();
        archive.sourceFile = reader.Word();
        reader.ExpectEnd();
        folder.archives.push_back(archive);
    }
    // The order of lines in gamefolder.txt decides the font numbers, so swapping two archives that
    // hold fonts makes their manifests fail the check.
    int nextFont = 0;
    for (TArchiveManifest& archive : folder.archives) LoadArchive(contentDir, archive, nextFont, folder);
    return folder;
}

}  // namespace tortivane::content
