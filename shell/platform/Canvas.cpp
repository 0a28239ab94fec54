#include "shell/platform/Canvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "shell/platform/BlendModes.h"
#include "shell/platform/QuadMapper.h"
#include "shell/platform/SurfaceBlit.h"
#include "shell/platform/TextureCache.h"

namespace tortivane {
namespace {

constexpr int QuadIndices[6] = {0, 1, 2, 0, 2, 3};

// Shapes with a variable vertex count are built here; drawing runs on the main thread
// only, so one set of buffers serves every canvas and no frame allocates.
std::vector<SDL_Vertex> scratchVertices;
std::vector<int> scratchIndices;

SDL_Renderer* AsRenderer(void* renderer) { return static_cast<SDL_Renderer*>(renderer); }

SDL_Color ToSdlColor(TColor c) {
    return SDL_Color{uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), uint8_t(c >> 24)};
}

SDL_Vertex MakeVertex(float x, float y, TColor color, float u = 0, float v = 0) {
    return SDL_Vertex{SDL_FPoint{x, y}, ToSdlColor(color), SDL_FPoint{u, v}};
}

uint8_t LerpChannel(TColor a, TColor b, int shift, float t) {
    const float from = float((a >> shift) & 0xFF), to = float((b >> shift) & 0xFF);
    return uint8_t(std::clamp(std::lround(from + (to - from) * t), 0L, 255L));
}

TColor LerpColor(TColor a, TColor b, float t) {
    return TColor(LerpChannel(a, b, 24, t)) << 24 | TColor(LerpChannel(a, b, 16, t)) << 16 |
           TColor(LerpChannel(a, b, 8, t)) << 8 | LerpChannel(a, b, 0, t);
}

TColor AverageColor(const TColor4& c) {
    TColor result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t sum = 2;
        for (TColor color : c) sum += (color >> shift) & 0xFF;
        result |= (sum / 4) << shift;
    }
    return result;
}

// Segments for a circle of this radius: about one every four pixels of its rim.
int SegmentsFor(float radius) {
    return std::clamp(int(std::ceil(2.0f * std::numbers::pi_v<float> * radius / 4.0f)), 16, 720);
}

// A one-pixel line as a quad through the pixel centres, thick along the minor axis only,
// so that every column (or row) it crosses gets exactly one pixel; both ends are drawn.
void AppendLine(float x1, float y1, float x2, float y2, TColor c1, TColor c2) {
    const float ax = x1 + 0.5f, ay = y1 + 0.5f, bx = x2 + 0.5f, by = y2 + 0.5f;
    const float dx = bx - ax, dy = by - ay;
    const int base = static_cast<int>(scratchVertices.size());
    if (dx == 0 && dy == 0) {
        scratchVertices.push_back(MakeVertex(x1, y1, c1));
        scratchVertices.push_back(MakeVertex(x1 + 1, y1, c1));
        scratchVertices.push_back(MakeVertex(x1 + 1, y1 + 1, c1));
        scratchVertices.push_back(MakeVertex(x1, y1 + 1, c1));
    } else if (std::fabs(dx) >= std::fabs(dy)) {
        const float extend = 0.5f / std::fabs(dx);
        const float sx = ax - dx * extend, sy = ay - dy * extend, ex = bx + dx * extend, ey = by + dy * extend;
        scratchVertices.push_back(MakeVertex(sx, sy - 0.5f, c1));
        scratchVertices.push_back(MakeVertex(ex, ey - 0.5f, c2));
        scratchVertices.push_back(MakeVertex(ex, ey + 0.5f, c2));
        scratchVertices.push_back(MakeVertex(sx, sy + 0.5f, c1));
    } else {
        const float extend = 0.5f / std::fabs(dy);
        const float sx = ax - dx * extend, sy = ay - dy * extend, ex = bx + dx * extend, ey = by + dy * extend;
        scratchVertices.push_back(MakeVertex(sx - 0.5f, sy, c1));
        scratchVertices.push_back(MakeVertex(ex - 0.5f, ey, c2));
        scratchVertices.push_back(MakeVertex(ex + 0.5f, ey, c2));
        scratchVertices.push_back(MakeVertex(sx + 0.5f, sy, c1));
    }
    for (int i : QuadIndices) scratchIndices.push_back(base + i);
}

