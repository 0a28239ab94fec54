/*
 * Turns a binary GUI stream into indented text by running the real loader with a trace attached.
 * The trace builds a tree of nodes as controls and properties are reported, and the tree is
 * printed only after loading has ended, normally or by an exception, so a damaged stream still
 * shows what was read. The nodes point at the live controls, which must therefore exist until
 * printing is over.
 */
#include "gui/GuiDump.h"

#include <charconv>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "gui/GuiControl.h"
#include "gui/GuiStream.h"
#include "gui/GuiTaskbar.h"
#include "shell/util/Cp1251.h"

namespace tortivane {

namespace {

// One control as the stream described it. The lists entries and known run in parallel, one flag
// for each entry, and children are borrowed pointers to nodes that the trace owns.
struct TDumpNode {
    std::string storedClass;
    TGuiControl* control = nullptr;
    std::vector<TGuiStreamEntry> entries;
    std::vector<bool> known;
    std::vector<TDumpNode*> children;
};

class TDumpTrace : public TGuiStreamTrace {
public:
    // Nodes are held by pointer so that their addresses stay the same when the vector grows; top,
    // the child lists and the map all refer to them.
    std::vector<std::unique_ptr<TDumpNode>> nodes;
    std::vector<TDumpNode*> top;
    std::string unknownClass;

    void OnControl(TGuiControl* control, const std::string& storedClass) override {
        nodes.push_back(std::make_unique<TDumpNode>());
        TDumpNode* node = nodes.back().get();
        node->storedClass = storedClass;
        node->control = control;
        // A parent has to be reported before its children to be found here. A control whose parent
        // has no node, such as the root of the load, becomes a top block.
        const auto parent = byControl_.find(control->Parent);
        if (parent != byControl_.end()) parent->second->children.push_back(node);
        else top.push_back(node);
        byControl_[control] = node;
    }

    void OnProperty(TGuiObject* object, const TGuiStreamEntry& entry) override {
        // The cast result serves as a lookup key only. An entry for an object that was never
        // reported is dropped.
        const auto found = byControl_.find(static_cast<TGuiControl*>(object));
        if (found == byControl_.end()) return;
        found->second->entries.push_back(entry);
        // Checked against the live object's property table, so that Print can mark entries the
        // control does not have.
        found->second->known.push_back(object->IndexOfProperty(entry.name) >= 0);
    }

    void OnUnknownClass(TGuiControl*, const std::string& storedClass) override { unknownClass = storedClass; }

private:
    std::map<const TGuiControl*, TDumpNode*> byControl_;
};

std::string Hex8(uint32_t color) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "#%08X", color);
    return buffer;
}

