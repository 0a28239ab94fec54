/*
 * Serialises a tree of nodes into the byte layout that TGuiStreamReader expects. Each method
 * appends to one growing buffer, and Node and Children call each other to walk the tree depth
 * first. Nothing is patched afterwards, so counts and lengths go out before what they describe. A
 * change of order or width here needs the same change in the reader.
 */
#include "gui/GuiStreamWriter.h"

#include <cstring>
#include <limits>
#include <stdexcept>

namespace tortivane {

void TGuiStreamWriter::Int32(int32_t value) {
    // Shifts an unsigned copy, lowest byte first: 258 becomes 02 01 00 00.
    const uint32_t raw = uint32_t(value);
    for (int i = 0; i < 4; ++i) bytes_.push_back(uint8_t(raw >> (8 * i)));
}

void TGuiStreamWriter::Byte(uint8_t value) { bytes_.push_back(value); }

void TGuiStreamWriter::Double(double value) {
    uint64_t raw = 0;
    std::memcpy(&raw, &value, sizeof raw);
    for (int i = 0; i < 8; ++i) bytes_.push_back(uint8_t(raw >> (8 * i)));
}

void TGuiStreamWriter::String(const std::string& text) {
    // The length field is a signed 32-bit number and the reader rejects negative ones, so a longer
    // text is refused before any of it is written.
    if (text.size() > size_t(std::numeric_limits<int32_t>::max())) throw std::length_error("GUI stream string too long");
    Int32(int32_t(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void TGuiStreamWriter::Fill(const TGuiFill& fill) {
    for (const TColor color : fill.Colors) Int32(int32_t(color));
    Byte(fill.Visible ? 1 : 0);
}

void TGuiStreamWriter::Font(const TGuiFont& font) {
    Int32(font.FontIndex);
    Int32(int32_t(font.Color1));
    Int32(int32_t(font.Color2));
    Double(font.Scale);
    Byte(font.Style);
    Double(font.Interleave);
}

// The kind decides which member is written; whatever the other members hold is dropped.
void TGuiStreamWriter::Entry(const TGuiStreamEntry& entry) {
    String(entry.name);
    Byte(entry.kind);
    if (entry.kind == StreamKindFill) Fill(entry.fill);
    else if (entry.kind == StreamKindFont) Font(entry.font);
    else String(entry.text);
}

void TGuiStreamWriter::Node(const TGuiStreamNode& node) {
    String(node.className);
    Int32(int32_t(node.entries.size()));
    for (const TGuiStreamEntry& entry : node.entries) Entry(entry);
    // Written for a leaf too, as a count of 0; without it the reader would take the next record's
    // bytes for a count.
    Children(node.children);
}

void TGuiStreamWriter::Children(const std::vector<TGuiStreamNode>& nodes) {
    Int32(int32_t(nodes.size()));
    for (const TGuiStreamNode& node : nodes) Node(node);
}

std::vector<uint8_t> WriteGuiStream(const std::vector<TGuiStreamNode>& topLevel) {
    TGuiStreamWriter writer;
    // Starts with a child block rather than a node, because the root already exists when the
    // reader runs.
    writer.Children(topLevel);
    return writer.Bytes();
}

// The kind must not be StreamKindFill or StreamKindFont: Entry would then write the default fill
// or font and lose the text.
TGuiStreamEntry TextEntry(const std::string& name, uint8_t kind, const std::string& text) {
    TGuiStreamEntry entry;
    entry.name = name;
    entry.kind = kind;
    entry.text = text;
    return entry;
}

TGuiStreamEntry FillEntry(const std::string& name, const TGuiFill& fill) {
    TGuiStreamEntry entry;
    entry.name = name;
    entry.kind = StreamKindFill;
    entry.fill = fill;
    return entry;
}

TGuiStreamEntry FontEntry(const std::string& name, const TGuiFont& font) {
    TGuiStreamEntry entry;
    entry.name = name;
    entry.kind = StreamKindFont;
    entry.font = font;
    return entry;
}

}  // namespace tortivane
