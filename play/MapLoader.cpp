#include "play/MapLoader.h"

#include "shell/util/ByteReader.h"
#include "shell/util/FileBytes.h"
#include "shell/util/PathResolver.h"

namespace tortivane {

namespace {

// Reads the fields in file order and stops at the first fault, remembering what it was.
class TMapReader {
public:
    explicit TMapReader(std::span<const uint8_t> bytes) : in_(bytes) {}

    bool Int(int32_t& value) { return in_.I32(value) || Fail("file not loaded: cut short"); }

    bool Count(int32_t& value) { return Int(value) && (value >= 0 || Fail("file not loaded: negative count")); }

    // A length below 1 is an empty string that takes only its length; the text ends at
    // the first zero byte.
    bool String(std::string& text) {
        int32_t length = 0;
        if (!Int(length)) return false;
        text.clear();
        if (length < 1) return true;
        if (length > MaxMapString) return Fail("file not loaded: text longer than 256 bytes");
        std::span<const uint8_t> bytes;
        if (!in_.Bytes(static_cast<size_t>(length), bytes)) return Fail("file not loaded: cut short");
        for (const uint8_t byte : bytes) {
            if (byte == 0) break;
            text += static_cast<char>(byte);
        }
        return true;
    }

    const std::string& Error() const { return error_; }

private:
    bool Fail(const char* what) {
        error_ = what;
        return false;
    }

    TByteReader in_;
    std::string error_;
};

// The names lose the spaces around them (the space character only).
void TrimSpaces(std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool ReadObject(TMapReader& in, TObjectInfo& object) {
    if (!(in.Int(object.x) && in.Int(object.y) && in.Int(object.z) && in.Int(object.kind) &&
          in.Count(object.copies) && in.Int(object.reserved) && in.String(object.image) &&
          in.String(object.russianName) && in.String(object.englishName) && in.String(object.russianPlural) &&
          in.String(object.englishPlural)))
        return false;
    for (std::string* name : {&object.russianName, &object.englishName, &object.russianPlural, &object.englishPlural})
        TrimSpaces(*name);
    return true;
}

}  // namespace

void TMapLoader::Clear() {
    info = TMapInfo();
    objects.clear();
}

bool TMapLoader::LoadFromMemory(std::span<const uint8_t> bytes) {
    Clear();
    error_.clear();
    TMapReader in(bytes);
    int32_t objectCount = 0;
    bool ok = in.String(info.background) && in.Int(info.x) && in.Int(info.y) && in.Int(info.z) &&
              in.Count(info.elementCount) && in.Count(objectCount);
    // Grown one object at a time: a damaged count must not reserve memory it never fills.
    for (int32_t i = 0; ok && i < objectCount; ++i) {
        TObjectInfo object;
        ok = ReadObject(in, object);
        if (ok) objects.push_back(std::move(object));
    }
    if (ok) return true;
    Clear();
    error_ = in.Error();
    return false;
}

bool TMapLoader::LoadFromFile(const std::string& fileName) {
    std::vector<uint8_t> bytes;
    const TFileRead read = ReadWholeFile(ResolveGamePath(fileName), bytes);
    if (read != TFileRead::Read) {
        Clear();
        error_ = read == TFileRead::Missing ? "file not exists" : std::string("file not loaded: it ") + DescribeFileRead(read);
        return false;
    }
    return LoadFromMemory(bytes);
}

}  // namespace tortivane
