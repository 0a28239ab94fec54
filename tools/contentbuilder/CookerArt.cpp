// The narrator, a round-faced cook of the confectionery town, drawn as parts that the game
// puts together: the body in nine poses, the head with its tall hat, eight mouths, an eye,
// six eyelid frames, two brows, and the speech bubble. The head lands at (85, 1) on every
// body; the face's parts land at fixed points of the head, so every part here is drawn
// around those same points.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "tools/contentbuilder/CookerArt.h"
#include "tools/contentbuilder/SceneCommands.h"

namespace tortivane::content {

namespace {

constexpr double Pi = 3.14159265358979323846;

// Where the head sits on a body, and the face's points on the head.
constexpr int BodyWidth = 280, BodyHeight = 330;  // the body pictures' size
constexpr double HeadLeft = 85, HeadTop = 1;
constexpr double FaceX = 46, FaceY = 78, FaceRx = 37, FaceRy = 39;
constexpr double EyeX[2] = {40, 53}, EyeY[2] = {68, 65};
constexpr double EyelidsLeft = 28, EyelidsTop = 53;
constexpr double NoseX = FaceX + 4, NoseY = FaceY, NoseRx = 6.5, NoseRy = 5.5;
constexpr double MouthLeft = 20, MouthTop = 81;

const TColour Skin{1.0, 0.84, 0.70};
const TColour SkinShade{0.93, 0.70, 0.56};
const TColour Cheek{0.98, 0.55, 0.55, 0.55};
const TColour Jacket{1.0, 0.99, 0.96};
const TColour JacketShade{0.86, 0.84, 0.86};
const TColour Scarf{0.84, 0.15, 0.24};
const TColour Hair{0.45, 0.24, 0.13};
const TColour Ink{0.35, 0.16, 0.10};

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
    cairo_restore(cr);
}

void FillStroke(cairo_t* cr, const TColour& fill, double width = 2.2) {
    SetColour(cr, fill);
    cairo_fill_preserve(cr);
    StrokeOutline(cr, Ink, width);
}

// The face's own shading, so that a lid is the face's skin wherever it lies: the head's
// radial light, moved by (dx, dy).
cairo_pattern_t* FaceLight(double dx, double dy) {
    cairo_pattern_t* light =
        cairo_pattern_create_radial(FaceX - 10 + dx, FaceY - 12 + dy, 4, FaceX + dx, FaceY + dy, FaceRx + 4);
    AddColourStop(light, 0, Skin.Shade(0.25));
    AddColourStop(light, 0.75, Skin);
    AddColourStop(light, 1, SkinShade);
    return light;
}

// One arm from the shoulder through the elbow to the hand, a white sleeve and a hand.
struct TArm {
    double sx, sy, ex, ey, hx, hy;
};

void Arm(cairo_t* cr, const TArm& a) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const auto path = [&] {
        cairo_move_to(cr, a.sx, a.sy);
        cairo_line_to(cr, a.ex, a.ey);
        cairo_line_to(cr, a.hx, a.hy);
    };
    path();
    SetColour(cr, Ink);
    cairo_set_line_width(cr, 27);
    cairo_stroke(cr);
    path();
    SetColour(cr, Jacket);
    cairo_set_line_width(cr, 22.5);
    cairo_stroke(cr);
    // The cuff and the hand.
    const double dx = a.hx - a.ex, dy = a.hy - a.ey, len = std::max(1.0, std::hypot(dx, dy));
    const double cx = a.hx - dx / len * 4, cy = a.hy - dy / len * 4;
    Ellipse(cr, cx, cy, 12, 12);
    FillStroke(cr, JacketShade.Shade(0.4));
    Ellipse(cr, a.hx + dx / len * 8, a.hy + dy / len * 8, 11, 11);
    FillStroke(cr, Skin);
}

