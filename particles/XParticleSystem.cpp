/*
 * Runs one particle effect: Start opens the emission clock, and each Update ages and moves the
 * living particles, then emits new ones along the path from PrevPosition to Position. The living
 * occupy the first count_ entries of a fixed array, oldest first, an order that drawing relies on.
 * Scale, angle and colour head for the middle values until a particle's middle age, then for the
 * end values. Random draws come from a generator the caller owns, so systems sharing one affect
 * each other's sequence.
 */
#include <algorithm>
#include <cmath>

#include "particles/XParticleDraw.h"
#include "particles/XParticles.h"
#include "shell/formats/Archive.h"

namespace tortivane {
namespace {

// Numbered by byte position in 0xAARRGGBB, so Channel can shift by 8 times the channel.
enum { Blue, Green, Red, Alpha };

float Channel(uint32_t colour, int channel) { return float((colour >> (8 * channel)) & 0xFF); }

// Alpha stops at 254 when it overshoots, while a value landing on 255 stays there. A
// channel that is no number (from a damaged template) reads as 0.
float ClampChannel(float value, int channel) {
    if (!(value >= 0)) return 0;
    if (value > 255) return channel == Alpha ? 254 : 255;
    return value;
}

// A change spread over `seconds`; none over no time, so a template whose middle time is
// 0 does not fill its particles with infinities.
float RateOver(float change, float seconds) { return seconds != 0 ? change / seconds : 0; }

}  // namespace

// The array is not cleared; entries from count_ on must not be read until Emit has filled them.
TXParticleSystem::TXParticleSystem(TXParticleRandom& random, int capacity)
    : Capacity(std::max(capacity, 0)),
      random_(random),
      particles_(std::make_unique_for_overwrite<TXParticle[]>(static_cast<size_t>(Capacity))) {}

void TXParticleSystem::LoadFromStream(std::span<const uint8_t> record) { Params = DecodeParticleRecord(record); }

bool TXParticleSystem::LoadFromArchive(const TASDb& archive, const std::string& name) {
    std::vector<uint8_t> record;
    const bool read = archive.ReadRecord(name, record);
    // A failed read loads an empty record, which replaces the old Params with zeros; the emission
    // time of 0 then keeps Start from emitting.
    LoadFromStream(read ? std::span<const uint8_t>(record) : std::span<const uint8_t>());
    return read;
}

// A negative EmitAge means "not emitting". Particles still alive from an earlier run stay.
void TXParticleSystem::Start() { EmitAge = Params.emissionTime > 0 ? 0.0f : -1.0f; }

void TXParticleSystem::Stop(bool clear) {
    EmitAge = -1;
    if (clear) count_ = 0;
}

// PrevPosition decides where the next births fall. Moving the particles shifts it equally, keeping
// the gap; while emitting it stays at the old place, so births fill the way; otherwise it jumps
// along and leaves no trail.
void TXParticleSystem::Move(TPoint2 delta, bool moveParticles) {
    if (moveParticles) {
        for (int i = 0; i < count_; ++i) {
            particles_[i].x += delta.x;
            particles_[i].y += delta.y;
        }
        PrevPosition.x += delta.x;
        PrevPosition.y += delta.y;
    } else if (Emitting()) {
        PrevPosition = Position;
    } else {
        PrevPosition = {Position.x + delta.x, Position.y + delta.y};
    }
    Position.x += delta.x;
    Position.y += delta.y;
}

void TXParticleSystem::MoveTo(TPoint2 point, bool moveParticles) {
    Move({point.x - Position.x, point.y - Position.y}, moveParticles);
}

void TXParticleSystem::Update(float delta) {
    const TXParticleParams& p = Params;
    // The clock advances before any births, so the frame that reaches emissionTime emits nothing:
    // with 0.05 s and steps of 0.02, two frames emit and the third stops.
    if (EmitAge >= 0) {
        EmitAge += delta;
        if (EmitAge >= p.emissionTime) EmitAge = -1;
    }

    // Dead particles drop out and the living close up behind them, order kept.
    int kept = 0;
    for (int i = 0; i < count_; ++i) {
        TXParticle& q = particles_[i];
        q.age += delta;
        if (q.age >= q.life) continue;
        const bool crossing = q.age - delta < q.middle && q.age >= q.middle;

        // The centre of the radial and tangential forces follows the emitter, at an offset fixed
        // at birth.
        const float cx = Position.x + q.homeX, cy = Position.y + q.homeY;
        float ux = q.x - cx, uy = q.y - cy;
        const float length = std::sqrt(ux * ux + uy * uy);
        // A particle exactly on its centre has no direction; without this test 0 / 0 would spread
        // NaN into its velocity.
        if (length > 0) {
            ux /= length;
            uy /= length;
        } else {
            ux = uy = 0;
        }
        // Positive radial pushes away from the centre; positive tangential pushes clockwise on
        // screen.
        q.vx += 10 * (ux * q.radial - uy * q.tangential) * delta;
        q.vy += 10 * (uy * q.radial + ux * q.tangential) * delta + 10 * q.gravity * delta;
        q.x += q.vx * delta;
        q.y += q.vy * delta;
        q.angle += q.angleRate * delta;
        q.scale += q.scaleRate * delta;
        q.pattern += q.patternRate * delta;

        // The new rates start from the values actually reached, so the end values are met at the
        // end of life. Scale and angle have already taken this frame's step; colour takes its step
        // below with the new rate.
        if (crossing) {
            const float rest = q.life - q.middle;
            q.angleRate = RateOver(p.angleEnd - q.angle, rest);
            q.scaleRate = RateOver(p.scaleEnd - q.scale, rest);
            for (int c = 0; c < 4; ++c) q.colourRate[c] = RateOver(Channel(p.colourEnd, c) - q.colour[c], rest);
        }
        for (int c = 0; c < 4; ++c) q.colour[c] = ClampChannel(q.colour[c] + q.colourRate[c] * delta, c);

        if (kept != i) particles_[kept] = q;
        ++kept;
    }
    count_ = kept;

    if (EmitAge >= 0) {
        // The rounding error carries over, and may be negative: 60 a second at 0.01 s gives 0.6,
        // emits 1 and leaves -0.4; the next frame's 0.2 emits none. A non-finite amount resets the
        // remainder, which would otherwise stay spoiled. Births beyond the free room are dropped,
        // not postponed.
        const float amount = delta * float(p.emissionRate) + EmitRemainder;
        // Halves go to the even neighbour (the default rounding mode).
        const float whole = std::isfinite(amount) ? std::nearbyint(amount) : 0.0f;
        EmitRemainder = std::isfinite(amount) ? amount - whole : 0.0f;
        const float room = float(Capacity - count_);
        const int emits = whole > 0 ? int(std::min(whole, room)) : 0;
        for (int i = 0; i < emits; ++i) Emit();
    }
    // Must follow the births, which still need last frame's position.
    PrevPosition = Position;
}

void TXParticleSystem::Emit() {
    if (count_ >= Capacity) return;
    const TXParticleParams& p = Params;
    TXParticle& q = particles_[count_];

    q.age = 0;
    // The order of the draws from here on is part of the result: swapping two changes what a given
    // seed produces.
    q.life = random_.RandomRange(p.lifeA, p.lifeB);
    q.middle = q.life * p.middleTime;

    // Spread along the way the system moved this frame, with a pixel of jitter.
    const float t = random_.RandomRange(1, 0);
    q.x = PrevPosition.x + t * (Position.x - PrevPosition.x);
    q.y = PrevPosition.y + t * (Position.y - PrevPosition.y);
    q.x += random_.RandomRange(1, -1);
    q.y += random_.RandomRange(1, -1);
    q.homeX = Position.x - q.x;
    q.homeY = Position.y - q.y;

    // Centres the spread on the direction: spread 1 around 0 gives -0.5 to 0.5.
    float direction = random_.RandomRange(p.spread, 0) + p.direction - p.spread / 2;
    // Adds the heading back along the movement, so a direction of 0 trails behind the emitter.
    if (p.relative) direction += std::atan2(PrevPosition.x - Position.x, PrevPosition.y - Position.y);
    const float speed = random_.RandomRange(p.speedA, p.speedB);
    q.vx = std::sin(direction) * speed;
    q.vy = std::cos(direction) * speed;

    q.gravity = random_.RandomRange(p.gravityA, p.gravityB);
    q.radial = random_.RandomRange(p.radialA, p.radialB);
    q.tangential = random_.RandomRange(p.tangentialA, p.tangentialB);

    // Starts between the start value and a share of the way to the middle: 1, 2 and a variation of
    // 0.5 give 1 to 1.5. The rate then makes up whatever is left.
    q.scale = random_.RandomRange(p.scaleStart + (p.scaleMiddle - p.scaleStart) * p.scaleVariation, p.scaleStart);
    q.scaleRate = RateOver(p.scaleMiddle - q.scale, q.middle);
    q.angle = random_.RandomRange(p.angleStart + (p.angleMiddle - p.angleStart) * p.angleVariation, p.angleStart);
    q.angleRate = RateOver(p.angleMiddle - q.angle, q.middle);

    q.pattern = float(p.patternStart);
    const bool animated = p.patternEnd >= 0 && p.patternEnd != p.patternStart;
    // The pattern runs at one rate over the whole life, with no change at the middle.
    q.patternRate = animated ? RateOver(float(p.patternEnd) - float(p.patternStart), q.life) : 0.0f;

    // Blue, green and red share one draw, so the tint shifts as a whole; alpha has its own.
    const float d = random_.RandomRange(p.colourVariation, 0);
    const float e = random_.RandomRange(p.alphaVariation, 0);
    for (int c = 0; c < 4; ++c) {
        const float start = Channel(p.colourStart, c), middle = Channel(p.colourMiddle, c);
        q.colour[c] = ClampChannel(start + (c == Alpha ? e : d) * (middle - start), c);
    }
    for (int c = 0; c < 4; ++c) q.colourRate[c] = RateOver(Channel(p.colourMiddle, c) - q.colour[c], q.middle);

    ++count_;
}

void TXParticleSystem::Draw(TAsphyreCanvas& canvas, float dx, float dy) const {
    if (count_ == 0 || Image == nullptr) return;
    DrawParticles(canvas, *Image, Params, {particles_.get(), static_cast<size_t>(count_)}, dx, dy);
}

}  // namespace tortivane