void ClearScratch() {
    scratchVertices.clear();
    scratchIndices.clear();
}

// An empty clip rectangle: nothing may be drawn. Not every SDL renderer honours an empty
// clip, so drawing stops here.
bool ClippedAway(SDL_Renderer* renderer) {
    if (!SDL_RenderIsClipEnabled(renderer)) return false;
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer, &clip);
    return clip.w <= 0 || clip.h <= 0;
}

// One call for the whole shape, or one call a triangle where the software renderer must
// not see two triangles together (see softwareRenderer_).
void RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                    const int* indices, int indexCount, bool byTriangle) {
    if (ClippedAway(renderer)) return;
    if (!byTriangle) {
        SDL_RenderGeometry(renderer, texture, vertices, vertexCount, indices, indexCount);
        return;
    }
    for (int i = 0; i + 2 < indexCount; i += 3) {
        SDL_RenderGeometry(renderer, texture, vertices, vertexCount, indices + i, 3);
    }
}

void FlushScratch(SDL_Renderer* renderer, bool byTriangle) {
    if (!scratchIndices.empty()) {
        RenderGeometry(renderer, nullptr, scratchVertices.data(), static_cast<int>(scratchVertices.size()),
                       scratchIndices.data(), static_cast<int>(scratchIndices.size()), byTriangle);
    }
    ClearScratch();
}

// Upright: top edge level, left edge plumb, growing right and down, as the texture does.
bool IsUprightRectangle(const TQuad& q) {
    return q[0].y == q[1].y && q[3].y == q[2].y && q[0].x == q[3].x && q[1].x == q[2].x && q[1].x > q[0].x &&
           q[3].y > q[0].y;
}

bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// x / 255 rounded down, for x up to 255 * 255, in each 16-bit half of a word.
uint32_t Div255Pairs(uint32_t x) { return ((x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu; }

#ifdef __SSE2__
// The same sum four pixels at a time, a channel in each 16-bit lane; returns where it
// stopped (fewer than four pixels before `right`).
int BlendFourAtATime(uint32_t* row, int left, int right, uint32_t keep, uint32_t add) {
    const __m128i keepLanes = _mm_set1_epi16(short(keep)), one = _mm_set1_epi16(1), zero = _mm_setzero_si128();
    const __m128i addColour = _mm_set1_epi32(int(add)), noAlpha = _mm_set1_epi32(0x00FFFFFF);
    const auto div255 = [&](__m128i v) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, one), _mm_srli_epi16(v, 8)), 8);
    };
    int x = left;
    for (; x + 4 <= right; x += 4) {
        auto* at = reinterpret_cast<__m128i*>(row + x);
        const __m128i p = _mm_loadu_si128(at);
        const __m128i low = div255(_mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), keepLanes));
        const __m128i high = div255(_mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), keepLanes));
        _mm_storeu_si128(at, _mm_add_epi8(_mm_and_si128(_mm_packus_epi16(low, high), noAlpha), addColour));
    }
    return x;
}
#endif

}  // namespace

void TAsphyreCanvas::SetRenderer(void* renderer, void* ownSurface) {
    renderer_ = renderer;
    ownSurface_ = renderer != nullptr ? ownSurface : nullptr;
    softwareRenderer_ = IsSoftware(AsRenderer(renderer));
}

void TAsphyreCanvas::Draw(TAsphyreImage* image, int pattern, float x, float y, uint32_t effect) {
    DrawColor(image, pattern, x, y, 0xFFFFFFFF, effect);
}

void TAsphyreCanvas::DrawColor(TAsphyreImage* image, int pattern, float x, float y, TColor color, uint32_t effect) {
    if (image == nullptr) return;
    const TRect source = image->Data().PatternRect(pattern);
    TexMap(image, pattern, QuadFromRect(x, y, float(source.width), float(source.height)), SameColor4(color), effect);
}

void TAsphyreCanvas::DrawAlpha(TAsphyreImage* image, int pattern, float x, float y, uint8_t alpha, uint32_t effect) {
    DrawColor(image, pattern, x, y, WithAlpha(0xFFFFFFFF, alpha), effect);
}

