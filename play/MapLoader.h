// Level description files (.map): a background picture and the placed objects of a scene,
// the town map or the renovation puzzle. TMapLoader reads one into memory.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tortivane {

// The header of a .map file.
struct TMapInfo {
    std::string background;  // image name of the background picture
    int32_t x = 0, y = 0, z = 0;
    int32_t elementCount = 0;  // elements a scene asks for; unused by the town map
    bool operator==(const TMapInfo&) const = default;
};

// Object kinds in a scene.
enum : int32_t { KindSearch = 1, KindBlocking = 3, KindPassive = 4, KindTicket = 5 };

// One placed object. On the town map `kind` is the place id.
struct TObjectInfo {
    int32_t x = 0, y = 0, z = 0;
    int32_t kind = 0;
    int32_t copies = 0;    // how many objects of the element must be found
    int32_t reserved = 0;  // kept with the object, never used
    std::string image;     // kept exactly as stored
    std::string russianName, englishName;  // the English name is the element's identity
    std::string russianPlural;             // gender digit, then the form after a number word
    std::string englishPlural;
    bool operator==(const TObjectInfo&) const = default;
};

// The longest string a .map file may hold, in bytes.
inline constexpr int32_t MaxMapString = 256;

class TMapLoader {
public:
    // Empty: no name, a zero header, no objects.
    void Clear();

    // Reads a file given by its logical game path ("data\level8.map"). False when it is
    // missing, cut short or malformed; the loader is then empty and Error() says why.
    bool LoadFromFile(const std::string& fileName);
    // The same from bytes in memory (tests, tools, the fuzz target).
    bool LoadFromMemory(std::span<const uint8_t> bytes);
    const std::string& Error() const { return error_; }

    TMapInfo info;
    std::vector<TObjectInfo> objects;  // in file order: a position is the object index

private:
    std::string error_;
};

}  // namespace tortivane
