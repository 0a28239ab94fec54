/*
 * Paints an image button with a shadow and a centred caption, and publishes its settings as
 * numbered properties. MouseEvent only records whether the left button is held; Paint turns that,
 * the hover state, Enabled and the dim and alpha overrides into a glyph, an offset and colours.
 * Paint also writes state: it recolours Font and drops a press while a fade runs.
 * DescribeProperties ties each property name to an id, and the get, set and fill methods switch on
 * that id, handing those they do not know to TGuiControl.
 */
#include "gui/GuiButton.h"

#include <cmath>

#include "shell/platform/Fonts.h"

namespace tortivane {

namespace {

enum : int32_t {
    idOutFill = idClassFirst, idCaption, idImageIndex, idNormalGlyph, idDisabledGlyph, idClickedGlyph,
    idGlyphSpacer, idGlyphWidth, idGlyphHeight, idGlyphPosition,
};

// The first two have no alpha byte because Paint adds it. The disabled colour is already opaque
// and used as it stands, so a disabled caption ignores OverrideAlpha.
constexpr uint32_t CaptionColor = 0x3D1B84;
constexpr uint32_t HoverCaptionColor = 0x59680A;
constexpr uint32_t DisabledCaptionColor = 0xFF63597B;

}  // namespace

TGuiButton::TGuiButton(TGuiControl* parent) : TGuiControl(parent) {
    OutFill = MakeFill(true, 0xFFF6DBD0, 0xFFF7DFD6, 0xFFFCF1ED, 0xFFF7DFD6);
    SetBound(2, 90);
    SetBound(3, 24);
    Bkgrnd = MakeFill(true, 0xFFFCFCFC, 0xFFFBFCFC, 0xFFE1E8E9, 0xFFE5EBEB);
    Border = MakeFill(true, 0xFFB99D7F);
    Font.SetColors(0xFFC65D21);
    DisabledFont.SetColors(0xFF5F6B70);
}

// Takes and returns image indices, not glyph patterns. An image that needs a shadow must get a
// case here; the pair 34 and 35 is also written out in Paint's disabled branch.
int32_t TGuiButton::ShadowImageOf(int32_t glyphImage) {
    switch (glyphImage) {
    case 0: return 31;
    case 1: return 32;
    case 21: return 22;
    case 34: return 35;
    default: return -1;
    }
}

void TGuiButton::Paint() {
    TAsphyreFont* font = Font.Apply();
    // Without a font nothing is drawn, not even the image, and a fade does not clear Pressed.
    if (font == nullptr) return;
    const int32_t tw = font->TextWidth(Caption), th = font->TextHeight(Caption);

    // The hook is tested first because calling an empty std::function throws.
    const bool fading = GuiEnvironment().fadeRunning && GuiEnvironment().fadeRunning();
    uint32_t color = CaptionColor;
    int32_t glyph = NormalGlyph;
    if (fading) {
        // A button held down when a fade starts is shown released and stays so until the next
        // press; hover is ignored as well.
        Pressed = false;
    } else if (MouseOver && Enabled) {
        color = HoverCaptionColor;
        glyph = DisabledGlyph;
    }
    // Only the low byte counts: 128 turns the caption colour into 0x803D1B84, while 300 wraps to
    // 44.
    const uint8_t alpha = AlphaOverride ? uint8_t(OverrideAlpha & 0xFF) : 0xFF;
    color |= uint32_t(alpha) << 24;
    Font.SetColors(color);

    int32_t s = 0;
    // Tested after hover, so the clicked glyph wins, but a pressed button under the pointer keeps
    // the hover caption colour.
    if (Pressed) {
        glyph = ClickedGlyph;
        s = 1;
    }
    const TGuiRect r = AbsoluteRect();
    // With edges at 100 and 190 and a caption 40 wide, the text starts at 125, or at 126 while
    // pressed.
    const int32_t cx = (r.Left + r.Right - tw) / 2 + s;
    const int32_t cy = (r.Top + r.Bottom - th) / 2 + s;

    if (GuiImage(ImageIndex) != nullptr) {
        // Dimming scales the image's three colour channels alike: a DimAmount of 55 gives grey
        // 200, or 0xFFC8C8C8 at full alpha.
        const uint32_t grey = DimSwitch ? 255u - DimAmount : 255u;
        const uint32_t imageAlpha = AlphaOverride ? uint32_t(OverrideAlpha & 0xFF) : 255u;
        const uint32_t modulate = imageAlpha << 24 | grey << 16 | grey << 8 | grey;
        // Three pixels are held back so that the shadow, shifted by three, still ends inside the
        // button.
        const float w = float(r.Width() - 3), h = float(r.Height() - 3);
        if (Enabled) {
            // The shadow is drawn first, to lie under the image. Pressing moves the two towards
            // each other: the shadow goes from 3 to 2 and the image from 0 to 1, so the gap
            // shrinks from 3 pixels to 1.
            GuiDrawImage(ShadowImageOf(ImageIndex), 0, float(r.Left + 3 - s), float(r.Top + 3 - s), w, h,
                         SameColor4(modulate));
            GuiDrawImage(ImageIndex, glyph, float(r.Left + s), float(r.Top + s), w, h, SameColor4(modulate));
        } else {
            if (ImageIndex == 34)
                GuiDrawImage(35, 0, float(r.Left + 2), float(r.Top + 2), w, h, SameColor4(modulate));
            // A disabled image is slightly greyed even when not dimmed, and always opaque:
            // OverrideAlpha reaches only the shadow of image 34 above.
            const uint32_t level = DimSwitch ? 255u - DimAmount : 230u;
            const uint32_t disabled = 0xFF000000u | level << 16 | level << 8 | level;
            GuiDrawImage(ImageIndex, glyph, float(r.Left + s), float(r.Top + s), w, h, SameColor4(disabled));
        }
    }

    // Shifts the caption to suit each image: for image 0 a centred x of 125 becomes 122. Other
    // images keep the plain centre.
    int32_t x = cx, y = cy;
    switch (ImageIndex) {
    case 0: case 21: x = cx - 3; y = cy - 3; break;
    case 34: x = cx - 3; y = cy - 1; break;
    case 1: y = cy - 2; break;
    default: break;
    }
    const uint32_t textColor = Enabled ? color : DisabledCaptionColor;
    font->TextOut(*GuiEnvironment().canvas, Caption, float(x), float(y), textColor, textColor, fxBlend,
                  font->shadowIntensity);
}

// The position is not looked at: a left release clears Pressed wherever the pointer is, and other
// kinds of event leave it alone.
void TGuiButton::MouseEvent(TGuiPoint, TMouseKind kind, uint8_t button, uint8_t) {
    if (button != mbLeft) return;
    if (kind == mkDown) Pressed = true;
    else if (kind == mkUp) Pressed = false;
}

void TGuiButton::DescribeProperties() {
    TGuiControl::DescribeProperties();
    // Set after the base call, so that this class's title and description stand.
    ClassTitle = "TGuiButton";
    ClassDescription = "This component is a clickable button.";
    AddStdProperty("bkgrnd");
    AddStdProperty("border");
    AddStdProperty("font");
    AddStdProperty("disabledfont");
    AddProperty("OutFill", pkFill, "The fill style of outer border", idOutFill);
    AddProperty("Caption", pkString, "The caption of the button", idCaption);
    AddProperty("ImageIndex", pkInteger, "The image of the glyph, -1 for none", idImageIndex);
    AddProperty("NormalGlyph", pkInteger, "The glyph pattern in the normal state", idNormalGlyph);
    AddProperty("DisabledGlyph", pkInteger, "The glyph pattern under the pointer", idDisabledGlyph);
    AddProperty("ClickedGlyph", pkInteger, "The glyph pattern while pressed", idClickedGlyph);
    AddProperty("GlyphSpacer", pkInteger, "Space between glyph and caption", idGlyphSpacer);
    AddProperty("GlyphWidth", pkInteger, "The width of the glyph", idGlyphWidth);
    AddProperty("GlyphHeight", pkInteger, "The height of the glyph", idGlyphHeight);
    AddProperty("GlyphPosition", pkGlyphPosition, "Where the glyph stands beside the caption", idGlyphPosition);
}

// OutFill has no case here, as fills travel through GetPropFill and AssignPropFill instead.
TGuiVariant TGuiButton::GetPropValue(int32_t id) {
    switch (id) {
    case idCaption: return TGuiVariant::Text(Caption);
    case idImageIndex: return TGuiVariant::Int(ImageIndex);
    case idNormalGlyph: return TGuiVariant::Int(NormalGlyph);
    case idDisabledGlyph: return TGuiVariant::Int(DisabledGlyph);
    case idClickedGlyph: return TGuiVariant::Int(ClickedGlyph);
    case idGlyphSpacer: return TGuiVariant::Int(GlyphSpacer);
    case idGlyphWidth: return TGuiVariant::Int(GlyphWidth);
    case idGlyphHeight: return TGuiVariant::Int(GlyphHeight);
    case idGlyphPosition: return TGuiVariant::Int(GlyphPosition);
    default: return TGuiControl::GetPropValue(id);
    }
}

// Values are stored without a range check; Paint copes with an ImageIndex that has no image by
// drawing the caption alone.
void TGuiButton::SetPropValue(int32_t id, const TGuiVariant& value) {
    switch (id) {
    case idCaption: Caption = value.ToText(); break;
    case idImageIndex: ImageIndex = value.ToInt32(); break;
    case idNormalGlyph: NormalGlyph = value.ToInt32(); break;
    case idDisabledGlyph: DisabledGlyph = value.ToInt32(); break;
    case idClickedGlyph: ClickedGlyph = value.ToInt32(); break;
    case idGlyphSpacer: GlyphSpacer = value.ToInt32(); break;
    case idGlyphWidth: GlyphWidth = value.ToInt32(); break;
    case idGlyphHeight: GlyphHeight = value.ToInt32(); break;
    case idGlyphPosition: GlyphPosition = value.ToByte(); break;
    default: TGuiControl::SetPropValue(id, value);
    }
}

TGuiFill* TGuiButton::GetPropFill(int32_t id) {
    // Hands out the button's own member, so writing through the pointer changes the button, and
    // the pointer is good only as long as the button lives.
    return id == idOutFill ? &OutFill : TGuiControl::GetPropFill(id);
}

void TGuiButton::AssignPropFill(int32_t id, const TGuiFill& source) {
    if (id == idOutFill) OutFill = source;
    else TGuiControl::AssignPropFill(id, source);
}

}  // namespace tortivane
