// The sprite engine: one list sorted by Z (a new or re-Z'd sprite goes before equal Z,
// so it is drawn under them) and a queue of dead sprites freed by Dead().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/platform/Canvas.h"

namespace tortivane {

class TAsphyreImages;
class TSpriteEngine;

class TSprite {
public:
    explicit TSprite(TSpriteEngine& engine);
    virtual ~TSprite();
    TSprite(const TSprite&) = delete;
    TSprite& operator=(const TSprite&) = delete;

    virtual void SetName(const std::string& value) { name_ = value; }
    virtual void SetRed(int value) { red_ = value; }
    virtual void SetGreen(int value) { green_ = value; }
    virtual void SetBlue(int value) { blue_ = value; }
    virtual void SetAlpha(int value) { alpha_ = value; }
    virtual void SetImageName(const std::string& value);
    virtual void SetPatternIndex(int value) { patternIndex_ = value; }
    virtual void SetDrawMode(int value) { drawMode_ = value > 5 ? 0 : value; }
    virtual void SetX(float value) { x_ = value; }
    virtual void SetY(float value) { y_ = value; }
    virtual void SetZ(int value);
    // Queues the sprite for the engine's next Dead(); it is still moved and drawn until then.
    virtual void Dead();
    virtual void Move(float delta);
    virtual void Draw();

    const std::string& Name() const { return name_; }
    int Red() const { return red_; }
    int Green() const { return green_; }
    int Blue() const { return blue_; }
    int Alpha() const { return alpha_; }
    const std::string& ImageName() const { return imageName_; }
    int PatternIndex() const { return patternIndex_; }
    int DrawMode() const { return drawMode_; }
    float X() const { return x_; }
    float Y() const { return y_; }
    int Z() const { return z_; }
    bool IsDead() const { return dead_; }

    // Frame number and image-name mode: 0 draws the image named image name + frame number,
    // 1 the image named image name alone.
    int frameNumber = 0;
    int imageNameMode = 1;
    bool visible = true;
    float angle = 0;  // radians
    float scaleX = 1.0f, scaleY = 1.0f;
    uint32_t blendEffect = fxBlend;
    bool mirror = false, flip = false;
    TIntRect cullRect{-100, -100, 4400, 3300};
    bool moved = true;

    // The image this sprite draws now (nullptr when it does not exist).
    TAsphyreImage* Image() const;
    int ImageVisibleWidth() const;
    int ImageVisibleHeight() const;
    int ImagePatternWidth() const;
    int ImagePatternHeight() const;

    TSpriteEngine& Engine() const { return engine_; }

    // Whether the picture as drawn now (position, pattern, draw mode, angle, scale,
    // mirror and flip) has a pixel at (x, y) whose alpha is above `alphaThreshold`. An
    // invisible, culled or picture-less sprite has none.
    bool HitTest(float x, float y, int alphaThreshold) const;

protected:
    TSpriteEngine& engine_;

private:
    friend class TSpriteEngine;
    template <typename T>
    friend class TSpriteHandleOf;
    // Handles watch this; it goes with the sprite. It owns nothing.
    std::shared_ptr<TSprite> life_{this, [](TSprite*) {}};
    std::string name_;
    int red_ = 255, green_ = 255, blue_ = 255, alpha_ = 255;
    std::string imageName_;
    int patternIndex_ = 0;
    int drawMode_ = 0;
    float x_ = 0, y_ = 0;
    int z_ = 0;
    bool dead_ = false;
    uint64_t serial_ = 0;  // tells a sprite from a later one at the same address

    bool DrawnAt(const TAsphyreImage& image, float& left, float& top) const;
    void DrawAt(TAsphyreImage* image, float x, float y);
};

class TAnimatedSprite : public TSprite {
public:
    explicit TAnimatedSprite(TSpriteEngine& engine) : TSprite(engine) {}

    bool animate = true;
    bool looped = true;
    int animStart = 0;
    int animCount = 0;
    float animSpeed = 0;  // frames per second
    float animPos = 0;
    bool animEnded = false;
    int animPlayMode = 0;  // 0 forward, 1 backward, 2 back and forth

    void SetAnim(const std::string& imageName, int start, int playMode, bool animateFlag, bool flipFlag,
                 bool loopedFlag, float speed, int count);
    void SetAnim(const std::string& imageName, int start, int playMode, bool animateFlag, bool loopedFlag,
                 float speed, int count);
    void Move(float delta) override;

private:
    int direction_ = 1;  // back and forth
};

// A kept reference to a sprite, for whatever outlives a frame (the cursor, a narrator, a
// button, a flying item). It reads as none once the sprite has died (Dead) or has been
// freed (a purge, a mode change, the engine's end), so a holder never touches a freed
// sprite. Do not keep the pointer Get gives past the frame.
template <typename T>
class TSpriteHandleOf {
public:
    TSpriteHandleOf() = default;
    TSpriteHandleOf(T* sprite) : sprite_(sprite), life_(sprite ? sprite->life_ : nullptr) {}

    T* Get() const {
        if (life_.expired() || sprite_->IsDead()) return nullptr;
        return sprite_;
    }
    bool Alive() const { return Get() != nullptr; }
    explicit operator bool() const { return Alive(); }
    T* operator->() const { return Get(); }
    bool operator==(std::nullptr_t) const { return !Alive(); }
    void Reset() { *this = {}; }

private:
    T* sprite_ = nullptr;
    std::weak_ptr<TSprite> life_;
};

using TSpriteHandle = TSpriteHandleOf<TSprite>;

// The alpha above which a pixel counts as part of a sprite for a click.
constexpr int HitAlphaThreshold = 20;

class TSpriteEngine {
public:
    TSpriteEngine(TAsphyreImages& images, TAsphyreCanvas& canvas) : images_(images), canvas_(canvas) {}
    ~TSpriteEngine();

    int Count() const { return static_cast<int>(list_.size()); }
    TSprite* Items(int index) const;
    void Move(float delta);
    void Draw();
    // Frees every sprite queued by TSprite::Dead.
    void Dead();
    // Frees every sprite whose name is not `keepName` (mode changes keep the cursor).
    void KillAllExcept(const std::string& keepName);
    TSprite* FindByName(const std::string& name) const;
    // The sprite the player sees on top at (x, y): among the live sprites that `filter`
    // accepts (all when it is empty) and whose picture has a pixel there above the
    // threshold, the highest depth; among equal depths the one drawn last. Null when none.
    TSprite* TopmostAt(float x, float y, const std::function<bool(const TSprite&)>& filter = {},
                       int alphaThreshold = HitAlphaThreshold) const;

    TAsphyreImages& Images() const { return images_; }
    TAsphyreCanvas& Canvas() const { return canvas_; }

private:
    friend class TSprite;
    void Insert(TSprite* sprite);
    void Remove(TSprite* sprite);
    void Queue(TSprite* sprite);

    struct TSnapshotEntry {
        TSprite* sprite;
        uint64_t serial;
    };
    // The list as it stands, so that Move and Draw may add, re-sort or free sprites.
    std::vector<TSnapshotEntry> Snapshot() const;
    // Whether a snapshot entry still names a live sprite.
    bool StillAlive(const TSnapshotEntry& entry, uint64_t freedAtSnapshot) const;

    TAsphyreImages& images_;
    TAsphyreCanvas& canvas_;
    std::vector<TSprite*> list_;  // sorted by Z ascending; owned
    std::vector<TSprite*> deadList_;
    uint64_t nextSerial_ = 1;
    uint64_t freedCount_ = 0;
};

}  // namespace tortivane
