#include "tools/contentbuilder/ObjectArt.h"

#include <algorithm>
#include <cmath>

#include "tools/contentbuilder/CairoTools.h"
#include "tools/contentbuilder/ContentError.h"
#include "tools/contentbuilder/RoomTools.h"
#include "tools/contentbuilder/ScenePicture.h"

namespace tortivane::content {

namespace {

// Half the width and height of an unturned picture of the given size.
struct THalfSize {
    double w, h;
};

// The cook school's golden ticket: a stub with notched ends, a cupcake seal and stars.
void PaintTicket(cairo_t* cr, double size, TArtTools& tools) {
    const double w = size, h = size * 0.56, r = h * 0.16;
    const double x = -w / 2, y = -h / 2;
    const auto outline = [&]() {
        cairo_new_path(cr);
        cairo_move_to(cr, x + r, y);
        cairo_line_to(cr, x + w - r, y);
        cairo_arc_negative(cr, x + w, y, r, Pi, Pi / 2);
        cairo_line_to(cr, x + w, y + h / 2 - r);
        cairo_arc_negative(cr, x + w, y + h / 2, r, -Pi / 2, Pi / 2);
        cairo_line_to(cr, x + w, y + h - r);
        cairo_arc_negative(cr, x + w, y + h, r, -Pi / 2, Pi);
        cairo_line_to(cr, x + r, y + h);
        cairo_arc_negative(cr, x, y + h, r, 0, -Pi / 2);
        cairo_line_to(cr, x, y + h / 2 + r);
        cairo_arc_negative(cr, x, y + h / 2, r, Pi / 2, -Pi / 2);
        cairo_line_to(cr, x, y + r);
        cairo_arc_negative(cr, x, y, r, Pi / 2, 0);
        cairo_close_path(cr);
    };
    const TColour gold = tools.palette.Get("gold");
    outline();
    cairo_pattern_t* shine = cairo_pattern_create_linear(x, y, x + w, y + h);
    AddColourStop(shine, 0, gold.Shade(0.55));
    AddColourStop(shine, 0.45, gold);
    AddColourStop(shine, 0.55, gold.Shade(0.35));
    AddColourStop(shine, 1, gold.Shade(-0.2));
    cairo_set_source(cr, shine);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(shine);
    StrokeOutline(cr, tools.palette.Get("outline"), std::max(1.5, size * 0.025));
    // Perforation between the stub and the body.
    const double dashes[] = {h * 0.06, h * 0.06};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_move_to(cr, x + w * 0.7, y + h * 0.08);
    cairo_line_to(cr, x + w * 0.7, y + h * 0.92);
    SetColour(cr, gold.Shade(-0.45));
    cairo_set_line_width(cr, std::max(1.2, size * 0.02));
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    RoundedRectangle(cr, x + w * 0.08, y + h * 0.16, w * 0.56, h * 0.68, h * 0.1);
    SetColour(cr, gold.Shade(-0.35));
    cairo_set_line_width(cr, std::max(1.0, size * 0.015));
    cairo_stroke(cr);
    tools.emoji.Draw(cr, U'\U0001F9C1', x + w * 0.36, y + h * 0.5, h * 0.62);
    tools.emoji.Draw(cr, U'\u2B50', x + w * 0.85, y + h * 0.5, h * 0.36);
}

// Bunting on a string, hung across a room at the top.
void PaintGarland(cairo_t* cr, double size, TArtTools& tools) {
    const double w = size, sag = size * 0.08, flag = size * 0.06;
    const int flags = std::max(3, static_cast<int>(w / (flag * 1.4)));
    const auto point = [&](double t, double& px, double& py) {
        px = -w / 2 + w * t;
        py = -sag / 2 + sag * 4 * t * (1 - t);
    };
    const char* names[] = {"bunting_1", "bunting_2", "bunting_3", "bunting_4"};
    for (int i = 0; i < flags; ++i) {
        double ax, ay, bx, by, mx, my;
        point((i + 0.12) / flags, ax, ay);
        point((i + 0.88) / flags, bx, by);
        point((i + 0.5) / flags, mx, my);
        cairo_move_to(cr, ax, ay);
        cairo_line_to(cr, bx, by);
        cairo_line_to(cr, mx, my + flag * 1.3);
        cairo_close_path(cr);
        const TColour colour = tools.palette.Get(names[i % 4]);
        FillVertical(cr, ay, my + flag * 1.3, colour.Shade(0.2), colour.Shade(-0.1), true);
        StrokeOutline(cr, colour.Shade(-0.35), 1);
    }
    cairo_move_to(cr, -w / 2, -sag / 2);
    for (int i = 1; i <= 40; ++i) {
        double px, py;
        point(i / 40.0, px, py);
        cairo_line_to(cr, px, py);
    }
    SetColour(cr, tools.palette.Get("bunting_string"));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
}

// Curls of steam rising from a pot or a cup.
void PaintSteam(cairo_t* cr, double size, TArtTools&) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 3; ++i) {
        const double x = size * (-0.25 + 0.25 * i);
        cairo_move_to(cr, x, size * 0.45);
        cairo_curve_to(cr, x - size * 0.2, size * 0.2, x + size * 0.2, 0, x, -size * 0.2);
        cairo_curve_to(cr, x - size * 0.15, -size * 0.3, x + size * 0.1, -size * 0.42, x, -size * 0.48);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
        cairo_set_line_width(cr, size * 0.1);
        cairo_stroke(cr);
    }
}

