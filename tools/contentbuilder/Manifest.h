// The content manifests: which archives the game folder holds, and the records of each
// in their fixed order (the game addresses images and fonts by position).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tortivane::content {

// A font face: a TrueType file under the fonts folder, and the face that supplies the
// Windows-1251 characters it lacks.
struct TFaceEntry {
    std::string name;
    std::string file;
    std::string fallback;  // a face name, or empty
};

struct TImageEntry {
    int index = 0;  // position inside its archive
    std::string name;
    std::string scene;  // content/pictures/<scene>.scene
};

struct TFontEntry {
    int index = 0;  // the game's font number: archives count on in the order of gamefolder.txt
    std::string name;
    std::string face;
    int pixelSize = 0;
    int spacing = 0;
};

struct TParticleEntry {
    std::string name;    // the record name, ending in ".pss"
    std::string source;  // content/particles/<source>.txt
};

struct TArchiveManifest {
    std::string outputPath;  // relative to the game folder
    std::string sourceFile;
    std::vector<TImageEntry> images;
    std::vector<TFontEntry> fonts;
    std::vector<TParticleEntry> particles;  // after the images and fonts
};

struct TGameFolderManifest {
    std::vector<TFaceEntry> faces;
    std::vector<TArchiveManifest> archives;

    const TFaceEntry* FindFace(const std::string& name) const;
};

// Reads content/gamefolder.txt, content/faces.txt and every archive manifest, and checks
// the numbering, the names and the faces. Throws TContentError naming the file and line.
TGameFolderManifest LoadGameFolderManifest(const std::filesystem::path& contentDir);

}  // namespace tortivane::content