void TAsphyreCanvas::DrawRotate(TAsphyreImage* image, int pattern, float x, float y, float angle, float scaleX,
                                float scaleY, TColor color, uint32_t effect, float pivotX, float pivotY) {
    if (image == nullptr) return;
    const TRect source = image->Data().PatternRect(pattern);
    const float w = float(source.width) * scaleX, h = float(source.height) * scaleY;
    const float left = -pivotX * w, top = -pivotY * h;
    const float c = std::cos(angle), s = std::sin(angle);
    const TQuad local = QuadFromRect(left, top, w, h);
    TQuad quad;
    for (size_t i = 0; i < quad.size(); ++i) {
        quad[i] = {x + local[i].x * c - local[i].y * s, y + local[i].x * s + local[i].y * c};
    }
    TexMap(image, pattern, quad, SameColor4(color), effect);
}

void TAsphyreCanvas::TexMap(TAsphyreImage* image, int pattern, const TQuad& quad, const TColor4& colors,
                            uint32_t effect) {
    if (image == nullptr || renderer_ == nullptr) return;
    const TImageData& data = image->Data();
    if (data.textures.empty()) return;
    const int textureIndex = data.PatternTexture(pattern);
    const TRect source = data.PatternRect(pattern);
    if (DrawOnOwnSurface(data, textureIndex, source, quad, colors, effect)) return;
    if (DrawStretchedOnOwnSurface(*image, textureIndex, source, quad, colors, effect)) return;
    void* texture = image->Texture(renderer_, textureIndex);
    TexMapRect(texture, data.textureWidth, data.textureHeight, source, quad, colors, effect);
}

void TAsphyreCanvas::TexMapRect(void* texture, int textureWidth, int textureHeight, const TRect& source,
                                const TQuad& quad, const TColor4& colors, uint32_t effect) {
    if (texture == nullptr || renderer_ == nullptr || textureWidth <= 0 || textureHeight <= 0) return;
    SDL_Texture* sdlTexture = static_cast<SDL_Texture*>(texture);
    // An opaque picture drawn opaque over anything is its own pixels: a copy, which the
    // software renderer does several times faster than a blend (full-screen backgrounds).
    const bool copy = effect == fxBlend && IsOpaqueTexture(texture) &&
                      std::all_of(colors.begin(), colors.end(), [](TColor c) { return c >= 0xFF000000u; });
    ApplyTextureEffect(sdlTexture, copy ? fxNone : effect);
    SDL_SetTextureScaleMode(sdlTexture, antialias ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    const float u0 = float(source.left) / float(textureWidth), v0 = float(source.top) / float(textureHeight);
    const float u1 = float(source.left + source.width) / float(textureWidth);
    const float v1 = float(source.top + source.height) / float(textureHeight);
    const SDL_Vertex vertices[4] = {
        MakeVertex(quad[0].x, quad[0].y, colors[0], u0, v0),
        MakeVertex(quad[1].x, quad[1].y, colors[1], u1, v0),
        MakeVertex(quad[2].x, quad[2].y, colors[2], u1, v1),
        MakeVertex(quad[3].x, quad[3].y, colors[3], u0, v1),
    };
    RenderGeometry(AsRenderer(renderer_), sdlTexture, vertices, 4, QuadIndices, 6,
                   softwareRenderer_ && !IsUprightRectangle(quad));
}

void TAsphyreCanvas::FillQuad(const TQuad& quad, const TColor4& colors, uint32_t effect) {
    if (renderer_ == nullptr) return;
    ApplyDrawEffect(AsRenderer(renderer_), effect);
    const SDL_Vertex vertices[4] = {
        MakeVertex(quad[0].x, quad[0].y, colors[0]),
        MakeVertex(quad[1].x, quad[1].y, colors[1]),
        MakeVertex(quad[2].x, quad[2].y, colors[2]),
        MakeVertex(quad[3].x, quad[3].y, colors[3]),
    };
    RenderGeometry(AsRenderer(renderer_), nullptr, vertices, 4, QuadIndices, 6, SplitFills(effect));
}

void TAsphyreCanvas::FillRect(int left, int top, int width, int height, TColor color, uint32_t effect) {
    if (renderer_ == nullptr || width <= 0 || height <= 0) return;
    if (effect == fxBlend && BlendOnOwnSurface({left, top, left + width, top + height}, color)) return;
    SDL_Renderer* renderer = AsRenderer(renderer_);
    ApplyDrawEffect(renderer, effect);
    SDL_SetRenderDrawColor(renderer, uint8_t(color >> 16), uint8_t(color >> 8), uint8_t(color), uint8_t(color >> 24));
    const SDL_Rect rect{left, top, width, height};
    SDL_RenderFillRect(renderer, &rect);
}

// The device's own surface as rows of pixels with the renderer's viewport and clip, when
// drawing there directly gives the renderer's picture: a 32-bit surface without alpha,
// unscaled.
bool TAsphyreCanvas::OwnSurfaceTarget(TPixelTarget& target) const {
    auto* surface = static_cast<SDL_Surface*>(ownSurface_);
    SDL_Renderer* renderer = AsRenderer(renderer_);
    if (surface == nullptr || surface->format->format != SDL_PIXELFORMAT_RGB888 || SDL_MUSTLOCK(surface)) return false;
    float scaleX = 0, scaleY = 0;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    if (scaleX != 1.0f || scaleY != 1.0f) return false;
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    target.pixels = static_cast<uint32_t*>(surface->pixels);
    target.pitch = surface->pitch / 4;
    target.originX = viewport.x;
    target.originY = viewport.y;
    target.clip = {0, 0, surface->w, surface->h};
    if (SDL_RenderIsClipEnabled(renderer)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer, &clip);
        target.clip.left = std::max(target.clip.left, clip.x + viewport.x);
        target.clip.top = std::max(target.clip.top, clip.y + viewport.y);
        target.clip.right = std::min(target.clip.right, clip.x + viewport.x + clip.w);
        target.clip.bottom = std::min(target.clip.bottom, clip.y + viewport.y + clip.h);
    }
    return true;
}

