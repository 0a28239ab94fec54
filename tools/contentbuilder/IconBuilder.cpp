/*
 * Draws one picture script at several pixel sizes and once as a scalable SVG, and puts each result
 * in its place in the hicolor tree. The script's first two lines give the picture size and the
 * badge; the lines after them are the drawing. PNGs and SVG share one painting routine, which
 * scales, clips to the badge and then paints those lines. The PNG surfaces are kept until the end
 * because the optional preview sheet is put together from them. The SVG is read back after
 * writing, since only the finished document shows whether a bitmap got in.
 */
#include "tools/contentbuilder/IconBuilder.h"

#include <cairo-svg.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell/util/FileBytes.h"
#include "tools/contentbuilder/CairoTools.h"
#include "tools/contentbuilder/ContentError.h"
#include "tools/contentbuilder/ScenePicture.h"

namespace tortivane::content {
namespace {

namespace fs = std::filesystem;

const char* const IconName = "tortivane";

// The parsed settings together with the text they came from; painting later takes pointers to the
// drawing lines in file, so this must outlive the painting.
struct TIconSource {
    TTextFile file;
    int width = 0, height = 0;
    double badgeX = 0, badgeY = 0, badgeW = 0, badgeH = 0, badgeRadius = 0;
};

TIconSource ReadIconSource(const fs::path& path) {
    TIconSource source{ReadTextFile(path)};
    const TTextFile& file = source.file;
    // Two setting lines and at least one drawing line; this also makes the fixed indexes 0 and 1
    // below valid.
    if (file.lines.size() < 3) throw TContentError(file.path + ": an icon needs size, badge and drawing lines");
    TLineReader size(file, file.lines[0]);
    if (size.Word() != "size") size.Fail("expected: size W H");
    source.width = size.Integer();
    source.height = size.Integer();
    size.ExpectEnd();
    // Square, so that one scale factor serves both directions, and never zero, because DrawPng
    // divides by the width.
    if (source.width < 16 || source.width != source.height || source.width > 1024) size.Fail("an icon is square, 16 to 1024");
    TLineReader badge(file, file.lines[1]);
    if (badge.Word() != "badge") badge.Fail("expected: badge X Y W H RADIUS");
    source.badgeX = badge.Number();
    source.badgeY = badge.Number();
    source.badgeW = badge.Number();
    source.badgeH = badge.Number();
    source.badgeRadius = badge.Number();
    badge.ExpectEnd();
    return source;
}

// Paints the picture at `scale` onto `cr`, cut to the badge.
void PaintIcon(cairo_t* cr, const TIconSource& source, double scale, TArtTools& tools) {
    // Scaling comes first, so the badge and the drawing are both given in the script's own units.
    // Neither the scale nor the clip is undone here; the context is spent afterwards.
    cairo_scale(cr, scale, scale);
    // A clip rather than a group masked by the badge: cairo's SVG surface leaks a group.
    RoundedRectangle(cr, source.badgeX, source.badgeY, source.badgeW, source.badgeH, source.badgeRadius);
    cairo_clip(cr);
    TScene scene{cr, source.width, source.height, tools};
    std::vector<const TTextLine*> lines;
    for (size_t i = 2; i < source.file.lines.size(); ++i) lines.push_back(&source.file.lines[i]);
    PaintSceneLines(scene, source.file, lines);
    // A cairo context keeps its first error and ignores later drawing, so one check at the end
    // covers the whole picture.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        throw TContentError(source.file.path + ": cairo: " + cairo_status_to_string(cairo_status(cr)));
}

// A folder that exists already is no error, so repeated builds into the same output work.
fs::path MakeThemeFolder(const fs::path& outDir, const std::string& sizeName) {
    const fs::path folder = outDir / "hicolor" / sizeName / "apps";
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) throw TContentError(folder.string() + ": cannot make the folder");
    return folder;
}

// The picture is drawn afresh at each size, not shrunk from a larger bitmap. A 512 unit source at
// size 48 is painted at scale 48 / 512 = 0.09375.
TSurface DrawPng(const TIconSource& source, int size, TArtTools& tools) {
    TSurface surface(CAIRO_FORMAT_ARGB32, size, size);
    const TContext context(surface);
    PaintIcon(context.Get(), source, double(size) / source.width, tools);
    return surface;
}

// Every size as a desktop shows it, on a light and on a dark panel, and the two smallest
// magnified four times, pixel for pixel.
void WriteIconSheet(const std::vector<TSurface>& icons, const fs::path& path) {
    // Needs at least two icons, with the tallest last, as IconSizes orders them. For 48, 64, 128
    // and 256 the row of icons is 576 wide, the magnified pair needs 496, a panel is 256 + 32 =
    // 288 high, and the sheet comes to 576 by 848.
    constexpr int Gap = 16, Magnify = 4;
    int width = Gap, small = 0;
    for (const TSurface& icon : icons) width += icon.Width() + Gap;
    for (size_t i = 0; i < 2 && i < icons.size(); ++i) small += icons[i].Width() * Magnify + Gap;
    const int row = icons.back().Height() + 2 * Gap;
    const TSurface sheet(CAIRO_FORMAT_RGB24, std::max(width, small + Gap), 2 * row + icons[1].Height() * Magnify + Gap);
    const TContext context(sheet);
    cairo_t* cr = context.Get();
    // The light colour covers the whole sheet and the dark one only the second row, so the
    // magnified icons stand on light.
    cairo_set_source_rgb(cr, 0.95, 0.94, 0.92);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.18, 0.19, 0.22);
    cairo_rectangle(cr, 0, row, sheet.Width(), row);
    cairo_fill(cr);
    for (int panel = 0; panel < 2; ++panel) {
        double x = Gap;
        for (const TSurface& icon : icons) {
            // Icons share a bottom edge one gap above the end of their panel: on the first, the 48
            // icon starts at y 224 and the 256 icon at y 16.
            cairo_set_source_surface(cr, icon.Get(), x, panel * row + row - Gap - icon.Height());
            cairo_paint(cr);
            x += icon.Width() + Gap;
        }
    }
    double x = Gap;
    for (size_t i = 0; i < 2 && i < icons.size(); ++i) {
        cairo_save(cr);
        // Moved before it is magnified, so x and the row offset stay in sheet pixels.
        cairo_translate(cr, x, 2 * row);
        cairo_scale(cr, Magnify, Magnify);
        cairo_set_source_surface(cr, icons[i].Get(), 0, 0);
        // The filter belongs to the source pattern, so it has to be set after the source is
        // chosen. Without it cairo would smooth the enlarged pixels.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
        cairo_restore(cr);
        x += icons[i].Width() * Magnify + Gap;
    }
    WritePreviewPng(sheet, path);
}

