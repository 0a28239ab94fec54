/*
 * Composes each built scene from its map and archive, saves it as a PNG and pastes a half-size
 * copy into a grid saved at the end. WriteContactSheet loads the panel pictures once and lends
 * them to ComposeScene, which paints background and objects and then has DrawPanel add the panel.
 * Pictures from the archives pass through ImageSurface, which turns a record into a cairo surface.
 * A file that can't be read throws TContentError and ends the run, leaving the scene pictures
 * already written but no new sheet.
 */
#include "tools/contentbuilder/ContactSheet.h"

#include <algorithm>
#include <string>
#include <vector>

#include "play/MapLoader.h"
#include "shell/formats/Archive.h"
#include "shell/formats/ArchiveWriter.h"
#include "shell/formats/ImageRecord.h"
#include "tools/contentbuilder/CairoTools.h"
#include "tools/contentbuilder/ContentError.h"
#include "tools/contentbuilder/LevelBuilder.h"

namespace tortivane::content {

namespace {

// The path is set before Open, which takes no argument. A failed open throws, so callers get only
// an opened archive.
TASDb OpenArchive(const std::filesystem::path& path) {
    TASDb archive;
    archive.SetFileName(path.string());
    if (!archive.Open()) throw TContentError(path.string() + ": cannot read the archive");
    return archive;
}

// The first pattern of a named image, or its whole texture, as a cairo surface.
TSurface ImageSurface(const TASDb& archive, const std::string& name, bool wholeTexture = false) {
    std::vector<uint8_t> bytes;
    TImageData image;
    if (!archive.ReadRecord(name, bytes) || !DecodeImageRecord(bytes, image, nullptr))
        throw TContentError(archive.FileName() + ": no readable image " + name);
    // Both choices read pixels from the texture that holds pattern 0; only the rectangle differs.
    const TRect rect = wholeTexture ? TRect{0, 0, image.textureWidth, image.textureHeight} : image.PatternRect(0);
    TSurface surface(CAIRO_FORMAT_ARGB32, rect.width, rect.height);
    // Cairo requires a flush before its pixels are touched directly, and the mark_dirty call after
    // the loop before it draws from them again.
    cairo_surface_flush(surface.Get());
    unsigned char* data = cairo_image_surface_get_data(surface.Get());
    const int stride = cairo_image_surface_get_stride(surface.Get());
    const std::vector<uint32_t>& texture = image.textures[image.PatternTexture(0)];
    for (int y = 0; y < rect.height; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < rect.width; ++x) {
            // Texture rows are textureWidth pixels apart, however narrow the pattern. With left
            // 10, top 2 and width 64, pixel x 3, y 1 is at (2 + 1) * 64 + 10 + 3 = 205.
            const uint32_t p = texture[static_cast<size_t>(rect.top + y) * image.textureWidth + rect.left + x];
            // The top byte of X8R8G8B8 is no alpha, so such pixels are made opaque.
            const uint32_t a = image.format == TPixelFormat::X8R8G8B8 ? 255 : p >> 24;
            // ARGB32 surfaces hold colours premultiplied by alpha. Adding 127 rounds to nearest:
            // 101 at alpha 128 gives 13055 / 255 = 51, where plain division would give 50.
            const auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
            row[x] = (a << 24) | (pre((p >> 16) & 0xFF) << 16) | (pre((p >> 8) & 0xFF) << 8) | pre(p & 0xFF);
        }
    }
    cairo_surface_mark_dirty(surface.Get());
    return surface;
}

// Loaded once and shared by every scene. The initialiser in WriteContactSheet fills the fields by
// position, so their order matters.
struct TPanelPictures {
    TSurface panel, itemBack, advice, map;
};

// The panel as a scene shows it: four advice icons, the first ten names of the scene as a
// find list (in the English edition's words) and the map button.
void DrawPanel(cairo_t* cr, const TPanelPictures& pictures, const TMapLoader& map) {
    cairo_set_source_surface(cr, pictures.panel.Get(), 650, 0);
    cairo_paint(cr);
    // Half the texture is one icon; the clip below keeps the left half.
    const int adviceWidth = pictures.advice.Width() / 2;
    for (int k = 1; k <= 4; ++k) {
        // The centres split 132 pixels into five equal steps: 684.4 for the first icon, 763.6 for
        // the fourth.
        const double left = 658 + k * 132.0 / 5 - adviceWidth / 2.0;
        // A clip can only shrink, so without save and restore the next icon would be cut by this
        // one's rectangle.
        cairo_save(cr);
        cairo_rectangle(cr, left, 95, adviceWidth, pictures.advice.Height());
        cairo_clip(cr);
        cairo_set_source_surface(cr, pictures.advice.Get(), left, 95);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    // Objects sharing an English name take one row, placed where the name first occurs in the
    // file.
    std::vector<std::string> names;
    for (const TObjectInfo& object : map.objects)
        if (object.kind == KindSearch && std::find(names.begin(), names.end(), object.englishName) == names.end())
            names.push_back(object.englishName);
    cairo_select_font_face(cr, "PT Sans Narrow", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 17);
    for (int m = 0; m < map.info.elementCount && m < int(names.size()); ++m) {
        const double y = 134 + 29 * m;
        cairo_set_source_surface(cr, pictures.itemBack.Get(), 665, y);
        cairo_paint(cr);
        cairo_text_extents_t extents;
        cairo_text_extents(cr, names[size_t(m)].c_str(), &extents);
        // Centres the inked part of the text, which starts x_bearing from the pen. With a
        // 120-pixel back, width 50 and bearing 2, the pen goes to 698 and the ink spans 700 to 750
        // around the middle, 725. The y given is the baseline.
        cairo_move_to(cr, 665 + pictures.itemBack.Width() / 2.0 - extents.width / 2 - extents.x_bearing, y + 19);
        cairo_set_source_rgb(cr, 0xF9 / 255.0, 0x7B / 255.0, 0x10 / 255.0);
        cairo_show_text(cr, names[size_t(m)].c_str());
    }
    cairo_save(cr);
    cairo_rectangle(cr, 653, 534, pictures.map.Width() / 3, pictures.map.Height());
    cairo_clip(cr);
    cairo_set_source_surface(cr, pictures.map.Get(), 653, 534);
    cairo_paint(cr);
    cairo_restore(cr);
}

// The scene as the game stacks it: the background, then the objects by depth (file order
// among equal depths).
TSurface ComposeScene(const std::filesystem::path& dataDir, int number, const TPanelPictures& panel) {
    const std::string prefix = "level" + std::to_string(number);
    std::vector<uint8_t> bytes;
    TMapLoader map;
    // An empty Error() is reported as a failed read; otherwise the loader's own message is passed
    // on.
    if (!ReadFileBytes((dataDir / (prefix + ".map")).string(), bytes) || !map.LoadFromMemory(bytes))
        throw TContentError(prefix + ".map: " + (map.Error().empty() ? "cannot read" : map.Error()));
    const TASDb archive = OpenArchive(dataDir / (prefix + ".fgg"));
    TSurface screen(CAIRO_FORMAT_RGB24, 800, 600);
    const TContext context(screen);
    cairo_t* cr = context.Get();
    // The temporary surface may die after this statement, because the cairo source keeps its own
    // reference to it.
    cairo_set_source_surface(cr, ImageSurface(archive, map.info.background).Get(), map.info.x, map.info.y);
    cairo_paint(cr);
    // Indices are sorted instead of the objects, so DrawPanel still sees the names in file order.
    std::vector<size_t> order(map.objects.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Depths 5, 1, 5 give the order 1, 0, 2.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return map.objects[a].z < map.objects[b].z; });
    for (const size_t i : order) {
        const TObjectInfo& object = map.objects[i];
        cairo_set_source_surface(cr, ImageSurface(archive, object.image).Get(), object.x, object.y);
        cairo_paint(cr);
    }
    // Painted last, so the panel covers objects that reach under it.
    DrawPanel(cr, panel, map);
    return screen;
}

}  // namespace

