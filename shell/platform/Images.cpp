/*
 * Holds named pictures with their textures, and a mutex-guarded list that owns them. Loading
 * decodes each image record before taking the lock, so other threads wait only for the append. The
 * lock protects the list and not the pictures: a pointer from a lookup is valid only until that
 * picture is removed.
 */
#include "shell/platform/Images.h"

#include <atomic>
#include <utility>

#include "shell/platform/AsciiCase.h"
#include "shell/platform/TextureCache.h"

namespace tortivane {

namespace {
// Pictures are made on the loader thread too.
std::atomic<uint64_t> nextSerial{1};
}  // namespace

// The atomic increment gives each picture its own serial, even when two threads construct at once.
TAsphyreImage::TAsphyreImage(std::string name, TImageData data)
    : name_(std::move(name)), data_(std::move(data)), serial_(nextSerial++) {}

TAsphyreImage::~TAsphyreImage() { ReleaseTextures(); }

void* TAsphyreImage::Texture(void* renderer, int textureIndex) {
    return CachedTexture({renderer_, generation_, textures_}, data_, renderer, textureIndex);
}

void TAsphyreImage::ReleaseTextures() { ReleaseCachedTextures({renderer_, generation_, textures_}); }

bool TAsphyreImages::LoadFromArchive(const TASDb& archive) {
    if (!archive.IsOpen()) return false;
    std::vector<uint8_t> bytes;
    for (int i = 0; i < archive.RecordCount(); ++i) {
        const TRecordInfo& record = archive.Record(i);
        if (record.type != RecordTypeImage) continue;
        TImageData data;
        // Pictures added before a failing record stay in the list.
        if (!archive.ReadRecordAt(i, bytes) || !DecodeImageRecord(bytes, data)) return false;
        Add(std::make_unique<TAsphyreImage>(record.name, std::move(data)));
    }
    return true;
}

void TAsphyreImages::Add(std::unique_ptr<TAsphyreImage> image) {
    if (image == nullptr) return;
    const std::lock_guard lock(mutex_);
    items_.push_back(std::move(image));
}

int TAsphyreImages::Count() const {
    const std::lock_guard lock(mutex_);
    return static_cast<int>(items_.size());
}

TAsphyreImage* TAsphyreImages::Item(int index) const {
    const std::lock_guard lock(mutex_);
    // Reads the size directly because Count() would lock mutex_ a second time.
    if (index < 0 || index >= static_cast<int>(items_.size())) return nullptr;
    return items_[index].get();
}

TAsphyreImage* TAsphyreImages::Find(const std::string& name) const {
    const std::lock_guard lock(mutex_);
    for (const auto& image : items_) {
        if (EqualsIgnoringAsciiCase(image->Name(), name)) return image.get();
    }
    return nullptr;
}

void TAsphyreImages::Remove(int index) {
    std::unique_ptr<TAsphyreImage> removed;
    {
        const std::lock_guard lock(mutex_);
        if (index < 0 || index >= static_cast<int>(items_.size())) return;
        removed = std::move(items_[index]);
        // The slot is already null here, so erasing it destroys no picture under the lock.
        items_.erase(items_.begin() + index);
    }
    // Destroyed outside the lock: releasing textures must not hold up the loader.
}

void TAsphyreImages::Clear() {
    // Declared outside the block, so the pictures die after the lock is released.
    std::vector<std::unique_ptr<TAsphyreImage>> removed;
    {
        const std::lock_guard lock(mutex_);
        removed.swap(items_);
    }
}

}  // namespace tortivane
