#include "shell/platform/SurfaceBlit.h"

#include <algorithm>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace tortivane {
namespace {

uint32_t BlendPixel(uint32_t src, uint32_t dst) {
    const uint32_t a = src >> 24;
    if (a == 255) return src;
    if (a == 0) return dst;
    const uint32_t keep = 255 - a;
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
        out |= ((s * a >> 8) + (d * keep >> 8)) << shift;
    }
    return out;
}

#ifdef __SSE2__
// Two pixels (a 64-bit half, widened to 16-bit lanes) blended; the alpha lane is dropped.
__m128i BlendPair(__m128i s, __m128i d, __m128i alphas) {
    const __m128i keep = _mm_xor_si128(alphas, _mm_set1_epi16(0xFF));
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, alphas), 8), _mm_srli_epi16(_mm_mullo_epi16(d, keep), 8));
}

// Each pixel's alpha in all four 16-bit lanes of its half.
__m128i SpreadAlpha(__m128i widened) {
    const __m128i low = _mm_shufflelo_epi16(widened, 0xFF);
    return _mm_shufflehi_epi16(low, 0xFF);
}

int BlendRowFourAtATime(const uint32_t* src, uint32_t* dst, int count) {
    const __m128i zero = _mm_setzero_si128(), alphaMask = _mm_set1_epi32(int(0xFF000000u));
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i alpha = _mm_and_si128(s, alphaMask);
        const int clear = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero));
        if (clear == 0xFFFF) continue;
        auto* at = reinterpret_cast<__m128i*>(dst + i);
        const int opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask));
        if (opaque == 0xFFFF) {
            _mm_storeu_si128(at, s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(at);
        const __m128i sLow = _mm_unpacklo_epi8(s, zero), sHigh = _mm_unpackhi_epi8(s, zero);
        const __m128i low = BlendPair(sLow, _mm_unpacklo_epi8(d, zero), SpreadAlpha(sLow));
        const __m128i high = BlendPair(sHigh, _mm_unpackhi_epi8(d, zero), SpreadAlpha(sHigh));
        __m128i blended = _mm_and_si128(_mm_packus_epi16(low, high), _mm_set1_epi32(0x00FFFFFF));
        // Opaque pixels are the source itself, clear ones the target.
        const __m128i opaqueLanes = _mm_cmpeq_epi32(alpha, alphaMask), clearLanes = _mm_cmpeq_epi32(alpha, zero);
        blended = _mm_or_si128(_mm_andnot_si128(opaqueLanes, blended), _mm_and_si128(opaqueLanes, s));
        blended = _mm_or_si128(_mm_andnot_si128(clearLanes, blended), _mm_and_si128(clearLanes, d));
        _mm_storeu_si128(at, blended);
    }
    return i;
}

// x / 255 rounded down for every x up to 255 * 255, in each 16-bit lane.
__m128i DivideBy255(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

__m128i Times(__m128i a, __m128i b) { return DivideBy255(_mm_mullo_epi16(a, b)); }

// TPixelMix on two pixels widened to 16-bit lanes (b, g, r, a each). A factor of 255
// leaves a channel as it is, so the colour and alpha are always modulated and the colour
// always premultiplied: the same result as the steps TPixelMix skips.
__m128i MixPair(__m128i s, __m128i d, __m128i modulate, TMapBlend blend) {
    s = Times(s, modulate);
    const __m128i alpha = SpreadAlpha(s);
    if (blend == TMapBlend::Copy) return s;
    s = Times(s, alpha);
    if (blend == TMapBlend::Add) return _mm_add_epi16(s, d);  // packing saturates at 255
    return _mm_add_epi16(s, Times(_mm_xor_si128(alpha, _mm_set1_epi16(0xFF)), d));
}

int MixRowFourAtATime(const uint32_t* src, uint32_t* dst, int count, TColor color, TMapBlend blend) {
    const __m128i zero = _mm_setzero_si128(), alphaMask = _mm_set1_epi32(int(0xFF000000u));
    const __m128i modulate = _mm_unpacklo_epi8(_mm_set1_epi32(int(color)), zero);
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        auto* at = reinterpret_cast<__m128i*>(dst + i);
        const __m128i d = _mm_loadu_si128(at);
        const __m128i low = MixPair(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), modulate, blend);
        const __m128i high = MixPair(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), modulate, blend);
        __m128i mixed = _mm_and_si128(_mm_packus_epi16(low, high), _mm_set1_epi32(0x00FFFFFF));
        if (blend != TMapBlend::Copy) {
            // A clear texel leaves the target as it is.
            const __m128i clearLanes = _mm_cmpeq_epi32(_mm_and_si128(s, alphaMask), zero);
            mixed = _mm_or_si128(_mm_andnot_si128(clearLanes, mixed), _mm_and_si128(clearLanes, d));
        }
        _mm_storeu_si128(at, mixed);
    }
    return i;
}
#endif

}  // namespace

namespace {

// Calls row(src, dst, count) for each row of `source` placed at (left, top) inside the clip.
template <typename Row>
void ForEachClippedRow(const TPixelTarget& target, const TTexels& texels, const TRect& source, int left, int top,
                       Row row) {
    const int x0 = std::max(target.clip.left, left + target.originX);
    const int y0 = std::max(target.clip.top, top + target.originY);
    const int x1 = std::min(target.clip.right, left + target.originX + source.width);
    const int y1 = std::min(target.clip.bottom, top + target.originY + source.height);
    if (x0 >= x1 || y0 >= y1) return;
    for (int y = y0; y < y1; ++y) {
        const int sy = source.top + (y - top - target.originY);
        const int sx = source.left + (x0 - left - target.originX);
        row(texels.pixels + size_t(sy) * size_t(texels.width) + size_t(sx),
            target.pixels + size_t(y) * size_t(target.pitch) + size_t(x0), x1 - x0);
    }
}

}  // namespace

void BlendUnscaled(const TPixelTarget& target, const TTexels& texels, const TRect& source, int left, int top) {
    ForEachClippedRow(target, texels, source, left, top, [](const uint32_t* src, uint32_t* dst, int count) {
        int i = 0;
#ifdef __SSE2__
        i = BlendRowFourAtATime(src, dst, count);
#endif
        for (; i < count; ++i) dst[i] = BlendPixel(src[i], dst[i]);
    });
}

void MixUnscaled(const TPixelTarget& target, const TTexels& texels, const TRect& source, int left, int top,
                 TColor color, TMapBlend blend) {
    const TPixelMix mix(color, blend);
    ForEachClippedRow(target, texels, source, left, top, [&mix, color, blend](const uint32_t* src, uint32_t* dst, int count) {
        int i = 0;
#ifdef __SSE2__
        i = MixRowFourAtATime(src, dst, count, color, blend);
#endif
        for (; i < count; ++i) {
            if (blend != TMapBlend::Copy && (src[i] >> 24) == 0) continue;
            dst[i] = mix(src[i], dst[i]);
        }
    });
}

}  // namespace tortivane
