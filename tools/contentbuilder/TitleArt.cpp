// Texts in pictures: the candy-look title, plain captions and the ribbon banner behind them.
#include <cmath>
#include <string>
#include <vector>

#include "tools/contentbuilder/CairoTools.h"
#include "tools/contentbuilder/SceneCommands.h"

namespace tortivane::content {

namespace {

constexpr double Pi = 3.14159265358979323846;

// Glyphs of a text laid out on a baseline and centred on cx; `wave` lifts the letters
// up and down in turn for a playful line.
class TGlyphRun {
public:
    // Lays the glyphs out from x = 0, applies the wave, measures the ink and then shifts all
    // glyphs so that the middle of the ink, not of the advance widths, falls on cx. The font must
    // already be selected on `cr`. If the layout fails, the run stays empty and draws nothing.
    TGlyphRun(cairo_t* cr, const std::string& text, double cx, double baseline, double wave) {
        cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
        cairo_glyph_t* glyphs = nullptr;
        int count = 0;
        if (cairo_scaled_font_text_to_glyphs(font, 0, baseline, text.c_str(), -1, &glyphs, &count, nullptr, nullptr,
                                             nullptr) == CAIRO_STATUS_SUCCESS) {
            glyphs_.assign(glyphs, glyphs + count);
            cairo_glyph_free(glyphs);
        }
        // Y grows downwards, so a positive sine lowers a letter. With wave = 10 the first four
        // letters move by about 5.6, 9.9, 3.3 and -6.9; with 0 they all stay on the baseline.
        for (size_t i = 0; i < glyphs_.size(); ++i) glyphs_[i].y += wave * std::sin(i * 1.1 + 0.6);
        cairo_glyph_extents(cr, glyphs_.data(), static_cast<int>(glyphs_.size()), &extents_);
        const double origin = glyphs_.empty() ? 0 : glyphs_.front().x;
        // The bearing counts from the first glyph's origin. With origin 0, bearing 2, width 100
        // and cx = 300 the shift is 300 - 52 = 248.
        const double shift = cx - (origin + extents_.x_bearing + extents_.width / 2);
        for (cairo_glyph_t& glyph : glyphs_) glyph.x += shift;
        cairo_glyph_extents(cr, glyphs_.data(), static_cast<int>(glyphs_.size()), &extents_);
    }

    void AddPath(cairo_t* cr, double dx = 0, double dy = 0) const {
        // Works on a copy, so one run can give both the offset shadow and the letters in place.
        std::vector<cairo_glyph_t> moved = glyphs_;
        for (cairo_glyph_t& glyph : moved) {
            glyph.x += dx;
            glyph.y += dy;
        }
        cairo_glyph_path(cr, moved.data(), static_cast<int>(moved.size()));
    }

