// Writes GUI streams: the content builder's screen compiler and the tests use it; the
// game's reader (GuiStream) reads what it writes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/GuiStream.h"

namespace tortivane {

// One control record: its class name as stored, its property entries in the order they
// are applied, its children front first.
struct TGuiStreamNode {
    std::string className;
    std::vector<TGuiStreamEntry> entries;
    std::vector<TGuiStreamNode> children;
};

class TGuiStreamWriter {
public:
    void Int32(int32_t value);
    void Byte(uint8_t value);
    void Double(double value);
    void String(const std::string& text);
    void Fill(const TGuiFill& fill);
    void Font(const TGuiFont& font);
    void Entry(const TGuiStreamEntry& entry);
    void Node(const TGuiStreamNode& node);
    void Children(const std::vector<TGuiStreamNode>& nodes);

    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

// A whole GUI stream: the top-level controls as one child block.
std::vector<uint8_t> WriteGuiStream(const std::vector<TGuiStreamNode>& topLevel);

// Entry helpers.
TGuiStreamEntry TextEntry(const std::string& name, uint8_t kind, const std::string& text);
TGuiStreamEntry FillEntry(const std::string& name, const TGuiFill& fill);
TGuiStreamEntry FontEntry(const std::string& name, const TGuiFont& font);

}  // namespace tortivane