// A cobweb spun in a corner.
void PaintCobweb(cairo_t* cr, double size, TArtTools&) {
    const double r = size / 2;
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_set_line_width(cr, std::max(1.0, size * 0.012));
    for (int i = 0; i < 8; ++i) {
        const double a = 2 * Pi * i / 8;
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, std::cos(a) * r, std::sin(a) * r);
    }
    cairo_stroke(cr);
    for (int ring = 1; ring <= 4; ++ring) {
        const double rr = r * ring / 4.5;
        for (int i = 0; i < 8; ++i) {
            const double a0 = 2 * Pi * i / 8, a1 = 2 * Pi * (i + 1) / 8, am = (a0 + a1) / 2;
            if (i == 0) cairo_move_to(cr, std::cos(a0) * rr, std::sin(a0) * rr);
            cairo_curve_to(cr, std::cos(am) * rr * 0.8, std::sin(am) * rr * 0.8, std::cos(am) * rr * 0.8,
                           std::sin(am) * rr * 0.8, std::cos(a1) * rr, std::sin(a1) * rr);
        }
        cairo_stroke(cr);
    }
}

// A tall glass jar of sweets with a knobbed lid.
void PaintCandyJar(cairo_t* cr, double size, TArtTools& tools) {
    const double w = size * 0.62, h = size * 0.82, x = -w / 2, y = -size / 2 + size * 0.16;
    const TColour outline = tools.palette.Get("outline");
    const char* sweets[] = {"strawberry", "lemon", "mint", "blueberry", "lilac", "raspberry"};
    cairo_save(cr);
    RoundedRectangle(cr, x, y, w, h, w * 0.2);
    cairo_clip(cr);
    TRandom random(static_cast<uint32_t>(size));
    for (int i = 0; i < 26; ++i) {
        const double px = x + random.Uniform(0, w), py = y + h * 0.3 + random.Uniform(0, h * 0.75);
        cairo_arc(cr, px, py, size * 0.06, 0, 2 * Pi);
        const TColour colour = tools.palette.Get(sweets[i % 6]);
        FillVertical(cr, py - size * 0.06, py + size * 0.06, colour.Shade(0.35), colour.Shade(-0.1));
    }
    cairo_restore(cr);
    RoundedRectangle(cr, x, y, w, h, w * 0.2);
    cairo_set_source_rgba(cr, 0.85, 0.95, 1, 0.3);
    cairo_fill_preserve(cr);
    StrokeOutline(cr, outline, std::max(1.2, size * 0.015));
    cairo_rectangle(cr, x + w * 0.12, y + h * 0.12, w * 0.1, h * 0.7);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_fill(cr);
    const TColour lid = tools.palette.Get("raspberry");
    RoundedRectangle(cr, x - w * 0.04, y - size * 0.08, w * 1.08, size * 0.1, 4);
    FillVertical(cr, y - size * 0.08, y + size * 0.02, lid.Shade(0.3), lid.Shade(-0.15), true);
    StrokeOutline(cr, outline, std::max(1.2, size * 0.015));
    cairo_arc(cr, 0, y - size * 0.1, size * 0.05, 0, 2 * Pi);
    SetColour(cr, lid.Shade(0.2));
    cairo_fill_preserve(cr);
    StrokeOutline(cr, outline, std::max(1.0, size * 0.012));
}

