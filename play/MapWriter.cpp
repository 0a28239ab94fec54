/*
 * Turns a map header and its objects into the bytes of a .map file. EncodeMapFile appends the
 * fields one after another through the Put helpers, with no tags or padding, so the order of the
 * calls is the file format.
 */
#include "play/MapWriter.h"

#include <stdexcept>
#include <string>

namespace tortivane {

namespace {

void PutInt(std::vector<uint8_t>& out, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    // Lowest byte first on any machine: 258 becomes 02 01 00 00. Going through unsigned keeps
    // negative coordinates intact, -1 being four FF bytes.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

void PutCount(std::vector<uint8_t>& out, int32_t value, const char* what) {
    if (value < 0) throw std::invalid_argument(std::string("negative ") + what);
    PutInt(out, value);
}

// The length in bytes goes first and no terminator follows; an empty string is four zero bytes.
// Exactly 256 bytes still pass.
void PutString(std::vector<uint8_t>& out, const std::string& text) {
    if (text.size() > static_cast<size_t>(MaxMapString))
        throw std::invalid_argument("text longer than " + std::to_string(MaxMapString) + " bytes: " + text);
    PutInt(out, static_cast<int32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

}  // namespace

std::vector<uint8_t> EncodeMapFile(const TMapInfo& info, const std::vector<TObjectInfo>& objects) {
    std::vector<uint8_t> out;
    PutString(out, info.background);
    PutInt(out, info.x);
    PutInt(out, info.y);
    PutInt(out, info.z);
    PutCount(out, info.elementCount, "element count");
    PutCount(out, static_cast<int32_t>(objects.size()), "object count");
    for (const TObjectInfo& object : objects) {
        for (const int32_t value : {object.x, object.y, object.z, object.kind}) PutInt(out, value);
        PutCount(out, object.copies, "copies");
        PutInt(out, object.reserved);
        for (const std::string* text : {&object.image, &object.russianName, &object.englishName, &object.russianPlural,
                                        &object.englishPlural})
            PutString(out, *text);
    }
    return out;
}

}  // namespace tortivane