// The arms of the nine poses: the cook's right arm (on the left of the picture), its left.
struct TPose {
    TArm right, left;
};
constexpr TPose Poses[9] = {
    /* 0 at ease */ {{78, 150, 58, 205, 70, 255}, {190, 150, 212, 205, 198, 255}},
    /* 1 a hand up, panel side */ {{78, 150, 58, 205, 70, 255}, {190, 150, 224, 166, 228, 112}},
    /* 2 hands together */ {{78, 150, 70, 210, 122, 218}, {190, 150, 198, 210, 146, 218}},
    /* 3 hands on hips */ {{78, 150, 40, 190, 76, 228}, {190, 150, 228, 190, 192, 228}},
    /* 4 both arms up */ {{78, 150, 36, 120, 30, 66}, {190, 150, 232, 120, 238, 66}},
    /* 5 a wave */ {{78, 150, 58, 205, 70, 255}, {190, 150, 240, 140, 250, 86}},
    /* 6 a thumb up */ {{78, 150, 58, 205, 70, 255}, {190, 150, 236, 180, 214, 132}},
    /* 7 a hand to the cheek */ {{78, 150, 48, 200, 92, 130}, {190, 150, 212, 205, 198, 255}},
    /* 8 a shrug */ {{78, 150, 40, 185, 22, 150}, {190, 150, 218, 180, 236, 134}},
};

// cookerbody POSE: the jacket, the neckerchief and the arms of a pose
void CookerBody(TScene& scene, TLineReader& line) {
    const int pose = line.Integer();
    if (pose < 0 || pose > 8) line.Fail("pose is 0 to 8");
    cairo_t* cr = scene.cr;
    const TPose& p = Poses[pose];
    // The neck, then the jacket: a rounded trunk wider at the bottom.
    Ellipse(cr, HeadLeft + FaceX, HeadTop + 118, 20, 14);
    FillStroke(cr, SkinShade);
    cairo_move_to(cr, 70, 330);
    cairo_curve_to(cr, 58, 220, 62, 150, 100, 134);
    cairo_curve_to(cr, 120, 128, 142, 128, 166, 134);
    cairo_curve_to(cr, 206, 150, 210, 220, 198, 330);
    cairo_close_path(cr);
    cairo_pattern_t* light = cairo_pattern_create_linear(60, 0, 210, 0);
    AddColourStop(light, 0, Jacket);
    AddColourStop(light, 0.7, Jacket);
    AddColourStop(light, 1, JacketShade);
    cairo_set_source(cr, light);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(light);
    StrokeOutline(cr, Ink, 2.5);
    // Two rows of chocolate buttons and the double front.
    cairo_move_to(cr, 150, 150);
    cairo_curve_to(cr, 150, 200, 146, 260, 148, 330);
    StrokeOutline(cr, JacketShade.Shade(-0.2), 2);
    for (int row = 0; row < 3; ++row) {
        for (const double x : {120.0, 168.0}) {
            Ellipse(cr, x, 190 + row * 40, 5, 5);
            FillStroke(cr, TColour{0.54, 0.29, 0.18}, 1.5);
        }
    }
    // The neckerchief, knotted under the chin.
    cairo_move_to(cr, 104, 136);
    cairo_curve_to(cr, 120, 152, 150, 152, 162, 136);
    cairo_line_to(cr, 158, 128);
    cairo_curve_to(cr, 146, 136, 120, 136, 108, 128);
    cairo_close_path(cr);
    FillStroke(cr, Scarf);
    cairo_move_to(cr, 128, 146);
    cairo_line_to(cr, 118, 178);
    cairo_line_to(cr, 134, 172);
    cairo_line_to(cr, 140, 146);
    cairo_close_path(cr);
    FillStroke(cr, Scarf.Shade(-0.1));
    Arm(cr, p.right);
    Arm(cr, p.left);
}