// A plump sack of flour tied at the neck.
void PaintSack(cairo_t* cr, double size, TArtTools& tools) {
    const double w = size * 0.86, h = size, base = size / 2;
    const TColour cloth = tools.palette.Get("vanilla").Shade(-0.12);
    cairo_move_to(cr, -w * 0.15, base - h);
    cairo_curve_to(cr, -w * 0.2, base - h * 0.8, -w * 0.55, base - h * 0.65, -w * 0.5, base - h * 0.3);
    cairo_curve_to(cr, -w * 0.48, base, -w * 0.3, base, 0, base);
    cairo_curve_to(cr, w * 0.3, base, w * 0.48, base, w * 0.5, base - h * 0.3);
    cairo_curve_to(cr, w * 0.55, base - h * 0.65, w * 0.2, base - h * 0.8, w * 0.15, base - h);
    cairo_close_path(cr);
    FillRounded(cr, -w / 2, w / 2, cloth);
    StrokeOutline(cr, tools.palette.Get("outline"), std::max(1.2, size * 0.015));
    cairo_move_to(cr, -w * 0.17, base - h * 0.84);
    cairo_line_to(cr, w * 0.17, base - h * 0.84);
    SetColour(cr, tools.palette.Get("cherry"));
    cairo_set_line_width(cr, std::max(2.0, size * 0.03));
    cairo_stroke(cr);
    // Flour dusting the top, and a wheat ear on the front.
    cairo_arc(cr, 0, base - h * 0.93, w * 0.12, Pi, 2 * Pi);
    SetColour(cr, tools.palette.Get("icing_white"));
    cairo_fill(cr);
    cairo_set_line_width(cr, std::max(1.5, size * 0.02));
    cairo_move_to(cr, 0, base - h * 0.12);
    cairo_line_to(cr, 0, base - h * 0.55);
    for (int k = 0; k < 4; ++k) {
        const double ky = base - h * (0.28 + 0.07 * k);
        cairo_move_to(cr, 0, ky);
        cairo_line_to(cr, -w * 0.09, ky - h * 0.06);
        cairo_move_to(cr, 0, ky);
        cairo_line_to(cr, w * 0.09, ky - h * 0.06);
    }
    SetColour(cr, cloth.Shade(-0.45));
    cairo_stroke(cr);
}

// A slatted wooden crate seen from the front.
void PaintCrate(cairo_t* cr, double size, TArtTools& tools) {
    const double w = size, h = size * 0.7, x = -w / 2, y = -h / 2;
    const TColour wood = tools.palette.Get("ginger").Shade(0.15);
    const TColour outline = tools.palette.Get("outline");
    for (int i = 0; i < 3; ++i) {
        const double sy = y + h * i / 3;
        RoundedRectangle(cr, x, sy + 1, w, h / 3 - 3, 2);
        FillVertical(cr, sy, sy + h / 3, wood.Shade(0.15), wood.Shade(-0.1), true);
        StrokeOutline(cr, outline, std::max(1.0, size * 0.012));
    }
    for (const double px : {x + 2, x + w - size * 0.1 - 2}) {
        cairo_rectangle(cr, px, y - 2, size * 0.1, h + 2);
        SetColour(cr, wood.Shade(-0.2));
        cairo_fill_preserve(cr);
        StrokeOutline(cr, outline, std::max(1.0, size * 0.012));
    }
}

