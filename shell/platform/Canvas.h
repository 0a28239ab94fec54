// TAsphyreCanvas: the 2D drawing primitives of the game on the device's renderer.
#pragma once

#include <limits>

#include "shell/platform/Images.h"
#include "shell/platform/QuadMapper.h"
#include "shell/platform/StretchedCopies.h"
#include "shell/platform/Types.h"

namespace tortivane {

// The clip rectangle that covers everything: clipping off.
inline constexpr TIntRect NoClipRect{std::numeric_limits<int>::min(), std::numeric_limits<int>::min(),
                                     std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};

class TAsphyreCanvas {
public:
    explicit TAsphyreCanvas(void* renderer = nullptr) { SetRenderer(renderer); }
    // `ownSurface`: the surface a software renderer draws into when the device made it
    // itself (headless); a window's renderer has none.
    void SetRenderer(void* renderer, void* ownSurface = nullptr);
    void* Renderer() const { return renderer_; }

    bool antialias = true;  // linear texture filtering when set
    bool dithering = true;  // kept for the settings; 32-bit targets need no dithering

    // Pattern at (x, y), its visible size, top left; nothing when image is null.
    void Draw(TAsphyreImage* image, int pattern, float x, float y, uint32_t effect = fxBlend);
    void DrawColor(TAsphyreImage* image, int pattern, float x, float y, TColor color, uint32_t effect = fxBlend);
    void DrawAlpha(TAsphyreImage* image, int pattern, float x, float y, uint8_t alpha, uint32_t effect = fxBlend);
    // Rotated by `angle` radians (clockwise on screen) and scaled about the point (x, y),
    // which the pattern's pivot (fractions of its visible size, 0.5/0.5 = centre) is
    // placed on.
    void DrawRotate(TAsphyreImage* image, int pattern, float x, float y, float angle, float scaleX, float scaleY,
                    TColor color, uint32_t effect = fxBlend, float pivotX = 0.5f, float pivotY = 0.5f);
    void TexMap(TAsphyreImage* image, int pattern, const TQuad& quad, const TColor4& colors,
                uint32_t effect = fxBlend);
    // Draws `source` of a decoded picture on the headless picture directly, where the game's
    // own drawing gives the renderer's pixels (upright on whole pixels unscaled, in one
    // colour or shading from top to bottom; turned or sheared in one colour); false when
    // it did not draw, and the draw is the renderer's.
    bool DrawOnOwnSurface(const TImageData& data, int textureIndex, const TRect& source, const TQuad& quad,
                          const TColor4& colors, uint32_t effect);
    // An upright picture drawn at another size than its own, or off whole pixels, on the
    // headless picture as the software renderer draws it with linear filtering: the quad
    // cut to whole pixels, the part stretched once and kept while it is drawn, then
    // blended unscaled. False when it did not draw (not upright, shaded, partly outside
    // the picture or the clip, nearest filtering).
    bool DrawStretchedOnOwnSurface(TAsphyreImage& image, int textureIndex, const TRect& source, const TQuad& quad,
                                   const TColor4& colors, uint32_t effect);
    // Raw texture source rectangle of a texture (fonts draw glyphs this way).
    void TexMapRect(void* texture, int textureWidth, int textureHeight, const TRect& source, const TQuad& quad,
                    const TColor4& colors, uint32_t effect);
    void FillQuad(const TQuad& quad, const TColor4& colors, uint32_t effect = fxBlend);
    // An upright rectangle of one colour in whole pixels: the renderer's own rectangle fill,
    // far cheaper on the software renderer than two triangles over a whole screen. A
    // blended fill on the device's own surface is worked out here, to the same pixels.
    void FillRect(int left, int top, int width, int height, TColor color, uint32_t effect = fxBlend);
    // One pixel wide, inside the quad, each corner covered once.
    void FrameQuad(const TQuad& quad, const TColor4& colors, uint32_t effect = fxBlend);
    // Lines and pixels use whole-pixel coordinates; a line includes both end pixels and
    // blends its two colours along its length.
    void Line(float x1, float y1, float x2, float y2, TColor color1, TColor color2, uint32_t effect = fxBlend);
    void PutPixel(float x, float y, TColor color, uint32_t effect = fxBlend);
    void Circle(float x, float y, float radius, TColor color, uint32_t effect = fxBlend);
    void FillCircle(float x, float y, float radius, TColor color, uint32_t effect = fxBlend);
    // Four colours: top-left, top-right, bottom-right, bottom-left quarters of the disc,
    // blended across it.
    void FillCircle(float x, float y, float radius, const TColor4& colors, uint32_t effect = fxBlend);

    // The clip rectangle, in the device's logical pixels. An empty rectangle draws nothing;
    // NoClipRect turns clipping off, and ClipRect gives it back while clipping is off, so a
    // saved clip always restores.
    TIntRect ClipRect() const;
    // The end of a drawn frame: stretched pictures not drawn for a while are let go.
    void EndFrame() { stretched_.EndFrame(); }
    const TStretchedCopies& StretchedCopies() const { return stretched_; }
    void SetClipRect(const TIntRect& rect);

private:
    bool SplitFills(uint32_t effect) const { return softwareRenderer_ && effect != fxBlend; }
    bool BlendOnOwnSurface(const TIntRect& rect, TColor color);
    bool OwnSurfaceTarget(TPixelTarget& target) const;

    void* renderer_ = nullptr;
    void* ownSurface_ = nullptr;
    // SDL's software renderer draws two triangles that form an upright rectangle as a
    // rectangle copy: right for plain draws, but it loses a turned texture and the draw
    // effect of a fill. Such shapes go to it one triangle at a time.
    bool softwareRenderer_ = false;
    TStretchedCopies stretched_;
};

}  // namespace tortivane
