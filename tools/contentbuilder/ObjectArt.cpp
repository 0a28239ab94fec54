/*
 * Draws one object, either a painted prop or an emoji, as a cropped picture with its position. The
 * object is painted turned, flipped and tinted on a surface large enough for any angle, then cut
 * to its visible pixels and converted to straight ARGB. Its left and top are worked out from the
 * same surface origin, so the crop stays where it was drawn, except that a standing object is
 * moved vertically to rest on its line.
 */
#include "tools/contentbuilder/ObjectArt.h"

#include <algorithm>
#include <cmath>

#include "tools/contentbuilder/CairoTools.h"
#include "tools/contentbuilder/ContentError.h"
#include "tools/contentbuilder/PropArt.h"
#include "tools/contentbuilder/RoomTools.h"
#include "tools/contentbuilder/ScenePicture.h"

namespace tortivane::content {

namespace {

// Half the width and height of an unturned picture of the given size.
struct THalfSize {
    double w, h;
};

// Mixes the tint into every pixel (cairo keeps premultiplied colour).
void Tint(const TSurface& surface, const TColour& tint, double amount) {
    if (amount <= 0) return;
    cairo_surface_flush(surface.Get());
    unsigned char* data = cairo_image_surface_get_data(surface.Get());
    const int stride = cairo_image_surface_get_stride(surface.Get());
    const double keep = 1 - amount;
    for (int y = 0; y < surface.Height(); ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < surface.Width(); ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            // A fully transparent pixel has no colour to mix, and tinting must not make it
            // visible.
            if (a == 0) continue;
            const auto mix = [&](int shift, double target) {
                // The tint is scaled by the pixel's alpha to match the premultiplied value. With
                // alpha 128, value 64, tint 1 and amount 0.25 this gives 48 + 32 = 80. The clamp
                // keeps colour from exceeding alpha, which premultiplied pixels do not allow.
                const double value = ((p >> shift) & 0xFF) * keep + target * 255 * amount * a / 255.0;
                return static_cast<uint32_t>(std::clamp(std::lround(value), 0L, static_cast<long>(a))) << shift;
            };
            row[x] = (a << 24) | mix(16, tint.r) | mix(8, tint.g) | mix(0, tint.b);
        }
    }
    cairo_surface_mark_dirty(surface.Get());
}

// Whether a row of straight ARGB pixels holds one the hit test would take.
bool AnyOpaque(const std::vector<uint32_t>& pixels, int width, int row) {
    // An alpha of 20 or less does not count, so faint edges are passed over.
    for (int x = 0; x < width; ++x)
        if ((pixels[static_cast<size_t>(row) * width + x] >> 24) > 20) return true;
    return false;
}

}  // namespace

TObjectPicture RenderObject(const TPoolObject& object, const TObjectLook& look, TArtTools& tools) {
    const TPaintedProp* prop = nullptr;
    THalfSize half{look.size * 136.0 / 128.0 / 2, look.size / 2};  // the emoji font's bitmap box
    if (!object.painted.empty()) {
        prop = FindPaintedProp(object.painted);
        if (!prop) throw TContentError("no painted picture named " + object.painted + " (object " + object.id + ")");
        half = {look.size * prop->halfWidth, look.size * prop->halfHeight};
    }
    const double radians = look.angle * Pi / 180;
    const double c = std::abs(std::cos(radians)), s = std::abs(std::sin(radians));
    // The box around the turned picture, with 3 pixels to spare on each side. An emoji of size 128
    // has halves 68 and 64; turned by 90 degrees they become 67 and 71 with the margin.
    const double halfW = half.w * c + half.h * s + 3, halfH = half.w * s + half.h * c + 3;
    // The origin is rounded down and the far edge up, so the surface covers whole pixels. The
    // translation below keeps the fractional part of the centre.
    const int originX = static_cast<int>(std::floor(look.cx - halfW)), originY = static_cast<int>(std::floor(look.cy - halfH));
    const int width = static_cast<int>(std::ceil(look.cx + halfW)) - originX;
    const int height = static_cast<int>(std::ceil(look.cy + halfH)) - originY;
    const TSurface surface(CAIRO_FORMAT_ARGB32, width, height);
    {
        const TContext context(surface);
        cairo_t* cr = context.Get();
        cairo_translate(cr, look.cx - originX, look.cy - originY);
        cairo_rotate(cr, radians);
        // Set after the rotation, so cairo mirrors the picture first and then turns it; the angle
        // is not mirrored.
        if (look.flip) cairo_scale(cr, -1, 1);
        if (prop) prop->paint(cr, look.size, look.coloured ? look.colour : tools.palette.Get(prop->colour), tools);
        else tools.emoji.Draw(cr, object.emoji, 0, 0, look.size);
    }
    Tint(surface, look.tint, look.tintAmount);

    // Cut to the visible pixels, then turn only those into straight colour.
    cairo_surface_flush(surface.Get());
    const unsigned char* data = cairo_image_surface_get_data(surface.Get());
    const int stride = cairo_image_surface_get_stride(surface.Get());
    const auto row = [&](int y) { return reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride); };
    // Starts as an inside-out box, so right stays at -1 when no pixel is visible.
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (row(y)[x] >> 24) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) throw TContentError("object " + object.id + " has no visible pixels");
    const int w = right - left + 1, h = bottom - top + 1;
    const TSurface cut(CAIRO_FORMAT_ARGB32, w, h);
    {
        const TContext context(cut);
        cairo_set_source_surface(context.Get(), surface.Get(), -left, -top);
        // SOURCE copies the pixels with their alpha instead of blending them onto the new surface.
        cairo_set_operator(context.Get(), CAIRO_OPERATOR_SOURCE);
        cairo_paint(context.Get());
    }
    TObjectPicture picture;
    TImageData& image = picture.image;
    image.format = TPixelFormat::A8R8G8B8;
    image.patternWidth = image.visibleWidth = image.textureWidth = w;
    image.patternHeight = image.visibleHeight = image.textureHeight = h;
    image.patternCount = 1;
    image.textures.push_back(StraightArgbPixels(cut));
    picture.left = originX + left;
    picture.top = originY + top;
    if (look.stands) {
        // Its lowest pressable row rests on the line, a pixel into the shelf or the floor.
        int lowest = h - 1;
        while (lowest > 0 && !AnyOpaque(image.textures.front(), w, lowest)) --lowest;
        // Here look.cy is the line to stand on. With cy 300.4 and lowest row 41, top is 259 and
        // that row lands on 300; fainter rows hang below it.
        picture.top = static_cast<int>(std::floor(look.cy)) - lowest;
    }
    return picture;
}

}  // namespace tortivane::content
