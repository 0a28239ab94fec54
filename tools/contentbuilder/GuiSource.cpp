/*
 * Compiles indented text descriptions of GUI controls into the byte stream made by WriteGuiStream.
 * CompileScreens reads the .gui files of a folder in sorted order and gives each to
 * ParseGuiSource, whose parser turns indentation into a tree of nodes. Fills and fonts are checked
 * by their own parsers, and other values are tried on a scratch control of the class the game will
 * create. A bad value thus stops the build with its file and line. Sources are UTF-8, while the
 * text in the nodes is in code page 1251.
 */
#include "tools/contentbuilder/GuiSource.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <memory>
#include <sstream>

#include "gui/GuiControl.h"
#include "gui/GuiRegistry.h"
#include "shell/util/Cp1251.h"
#include "tools/contentbuilder/ContentError.h"

namespace tortivane::content {

namespace {

// The number counts from 1 and includes skipped lines, so messages match a text editor. The indent
// is a count of spaces.
struct TSourceLine {
    int number = 0;
    int indent = 0;
    std::string body;  // without the indentation and trailing blanks
};

// Dropping '\r' as well lets files with Windows line ends parse the same way.
std::string TrimRight(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.pop_back();
    return text;
}

std::string Trim(const std::string& text) {
    const size_t start = text.find_first_not_of(" \t");
    return start == std::string::npos ? std::string() : TrimRight(text.substr(start));
}

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    std::string word;
    while (in >> word) words.push_back(word);
    return words;
}

// ASCII letters, digits and underscores only, whatever the locale; a digit may come first. It
// judges both property names and string keys.
bool IsIdentifier(const std::string& word) {
    if (word.empty()) return false;
    return std::all_of(word.begin(), word.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// Parses one text. The current line number is shared state that Fail reads, so it has to be set
// before a line is checked.
class TParser {
public:
    TParser(const std::string& where, const TEditionStrings* strings) : where_(where), strings_(strings) {}

    std::vector<TGuiStreamNode> Parse(const std::string& text) {
        std::vector<TSourceLine> lines = SplitLines(text);
        std::vector<TGuiStreamNode> top;
        std::vector<TOpen> open;  // the blocks a deeper line may belong to
        for (const TSourceLine& line : lines) {
            // A line closes every block at its own indent or deeper; what remains on top is its
            // parent. With blocks open at 0, 2 and 4, a line at 2 closes two of them and belongs
            // to the one at 0.
            line_ = line.number;
            while (!open.empty() && open.back().indent >= line.indent) open.pop_back();
            // Only the part before the first '=' must be an identifier, so "Caption = a=b" is the
            // property Caption with the value "a=b".
            const size_t equals = line.body.find('=');
            const bool property = equals != std::string::npos && IsIdentifier(Trim(line.body.substr(0, equals)));
            if (property) {
                if (open.empty()) Fail("a property outside any control");
                TOpen& owner = open.back();
                // A node keeps entries and children in separate lists, so a mixed order in the
                // source could not be recorded.
                if (!owner.node->children.empty()) Fail("properties of a control go before its children");
                owner.node->entries.push_back(
                    Entry(*owner.scratch, Trim(line.body.substr(0, equals)), Trim(line.body.substr(equals + 1))));
                // A property may rename the scratch control. The block follows it, since children
                // test this name against "spec1".
                if (owner.scratch->Name != owner.name) owner.name = owner.scratch->Name;
                continue;
            }
            // Growing this list may move its nodes, but no open block points into it: the blocks
            // of earlier siblings were closed above. That keeps the node pointers in `open` valid.
            std::vector<TGuiStreamNode>& siblings = open.empty() ? top : open.back().node->children;
            const std::string parentName = open.empty() ? std::string() : open.back().name;
            siblings.push_back(Header(line.body));
            TGuiStreamNode& node = siblings.back();
            TOpen block;
            block.indent = line.indent;
            block.node = &node;
            // Header adds at most one entry, the name, so the front entry can be nothing else
            // here.
            block.name = node.entries.empty() ? std::string() : node.entries.front().text;
            // Under "spec1" the game makes every control a button.
            const std::string created = parentName == "spec1" ? "TGuiButtonEdit" : node.className;
            // The scratch has the class the game will create, so under "spec1" properties are
            // checked against the button, while the node keeps the class written in the source.
            block.scratch.reset(GuiRegistry().CreateControl(created, nullptr));
            if (!block.scratch) Fail("unknown control class " + node.className);
            // A name from the header line does not pass through Entry, so the scratch is told of
            // it here.
            block.scratch->Name = block.name;
            open.push_back(std::move(block));
        }
        return top;
    }

private:
    // One open control. Indents grow strictly from the bottom of the stack to the top. The node
    // belongs to the tree being built, while the scratch control is owned here and dies with the
    // block.
    struct TOpen {
        int indent = 0;
        TGuiStreamNode* node = nullptr;
        std::string name;
        std::unique_ptr<TGuiControl> scratch;  // checks the values given to the control
    };

    // Gives messages such as "main.gui:12: not a number: x". Being noreturn, it lets callers use
    // it where a value would otherwise be due.
    [[noreturn]] void Fail(const std::string& what) const {
        throw TContentError(where_ + ":" + std::to_string(line_) + ": " + what);
    }

    std::vector<TSourceLine> SplitLines(const std::string& text) {
        std::vector<TSourceLine> lines;
        std::istringstream in(text);
        std::string raw;
        int number = 0;
        while (std::getline(in, raw)) {
            ++number;
            line_ = number;
            // Trimmed first, so that a line of blanks or tabs alone counts as empty.
            raw = TrimRight(raw);
            const size_t start = raw.find_first_not_of(' ');
            // '#' starts a comment only as the first character after the indentation; later in a
            // line it belongs to a colour or a text.
            if (start == std::string::npos || raw[start] == '#') continue;
            // Only spaces were skipped, so a tab in the indentation ends up at `start`. This
            // applies to indented comments too, as they are skipped only when '#' is found there.
            if (raw[start] == '\t' || raw.find('\t') < start) Fail("indent with spaces, not tabs");
            lines.push_back({number, int(start), raw.substr(start)});
        }
        return lines;
    }

    // The name is a single word without quotes, stored as an ordinary "Name" entry; a control
    // without one gets no entry.
    TGuiStreamNode Header(const std::string& body) {
        const std::vector<std::string> words = Words(body);
        if (words.empty() || words.size() > 2) Fail("expected: CLASS [NAME] or Property = value");
        if (GuiRegistry().IndexOfClass(words[0]) < 0) Fail("unknown control class " + words[0]);
        TGuiStreamNode node;
        node.className = words[0];
        if (words.size() == 2) node.entries.push_back(TextEntry("Name", pkString, Utf8ToCp1251(words[1])));
        return node;
    }

    // Six digits mean an opaque colour: #102030 becomes 0xFF102030. With eight, the first two are
    // the alpha. Parsing must use up the whole word, so a stray letter fails.
    uint32_t Colour(const std::string& word) const {
        if (word.size() != 7 && word.size() != 9) Fail("colours are #AARRGGBB or #RRGGBB: " + word);
        if (word[0] != '#') Fail("colours are #AARRGGBB or #RRGGBB: " + word);
        uint32_t value = 0;
        const auto [end, error] = std::from_chars(word.data() + 1, word.data() + word.size(), value, 16);
        if (error != std::errc() || end != word.data() + word.size()) Fail("not a colour: " + word);
        return word.size() == 7 ? 0xFF000000u | value : value;
    }

    // from_chars ignores the locale, so the decimal sign is always a point. Empty text and
    // leftovers such as "1.5x" fail.
    double Number(const std::string& text) const {
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size()) Fail("not a number: " + text);
        return value;
    }

    TGuiFill FillValue(const std::string& value) const {
        std::vector<std::string> words = Words(value);
        if (words.empty() || words[0] != "fill") Fail("a fill is: fill COLOUR... [hidden]");
        TGuiFill fill;
        // Taken off the end first, so that the counts below see only the keyword and its colours:
        // two words for one colour, five for four.
        if (words.back() == "hidden") {
            fill.Visible = false;
            words.pop_back();
        }
        if (words.size() == 2) fill.SetAllColors(Colour(words[1]));
        else if (words.size() == 5)
            for (size_t i = 0; i < 4; ++i) fill.Colors[i] = Colour(words[i + 1]);
        else Fail("a fill has one colour or four");
        return fill;
    }

    // Takes either a plain number up to 255 or names joined by '+', as in "bold+shadow", which
    // sets both bits. Empty text gives 0.
    uint8_t Style(const std::string& text) const {
        if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos) {
            const double value = Number(text);
            if (value > 255) Fail("style out of range: " + text);
            return uint8_t(value);
        }
        uint8_t style = 0;
        std::istringstream in(text);
        std::string part;
        while (std::getline(in, part, '+')) {
            if (part == "bold") style |= feBold;
            else if (part == "italic") style |= feItalic;
            else if (part == "shadow") style |= feShadow;
            else if (part == "emboss") style |= feEmboss;
            else Fail("unknown font style " + part);
        }
        return style;
    }

    TGuiFont FontValue(const std::string& value) const {
        const std::vector<std::string> words = Words(value);
        if (words.size() < 3 || words[0] != "font") Fail("a font is: font INDEX COLOUR1 [COLOUR2] [options]");
        TGuiFont font;
        const double index = Number(words[1]);
        // A fraction does not survive the round trip: 2.5 becomes 2 and is refused.
        if (index != double(int32_t(index))) Fail("a font index is a whole number");
        font.FontIndex = int32_t(index);
        // The first colour is applied through SetColors before a second may replace Color2; the
        // other order would risk losing the second.
        font.SetColors(Colour(words[2]));
        size_t next = 3;
        if (next < words.size() && words[next][0] == '#') font.Color2 = Colour(words[next++]);
        for (; next < words.size(); ++next) {
            // Options are split at blanks, so "scale=1.5" must be written without spaces. A word
            // without '=' is all key with empty text, which Number refuses for scale and
            // interleave.
            const size_t equals = words[next].find('=');
            const std::string key = words[next].substr(0, equals);
            const std::string text = equals == std::string::npos ? std::string() : words[next].substr(equals + 1);
            if (key == "scale") font.Scale = Number(text);
            else if (key == "style") font.Style = Style(text);
            else if (key == "interleave") font.Interleave = Number(text);
            else Fail("unknown font option " + words[next]);
        }
        return font;
    }

    // Unquoted text is taken as it stands, backslashes included. Quotes are needed to keep blanks
    // at either end, which Parse trims, and to use escapes.
    std::string TextValue(const std::string& value) const {
        if (value.empty() || value.front() != '"') return value;
        if (value.size() < 2 || value.back() != '"') Fail("a quoted text ends with a quote");
        std::string text;
        for (size_t i = 1; i + 1 < value.size(); ++i) {
            const char c = value[i];
            if (c != '\\') {
                if (c == '"') Fail("a quote inside a quoted text is written \\\"");
                text += c;
                continue;
            }
            // Here the backslash is the last character before the closing quote, so there is
            // nothing left for it to escape.
            if (i + 2 >= value.size()) Fail("a lone backslash at the end of a text");
            const char e = value[++i];
            switch (e) {
            case 'n': text += '\n'; break;
            case 'r': text += '\r'; break;
            case 't': text += '\t'; break;
            case '\\': text += '\\'; break;
            case '"': text += '"'; break;
            case 'x': {
                // `i` is now at the 'x'; both digits and the closing quote must still follow. In
                // "\x41" the quotes make six characters and `i` is 2, so 2 + 3 is still inside.
                if (i + 3 >= value.size()) Fail("\\x takes two hexadecimal digits");
                unsigned code = 0;
                const auto [end, error] = std::from_chars(value.data() + i + 1, value.data() + i + 3, code, 16);
                if (error != std::errc() || end != value.data() + i + 3) Fail("\\x takes two hexadecimal digits");
                // The byte joins text that Entry later converts from UTF-8, so it is not a code
                // page 1251 byte.
                text += char(code);
                i += 2;
                break;
            }
            default: Fail(std::string("unknown escape \\") + e);
            }
        }
        return text;
    }

    // "@KEY" unquoted; a quoted "@..." stays the text itself.
    static bool IsStringKey(const std::string& value) {
        // A lone "@" or one followed by other characters, as in "@a b", is ordinary text.
        return value.size() > 1 && value[0] == '@' && IsIdentifier(value.substr(1));
    }

    // A parser without strings still handles plain text; only a value that asks for a key fails.
    std::string EditionText(const std::string& key) const {
        if (!strings_) Fail("@" + key + ": no strings to take the text from");
        if (!strings_->Has(key)) Fail("unknown string: " + key);
        return strings_->Get(key);
    }

    TGuiStreamEntry Entry(TGuiControl& scratch, const std::string& name, const std::string& value) const {
        const int32_t index = scratch.IndexOfProperty(name);
        if (index < 0) Fail(scratch.ClassTitle + " has no property " + name);
        // The kind comes from the scratch control's own property table, so the same name may take
        // different values in different classes.
        const uint8_t kind = scratch.Properties()[size_t(index)].Kind;
        if (kind == pkFill) return FillEntry(name, FillValue(value));
        if (kind == pkFont) return FontEntry(name, FontValue(value));
        // Text found by key is used as it is: quotes and escapes are handled only for values
        // written in the source.
        const std::string text = Utf8ToCp1251(IsStringKey(value) ? EditionText(value.substr(1)) : TextValue(value));
        try {
            // Lets the control's own conversion judge the value. The entry below still stores the
            // text, not the converted result.
            scratch.SetPropertyByName(name, TGuiVariant::Text(text));
        } catch (const EGuiConvertError& error) {
            Fail(name + ": " + error.what());
        }
        return TextEntry(name, kind, text);
    }

    std::string where_;
    const TEditionStrings* strings_ = nullptr;
    int line_ = 0;
};

// Read in binary, so the bytes arrive unchanged; TrimRight deals with any '\r' left at line ends.
std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw TContentError(path.string() + ": cannot read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// `where` appears only in error messages, and `strings` may be null if no value uses a key.
std::vector<TGuiStreamNode> ParseGuiSource(const std::string& text, const std::string& where,
                                           const TEditionStrings* strings) {
    return TParser(where, strings).Parse(text);
}

std::vector<uint8_t> CompileScreens(const std::filesystem::path& folder, const TEditionStrings* strings) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // Subfolders are not searched. If the folder cannot be opened, the loop has nothing to visit
    // and the error is reported after it.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".gui") files.push_back(entry.path());
    if (error) throw TContentError(folder.string() + ": cannot list the screens");
    // Directory order is unspecified; sorting gives the same stream for the same files on every
    // machine.
    std::sort(files.begin(), files.end());
    std::vector<TGuiStreamNode> all;
    for (const std::filesystem::path& file : files) {
        std::vector<TGuiStreamNode> screens = ParseGuiSource(ReadWhole(file), file.string(), strings);
        // A file may hold several top-level controls; all of them join one flat list in file
        // order.
        for (TGuiStreamNode& node : screens) all.push_back(std::move(node));
    }
    return WriteGuiStream(all);
}

}  // namespace tortivane::content