    // Glyph extents are measured from the first glyph's origin.
    double Top() const { return (glyphs_.empty() ? 0 : glyphs_.front().y) + extents_.y_bearing; }
    // The extents were taken after the wave, so Top to Bottom spans raised and lowered letters
    // alike. Title stretches its gradients between the two.
    double Bottom() const { return Top() + extents_.height; }

private:
    std::vector<cairo_glyph_t> glyphs_;
    cairo_text_extents_t extents_{};
};

// A soft shadow of a path drawn by `addPath`, blurred on a mask of its own.
template <typename AddPath>
void DrawSoftShadow(TScene& scene, cairo_font_face_t* face, double size, double spread, int blur, const TColour& colour,
                    AddPath addPath) {
    // The mask has the size of the scene, so `addPath` can use scene coordinates. It holds only
    // coverage; the colour comes in when the mask is painted.
    const TSurface mask(CAIRO_FORMAT_A8, scene.width, scene.height);
    {
        // The inner block ends the context before the blur works on the mask's pixels.
        const TContext context(mask);
        cairo_t* m = context.Get();
        // A new context knows nothing of the font chosen on the scene, so the same face and size
        // are set again; otherwise the shadow would not match the letters.
        SelectFont(m, face, size);
        addPath(m);
        cairo_set_line_join(m, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(m, spread);
        // The stroke widens the shape by half of `spread` on each side, and the fill closes the
        // inside.
        cairo_stroke_preserve(m);
        cairo_fill(m);
    }
    BlurSurface(mask, blur);
    SetColour(scene.cr, colour);
    cairo_mask_surface(scene.cr, mask.Get(), 0, 0);
}

// title TEXT CX BASELINE SIZE FACE [wave=N]: outlined, gradient-filled, glossy, shadowed
void Title(TScene& scene, TLineReader& line) {
    const std::string text = scene.Text(line);
    // Declarators of one declaration are evaluated from left to right, so the values are read in
    // the order of the usage line. Splitting or reordering them must keep that order.
    const double cx = line.Number(), baseline = line.Number(), size = line.Number();
    cairo_font_face_t* face = scene.tools.faces.Face(line.Word());
    const double wave = line.NumberOption("wave", 0);
    cairo_t* cr = scene.cr;
    SelectFont(cr, face, size);
    const TGlyphRun run(cr, text, cx, baseline, wave);
    const double outline = size * 0.16;

    DrawSoftShadow(scene, face, size, outline * 1.2, static_cast<int>(size * 0.12), scene.Named("title_shadow"),
                   [&](cairo_t* m) { run.AddPath(m, size * 0.03, size * 0.07); });

    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // One path serves both strokes, the fill and the clip, which is why each step preserves it.
    // The order matters: the narrower inner line covers the middle of the outline, and the fill
    // then covers the halves inside the letters. For size 100, 8 units of outline show outside the
    // letters, the nearest 3.6 in the inner colour.
    run.AddPath(cr);
    SetColour(cr, scene.Named("title_outline"));
    cairo_set_line_width(cr, outline);
    cairo_stroke_preserve(cr);
    SetColour(cr, scene.Named("title_inner"));
    cairo_set_line_width(cr, outline * 0.45);
    cairo_stroke_preserve(cr);

    const double top = run.Top(), bottom = run.Bottom();
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, top, 0, bottom);
    AddColourStop(fill, 0, scene.Named("title_top"));
    AddColourStop(fill, 0.5, scene.Named("title_middle"));
    AddColourStop(fill, 1, scene.Named("title_bottom"));
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so this only gives up ours.
    cairo_pattern_destroy(fill);

    // Gloss over the upper part of the letters.
    cairo_clip(cr);
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, top, 0, top + (bottom - top) * 0.5);
    cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, 0.65);
    cairo_pattern_add_color_stop_rgba(gloss, 1, 1, 1, 1, 0.05);
    cairo_set_source(cr, gloss);
    // Starts 2 units above the letters and ends halfway down, where the gloss has faded to 0.05.
    // The clip keeps it inside the letters.
    cairo_rectangle(cr, 0, top - 2, scene.width, (bottom - top) * 0.5 + 2);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
}

// text FACE SIZE COLOUR X BASELINE ALIGN TEXT [outline=COLOUR] [outline_width=N] [shadow=COLOUR]
void Text(TScene& scene, TLineReader& line) {
    cairo_font_face_t* face = scene.tools.faces.Face(line.Word());
    const double size = line.Number();
    const TColour colour = scene.Colour(line);
    const double x = line.Number(), baseline = line.Number();
    const std::string align = line.Word();
    const std::string text = scene.Text(line);
    std::string word;
    cairo_t* cr = scene.cr;
    SelectFont(cr, face, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    double left = x;
    // Aligns by the advance width, not the ink. With x = 200 and an advance of 80, the text starts
    // at 160 for center and at 120 for right.
    if (align == "center") left = x - extents.x_advance / 2;
    else if (align == "right") left = x - extents.x_advance;
    else if (align != "left") line.Fail("align must be left, center or right");

    // The shadow is drawn first so that the letters lie over it.
    if (line.TakeOption("shadow", word)) {
        const TColour shadow = scene.tools.palette.Parse(word, line);
        // The blur is at least 2: size 10 would give 1.5 and is raised to 2, while size 40 gives
        // 6.
        DrawSoftShadow(scene, face, size, size * 0.1, static_cast<int>(std::max(2.0, size * 0.15)), shadow,
                       [&](cairo_t* m) {
                           cairo_move_to(m, left + size * 0.04, baseline + size * 0.08);
                           cairo_text_path(m, text.c_str());
                       });
    }
    cairo_move_to(cr, left, baseline);
    cairo_text_path(cr, text.c_str());
    // Stroked before the fill, so only the outer half of the line stays visible: at size 50 the
    // default width is 6 and 3 show. outline_width is read only together with outline; on its own
    // it stays among the unread options.
    if (line.TakeOption("outline", word)) {
        SetColour(cr, scene.tools.palette.Parse(word, line));
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, line.NumberOption("outline_width", size * 0.12));
        cairo_stroke_preserve(cr);
    }
    SetColour(cr, colour);
    cairo_fill(cr);
}