// cookerhead: the face without its eyes, brows and mouth, under a tall white hat
void CookerHead(TScene& scene, TLineReader& line) {
    cairo_t* cr = scene.cr;
    // Ears and hair behind the face.
    Ellipse(cr, FaceX - FaceRx + 2, FaceY + 2, 8, 11);
    FillStroke(cr, Skin);
    Ellipse(cr, FaceX, FaceY - 6, FaceRx + 2, FaceRy - 4);
    FillStroke(cr, Hair);
    Ellipse(cr, FaceX, FaceY, FaceRx, FaceRy);
    cairo_pattern_t* light = FaceLight(0, 0);
    cairo_set_source(cr, light);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(light);
    StrokeOutline(cr, Ink, 2.2);
    // A fringe under the hat's band.
    cairo_move_to(cr, FaceX - 32, FaceY - 22);
    cairo_curve_to(cr, FaceX - 20, FaceY - 34, FaceX + 10, FaceY - 28, FaceX + 34, FaceY - 24);
    cairo_line_to(cr, FaceX + 32, FaceY - 36);
    cairo_line_to(cr, FaceX - 30, FaceY - 36);
    cairo_close_path(cr);
    FillStroke(cr, Hair, 1.5);
    // Rosy cheeks and a round nose.
    for (const double x : {FaceX - 20, FaceX + 24}) {
        Ellipse(cr, x, FaceY + 8, 8, 5);
        SetColour(cr, Cheek);
        cairo_fill(cr);
    }
    Ellipse(cr, NoseX, NoseY, NoseRx, NoseRy);
    FillStroke(cr, Skin.Shade(-0.06), 1.6);
    // The hat: a puffed crown of three rounds over a band, all inside the picture (the head
    // stands at its fixed point, so the crown may not rise above the picture's top).
    const double bandTop = 30, bandBottom = 46;
    const auto crown = [&] {
        cairo_new_sub_path(cr);
        cairo_arc(cr, FaceX - 21, 21, 12.5, 0, 2 * Pi);
        cairo_new_sub_path(cr);
        cairo_arc(cr, FaceX + 21, 21, 12.5, 0, 2 * Pi);
        cairo_new_sub_path(cr);
        cairo_arc(cr, FaceX, 16, 13.5, 0, 2 * Pi);
        cairo_rectangle(cr, FaceX - 31, 18, 62, bandTop + 2 - 18);
    };
    // The outline drawn twice as wide under the fill leaves only the crown's outer edge.
    crown();
    SetColour(cr, Ink);
    cairo_set_line_width(cr, 4.4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    crown();
    cairo_pattern_t* puff = cairo_pattern_create_linear(FaceX - 34, 0, FaceX + 34, 0);
    AddColourStop(puff, 0, Jacket);
    AddColourStop(puff, 0.75, Jacket);
    AddColourStop(puff, 1, JacketShade.Shade(0.3));
    cairo_set_source(cr, puff);
    cairo_fill(cr);
    cairo_pattern_destroy(puff);
    for (const double x : {FaceX - 10, FaceX + 10}) {
        cairo_move_to(cr, x, 12);
        cairo_curve_to(cr, x + 2, 18, x + 2, 24, x, bandTop - 1);
        StrokeOutline(cr, JacketShade, 1.5);
    }
    cairo_rectangle(cr, FaceX - 34, bandTop, 68, bandBottom - bandTop);
    FillStroke(cr, JacketShade.Shade(0.3), 2);
}

// cookermouth FRAME: one of eight mouths, drawn about the middle of a 40 x 22 picture
void CookerMouth(TScene& scene, TLineReader& line) {
    const int frame = line.Integer();
    if (frame < 0 || frame > 7) line.Fail("frame is 0 to 7");
    cairo_t* cr = scene.cr;
    const double cx = 20, cy = 9;
    const TColour inside{0.55, 0.12, 0.16}, tongue{0.95, 0.45, 0.5};
    const auto open = [&](double w, double top, double bottom) {
        cairo_move_to(cr, cx - w, cy + top);
        cairo_curve_to(cr, cx - w / 2, cy + top - 2, cx + w / 2, cy + top - 2, cx + w, cy + top);
        cairo_curve_to(cr, cx + w * 0.8, cy + bottom, cx - w * 0.8, cy + bottom, cx - w, cy + top);
        cairo_close_path(cr);
        FillStroke(cr, inside, 1.8);
        Ellipse(cr, cx, cy + bottom * 0.7, w * 0.45, std::max(1.5, (bottom - top) * 0.22));
        SetColour(cr, tongue);
        cairo_fill(cr);
    };
    const auto smile = [&](double w, double depth) {
        cairo_move_to(cr, cx - w, cy);
        cairo_curve_to(cr, cx - w / 2, cy + depth, cx + w / 2, cy + depth, cx + w, cy);
        StrokeOutline(cr, Ink, 2.4);
    };
    switch (frame) {
    case 0: smile(11, 7); break;
    case 1: open(7, 0, 7); break;
    case 2: open(12, 0, 12); break;
    case 3: smile(9, 4); break;
    case 4:
        Ellipse(cr, cx, cy + 4, 5, 6);
        FillStroke(cr, inside, 1.8);
        break;
    case 5: open(10, -1, 10); break;
    case 6:
        open(13, 0, 10);
        cairo_rectangle(cr, cx - 9, cy - 1, 18, 3.5);
        SetColour(cr, Jacket);
        cairo_fill(cr);
        break;
    default: open(8, 1, 5); break;
    }
}

// cookereye: a dark eye with a gleam
void CookerEye(TScene& scene, TLineReader& line) {
    cairo_t* cr = scene.cr;
    Ellipse(cr, scene.width / 2.0, scene.height / 2.0, scene.width / 2.0 - 0.5, scene.height / 2.0 - 0.5);
    SetColour(cr, TColour{0.22, 0.11, 0.07});
    cairo_fill(cr);
    Ellipse(cr, scene.width * 0.36, scene.height * 0.32, 1.6, 1.8);
    SetColour(cr, TColour{1, 1, 1, 0.95});
    cairo_fill(cr);
}

// cookereyelids: six patterns side by side, open (nothing) to shut, over both eyes. A lid
// covers the eye's own oval wherever the eye may be (looking ahead or down), closing from
// the top with a curved edge, and is painted with the face's own light, so only the eye
// disappears under it and the lashes show.
void CookerEyelids(TScene& scene, TLineReader& line) {
    cairo_t* cr = scene.cr;
    const int patterns = 6;
    const double w = double(scene.width) / patterns;
    // Where the eyes look down to, and the eye picture's half size (9 x 11), a little more.
    constexpr double DownX[2] = {42, 55}, DownY[2] = {73, 68};
    constexpr double Rx = 5.4, Ry = 6.4, Steps = 6;
    for (int frame = 1; frame < patterns; ++frame) {
        const double ox = frame * w - EyelidsLeft, oy = -EyelidsTop;  // head to picture
        for (int e = 0; e < 2; ++e) {
            const auto eyeRoom = [&] {
                for (int i = 0; i <= Steps; ++i) {
                    const double t = i / Steps;
                    cairo_new_sub_path(cr);
                    Ellipse(cr, ox + EyeX[e] + (DownX[e] - EyeX[e]) * t, oy + EyeY[e] + (DownY[e] - EyeY[e]) * t, Rx, Ry);
                }
            };
            const double left = ox + std::min(EyeX[e], DownX[e]) - Rx, right = ox + std::max(EyeX[e], DownX[e]) + Rx;
            const double top = oy + EyeY[e] - Ry, bottom = oy + EyeY[e] + Ry, lowest = oy + DownY[e] + Ry;
            // The lid's edge, sagging in the middle as a lid does, comes down over the eye where
            // it mostly looks; shut, the lid covers it wherever it looks.
            const double edge = frame == 5 ? lowest + 3 : top + (bottom - top + 1) * frame / 5.0;
            const auto lidEdge = [&] {
                cairo_move_to(cr, left - 1, edge - 2);
                cairo_curve_to(cr, left + (right - left) * 0.3, edge + 1.5, right - (right - left) * 0.3, edge + 1.5,
                               right + 1, edge - 2);
            };
            // Hard-edged: the lid is the face's own colour, so a soft rim would only show as a ring.
            cairo_save(cr);
            cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
            eyeRoom();
            cairo_clip(cr);
            // Never over the nose, which the eyes look down past.
            cairo_rectangle(cr, ox, oy, scene.width, scene.height + EyelidsTop);
            cairo_new_sub_path(cr);
            Ellipse(cr, ox + NoseX, oy + NoseY, NoseRx + 1.2, NoseRy + 1.2);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            cairo_clip(cr);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            lidEdge();
            cairo_line_to(cr, right + 1, top - 1);
            cairo_line_to(cr, left - 1, top - 1);
            cairo_close_path(cr);
            cairo_pattern_t* light = FaceLight(ox, oy);
            cairo_set_source(cr, light);
            cairo_fill(cr);
            cairo_pattern_destroy(light);
            cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
            if (frame < 5) {
                lidEdge();
                StrokeOutline(cr, Ink, 1.5);
            }
            cairo_restore(cr);
            if (frame == 5) {
                // Shut: a curved lash line across the eye, a little wider than it.
                const double cx = ox + EyeX[e], cy = oy + EyeY[e] + 1;
                cairo_move_to(cr, cx - 5, cy - 0.5);
                cairo_curve_to(cr, cx - 2, cy + 2.5, cx + 2, cy + 2.5, cx + 5, cy - 0.5);
                StrokeOutline(cr, Ink, 2);
            }
        }
    }
}

// cookerbrow: a bushy brow filling the picture
void CookerBrow(TScene& scene, TLineReader& line) {
    cairo_t* cr = scene.cr;
    const double w = scene.width, h = scene.height;
    cairo_move_to(cr, 1, h * 0.75);
    cairo_curve_to(cr, w * 0.3, 0, w * 0.7, 0, w - 1, h * 0.7);
    cairo_curve_to(cr, w * 0.7, h * 0.45, w * 0.3, h * 0.45, 1, h * 0.75);
    cairo_close_path(cr);
    SetColour(cr, Hair.Shade(-0.2));
    cairo_fill(cr);
}

// speechbubble: the narrator's bubble, its tail at the lower left towards the cook's mouth
void SpeechBubble(TScene& scene, TLineReader& line) {
    cairo_t* cr = scene.cr;
    const double w = scene.width, h = scene.height;
    const auto shape = [&](cairo_t* c) {
        RoundedRectangle(c, 8, 8, w - 16, h - 44, 46);
        cairo_move_to(c, 44, h - 60);
        cairo_curve_to(c, 30, h - 30, 16, h - 14, 2, h - 4);
        cairo_curve_to(c, 36, h - 16, 74, h - 30, 96, h - 40);
        cairo_close_path(c);
    };
    shape(cr);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, 8, 0, h - 36);
    AddColourStop(fill, 0, scene.Named("icing_white"));
    AddColourStop(fill, 1, scene.Named("cream"));
    cairo_set_source(cr, fill);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    RoundedRectangle(cr, 8, 8, w - 16, h - 44, 46);
    StrokeOutline(cr, scene.Named("cherry").Shade(0.35), 4);
    cairo_move_to(cr, 44, h - 52);
    cairo_curve_to(cr, 30, h - 30, 16, h - 14, 2, h - 4);
    cairo_curve_to(cr, 36, h - 16, 74, h - 30, 96, h - 38);
    StrokeOutline(cr, scene.Named("cherry").Shade(0.35), 4);
    // Sugar dots along the top.
    for (int i = 0; i < 9; ++i) {
        Ellipse(cr, 70 + i * 33, 20, 3, 3);
        SetColour(cr, scene.Named("cherry").Shade(0.6).WithAlpha(0.8));
        cairo_fill(cr);
    }
}

}  // namespace