struct TPaintedProp {
    const char* name;
    void (*paint)(cairo_t*, double, TArtTools&);
    double halfWidth, halfHeight;  // of a picture of size 1
};

const TPaintedProp PaintedProps[] = {
    {"ticket", PaintTicket, 0.52, 0.3},
    {"garland", PaintGarland, 0.51, 0.16},
    {"steam", PaintSteam, 0.4, 0.52},
    {"cobweb", PaintCobweb, 0.51, 0.51},
    {"candyjar", PaintCandyJar, 0.36, 0.55},
    {"sack", PaintSack, 0.48, 0.52},
    {"crate", PaintCrate, 0.51, 0.37},
};

const TPaintedProp* FindProp(const std::string& name) {
    for (const TPaintedProp& prop : PaintedProps)
        if (name == prop.name) return &prop;
    return nullptr;
}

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
            if (a == 0) continue;
            const auto mix = [&](int shift, double target) {
                const double value = ((p >> shift) & 0xFF) * keep + target * 255 * amount * a / 255.0;
                return static_cast<uint32_t>(std::clamp(std::lround(value), 0L, static_cast<long>(a))) << shift;
            };
            row[x] = (a << 24) | mix(16, tint.r) | mix(8, tint.g) | mix(0, tint.b);
        }
    }
    cairo_surface_mark_dirty(surface.Get());
}

}  // namespace

TObjectPicture RenderObject(const TPoolObject& object, const TObjectLook& look, TArtTools& tools) {
    const TPaintedProp* prop = nullptr;
    THalfSize half{look.size * 136.0 / 128.0 / 2, look.size / 2};  // the emoji font's bitmap box
    if (!object.painted.empty()) {
        prop = FindProp(object.painted);
        if (!prop) throw TContentError("no painted picture named " + object.painted + " (object " + object.id + ")");
        half = {look.size * prop->halfWidth, look.size * prop->halfHeight};
    }
    const double radians = look.angle * Pi / 180;
    const double c = std::abs(std::cos(radians)), s = std::abs(std::sin(radians));
    const double halfW = half.w * c + half.h * s + 3, halfH = half.w * s + half.h * c + 3;
    const int originX = static_cast<int>(std::floor(look.cx - halfW)), originY = static_cast<int>(std::floor(look.cy - halfH));
    const int width = static_cast<int>(std::ceil(look.cx + halfW)) - originX;
    const int height = static_cast<int>(std::ceil(look.cy + halfH)) - originY;
    const TSurface surface(CAIRO_FORMAT_ARGB32, width, height);
    {
        const TContext context(surface);
        cairo_t* cr = context.Get();
        cairo_translate(cr, look.cx - originX, look.cy - originY);
        cairo_rotate(cr, radians);
        if (look.flip) cairo_scale(cr, -1, 1);
        if (prop) prop->paint(cr, look.size, tools);
        else tools.emoji.Draw(cr, object.emoji, 0, 0, look.size);
    }
    Tint(surface, look.tint, look.tintAmount);

    // Cut to the visible pixels, then turn only those into straight colour.
    cairo_surface_flush(surface.Get());
    const unsigned char* data = cairo_image_surface_get_data(surface.Get());
    const int stride = cairo_image_surface_get_stride(surface.Get());
    const auto row = [&](int y) { return reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride); };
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
    return picture;
}

}  // namespace tortivane::content
