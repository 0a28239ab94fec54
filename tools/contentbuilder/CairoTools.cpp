/*
 * Wraps cairo for the picture code: it makes surfaces, blurs them, turns their pixels into
 * straight ARGB and supplies path, gradient and stroke helpers. The drawing helpers work on the
 * context's current path: one call builds it, a fill may keep it, and a stroke then uses it up, so
 * their order matters. Code that touches pixel memory flushes the surface first, and the blur
 * marks it dirty afterwards so that cairo notices the change. The random generator depends on
 * nothing but its seed.
 */
#include "tools/contentbuilder/CairoTools.h"

#include <algorithm>

#include "tools/contentbuilder/ContentError.h"

namespace tortivane::content {

TSurface::TSurface(cairo_format_t format, int width, int height)
    : surface_(cairo_image_surface_create(format, width, height)) {
    // Cairo reports a failure through a surface in an error state, not through a null pointer, so
    // the status has to be asked.
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) throw TContentError("cairo cannot make a surface");
}

TSurface::~TSurface() {
    // A moved-from surface holds null and has nothing to release.
    if (surface_) cairo_surface_destroy(surface_);
}

// Expects a surface with four bytes per pixel, such as ARGB32. Rows are found through the stride,
// which may be larger than the width in bytes.
std::vector<uint32_t> StraightArgbPixels(const TSurface& surface) {
    cairo_surface_flush(surface.Get());
    const int width = surface.Width();
    const int height = surface.Height();
    const int stride = cairo_image_surface_get_stride(surface.Get());
    const unsigned char* data = cairo_image_surface_get_data(surface.Get());
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            // Fully transparent pixels become 0, which also avoids dividing by a zero alpha.
            uint32_t out = 0;
            if (a == 255) {
                out = p;
            } else if (a > 0) {
                // Undo the premultiplication, rounding to the nearest.
                const auto straight = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
                // With alpha 128 a stored 64 becomes (64 * 255 + 64) / 128 = 128. The cap at 255
                // keeps a channel larger than its alpha from spilling into its neighbour.
                out = (a << 24) | (straight((p >> 16) & 0xFF) << 16) | (straight((p >> 8) & 0xFF) << 8) |
                      straight(p & 0xFF);
            }
            pixels[static_cast<size_t>(y) * width + x] = out;
        }
    }
    return pixels;
}

void WritePreviewPng(const TSurface& surface, const std::filesystem::path& path) {
    if (cairo_surface_write_to_png(surface.Get(), path.string().c_str()) != CAIRO_STATUS_SUCCESS)
        throw TContentError(path.string() + ": cannot write the preview");
}

namespace {

// One box pass along a line of `count` samples `step` bytes apart, channel by channel.
void BoxPass(unsigned char* line, int count, int step, int channels, int radius, std::vector<int>& scratch) {
    // The line is overwritten in place while the window still needs old values behind it, so the
    // sums read from this copy.
    scratch.resize(static_cast<size_t>(count) * channels);
    for (int i = 0; i < count; ++i)
        for (int c = 0; c < channels; ++c) scratch[static_cast<size_t>(i) * channels + c] = line[i * step + c];
    // The divisor stays the full window even at the ends. With radius 1 the samples 0, 90, 0
    // become 30, 30, 30.
    const int window = 2 * radius + 1;
    for (int c = 0; c < channels; ++c) {
        int sum = 0;
        // Samples outside the line count as transparent, so shapes fade out at the edges.
        for (int i = -radius; i <= radius; ++i)
            if (i >= 0 && i < count) sum += scratch[static_cast<size_t>(i) * channels + c];
        for (int i = 0; i < count; ++i) {
            line[i * step + c] = static_cast<unsigned char>((sum + window / 2) / window);
            // Sliding the window costs one subtraction and one addition per sample, whatever the
            // radius.
            const int leaving = i - radius;
            const int entering = i + radius + 1;
            if (leaving >= 0) sum -= scratch[static_cast<size_t>(leaving) * channels + c];
            if (entering < count) sum += scratch[static_cast<size_t>(entering) * channels + c];
        }
    }
}

}  // namespace