// cookerfigure POSE MOUTH: the whole narrator in one still picture (the end of the game):
// the body, the head at (85, 1), the eyes and the mouth at their points of the head.
void CookerFigure(TScene& scene, TLineReader& line) {
    const int pose = line.Integer(), mouth = line.Integer();
    if (pose < 0 || pose > 8 || mouth < 0 || mouth > 7) line.Fail("pose is 0 to 8, mouth 0 to 7");
    const TTextFile parts{"cookerfigure", {{0, {"cookerbody", std::to_string(pose)}}, {0, {"cookermouth", std::to_string(mouth)}}}};
    cairo_t* cr = scene.cr;
    const auto part = [&](double x, double y, int width, int height, auto paint) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        TScene sub{cr, width, height, scene.tools};
        paint(sub);
        cairo_restore(cr);
    };
    part(0, 0, scene.width, scene.height, [&](TScene& sub) {
        TLineReader args(parts, parts.lines[0], 1);
        CookerBody(sub, args);
    });
    const double headX = 85, headY = 1;
    part(headX, headY, 96, 122, [&](TScene& sub) {
        TLineReader args(parts, parts.lines[0], 2);
        CookerHead(sub, args);
    });
    for (const auto& [ex, ey] : {std::pair{40.0, 68.0}, std::pair{53.0, 65.0}})
        part(headX + ex - 4.5, headY + ey - 5.5, 9, 11, [&](TScene& sub) {
            TLineReader args(parts, parts.lines[0], 2);
            CookerEye(sub, args);
        });
    part(headX + 20, headY + 81, 40, 22, [&](TScene& sub) {
        TLineReader args(parts, parts.lines[1], 1);
        CookerMouth(sub, args);
    });
}

TSurface PaintCookerArms(int pose) {
    TSurface arms(CAIRO_FORMAT_ARGB32, BodyWidth, BodyHeight);
    const TContext context(arms);
    const TPose& p = Poses[std::clamp(pose, 0, 8)];
    Arm(context.Get(), p.right);
    Arm(context.Get(), p.left);
    return arms;
}

void AddCookerCommands(TCommandTable& table) {
    table["cookerfigure"] = CookerFigure;
    table["cookerbody"] = CookerBody;
    table["cookerhead"] = CookerHead;
    table["cookermouth"] = CookerMouth;
    table["cookereye"] = CookerEye;
    table["cookereyelids"] = CookerEyelids;
    table["cookerbrow"] = CookerBrow;
    table["speechbubble"] = SpeechBubble;
}

}  // namespace tortivane::content
