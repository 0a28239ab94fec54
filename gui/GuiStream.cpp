/*
 * Rebuilds a tree of controls from a binary stream. The reader methods turn bytes into values and
 * throw when the data runs out; LoadChildren uses them to create each control, apply its
 * properties and descend into its children. The stream carries no record lengths, so each value
 * must be read in full and in the written order, even when nobody wants it. LoadFromStream turns
 * any exception into false.
 */
#include "gui/GuiStream.h"

#include <cstring>

#include "gui/GuiControl.h"
#include "gui/GuiRegistry.h"

namespace tortivane {

namespace {

[[noreturn]] void Truncated() { throw EGuiStreamError("the GUI stream ends early"); }

}  // namespace

int32_t TGuiStreamReader::Int32() {
    int32_t value = 0;
    if (!reader_.I32(value)) Truncated();
    return value;
}

uint8_t TGuiStreamReader::Byte() {
    uint8_t value = 0;
    if (!reader_.U8(value)) Truncated();
    return value;
}

double TGuiStreamReader::Double() {
    std::span<const uint8_t> bytes;
    if (!reader_.Bytes(8, bytes)) Truncated();
    uint64_t raw = 0;
    // Puts the bytes together lowest first, whatever the byte order of the machine, then copies
    // the bit pattern into the double.
    for (size_t i = 0; i < 8; ++i) raw |= uint64_t(bytes[i]) << (8 * i);
    double value = 0;
    std::memcpy(&value, &raw, sizeof value);
    return value;
}

std::string TGuiStreamReader::String() {
    const int32_t length = Int32();
    // Must come before the cast to size_t, which would turn -1 into a huge length.
    if (length < 0) throw EGuiStreamError("a negative string length in the GUI stream");
    std::span<const uint8_t> bytes;
    if (!reader_.Bytes(size_t(length), bytes)) Truncated();
    return std::string(bytes.begin(), bytes.end());
}

TGuiFill TGuiStreamReader::Fill() {
    TGuiFill fill;
    for (TColor& color : fill.Colors) color = uint32_t(Int32());
    fill.Visible = Byte() != 0;
    return fill;
}

// The order is the format: three 32-bit values, a double, a byte and a double, 29 bytes in all, as
// TGuiStreamWriter::Font writes them.
TGuiFont TGuiStreamReader::Font() {
    TGuiFont font;
    font.FontIndex = Int32();
    font.Color1 = uint32_t(Int32());
    font.Color2 = uint32_t(Int32());
    font.Scale = Double();
    font.Style = Byte();
    font.Interleave = Double();
    return font;
}

TGuiStreamEntry TGuiStreamReader::Entry() {
    TGuiStreamEntry entry;
    entry.name = String();
    entry.kind = Byte();
    // Only the two binary kinds change the layout; any other kind byte is followed by a string.
    if (entry.kind == StreamKindFill) entry.fill = Fill();
    else if (entry.kind == StreamKindFont) entry.font = Font();
    else entry.text = String();
    return entry;
}

// Values go through the same setters the game uses. An unknown name was still read in
// full, so the stream stays in step; a text that does not convert throws.
void TGuiObject::ReadProperties(TGuiStreamReader& stream) {
    const int32_t count = stream.Int32();
    for (int32_t i = 0; i < count; ++i) {
        const TGuiStreamEntry entry = stream.Entry();
        // The listener hears of an entry before it is applied, so it also sees a value whose
        // conversion then throws.
        if (stream.Trace() != nullptr) stream.Trace()->OnProperty(this, entry);
        if (entry.kind == StreamKindFill) {
            if (TGuiFill* fill = FillByName(entry.name)) *fill = entry.fill;
        } else if (entry.kind == StreamKindFont) {
            if (TGuiFont* font = FontByName(entry.name)) *font = entry.font;
        } else {
            SetPropertyByName(entry.name, TGuiVariant::Text(entry.text));
        }
    }
}

// Reads one child block: a count, then for each child its class name, its properties and its own
// child block. The depth test comes before the count is read, so at depth 64 even an empty block
// is refused.
void TGuiControl::LoadChildren(TGuiControl* root, TGuiControl* parent, TGuiStreamReader& stream, int depth) {
    if (parent == nullptr) parent = root;
    if (depth >= MaxGuiNesting) throw EGuiStreamError("the GUI stream nests too deep");
    const int32_t count = stream.Int32();
    for (int32_t i = 0; i < count; ++i) {
        const std::string storedClass = stream.String();
        // Screen files rely on it: whatever stands under "spec1" is made a button.
        const std::string className = parent->Name == "spec1" ? "TGuiButtonEdit" : storedClass;
        // The control hangs in the tree before its properties are read, so a later failure leaves
        // it there, half filled.
        TGuiControl* control = GuiRegistry().CreateControl(className, parent);
        if (control == nullptr) {
            if (stream.Trace() != nullptr) stream.Trace()->OnUnknownClass(parent, storedClass);
            throw EGuiStreamError("unknown control class \"" + storedClass + "\" in the GUI stream");
        }
        if (stream.Trace() != nullptr) stream.Trace()->OnControl(control, storedClass);
        // Properties come before children, so a parent's Name already has its stored value when
        // the "spec1" test runs for its children.
        control->ReadProperties(stream);
        LoadChildren(root, control, stream, depth + 1);
    }
}

bool TGuiControl::LoadFromStream(std::span<const uint8_t> bytes, TGuiStreamTrace* trace) {
    try {
        TGuiStreamReader stream(bytes, trace);
        LoadChildren(this, nullptr, stream);
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace tortivane