namespace {

// The texels of a draw that stay inside its texture, for drawing on the own surface.
bool TexelsFor(const TImageData& data, int textureIndex, const TRect& source, TTexels& texels) {
    if (textureIndex < 0 || size_t(textureIndex) >= data.textures.size()) return false;
    const std::vector<uint32_t>& pixels = data.textures[size_t(textureIndex)];
    const int w = data.textureWidth, h = data.textureHeight;
    if (w <= 0 || h <= 0 || pixels.size() < size_t(w) * size_t(h)) return false;
    if (source.left < 0 || source.top < 0 || source.left + source.width > w || source.top + source.height > h) return false;
    texels = {pixels.data(), w, h};
    return true;
}

// The draw effects the game's own drawing on the headless picture knows.
bool MapBlendFor(uint32_t effect, TMapBlend& blend) {
    if (effect == fxBlend) blend = TMapBlend::Blend;
    else if (effect == fxAdd) blend = TMapBlend::Add;
    else if (effect == fxNone) blend = TMapBlend::Copy;
    else return false;
    return true;
}

bool OneColor(const TColor4& colors) {
    return colors[1] == colors[0] && colors[2] == colors[0] && colors[3] == colors[0];
}

// Top corners of one colour, bottom corners of another: a font's gradient.
bool TopToBottom(const TColor4& colors) { return colors[1] == colors[0] && colors[2] == colors[3]; }

// The colour of row `row` of `rows` at its centre, from `top` to `bottom`, as the renderer
// spreads a colour between the corners of its triangles.
TColor RowColor(TColor top, TColor bottom, int row, int rows) {
    TColor color = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int64_t a = (top >> shift) & 0xFF, b = (bottom >> shift) & 0xFF;
        const int64_t weight = 2 * row + 1, whole = 2 * int64_t(rows);
        color |= TColor((a * (whole - weight) + b * weight) / whole) << shift;
    }
    return color;
}

}  // namespace