// banner CX CY W H COLOUR: a ribbon with folded, notched tails
void Banner(TScene& scene, TLineReader& line) {
    const double cx = line.Number(), cy = line.Number(), w = line.Number(), h = line.Number();
    const TColour colour = scene.Colour(line);
    cairo_t* cr = scene.cr;
    const double left = cx - w / 2, right = cx + w / 2, top = cy - h / 2, bottom = cy + h / 2;
    const double lift = h * 0.22;  // the band bows up in the middle
    const double drop = h * 0.38, tail = h * 1.3, notch = h * 0.38;

    // The tails come first so that the band covers their inner ends. `side` is -1 for left and 1
    // for right, and mirrors every horizontal offset. With cx = 200, w = 200 and h = 40, the left
    // tail has edge 100, inner 112 and outer 48, and its notch reaches in to 63.2.
    for (int side = -1; side <= 1; side += 2) {
        const double edge = side < 0 ? left : right;
        const double inner = edge - side * h * 0.3;
        const double outer = edge + side * tail;
        cairo_move_to(cr, inner, top + drop);
        cairo_line_to(cr, outer, top + drop);
        cairo_line_to(cr, outer - side * notch, (top + bottom) / 2 + drop);
        cairo_line_to(cr, outer, bottom + drop);
        cairo_line_to(cr, inner, bottom + drop);
        cairo_close_path(cr);
        SetColour(cr, colour.Shade(-0.22));
        cairo_fill(cr);
        // The fold where the tail tucks behind the band.
        cairo_move_to(cr, edge, bottom);
        cairo_line_to(cr, inner, bottom + drop);
        cairo_line_to(cr, edge, bottom + drop);
        cairo_close_path(cr);
        SetColour(cr, colour.Shade(-0.5));
        cairo_fill(cr);
    }

    cairo_move_to(cr, left, top);
    // A cubic curve rises by three quarters of what its two control points do, so with h = 40 a
    // lift of 8.8 bows the band up by 6.6 in the middle.
    cairo_curve_to(cr, left + w / 3, top - lift, right - w / 3, top - lift, right, top);
    cairo_line_to(cr, right, bottom);
    cairo_curve_to(cr, right - w / 3, bottom - lift, left + w / 3, bottom - lift, left, bottom);
    cairo_close_path(cr);
    FillVertical(cr, top - lift, bottom, colour.Shade(0.25), colour.Shade(-0.08), true);
    SetColour(cr, colour.Shade(-0.35));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);

    // Stitching just inside the edges.
    const double inset = h * 0.14;
    const double dashes[] = {5, 4};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_set_line_width(cr, 1.3);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_move_to(cr, left + 4, top + inset);
    // Has the same control heights as the band's upper edge, moved down by the inset, so the
    // stitching follows the bow.
    cairo_curve_to(cr, left + w / 3, top - lift + inset, right - w / 3, top - lift + inset, right - 4, top + inset);
    cairo_move_to(cr, left + 4, bottom - inset);
    cairo_curve_to(cr, left + w / 3, bottom - lift - inset, right - w / 3, bottom - lift - inset, right - 4,
                   bottom - inset);
    cairo_stroke(cr);
}

// emoji CHARACTER CX CY SIZE [angle=DEGREES] [shadow=ALPHA]
void Emoji(TScene& scene, TLineReader& line) {
    const std::string& word = line.Word();
    const char32_t character = ParseEmojiWord(word);
    // A zero from ParseEmojiWord marks a word it does not accept.
    if (character == 0) line.Fail("not an emoji: " + word);
    const double cx = line.Number(), cy = line.Number(), size = line.Number();
    const double angle = line.NumberOption("angle", 0);
    const double shadow = line.NumberOption("shadow", 0);
    cairo_t* cr = scene.cr;
    // The shadow is a unit circle squashed into a flat ellipse, and the gradient is scaled with
    // it, so it fades out exactly at the rim. For size 100 the radii are 42 and 9, centred 44
    // below cy. The restore keeps that scale away from the emoji.
    if (shadow > 0) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy + size * 0.44);
        cairo_scale(cr, size * 0.42, size * 0.09);
        cairo_pattern_t* gradient = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
        cairo_pattern_add_color_stop_rgba(gradient, 0, 0.3, 0.12, 0.05, shadow);
        cairo_pattern_add_color_stop_rgba(gradient, 1, 0.3, 0.12, 0.05, 0);
        cairo_set_source(cr, gradient);
        cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
        cairo_fill(cr);
        cairo_pattern_destroy(gradient);
        cairo_restore(cr);
    }
    scene.tools.emoji.Draw(cr, character, cx, cy, size, angle);
}

}  // namespace

// The keys are the command words of the usage lines above. Assigning through the index means that
// a later entry under the same name replaces the earlier one.
void AddTextCommands(TCommandTable& table) {
    table["title"] = Title;
    table["text"] = Text;
    table["banner"] = Banner;
    table["emoji"] = Emoji;
}

}  // namespace tortivane::content