void WriteContactSheet(const std::filesystem::path& gameDir, const std::filesystem::path& outDir) {
    // An existing folder is no error here, and this overload reports failure through the code,
    // which becomes a TContentError.
    std::error_code error;
    std::filesystem::create_directories(outDir, error);
    if (error) throw TContentError(outDir.string() + ": cannot make the folder");
    const std::filesystem::path dataDir = gameDir / "data";
    const TASDb data = OpenArchive(dataDir / "data.fgg");
    // Whole textures: the advice icons and the map button keep all their patterns side by side.
    const TPanelPictures panel{ImageSurface(data, "panel"), ImageSurface(data, "item_back"),
                               ImageSurface(data, "b_advice", true), ImageSurface(data, "b_map", true)};
    // The grid is fixed at 20 cells, so SceneCount must not exceed Columns * Rows. The halved cell
    // size goes with the 0.5 scale below.
    constexpr int Columns = 5, Rows = 4, CellW = SceneWidth / 2, CellH = SceneHeight / 2, Gap = 8, Label = 22;
    TSurface sheet(CAIRO_FORMAT_RGB24, Columns * (CellW + Gap) + Gap, Rows * (CellH + Gap + Label) + Gap);
    const TContext context(sheet);
    cairo_t* cr = context.Get();
    cairo_set_source_rgb(cr, 0.23, 0.13, 0.09);
    cairo_paint(cr);
    // Set once for all labels: DrawPanel changes the font only on each scene's own context.
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 14);
    for (int number = 1; number <= SceneCount; ++number) {
        const TSurface scene = ComposeScene(dataDir, number, panel);
        WritePreviewPng(scene, outDir / ("scene" + std::to_string(number) + ".png"));
        // Scene 7 gives column 6 % 5 = 1 and row 6 / 5 = 1, the second of each.
        const int column = (number - 1) % Columns, row = (number - 1) / Columns;
        const double x = Gap + column * (CellW + Gap), y = Gap + row * (CellH + Gap + Label);
        cairo_save(cr);
        cairo_translate(cr, x, y + Label);
        cairo_scale(cr, 0.5, 0.5);
        // Given in scene units, since the scale is already in force; it keeps the copy within its
        // cell.
        cairo_rectangle(cr, 0, 0, SceneWidth, SceneHeight);
        cairo_clip(cr);
        cairo_set_source_surface(cr, scene.Get(), 0, 0);
        // The filter belongs to the source pattern, so it must be set after the source is chosen.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        // After the restore, coordinates are sheet pixels again, and the label's baseline falls
        // inside the 22-pixel strip above the picture.
        cairo_move_to(cr, x + 2, y + 16);
        cairo_set_source_rgb(cr, 1, 0.93, 0.8);
        cairo_show_text(cr, ("level" + std::to_string(number)).c_str());
    }
    WritePreviewPng(sheet, outDir / "contact_sheet.png");
}

}  // namespace tortivane::content
