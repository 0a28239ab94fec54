// The GUI stream: a tree of control records (class name, property entries, children) in
// little-endian binary. This is the reading side; GuiStreamWriter writes the same layout.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "gui/GuiTypes.h"
#include "shell/util/ByteReader.h"

namespace tortivane {

class TGuiControl;
class TGuiObject;

// Kind bytes that announce a binary record instead of a text value.
constexpr uint8_t StreamKindFill = 4;
constexpr uint8_t StreamKindFont = 5;
constexpr size_t FillRecordSize = 17;
constexpr size_t FontRecordSize = 29;
// Deeper nesting than this is a damaged file, not a screen.
constexpr int MaxGuiNesting = 64;

// The stream ended early, named an unknown class or nested too deep.
class EGuiStreamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One property entry as stored: kind 4 carries `fill`, kind 5 `font`, any other `text`.
struct TGuiStreamEntry {
    std::string name;
    uint8_t kind = 0;
    std::string text;
    TGuiFill fill;
    TGuiFont font;
};

// Told about everything the reader meets, in stream order (fggtool's dump listens).
class TGuiStreamTrace {
public:
    virtual ~TGuiStreamTrace() = default;
    virtual void OnControl(TGuiControl* control, const std::string& storedClass) {}
    virtual void OnProperty(TGuiObject* object, const TGuiStreamEntry& entry) {}
    virtual void OnUnknownClass(TGuiControl* parent, const std::string& storedClass) {}
};

// Reads the stream's values; every read that runs past the end throws EGuiStreamError.
class TGuiStreamReader {
public:
    explicit TGuiStreamReader(std::span<const uint8_t> bytes, TGuiStreamTrace* trace = nullptr)
        : reader_(bytes), trace_(trace) {}

    int32_t Int32();
    uint8_t Byte();
    double Double();
    std::string String();
    TGuiFill Fill();
    TGuiFont Font();
    TGuiStreamEntry Entry();
    TGuiStreamTrace* Trace() const { return trace_; }
    size_t Position() const { return reader_.Position(); }

private:
    TByteReader reader_;
    TGuiStreamTrace* trace_;
};

}  // namespace tortivane