// Gives the shortest digits that read back as the same double, whatever the locale: 0.1 stays 0.1.
// The buffer gets no terminating zero, hence the end pointer.
std::string Number(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Four equal corner colours are written once, otherwise all four follow in stored order. A plain
// border may read: fill #FFB99D7F.
std::string FillText(const TGuiFill& fill) {
    std::string text = "fill";
    const bool same = fill.Colors[0] == fill.Colors[1] && fill.Colors[1] == fill.Colors[2] &&
                      fill.Colors[2] == fill.Colors[3];
    for (size_t i = 0; i < (same ? 1u : 4u); ++i) text += " " + Hex8(fill.Colors[i]);
    if (!fill.Visible) text += " hidden";
    return text;
}

// The low four bits have names, so 5 gives bold+shadow. If a higher bit is set the whole value is
// written as a number, 17 for example, so that no bit is lost.
std::string StyleText(uint8_t style) {
    if ((style & 0xF0) != 0) return std::to_string(style);
    static const char* const names[] = {"bold", "italic", "shadow", "emboss"};
    std::string text;
    for (int bit = 0; bit < 4; ++bit) {
        if ((style & (1 << bit)) == 0) continue;
        if (!text.empty()) text += '+';
        text += names[bit];
    }
    return text;
}

// Index and first colour are always written, the rest only where it differs from its plain value:
// a second colour equal to the first, scale 1, no style, no interleave. Font 2 in one colour at
// scale 1.5 gives: font 2 #FF5F6B70 scale=1.5.
std::string FontText(const TGuiFont& font) {
    std::string text = "font " + std::to_string(font.FontIndex) + " " + Hex8(font.Color1);
    if (font.Color2 != font.Color1) text += " " + Hex8(font.Color2);
    if (font.Scale != 1.0) text += " scale=" + Number(font.Scale);
    if (font.Style != 0) text += " style=" + StyleText(font.Style);
    if (font.Interleave != 0.0) text += " interleave=" + Number(font.Interleave);
    return text;
}

std::string EntryValue(const TGuiStreamEntry& entry) {
    if (entry.kind == StreamKindFill) return FillText(entry.fill);
    if (entry.kind == StreamKindFont) return FontText(entry.font);
    // Stored text is in code page 1251 and is converted before quoting, since the output is UTF-8.
    return QuoteGuiText(Cp1251ToUtf8(entry.text));
}

// Tells whether a name can stand bare after the class on the header line. Blanks would split it,
// and a leading # or quote would read as something else. Bytes above 127 pass thanks to the cast.
bool IsPlainName(const std::string& name) {
    if (name.empty() || name.front() == '#' || name.front() == '"') return false;
    for (const char c : name)
        if (uint8_t(c) <= 32) return false;
    return true;
}

void Print(const TDumpNode& node, int depth, std::string& out) {
    const std::string indent(size_t(depth) * 2, ' ');
    size_t first = 0;
    out += indent + node.storedClass;
    // The name moves to the header line only when it is the very first entry and is plain text.
    // Otherwise it is printed below like other entries, which keeps the stored order.
    if (!node.entries.empty() && node.entries[0].name == "Name" && node.entries[0].kind != StreamKindFill &&
        node.entries[0].kind != StreamKindFont && IsPlainName(Cp1251ToUtf8(node.entries[0].text))) {
        out += " " + Cp1251ToUtf8(node.entries[0].text);
        first = 1;
    }
    out += "\n";
    // ClassTitle is filled in when the class describes its properties, so the table is requested
    // before the title is compared.
    node.control->Properties();
    if (!EqualIgnoringAsciiCase(node.storedClass, node.control->ClassTitle))
        out += indent + "  # made as " + node.control->ClassTitle + "\n";
    for (size_t i = first; i < node.entries.size(); ++i) {
        if (!node.known[i]) out += indent + "  # not a property of " + node.control->ClassTitle + ", ignored:\n";
        out += indent + "  " + node.entries[i].name + " = " + EntryValue(node.entries[i]) + "\n";
    }
    for (const TDumpNode* child : node.children) Print(*child, depth + 1, out);
}

}  // namespace

std::string QuoteGuiText(const std::string& utf8) {
    // A leading '@' would read back as the key of an edition text.
    bool plain = !utf8.empty() && utf8.front() != '"' && utf8.front() != '@' && utf8.front() != ' ' &&
                 utf8.back() != ' ';
    // The cast keeps the bytes of multi-byte characters, which are negative where char is signed,
    // from counting as control characters.
    for (const char c : utf8)
        if (uint8_t(c) < 32 || c == 127) plain = false;
    if (plain) return utf8;
    std::string text = "\"";
    for (const char c : utf8) {
        switch (c) {
        case '\n': text += "\\n"; break;
        case '\r': text += "\\r"; break;
        case '\t': text += "\\t"; break;
        case '\\': text += "\\\\"; break;
        case '"': text += "\\\""; break;
        default:
            if (uint8_t(c) < 32 || c == 127) {
                char buffer[8];
                // Always two digits, so byte 1 becomes \x01.
                std::snprintf(buffer, sizeof buffer, "\\x%02X", unsigned(uint8_t(c)));
                text += buffer;
            } else {
                text += c;
            }
        }
    }
    return text + "\"";
}

// The local root lives until the text is finished, so the controls under it are still there while
// Print reads them.
bool DumpGuiStream(std::span<const uint8_t> bytes, std::string& text) {
    TGuiTaskbar root;
    return DumpGuiStream(bytes, text, root);
}

// Replaces what was in text. Only exceptions derived from std::exception are turned into a closing
// comment; others pass through to the caller.
bool DumpGuiStream(std::span<const uint8_t> bytes, std::string& text, TGuiControl& root) {
    TDumpTrace trace;
    std::string failure;
    try {
        TGuiStreamReader stream(bytes, &trace);
        TGuiControl::LoadChildren(&root, nullptr, stream);
    } catch (const std::exception& error) {
        failure = error.what();
    }
    text.clear();
    for (size_t i = 0; i < trace.top.size(); ++i) {
        if (i > 0) text += "\n";
        Print(*trace.top[i], 0, text);
    }
    if (!failure.empty()) text += "# the stream stops here: " + failure + "\n";
    return failure.empty();
}

}  // namespace tortivane
