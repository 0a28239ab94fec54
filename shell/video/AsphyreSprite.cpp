#include "shell/video/AsphyreSprite.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "shell/platform/Images.h"

namespace tortivane {
namespace {

uint32_t ColorChannel(int value, int shift) {
    return static_cast<uint32_t>(std::clamp(value, 0, 255)) << shift;
}

// A quad over (left, top, width, height) with its corners swapped so that the picture
// shows mirrored (left-right) and/or flipped (top-bottom).
TQuad OrientedQuad(float left, float top, float width, float height, bool mirror, bool flip) {
    TQuad quad = QuadFromRect(left, top, width, height);
    if (mirror) {
        std::swap(quad[0], quad[1]);
        std::swap(quad[2], quad[3]);
    }
    if (flip) {
        std::swap(quad[0], quad[3]);
        std::swap(quad[1], quad[2]);
    }
    return quad;
}

// The largest position that still shows frame end - 1, so that a run going down gives
// that frame its full time.
float JustBelow(int end) { return std::nextafter(static_cast<float>(end), static_cast<float>(end) - 1.0f); }

}  // namespace

// ---------------------------------------------------------------------------------------
// TSprite

TSprite::TSprite(TSpriteEngine& engine) : engine_(engine) { engine_.Insert(this); }

TSprite::~TSprite() {
    ++engine_.freedCount_;
    engine_.Remove(this);
}

void TSprite::SetImageName(const std::string& value) { imageName_ = value; }

void TSprite::SetZ(int value) {
    if (value == z_) return;
    engine_.Remove(this);
    z_ = value;
    engine_.Insert(this);
}

void TSprite::Dead() {
    if (dead_) return;
    dead_ = true;
    engine_.Queue(this);
}

void TSprite::Move(float) {}

TAsphyreImage* TSprite::Image() const {
    if (imageNameMode == 0) return engine_.Images().Find(imageName_ + std::to_string(frameNumber));
    return engine_.Images().Find(imageName_);
}

int TSprite::ImageVisibleWidth() const {
    const TAsphyreImage* image = Image();
    return image ? image->VisibleWidth() : 0;
}

int TSprite::ImageVisibleHeight() const {
    const TAsphyreImage* image = Image();
    return image ? image->VisibleHeight() : 0;
}

int TSprite::ImagePatternWidth() const {
    const TAsphyreImage* image = Image();
    return image ? image->PatternWidth() : 0;
}

int TSprite::ImagePatternHeight() const {
    const TAsphyreImage* image = Image();
    return image ? image->PatternHeight() : 0;
}

// The whole-pixel place the sprite draws at; false when it is culled. The comparisons
// are written so that a position that is not a number is culled too.
bool TSprite::DrawnAt(const TAsphyreImage& image, float& left, float& top) const {
    const double x = std::trunc(static_cast<double>(x_));
    const double y = std::trunc(static_cast<double>(y_));
    const bool inside = x + image.VisibleWidth() > cullRect.left && x < cullRect.right &&
                        y + image.VisibleHeight() > cullRect.top && y < cullRect.bottom;
    left = static_cast<float>(x);
    top = static_cast<float>(y);
    return inside;
}

void TSprite::Draw() {
    if (!visible) return;
    TAsphyreImage* image = Image();
    float x = 0, y = 0;
    if (!image || !DrawnAt(*image, x, y)) return;
    DrawAt(image, x, y);
}

// The inverse of DrawAt: the point goes back into the pattern's own pixels.
bool TSprite::HitTest(float px, float py, int alphaThreshold) const {
    if (!visible) return false;
    const TAsphyreImage* image = Image();
    float x = 0, y = 0;
    if (!image || !DrawnAt(*image, x, y)) return false;
    const TImageData& data = image->Data();
    const TRect source = data.PatternRect(patternIndex_);
    const float width = static_cast<float>(source.width), height = static_cast<float>(source.height);
    if (source.width <= 0 || source.height <= 0 || data.textures.empty()) return false;

    float u = 0, v = 0;
    switch (drawMode_) {
    case 1: {
        const float sx = mirror ? -scaleX : scaleX, sy = flip ? -scaleY : scaleY;
        if (sx == 0 || sy == 0) return false;
        const float dx = px - (x + width / 2), dy = py - (y + height / 2);
        const float c = std::cos(angle), s = std::sin(angle);
        u = (dx * c + dy * s) / sx + width / 2;
        v = (-dx * s + dy * c) / sy + height / 2;
        break;
    }
    case 2:
        if (scaleX == 0 || scaleY == 0) return false;
        u = (px - x) / scaleX;
        v = (py - y) / scaleY;
        if (mirror) u = width - u;
        if (flip) v = height - v;
        break;
    default:
        u = px - x;
        v = py - y;
        if (mirror) u = width - u;
        if (flip) v = height - v;
        break;
    }
    if (!(u >= 0 && u < width && v >= 0 && v < height)) return false;
    const int tx = source.left + static_cast<int>(u), ty = source.top + static_cast<int>(v);
    const std::vector<uint32_t>& texture = data.textures[static_cast<size_t>(data.PatternTexture(patternIndex_))];
    const size_t at = static_cast<size_t>(ty) * static_cast<size_t>(data.textureWidth) + static_cast<size_t>(tx);
    if (at >= texture.size()) return false;
    return static_cast<int>(texture[at] >> 24) > alphaThreshold;
}

// Draw modes: 0 plain (mirror and flip honoured); 1 rotated by `angle` and scaled about
// the centre of the unscaled picture, so that with angle 0 and scale 1 it lies where mode 0
// puts it (mirror and flip by negative scale); 2 scaled about the top left; 3 as 0 but
// additive; 4 and 5 as 0. Every mode is tinted by the sprite's colour.
void TSprite::DrawAt(TAsphyreImage* image, float x, float y) {
    TAsphyreCanvas& canvas = engine_.Canvas();
    const TColor color =
        ColorChannel(alpha_, 24) | ColorChannel(red_, 16) | ColorChannel(green_, 8) | ColorChannel(blue_, 0);
    const float width = static_cast<float>(image->VisibleWidth());
    const float height = static_cast<float>(image->VisibleHeight());
    const uint32_t effect = drawMode_ == 3 ? fxAdd : blendEffect;

    switch (drawMode_) {
    case 1:
        canvas.DrawRotate(image, patternIndex_, x + width / 2, y + height / 2, angle, mirror ? -scaleX : scaleX,
                          flip ? -scaleY : scaleY, color, effect);
        return;
    case 2:
        canvas.TexMap(image, patternIndex_, OrientedQuad(x, y, width * scaleX, height * scaleY, mirror, flip),
                      SameColor4(color), effect);
        return;
    default:
        if (mirror || flip) {
            canvas.TexMap(image, patternIndex_, OrientedQuad(x, y, width, height, mirror, flip), SameColor4(color),
                          effect);
        } else {
            canvas.DrawColor(image, patternIndex_, x, y, color, effect);
        }
        return;
    }
}

// ---------------------------------------------------------------------------------------
// TAnimatedSprite

void TAnimatedSprite::SetAnim(const std::string& imageName, int start, int playMode, bool animateFlag,
                              bool flipFlag, bool loopedFlag, float speed, int count) {
    SetAnim(imageName, start, playMode, animateFlag, loopedFlag, speed, count);
    flip = flipFlag;
}

void TAnimatedSprite::SetAnim(const std::string& imageName, int start, int playMode, bool animateFlag,
                              bool loopedFlag, float speed, int count) {
    SetImageName(imageName);
    animStart = start;
    animPlayMode = playMode;
    animate = animateFlag;
    looped = loopedFlag;
    animSpeed = speed;
    animCount = count;
    animEnded = false;
    direction_ = 1;
    // A backward run starts on its last frame; otherwise it would end before it began.
    animPos = (playMode == 1 && count > 0) ? JustBelow(start + count) : static_cast<float>(start);
    const int frame = static_cast<int>(animPos);
    SetPatternIndex(frame);
    frameNumber = frame;
}

void TAnimatedSprite::Move(float delta) {
    TSprite::Move(delta);
    if (!animate || !moved || animCount <= 0) return;

    const float step = delta * animSpeed;
    const int end = animStart + animCount;  // one past the last frame
    const auto stop = [&](float position) {
        animPos = position;
        animate = false;
        animEnded = true;
    };

    switch (animPlayMode) {
    case 1:  // backward
        animPos -= step;
        if (animPos < animStart) {
            if (looped) animPos = JustBelow(end);
            else stop(static_cast<float>(animStart));
        }
        break;
    case 2:  // back and forth: 0 1 2 1 0 1 ..., each frame for one frame's time
        animPos += static_cast<float>(direction_) * step;
        if (direction_ > 0 && animPos >= end) {
            direction_ = -1;
            animPos = animCount > 1 ? JustBelow(end - 1) : static_cast<float>(animStart);
        } else if (direction_ < 0 && animPos < animStart) {
            if (looped) {
                direction_ = 1;
                animPos = static_cast<float>(animCount > 1 ? animStart + 1 : animStart);
            } else {
                stop(static_cast<float>(animStart));  // once there and back
            }
        }
        break;
    default:  // forward
        animPos += step;
        if (animPos >= end) {
            if (looped) animPos = static_cast<float>(animStart);
            else stop(static_cast<float>(end - 1));
        }
        break;
    }
    const int frame = static_cast<int>(animPos);
    SetPatternIndex(frame);
    frameNumber = frame;
}

// ---------------------------------------------------------------------------------------
// TSpriteEngine

TSpriteEngine::~TSpriteEngine() {
    // Each destructor takes its sprite out of both lists.
    while (!list_.empty()) delete list_.back();
}

TSprite* TSpriteEngine::Items(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return list_[static_cast<size_t>(index)];
}

void TSpriteEngine::Insert(TSprite* sprite) {
    if (sprite->serial_ == 0) sprite->serial_ = nextSerial_++;
    const auto before = std::lower_bound(list_.begin(), list_.end(), sprite->Z(),
                                         [](const TSprite* s, int z) { return s->Z() < z; });
    list_.insert(before, sprite);
}

void TSpriteEngine::Remove(TSprite* sprite) {
    const auto inList = std::find(list_.begin(), list_.end(), sprite);
    if (inList != list_.end()) list_.erase(inList);
    const auto inDead = std::find(deadList_.begin(), deadList_.end(), sprite);
    if (inDead != deadList_.end()) deadList_.erase(inDead);
}

void TSpriteEngine::Queue(TSprite* sprite) { deadList_.push_back(sprite); }

std::vector<TSpriteEngine::TSnapshotEntry> TSpriteEngine::Snapshot() const {
    std::vector<TSnapshotEntry> snapshot;
    snapshot.reserve(list_.size());
    for (TSprite* sprite : list_) snapshot.push_back({sprite, sprite->serial_});
    return snapshot;
}

bool TSpriteEngine::StillAlive(const TSnapshotEntry& entry, uint64_t freedAtSnapshot) const {
    if (freedCount_ == freedAtSnapshot) return true;
    // Something was freed meanwhile: only a pointer still in the list may be touched.
    const bool listed = std::find(list_.begin(), list_.end(), entry.sprite) != list_.end();
    return listed && entry.sprite->serial_ == entry.serial;
}

void TSpriteEngine::Move(float delta) {
    const uint64_t freed = freedCount_;
    for (const TSnapshotEntry& entry : Snapshot()) {
        if (StillAlive(entry, freed)) entry.sprite->Move(delta);
    }
}

void TSpriteEngine::Draw() {
    const uint64_t freed = freedCount_;
    for (const TSnapshotEntry& entry : Snapshot()) {
        if (StillAlive(entry, freed)) entry.sprite->Draw();
    }
}

void TSpriteEngine::Dead() {
    // Front first, so sprites go in the order they died; a destructor may queue more.
    while (!deadList_.empty()) delete deadList_.front();
}

void TSpriteEngine::KillAllExcept(const std::string& keepName) {
    // A sprite's Dead may create new sprites: those are visited by a further pass. Each
    // sprite is visited once, so an override that never calls the inherited Dead cannot
    // keep this going.
    uint64_t visitedBelow = 0;
    while (true) {
        const uint64_t passEnd = nextSerial_;
        const uint64_t freed = freedCount_;
        for (const TSnapshotEntry& entry : Snapshot()) {
            if (entry.serial < visitedBelow || !StillAlive(entry, freed)) continue;
            TSprite* sprite = entry.sprite;
            if (!sprite->IsDead() && sprite->Name() != keepName) sprite->Dead();
        }
        visitedBelow = passEnd;
        if (nextSerial_ == passEnd) break;
    }
    Dead();
}

TSprite* TSpriteEngine::TopmostAt(float x, float y, const std::function<bool(const TSprite&)>& filter,
                                  int alphaThreshold) const {
    // The list is sorted by depth and drawn in order, so from its end the first hit is
    // the one on top.
    for (auto it = list_.rbegin(); it != list_.rend(); ++it) {
        TSprite* sprite = *it;
        if (sprite->IsDead() || (filter && !filter(*sprite))) continue;
        if (sprite->HitTest(x, y, alphaThreshold)) return sprite;
    }
    return nullptr;
}

TSprite* TSpriteEngine::FindByName(const std::string& name) const {
    const auto found =
        std::find_if(list_.begin(), list_.end(), [&](const TSprite* s) { return s->Name() == name; });
    return found == list_.end() ? nullptr : *found;
}

}  // namespace tortivane
