/*
 * Turns a scene script into an image record by drawing it on a cairo surface and then copying the
 * pixels out, and can turn one pattern of a record back into a surface. RenderScenePicture reads
 * the size lines, PaintSceneLines looks up each remaining line's first word in the command table
 * and runs it, and ImageFromSurface packs the result. The two directions differ in alpha: records
 * hold straight colours, cairo surfaces premultiplied ones.
 */
#include "tools/contentbuilder/ScenePicture.h"

#include <algorithm>

#include "tools/contentbuilder/CairoTools.h"
#include "tools/contentbuilder/ContentError.h"

namespace tortivane::content {

// Built on the first call and shared from then on. If a duplicate name throws, the table stays
// unbuilt and the next call tries again.
const TCommandTable& SceneCommandTable() {
    static const TCommandTable table = [] {
        TCommandTable commands;
        // Each art file registers its own commands; a name taken twice would silently
        // replace the earlier command, so it stops the build instead.
        for (void (*add)(TCommandTable&) : {AddShapeCommands, AddTextCommands, AddTownCommands, AddWidgetCommands,
                                            AddParticleCommands, AddScreenCommands, AddRoomCommands,
                                            AddFurnitureCommands, AddCookerCommands}) {
            // Each module fills an empty table of its own: adding through table[name] to a shared
            // one would overwrite the earlier command before emplace could refuse the second.
            TCommandTable part;
            add(part);
            for (auto& [name, command] : part)
                if (!commands.emplace(name, std::move(command)).second)
                    throw TContentError("scene command \"" + name + "\" is defined twice");
        }
        return commands;
    }();
    return table;
}

namespace {

constexpr int MaxPictureSide = 2048;

// Reads either size line. Sides run from 1 to MaxPictureSide, and the lower limit also keeps the
// pattern divisions further down from dividing by zero.
void ReadSize(const TTextFile& file, size_t lineIndex, const char* keyword, int& width, int& height) {
    const TTextLine& line = file.lines[lineIndex];
    TLineReader reader(file, line);
    if (reader.Word() != keyword) reader.Fail(std::string("expected: ") + keyword + " W H");
    width = reader.Integer();
    height = reader.Integer();
    reader.ExpectEnd();
    if (width < 1 || height < 1 || width > MaxPictureSide || height > MaxPictureSide) reader.Fail("size out of range");
}

}  // namespace

TImageData RenderScenePicture(const std::filesystem::path& sceneFile, TArtTools& tools,
                              const std::filesystem::path& previewPng) {
    const TTextFile file = ReadTextFile(sceneFile);
    if (file.lines.empty()) throw TContentError(file.path + ": empty scene");
    int width = 0, height = 0;
    ReadSize(file, 0, "size", width, height);
    // Without a pattern line the whole picture is one pattern.
    int patternWidth = width, patternHeight = height;
    size_t first = 1;
    if (file.lines.size() > 1 && file.lines[1].words[0] == "pattern") {
        ReadSize(file, 1, "pattern", patternWidth, patternHeight);
        // A 256 x 128 picture takes 64 x 64 patterns, 4 across and 2 down; 60 x 64 is refused,
        // since 256 leaves a remainder of 16.
        if (width % patternWidth != 0 || height % patternHeight != 0)
            throw TContentError(file.path + ": the size must hold whole patterns");
        first = 2;
    }

    const TSurface surface(CAIRO_FORMAT_ARGB32, width, height);
    {
        // The block ends the context's life before the surface's pixels are read.
        const TContext context(surface);
        TScene scene{context.Get(), width, height, tools};
        std::vector<const TTextLine*> lines;
        for (size_t i = first; i < file.lines.size(); ++i) lines.push_back(&file.lines[i]);
        PaintSceneLines(scene, file, lines);
    }
    if (!previewPng.empty()) WritePreviewPng(surface, previewPng);
    return ImageFromSurface(surface, patternWidth, patternHeight);
}

void PaintSceneLines(TScene& scene, const TTextFile& file, const std::vector<const TTextLine*>& lines) {
    const TCommandTable& commands = SceneCommandTable();
    for (const TTextLine* line : lines) {
        TLineReader reader(file, *line);
        const std::string& name = reader.Word();
        const auto found = commands.find(name);
        if (found == commands.end()) reader.Fail("unknown command: " + name);
        // Keeps a command's clip, transform, colour and line settings from reaching the next line.
        // Cairo does not save the current path with them, so a path left unused would carry over.
        cairo_save(scene.cr);
        found->second(scene, reader);
        cairo_restore(scene.cr);
        // Only the command knows how many words and options it takes, so leftovers can be noticed
        // only after it has run.
        reader.ExpectEnd();
        // A cairo context stays in its error state once it fails; asking after every line lets the
        // message name the line that caused it.
        if (cairo_status(scene.cr) != CAIRO_STATUS_SUCCESS)
            reader.Fail(std::string("cairo: ") + cairo_status_to_string(cairo_status(scene.cr)));
    }
}

// The surface becomes a single texture holding all patterns. The count uses whole divisions, so
// 256 x 128 in 64 x 64 patterns gives 4 * 2 = 8.
TImageData ImageFromSurface(const TSurface& surface, int patternWidth, int patternHeight) {
    const int width = surface.Width(), height = surface.Height();
    TImageData image;
    image.textures.push_back(StraightArgbPixels(surface));
    const std::vector<uint32_t>& pixels = image.textures.front();
    // A single pixel with alpha below 255 is enough to keep the alpha format.
    const bool opaque = std::all_of(pixels.begin(), pixels.end(), [](uint32_t p) { return (p >> 24) == 0xFF; });
    image.format = opaque ? TPixelFormat::X8R8G8B8 : TPixelFormat::A8R8G8B8;
    image.patternWidth = image.visibleWidth = patternWidth;
    image.patternHeight = image.visibleHeight = patternHeight;
    image.patternCount = (width / patternWidth) * (height / patternHeight);
    image.textureWidth = width;
    image.textureHeight = height;
    return image;
}

TSurface SurfaceFromImage(const TImageData& image, int pattern) {
    const TRect rect = image.PatternRect(pattern);
    TSurface surface(CAIRO_FORMAT_ARGB32, rect.width, rect.height);
    // Cairo must finish pending drawing before its memory is written directly, and be told of the
    // change afterwards by the mark_dirty call.
    cairo_surface_flush(surface.Get());
    unsigned char* data = cairo_image_surface_get_data(surface.Get());
    const int stride = cairo_image_surface_get_stride(surface.Get());
    const std::vector<uint32_t>& texture = image.textures[size_t(image.PatternTexture(pattern))];
    for (int y = 0; y < rect.height; ++y) {
        // The stride counts bytes and may be more than width * 4, so the row is found through the
        // byte pointer before the cast.
        uint32_t* row = reinterpret_cast<uint32_t*>(data + ptrdiff_t(y) * stride);
        for (int x = 0; x < rect.width; ++x) {
            const uint32_t p = texture[size_t(rect.top + y) * size_t(image.textureWidth) + size_t(rect.left + x)];
            // The top byte means nothing in the format without alpha, so it is replaced by 255
            // there.
            const uint32_t a = image.format == TPixelFormat::X8R8G8B8 ? 255 : p >> 24;
            // Multiplies by alpha as cairo expects, rounding to the nearest: colour 200 at alpha
            // 128 gives (25600 + 127) / 255 = 100.
            const auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
            row[x] = (a << 24) | (pre((p >> 16) & 0xFF) << 16) | (pre((p >> 8) & 0xFF) << 8) | pre(p & 0xFF);
        }
    }
    cairo_surface_mark_dirty(surface.Get());
    return surface;
}

}  // namespace tortivane::content
