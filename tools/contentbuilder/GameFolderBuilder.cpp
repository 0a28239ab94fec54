/*
 * Turns the content sources into the files of the game folder. WithArtTools loads the manifest,
 * palette and strings, opens the faces, and lends them all to a callback for the length of one
 * call. BuildGameFolder supplies that callback: the archives come first, then the scenes, town map
 * and other builders, then the compiled screens. The settings file and the sounds need none of
 * those tools and follow after the callback returns. Faults found here are thrown as
 * TContentError, and files already written stay in place.
 */
#include "tools/contentbuilder/GameFolderBuilder.h"

#include <map>

#include "shell/formats/ArchiveWriter.h"
#include "tools/contentbuilder/CairoTools.h"
#include "tools/contentbuilder/ContentError.h"
#include "tools/contentbuilder/CookSchoolBuilder.h"
#include "tools/contentbuilder/EditionStrings.h"
#include "tools/contentbuilder/EmojiArt.h"
#include "tools/contentbuilder/FontBaker.h"
#include "tools/contentbuilder/GuiSource.h"
#include "tools/contentbuilder/LevelBuilder.h"
#include "tools/contentbuilder/Manifest.h"
#include "tools/contentbuilder/Palette.h"
#include "tools/contentbuilder/ParticleTemplates.h"
#include "tools/contentbuilder/PromoFolderBuilder.h"
#include "tools/contentbuilder/RenovationBuilder.h"
#include "tools/contentbuilder/ScenePicture.h"
#include "tools/contentbuilder/SoundFolderBuilder.h"
#include "tools/contentbuilder/TextFaces.h"
#include "tools/contentbuilder/TownMapBuilder.h"

namespace tortivane::content {

namespace {

const char* const EmojiFaceName = "emoji";

void WriteOutput(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::error_code error;
    // The error code decides, not the return value: create_directories also returns false when the
    // folder already exists.
    std::filesystem::create_directories(path.parent_path(), error);
    if (error || !WriteFileBytes(path.string(), bytes)) throw TContentError(path.string() + ": cannot write");
}

// The atlas as white glyphs on cocoa, so a person can check every character is there.
void WriteFontPreview(const TFontData& font, const std::filesystem::path& path) {
    const TImageData& image = font.image;
    // The textures are stacked top to bottom, so two of 512x256 need a surface of 512x512.
    const TSurface surface(CAIRO_FORMAT_RGB24, image.textureWidth,
                           image.textureHeight * static_cast<int>(image.textures.size()));
    // Cairo must finish its pending drawing before the pixels are touched directly.
    cairo_surface_flush(surface.Get());
    unsigned char* data = cairo_image_surface_get_data(surface.Get());
    const int stride = cairo_image_surface_get_stride(surface.Get());
    for (size_t t = 0; t < image.textures.size(); ++t) {
        for (int y = 0; y < image.textureHeight; ++y) {
            // The stride is in bytes and may exceed the width, so the row is found on the byte
            // pointer and cast afterwards. With a height of 256, row 5 of texture 1 is surface row
            // 261.
            uint32_t* row = reinterpret_cast<uint32_t*>(data + (static_cast<ptrdiff_t>(t) * image.textureHeight + y) * stride);
            for (int x = 0; x < image.textureWidth; ++x) {
                // Only the top byte, the alpha, is used; the glyph's own colour does not show in
                // the preview.
                const uint32_t a = image.textures[t][static_cast<size_t>(y) * image.textureWidth + x] >> 24;
                // Each channel runs from the background at alpha 0 to 255 at alpha 255. For red at
                // alpha 128 that is 58 + 197 * 128 / 255 = 156.
                const uint32_t r = 0x3A + (255 - 0x3A) * a / 255, g = 0x22 + (255 - 0x22) * a / 255,
                               b = 0x18 + (255 - 0x18) * a / 255;
                row[x] = (r << 16) | (g << 8) | b;
            }
        }
    }
    // Tells cairo that the pixels changed behind its back, before the surface is read for the PNG.
    cairo_surface_mark_dirty(surface.Get());
    WritePreviewPng(surface, path);
}

// Holds references only, apart from the picture cache, so it must not outlive the WithArtTools
// call that lends it the manifest and tools.
class TGameFolderBuild {
public:
    TGameFolderBuild(const TBuildOptions& options, const TGameFolderManifest& manifest, TFreeTypeFaces& freeType,
                     TArtTools& tools)
        : options_(options), manifest_(manifest), freeType_(freeType), tools_(tools) {}