// Upright and unscaled on whole pixels with the software renderer's own blits (untinted
// blends four pixels at a time, a shaded one a row at a time), turned or sheared by the
// quad mapper instead of the renderer's triangle filler.
bool TAsphyreCanvas::DrawOnOwnSurface(const TImageData& data, int textureIndex, const TRect& source, const TQuad& quad,
                                      const TColor4& colors, uint32_t effect) {
    TMapBlend blend = TMapBlend::Blend;
    if (ownSurface_ == nullptr || !MapBlendFor(effect, blend)) return false;
    const bool upright = IsUprightRectangle(quad);
    // Turned sprites in one colour; upright ones may shade from top to bottom.
    if (upright ? !TopToBottom(colors) : !OneColor(colors)) return false;
    const float left = quad[0].x, top = quad[0].y;
    const bool unscaled = upright && left == std::floor(left) && top == std::floor(top) && std::fabs(left) <= 1e6f &&
                          std::fabs(top) <= 1e6f && quad[1].x - left == float(source.width) &&
                          quad[3].y - top == float(source.height);
    if (upright ? !unscaled : !IsParallelogram(quad)) return false;
    TTexels texels;
    TPixelTarget target;
    if (!TexelsFor(data, textureIndex, source, texels) || !OwnSurfaceTarget(target)) return false;
    if (SDL_RenderFlush(AsRenderer(renderer_)) != 0) return false;
    if (!upright) {
        MapParallelogram(target, texels, source, quad, colors[0], blend);
    } else if (colors[0] == colors[3]) {
        if (blend == TMapBlend::Blend && colors[0] == 0xFFFFFFFFu) BlendUnscaled(target, texels, source, int(left), int(top));
        else MixUnscaled(target, texels, source, int(left), int(top), colors[0], blend);
    } else {
        for (int row = 0; row < source.height; ++row) {
            const TRect line{source.left, source.top + row, source.width, 1};
            MixUnscaled(target, texels, line, int(left), int(top) + row, RowColor(colors[0], colors[3], row, source.height),
                        blend);
        }
    }
    return true;
}

// The software renderer takes an upright quad of one colour as a copy of a rectangle: the
// source rectangle from the texture coordinates, the target's corners and size cut
// towards zero. A copy of another size is stretched linearly into a new surface and that
// blended; one that reaches outside the picture or the clip has its source rectangle
// scaled down by the renderer, and is left to it.
bool TAsphyreCanvas::DrawStretchedOnOwnSurface(TAsphyreImage& image, int textureIndex, const TRect& source,
                                               const TQuad& quad, const TColor4& colors, uint32_t effect) {
    TMapBlend blend = TMapBlend::Blend;
    if (ownSurface_ == nullptr || !antialias || !MapBlendFor(effect, blend) || !OneColor(colors) ||
        !IsUprightRectangle(quad))
        return false;
    const TImageData& data = image.Data();
    if (data.textureWidth <= 0 || data.textureHeight <= 0) return false;
    const float textureWidth = float(data.textureWidth), textureHeight = float(data.textureHeight);
    const float u0 = float(source.left) / textureWidth, v0 = float(source.top) / textureHeight;
    const float u1 = float(source.left + source.width) / textureWidth;
    const float v1 = float(source.top + source.height) / textureHeight;
    TRect from;
    from.left = int(u0 * textureWidth);
    from.top = int(v0 * textureHeight);
    from.width = int(u1 * textureWidth - float(from.left));
    from.height = int(v1 * textureHeight - float(from.top));
    const float width = quad[2].x - quad[0].x, height = quad[2].y - quad[0].y;
    if (!(std::fabs(quad[0].x) <= 1e6f && std::fabs(quad[0].y) <= 1e6f && width <= 1e5f && height <= 1e5f))
        return false;
    const int left = int(quad[0].x), top = int(quad[0].y);
    const int w = std::max(int(width), 1), h = std::max(int(height), 1);
    TPixelTarget target;
    if (!OwnSurfaceTarget(target)) return false;
    const int x = left + target.originX, y = top + target.originY;
    const auto* surface = static_cast<const SDL_Surface*>(ownSurface_);
    if (x < 0 || y < 0 || x + w > surface->w || y + h > surface->h) return false;
    const bool same = w == from.width && h == from.height;
    if (!same && (x < target.clip.left || y < target.clip.top || x + w > target.clip.right || y + h > target.clip.bottom))
        return false;
    TTexels texels;
    if (same) {
        if (!TexelsFor(data, textureIndex, from, texels)) return false;
    } else {
        if (!stretched_.Get(image.Serial(), data, textureIndex, from, w, h, texels)) return false;
        from = {0, 0, w, h};
    }
    if (SDL_RenderFlush(AsRenderer(renderer_)) != 0) return false;
    if (blend == TMapBlend::Blend && colors[0] == 0xFFFFFFFFu) BlendUnscaled(target, texels, from, left, top);
    else MixUnscaled(target, texels, from, left, top, colors[0], blend);
    return true;
}

