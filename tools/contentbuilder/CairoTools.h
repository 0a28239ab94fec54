// Small cairo helpers shared by the picture code: surfaces, pixel export, blur, shapes.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "tools/contentbuilder/Palette.h"

namespace tortivane::content {

// Owns a cairo surface.
class TSurface {
public:
    TSurface(cairo_format_t format, int width, int height);
    explicit TSurface(cairo_surface_t* adopted) : surface_(adopted) {}
    ~TSurface();
    TSurface(const TSurface&) = delete;
    TSurface& operator=(const TSurface&) = delete;
    TSurface(TSurface&& other) noexcept : surface_(other.surface_) { other.surface_ = nullptr; }

    cairo_surface_t* Get() const { return surface_; }
    int Width() const { return cairo_image_surface_get_width(surface_); }
    int Height() const { return cairo_image_surface_get_height(surface_); }

private:
    cairo_surface_t* surface_ = nullptr;
};

// Owns a cairo context.
class TContext {
public:
    explicit TContext(const TSurface& surface) : cr_(cairo_create(surface.Get())) {}
    ~TContext() { cairo_destroy(cr_); }
    TContext(const TContext&) = delete;
    TContext& operator=(const TContext&) = delete;
    cairo_t* Get() const { return cr_; }

private:
    cairo_t* cr_;
};

// Cairo keeps premultiplied native-endian ARGB; the records want straight 0xAARRGGBB.
std::vector<uint32_t> StraightArgbPixels(const TSurface& surface);
void WritePreviewPng(const TSurface& surface, const std::filesystem::path& path);

// Three box passes each way approximate a Gaussian of the given radius (ARGB32 or A8).
void BlurSurface(const TSurface& surface, int radius);

void SetColour(cairo_t* cr, const TColour& colour);
void AddColourStop(cairo_pattern_t* pattern, double offset, const TColour& colour);
void RoundedRectangle(cairo_t* cr, double x, double y, double width, double height, double radius);
// Strokes the current path with round joins.
void StrokeOutline(cairo_t* cr, const TColour& colour, double width);
// Fills the current path with a colour lit from the left, as on a round cake; keeps the path.
void FillRounded(cairo_t* cr, double x0, double x1, const TColour& colour);
// Fills the current path with a vertical gradient from top to bottom colour over [y0, y1].
void FillVertical(cairo_t* cr, double y0, double y1, const TColour& top, const TColour& bottom, bool preserve = false);

// A fixed-seed generator so scattered decorations land in the same places every build.
class TRandom {
public:
    explicit TRandom(uint32_t seed);
    uint32_t Next();
    double Uniform(double low, double high);

private:
    uint32_t state_;
};

}  // namespace tortivane::content