void WriteSvg(const TIconSource& source, const fs::path& outDir, TArtTools& tools) {
    const fs::path path = MakeThemeFolder(outDir, "scalable") / (std::string(IconName) + ".svg");
    const TSurface surface(cairo_svg_surface_create(path.string().c_str(), source.width, source.height));
    cairo_svg_surface_set_document_unit(surface.Get(), CAIRO_SVG_UNIT_PX);
    {
        // The context holds a reference to the surface, so it is released on the failing path as
        // well.
        cairo_t* cr = cairo_create(surface.Get());
        try {
            PaintIcon(cr, source, 1.0, tools);
        } catch (...) {
            cairo_destroy(cr);
            throw;
        }
        cairo_destroy(cr);
    }
    // Finishing writes out the rest of the document. The status is read after it to catch write
    // errors, and the read back below needs the complete file.
    cairo_surface_finish(surface.Get());
    if (cairo_surface_status(surface.Get()) != CAIRO_STATUS_SUCCESS) throw TContentError(path.string() + ": cannot write");
    std::string svg;
    if (ReadWholeText(path.string(), svg) != TFileRead::Read) throw TContentError(path.string() + ": cannot read back");
    // A blur, an emoji or a pattern drawn as pixels would be embedded as a bitmap and
    // would not scale.
    if (svg.find("<image") != std::string::npos)
        throw TContentError(source.file.path + ": the scalable icon holds a bitmap; draw it with shapes only");
}

}  // namespace

void BuildIcons(const TBuildOptions& options, const fs::path& outDir) {
    const TIconSource source = ReadIconSource(options.sourceDir / "icon" / (std::string(IconName) + ".scene"));
    WithArtTools(options, [&](TArtTools& tools, const TGameFolderManifest&, TFreeTypeFaces&) {
        // Filled smallest first, in the order of IconSizes, which the preview sheet relies on.
        std::vector<TSurface> icons;
        for (const int size : IconSizes) {
            icons.push_back(DrawPng(source, size, tools));
            const std::string sizeName = std::to_string(size) + "x" + std::to_string(size);
            WritePreviewPng(icons.back(), MakeThemeFolder(outDir, sizeName) / (std::string(IconName) + ".png"));
        }
        WriteSvg(source, outDir, tools);
        if (!options.previewDir.empty()) WriteIconSheet(icons, options.previewDir / "icons.png");
    });
}

}  // namespace tortivane::content