// SDL's blended rectangle fill on a 32-bit surface without alpha, pixel for pixel: the
// colour premultiplied by its alpha, each channel of the target times (255 - alpha) / 255
// rounded down, the alpha byte cleared. Queued drawing is run first so the fill lands on
// top of it. Only where the device's picture is the surface itself, unscaled.
bool TAsphyreCanvas::BlendOnOwnSurface(const TIntRect& rect, TColor color) {
    TPixelTarget target;
    if (!OwnSurfaceTarget(target)) return false;
    const int left = std::max(rect.left + target.originX, target.clip.left);
    const int top = std::max(rect.top + target.originY, target.clip.top);
    const int right = std::min(rect.right + target.originX, target.clip.right);
    const int bottom = std::min(rect.bottom + target.originY, target.clip.bottom);
    if (right <= left || bottom <= top) return true;
    if (SDL_RenderFlush(AsRenderer(renderer_)) != 0) return false;

    const uint32_t alpha = color >> 24, keep = 255 - alpha;
    // The premultiplied colour, red and blue in one word, green alone.
    const uint32_t addRedBlue = Div255Pairs((color & 0x00FF00FFu) * alpha);
    const uint32_t addGreen = Div255Pairs(((color >> 8) & 0xFFu) * alpha);
    for (int y = top; y < bottom; ++y) {
        uint32_t* row = target.pixels + size_t(y) * size_t(target.pitch);
        int x = left;
#ifdef __SSE2__
        x = BlendFourAtATime(row, left, right, keep, addRedBlue | addGreen << 8);
#endif
        for (; x < right; ++x) {
            const uint32_t p = row[x];
            const uint32_t redBlue = Div255Pairs((p & 0x00FF00FFu) * keep) + addRedBlue;
            const uint32_t green = Div255Pairs(((p >> 8) & 0xFFu) * keep) + addGreen;
            row[x] = redBlue | green << 8;
        }
    }
    return true;
}

// Each edge is a one-pixel strip on the inner side of the quad, from its first corner up
// to one pixel short of the next, so corners are covered once and translucent frames
// show no darker dots.
void TAsphyreCanvas::FrameQuad(const TQuad& quad, const TColor4& colors, uint32_t effect) {
    if (renderer_ == nullptr) return;
    float area = 0;
    for (size_t i = 0; i < 4; ++i) {
        const TPoint2& a = quad[i];
        const TPoint2& b = quad[(i + 1) % 4];
        area += a.x * b.y - b.x * a.y;
    }
    const float inward = area >= 0 ? 1.0f : -1.0f;
    ClearScratch();
    for (size_t i = 0; i < 4; ++i) {
        const TPoint2& p = quad[i];
        const TPoint2& q = quad[(i + 1) % 4];
        const float length = std::hypot(q.x - p.x, q.y - p.y);
        if (length <= 0) continue;
        const float dx = (q.x - p.x) / length, dy = (q.y - p.y) / length;
        const float nx = -dy * inward, ny = dx * inward;
        const TPoint2 end{q.x - dx, q.y - dy};
        const int base = static_cast<int>(scratchVertices.size());
        scratchVertices.push_back(MakeVertex(p.x, p.y, colors[i]));
        scratchVertices.push_back(MakeVertex(end.x, end.y, colors[(i + 1) % 4]));
        scratchVertices.push_back(MakeVertex(end.x + nx, end.y + ny, colors[(i + 1) % 4]));
        scratchVertices.push_back(MakeVertex(p.x + nx, p.y + ny, colors[i]));
        for (int index : QuadIndices) scratchIndices.push_back(base + index);
    }
    ApplyDrawEffect(AsRenderer(renderer_), effect);
    FlushScratch(AsRenderer(renderer_), SplitFills(effect));
}

