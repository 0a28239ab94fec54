// TAsphyreImages: the ordered image collection. Decoded pixels stay on the CPU (hit tests
// read their alpha); device textures are made on the main thread when first drawn.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "shell/formats/Archive.h"
#include "shell/formats/ImageRecord.h"

namespace tortivane {

class TAsphyreImage {
public:
    TAsphyreImage(std::string name, TImageData data);
    ~TAsphyreImage();
    TAsphyreImage(const TAsphyreImage&) = delete;
    TAsphyreImage& operator=(const TAsphyreImage&) = delete;

    const std::string& Name() const { return name_; }
    const TImageData& Data() const { return data_; }
    int PatternWidth() const { return data_.patternWidth; }
    int PatternHeight() const { return data_.patternHeight; }
    int VisibleWidth() const { return data_.visibleWidth; }
    int VisibleHeight() const { return data_.visibleHeight; }
    int PatternCount() const { return data_.patternCount; }

    // Device texture of one texture of the image; made on first use (main thread only).
    void* Texture(void* renderer, int textureIndex);
    void ReleaseTextures();
    // A number of this picture's own, never given to another in the run (a freed
    // picture's address may be handed out again).
    uint64_t Serial() const { return serial_; }

private:
    std::string name_;
    TImageData data_;
    void* renderer_ = nullptr;
    uint64_t generation_ = 0;  // of renderer_, see TextureCache.h
    std::vector<void*> textures_;
    uint64_t serial_;
};

// Appends from the loader thread race with lookups from the renderer, so every access
// takes the lock. Removal happens on the main thread while no loader runs, so pointers
// handed out stay valid for the frame that uses them.
class TAsphyreImages {
public:
    // Appends one image per image record of the archive, in archive order; stops at the
    // first record that fails and returns false (images before it stay).
    bool LoadFromArchive(const TASDb& archive);
    void Add(std::unique_ptr<TAsphyreImage> image);

    int Count() const;
    TAsphyreImage* Item(int index) const;
    // First image whose name equals `name` ignoring letter case; nullptr when none.
    TAsphyreImage* Find(const std::string& name) const;
    void Remove(int index);
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<TAsphyreImage>> items_;
};

}  // namespace tortivane