void BlurSurface(const TSurface& surface, int radius) {
    if (radius <= 0) return;
    cairo_surface_flush(surface.Get());
    const cairo_format_t format = cairo_image_surface_get_format(surface.Get());
    // An A8 surface has one byte per pixel; other formats are treated as having four.
    const int channels = format == CAIRO_FORMAT_A8 ? 1 : 4;
    const int width = surface.Width();
    const int height = surface.Height();
    const int stride = cairo_image_surface_get_stride(surface.Get());
    unsigned char* data = cairo_image_surface_get_data(surface.Get());
    // Three passes of half the radius stand in for one wide blur: 8 gives boxes of radius 4, which
    // together reach 12 pixels.
    const int boxRadius = std::max(1, radius / 2);
    std::vector<int> scratch;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height; ++y) BoxPass(data + static_cast<ptrdiff_t>(y) * stride, width, channels, channels, boxRadius, scratch);
        // A column is the same pass with the stride as the step from sample to sample.
        for (int x = 0; x < width; ++x) BoxPass(data + x * channels, height, stride, channels, boxRadius, scratch);
    }
    cairo_surface_mark_dirty(surface.Get());
}

void SetColour(cairo_t* cr, const TColour& colour) { cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a); }

void AddColourStop(cairo_pattern_t* pattern, double offset, const TColour& colour) {
    cairo_pattern_add_color_stop_rgba(pattern, offset, colour.r, colour.g, colour.b, colour.a);
}

void RoundedRectangle(cairo_t* cr, double x, double y, double width, double height, double radius) {
    // Keeps the corners from overlapping: a box 10 high with radius 8 gets radius 5.
    radius = std::min({radius, width / 2, height / 2});
    constexpr double Quarter = 1.5707963267948966;
    // Without a new sub-path the first arc would be joined by a line to whatever point the path
    // ended on.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + width - radius, y + radius, radius, -Quarter, 0);
    cairo_arc(cr, x + width - radius, y + height - radius, radius, 0, Quarter);
    cairo_arc(cr, x + radius, y + height - radius, radius, Quarter, 2 * Quarter);
    cairo_arc(cr, x + radius, y + radius, radius, 2 * Quarter, 3 * Quarter);
    cairo_close_path(cr);
}

void StrokeOutline(cairo_t* cr, const TColour& colour, double width) {
    SetColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void FillRounded(cairo_t* cr, double x0, double x1, const TColour& colour) {
    // The gradient lies between x0 and x1 in the context's coordinates, so pass the shape's own
    // edges. The path is kept for an outline to follow.
    cairo_pattern_t* gradient = cairo_pattern_create_linear(x0, 0, x1, 0);
    AddColourStop(gradient, 0, colour.Shade(0.18));
    AddColourStop(gradient, 0.45, colour);
    AddColourStop(gradient, 1, colour.Shade(-0.16));
    cairo_set_source(cr, gradient);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(gradient);
}

void FillVertical(cairo_t* cr, double y0, double y1, const TColour& top, const TColour& bottom, bool preserve) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y0, 0, y1);
    AddColourStop(gradient, 0, top);
    AddColourStop(gradient, 1, bottom);
    cairo_set_source(cr, gradient);
    if (preserve) cairo_fill_preserve(cr);
    else cairo_fill(cr);
    // The context holds its own reference while the pattern is its source, so this one can be
    // dropped.
    cairo_pattern_destroy(gradient);
}

TRandom::TRandom(uint32_t seed) : state_(seed * 2654435761u + 12345u) {
    // A state of zero would stay zero for good under the shifts and xors of Next().
    if (state_ == 0) state_ = 1;
}

uint32_t TRandom::Next() {
    // xorshift32: tiny, fixed and the same on every machine.
    state_ ^= state_ << 13;
    // Changing a shift or the order would give another sequence and move every scattered
    // decoration.
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

// The fraction stays below 1. Each call takes one draw from the sequence.
double TRandom::Uniform(double low, double high) { return low + (high - low) * (Next() / 4294967296.0); }

}  // namespace tortivane::content