void TAsphyreCanvas::Line(float x1, float y1, float x2, float y2, TColor color1, TColor color2, uint32_t effect) {
    if (renderer_ == nullptr) return;
    ClearScratch();
    AppendLine(x1, y1, x2, y2, color1, color2);
    ApplyDrawEffect(AsRenderer(renderer_), effect);
    FlushScratch(AsRenderer(renderer_), SplitFills(effect));
}

void TAsphyreCanvas::PutPixel(float x, float y, TColor color, uint32_t effect) {
    FillQuad(QuadFromRect(std::floor(x), std::floor(y), 1, 1), SameColor4(color), effect);
}

void TAsphyreCanvas::Circle(float x, float y, float radius, TColor color, uint32_t effect) {
    if (renderer_ == nullptr || radius <= 0) return;
    const int segments = SegmentsFor(radius);
    const float step = 2.0f * std::numbers::pi_v<float> / float(segments);
    ClearScratch();
    float px = x + radius, py = y;
    for (int i = 1; i <= segments; ++i) {
        const float nx = x + radius * std::cos(step * float(i)), ny = y + radius * std::sin(step * float(i));
        AppendLine(px, py, nx, ny, color, color);
        px = nx;
        py = ny;
    }
    ApplyDrawEffect(AsRenderer(renderer_), effect);
    FlushScratch(AsRenderer(renderer_), SplitFills(effect));
}

void TAsphyreCanvas::FillCircle(float x, float y, float radius, TColor color, uint32_t effect) {
    FillCircle(x, y, radius, SameColor4(color), effect);
}

// A triangle fan. The quarter colours sit at the middle of their quarters of the rim
// (screen y points down, so angles run clockwise from the right); between two of them
// the rim colour blends, and the centre takes the average of all four.
void TAsphyreCanvas::FillCircle(float x, float y, float radius, const TColor4& colors, uint32_t effect) {
    if (renderer_ == nullptr || radius <= 0) return;
    constexpr float pi = std::numbers::pi_v<float>;
    // Quarters in the order their middles appear from angle pi/4: bottom-right,
    // bottom-left, top-left, top-right.
    const TColor around[4] = {colors[2], colors[3], colors[0], colors[1]};
    const int segments = SegmentsFor(radius);
    ClearScratch();
    scratchVertices.push_back(MakeVertex(x, y, AverageColor(colors)));
    for (int i = 0; i < segments; ++i) {
        const float angle = 2.0f * pi * float(i) / float(segments);
        float t = (angle - pi / 4) / (pi / 2);
        if (t < 0) t += 4;
        const int from = std::min(int(t), 3);
        const TColor rim = LerpColor(around[from], around[(from + 1) % 4], t - float(from));
        scratchVertices.push_back(MakeVertex(x + radius * std::cos(angle), y + radius * std::sin(angle), rim));
        scratchIndices.push_back(0);
        scratchIndices.push_back(1 + i);
        scratchIndices.push_back(1 + (i + 1) % segments);
    }
    ApplyDrawEffect(AsRenderer(renderer_), effect);
    FlushScratch(AsRenderer(renderer_), SplitFills(effect));
}

TIntRect TAsphyreCanvas::ClipRect() const {
    if (renderer_ == nullptr || !SDL_RenderIsClipEnabled(AsRenderer(renderer_))) return NoClipRect;
    SDL_Rect rect;
    SDL_RenderGetClipRect(AsRenderer(renderer_), &rect);
    return {rect.x, rect.y, rect.x + rect.w, rect.y + rect.h};
}

void TAsphyreCanvas::SetClipRect(const TIntRect& rect) {
    if (renderer_ == nullptr) return;
    if (rect == NoClipRect) {
        SDL_RenderSetClipRect(AsRenderer(renderer_), nullptr);
        return;
    }
    // An empty rectangle stays on as a clip of no size.
    const SDL_Rect sdlRect{rect.left, rect.top, std::max(0, rect.right - rect.left), std::max(0, rect.bottom - rect.top)};
    SDL_RenderSetClipRect(AsRenderer(renderer_), &sdlRect);
}

}  // namespace tortivane
