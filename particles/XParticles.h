// Particle systems started by name from the ".pss" templates of the archives.
//
// TXParticleManager owns every running system: it advances them each frame and destroys
// a system once it has stopped emitting and its last particle has died. The game keeps a
// TXParticleHandle to a system it wants to move or stop later; a handle goes quiet by
// itself when the manager destroys its system, so moving or stopping an ended effect
// does nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "particles/XObjects.h"
#include "particles/XParticleRandom.h"
#include "particles/XParticleRecord.h"

namespace tortivane {

class TAsphyreCanvas;
class TAsphyreImage;
class TASDb;

struct TXParticle {
    float pattern, patternRate;
    float x, y;
    float homeX, homeY;  // system position minus particle position, at birth
    float vx, vy;        // pixels per second
    float gravity, radial, tangential;
    float angle, angleRate;
    float scale, scaleRate;
    float colour[4];      // blue, green, red, alpha; 0 to 255
    float colourRate[4];  // per second
    float age, middle, life;
};

class TXParticleSystem : public TXObject {
public:
    static constexpr int DefaultCapacity = 5000;

    // Draws on `random` for every particle it emits; the generator must outlive it.
    explicit TXParticleSystem(TXParticleRandom& random, int capacity = DefaultCapacity);

    TAsphyreImage* Image = nullptr;
    const int Capacity;
    TXParticleParams Params;
    float EmitAge = -1;  // seconds since Start while emitting; -1 when not emitting
    float EmitRemainder = 0;
    TPoint2 PrevPosition;

    int ParticleCount() const { return count_; }
    const TXParticle& Particle(int index) const { return particles_[index]; }
    bool Emitting() const { return EmitAge >= 0; }
    bool Finished() const { return !Emitting() && count_ == 0; }

    void LoadFromStream(std::span<const uint8_t> record);
    // False (and an all-zero template) when the record cannot be read.
    bool LoadFromArchive(const TASDb& archive, const std::string& name);

    void Start();
    // Ends emission; with `clear` also kills every particle.
    void Stop(bool clear);
    void Move(TPoint2 delta, bool moveParticles);
    void MoveTo(TPoint2 point, bool moveParticles);
    void Update(float delta) override;
    void Emit();
    virtual void Draw(TAsphyreCanvas& canvas, float dx, float dy) const;

private:
    TXParticleRandom& random_;
    std::unique_ptr<TXParticle[]> particles_;  // Capacity records, allocated once
    int count_ = 0;
};

class TXParticleManager;

// A kept reference to a running system. Every call is safe after the system has ended
// (and after the manager is gone): it then does nothing, and Get gives null.
class TXParticleHandle {
public:
    TXParticleHandle() = default;

    bool Alive() const { return !system_.expired(); }
    explicit operator bool() const { return Alive(); }
    // The system, or null once it has ended; do not keep the pointer past the frame.
    TXParticleSystem* Get() const { return system_.lock().get(); }

    // Writes the position, as the game moves an effect that follows something.
    void SetPosition(TPoint2 position) const;
    void Stop(bool clear) const;
    void SetName(const std::string& name) const;
    void Draw(TAsphyreCanvas& canvas, float dx, float dy) const;
    void Reset() { system_.reset(); }

private:
    friend class TXParticleManager;
    explicit TXParticleHandle(std::weak_ptr<TXParticleSystem> system) : system_(std::move(system)) {}
    std::weak_ptr<TXParticleSystem> system_;
};

class TXParticleManager {
public:
    static constexpr int MaxSystems = 100;
    static constexpr size_t MaxNameLength = 255;

    TXParticleManager(TAsphyreCanvas& canvas, TAsphyreImage* particleImage);
    ~TXParticleManager();
    TXParticleManager(const TXParticleManager&) = delete;
    TXParticleManager& operator=(const TXParticleManager&) = delete;

    TAsphyreCanvas* Canvas;
    TAsphyreImage* ParticleImage;

    // Loads every record whose name ends in ".pss" (that exact case); gives the count.
    int LoadAll(const TASDb& archive);
    // Appends the record's template under its lower-cased name; gives its index. A record
    // that cannot be read still adds a template, all zeros.
    int LoadTemplate(const TASDb& archive, const std::string& name);
    int AddTemplate(const std::string& name, const TXParticleParams& params);
    // First template of that name ignoring letter case, or -1.
    int IndexOfTemplate(const std::string& name) const;
    int TemplateCount() const { return static_cast<int>(templates_.size()); }
    const TXParticleParams& Template(int index) const { return templates_[static_cast<size_t>(index)]; }
    const std::string& TemplateName(int index) const { return templateNames_[static_cast<size_t>(index)]; }

    // An empty handle when the index is no template or MaxSystems are running.
    TXParticleHandle Spawn(int index, TPoint2 point);
    TXParticleHandle SpawnByName(const std::string& name, TPoint2 point);

    void Update(float delta);
    // Every system except those named "dontpaint", in list order, on the canvas.
    void Draw();

    int SystemCount() const { return static_cast<int>(systems_.size()); }
    // Null outside 0 to SystemCount() - 1.
    TXParticleSystem* GetSystem(int index) const;
    TXParticleHandle Handle(int index) const;
    int LiveParticles() const;

    // Destroys every system and forgets the templates.
    void Clear();

    TXParticleRandom& Random() { return random_; }

private:
    TXParticleRandom random_;
    std::vector<std::shared_ptr<TXParticleSystem>> systems_;
    std::vector<TXParticleParams> templates_;
    std::vector<std::string> templateNames_;
};

}  // namespace tortivane