    // Gathers the entries of an archive in memory as images, fonts, then particles, each group in
    // manifest order, and writes the archive in one go. A fault in an entry therefore stops the
    // build before that archive is touched.
    void WriteArchives() {
        for (const TArchiveManifest& archive : manifest_.archives) {
            std::vector<TArchiveEntry> entries;
            for (const TImageEntry& image : archive.images)
                entries.push_back({image.name, RecordTypeImage, EncodeImageRecord(Picture(image.scene))});
            for (const TFontEntry& font : archive.fonts)
                entries.push_back({font.name, RecordTypeFont, EncodeFontRecord(Font(font))});
            for (const TParticleEntry& particle : archive.particles) {
                const auto source = options_.sourceDir / "particles" / (particle.source + ".txt");
                entries.push_back({particle.name, RecordTypeParticle,
                                   EncodeParticleRecord(CompileParticleTemplate(source, tools_.palette))});
            }
            WriteOutput(options_.outputDir / archive.outputPath, BuildArchive(entries));
        }
    }

private:
    // Pictures shared by several archives are drawn once.
    const TImageData& Picture(const std::string& scene) {
        // A hit returns before any drawing, so the preview path is passed on only for the first
        // use of a scene.
        const auto found = pictures_.find(scene);
        if (found != pictures_.end()) return found->second;
        const std::filesystem::path preview =
            options_.previewDir.empty() ? std::filesystem::path() : options_.previewDir / (scene + ".png");
        TImageData image =
            RenderScenePicture(options_.sourceDir / "pictures" / (scene + ".scene"), tools_, preview);
        // The returned reference stays good while more pictures are added, because std::map does
        // not move its elements.
        return pictures_.emplace(scene, std::move(image)).first->second;
    }

    // Unlike pictures, fonts are not cached: an entry listed in two archives is baked for each.
    TFontData Font(const TFontEntry& entry) {
        const TFaceEntry* face = manifest_.FindFace(entry.face);
        TFontSpec spec;
        spec.name = entry.name;
        spec.facePath = (options_.fontsDir / face->file).string();
        if (!face->fallback.empty())
            spec.fallbackPath = (options_.fontsDir / manifest_.FindFace(face->fallback)->file).string();
        spec.pixelSize = entry.pixelSize;
        spec.spacing = entry.spacing;
        TFontData font = BakeFont(freeType_, spec);
        // The index in the file name keeps apart the previews of entries that share a name.
        if (!options_.previewDir.empty())
            WriteFontPreview(font, options_.previewDir / ("font" + std::to_string(entry.index) + "_" + entry.name + ".png"));
        return font;
    }

    const TBuildOptions& options_;
    const TGameFolderManifest& manifest_;
    TFreeTypeFaces& freeType_;
    TArtTools& tools_;
    // Keyed by scene name, not by the image's name in an archive, so two entries may share one
    // drawing.
    std::map<std::string, TImageData> pictures_;
};

void WriteEditionSettings(const TBuildOptions& options) {
    // Language, companion launch on exit, and a third value the game reads but does not use.
    const std::string text = std::to_string(options.language) + "\n0\n0\n";
    WriteOutput(options.outputDir / "data" / "game_settings.ini", std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace

// What `work` receives are locals of this function, so it must not keep pointers or references to
// them after it returns.
void WithArtTools(const TBuildOptions& options, const TArtWork& work) {
    if (!options.previewDir.empty()) {
        std::error_code error;
        std::filesystem::create_directories(options.previewDir, error);
        if (error) throw TContentError(options.previewDir.string() + ": cannot make the preview folder");
    }
    const TGameFolderManifest manifest = LoadGameFolderManifest(options.sourceDir);
    TPalette palette;
    palette.Load(ReadTextFile(options.sourceDir / "palette.txt"));
    TEditionStrings strings;
    strings.Load(ReadTextFile(options.sourceDir / "strings.txt"));
    strings.SetLanguage(options.language);
    // Looked up before FreeType starts, because the emoji art below needs the file name of this
    // face.
    const TFaceEntry* emojiFace = manifest.FindFace(EmojiFaceName);
    if (!emojiFace) throw TContentError("faces.txt: the face \"emoji\" is missing");
    // Declared outside the inner block so that it outlives the faces and emoji art, and also the
    // cairo reset after them. That reset needs every cairo object gone, which is why the block
    // ends first.
    TFreeTypeFaces freeType;
    {
        TTextFaces faces(freeType, manifest, options.fontsDir);
        TEmojiArt emoji(freeType, (options.fontsDir / emojiFace->file).string());
        TArtTools tools{palette, strings, faces, emoji};
        work(tools, manifest, freeType);
    }
    // Cairo holds on to font faces in its caches; let go of them while FreeType is still up.
    cairo_debug_reset_static_data();
}

void BuildGameFolder(const TBuildOptions& options) {
    WithArtTools(options, [&](TArtTools& tools, const TGameFolderManifest& manifest, TFreeTypeFaces& freeType) {
        TGameFolderBuild build(options, manifest, freeType, tools);
        build.WriteArchives();
        BuildScenes(options.sourceDir, options.outputDir, tools);
        // The map comes before the renovation, which takes the town pictures it returns.
        const TTownPictures town = BuildTownMap(options.sourceDir, options.outputDir, tools, options.previewDir);
        BuildCookSchool(options.sourceDir, options.outputDir, tools, options.previewDir);
        BuildRenovation(options.sourceDir, options.outputDir, tools, options.previewDir, town);
        BuildPromoFolder(options, tools);
        // Done inside the callback because the strings live only there; they supply the text for
        // "@KEY" values in the chosen language.
        WriteOutput(options.outputDir / "data" / "gfx.fgg", CompileScreens(options.sourceDir / "screens", &tools.strings));
    });
    WriteEditionSettings(options);
    BuildSoundFolder(options.sourceDir, options.outputDir / "Sounds");
}

}  // namespace tortivane::content
