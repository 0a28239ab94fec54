/*
 * Parses JSON text into a tree of TJsonValue, walks the tree by path, and compares a value found
 * with expected text. The parser is recursive descent over a single position, at_, which the
 * helpers advance past what they accept; a false result is passed straight up and ends the parse.
 * Object names and values sit in two parallel vectors, which the path lookup relies on.
 * FindJsonPath returns a pointer into the caller's tree, so the tree must outlive it and stay
 * unchanged.
 */
#include "shell/driver/JsonReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace tortivane {

namespace {

class TJsonParser {
public:
    explicit TJsonParser(std::string_view json) : json_(json) {}

    bool ParseDocument(TJsonValue& out) {
        if (!ParseValue(out, 0)) return false;
        // Blanks may follow the value, but anything else left over makes the whole text invalid.
        SkipBlanks();
        return at_ == json_.size();
    }

    // A whole text that is one JSON string.
    bool ParseWholeString(std::string& out) { return ParseString(out) && at_ == json_.size(); }

    // Appends the decoded characters to the given string, so callers pass an empty one. On failure
    // it may hold the part read so far.
    bool ParseString(std::string& out) {
        if (!Take('"')) return false;
        while (at_ < json_.size()) {
            const char c = json_[at_++];
            if (c == '"') return true;
            // A raw control character must be escaped in JSON. The cast keeps bytes from 0x80 up,
            // negative where char is signed, from being refused here.
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= json_.size()) return false;
            switch (json_[at_++]) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                uint32_t code = 0;
                if (!Hex4(code)) return false;
                // Characters above U+FFFF are written as two escapes. D83D followed by DE00 gives
                // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; a high half without a low half after
                // it fails.
                if (code >= 0xD800 && code <= 0xDBFF) {
                    uint32_t low = 0;
                    if (!Take('\\') || !Take('u') || !Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                AppendUtf8(out, code);
                break;
            }
            default: return false;
            }
        }
        return false;
    }

private:
    static constexpr int MaxDepth = 64;

    void SkipBlanks() {
        while (at_ < json_.size() && (json_[at_] == ' ' || json_[at_] == '\t' || json_[at_] == '\n' || json_[at_] == '\r'))
            ++at_;
    }

    // Moves on only when the character matches, so callers can use it both as a test and as a
    // requirement.
    bool Take(char c) {
        if (at_ < json_.size() && json_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    bool TakeWord(std::string_view word) {
        if (json_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }

    bool Hex4(uint32_t& code) {
        if (at_ + 4 > json_.size()) return false;
        // from_chars stops quietly at the first character that is not a hex digit, so the end has
        // to be checked too: "00g1" would otherwise read as 0.
        const auto [end, error] = std::from_chars(json_.data() + at_, json_.data() + at_ + 4, code, 16);
        if (error != std::errc() || end != json_.data() + at_ + 4) return false;
        at_ += 4;
        return true;
    }

    static void AppendUtf8(std::string& out, uint32_t code) {
        // The lead byte's top bits tell the length and later bytes carry six bits each: U+00E9
        // becomes C3 A9.
        if (code < 0x80) {
            out += char(code);
        } else if (code < 0x800) {
            out += char(0xC0 | (code >> 6));
            out += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += char(0xE0 | (code >> 12));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        } else {
            out += char(0xF0 | (code >> 18));
            out += char(0x80 | ((code >> 12) & 0x3F));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        }
    }

    bool ParseValue(TJsonValue& out, int depth) {
        // The outermost value has depth 0 and one at depth 65 is refused, which bounds the
        // recursion on deeply nested input.
        if (depth > MaxDepth) return false;
        SkipBlanks();
        const size_t start = at_;
        bool ok = false;
        if (at_ >= json_.size()) return false;
        switch (json_[at_]) {
        case '{': ok = ParseObject(out, depth); break;
        case '[': ok = ParseArray(out, depth); break;
        case '"':
            out.kind = TJsonValue::TKind::String;
            ok = ParseString(out.text);
            break;
        case 't':
        case 'f':
            out.kind = TJsonValue::TKind::Bool;
            out.flag = json_[at_] == 't';
            ok = TakeWord(out.flag ? "true" : "false");
            break;
        case 'n':
            out.kind = TJsonValue::TKind::Null;
            ok = TakeWord("null");
            break;
        default: ok = ParseNumber(out); break;
        }
        // The slice starts after leading blanks and keeps inner spacing as written. Containers
        // store their own copy as well as their children's, so deep text is held once per level.
        if (ok) out.raw = std::string(json_.substr(start, at_ - start));
        return ok;
    }

    bool ParseNumber(TJsonValue& out) {
        const char* begin = json_.data() + at_;
        const auto [end, error] = std::from_chars(begin, json_.data() + json_.size(), out.number);
        // from_chars also accepts spellings such as "inf" and "nan", which JSON does not have; the
        // finite check refuses them. Any other unexpected character reaches this method as well
        // and fails here.
        if (error != std::errc() || end == begin || !std::isfinite(out.number)) return false;
        out.kind = TJsonValue::TKind::Number;
        at_ += size_t(end - begin);
        return true;
    }

    bool ParseArray(TJsonValue& out, int depth) {
        out.kind = TJsonValue::TKind::Array;
        // ParseValue has already seen the bracket, so the result needs no check.
        Take('[');
        SkipBlanks();
        if (Take(']')) return true;
        do {
            out.items.emplace_back();
            // The element is parsed in place; the recursion adds to the element's own vectors, not
            // to this one, so the reference stays valid. After a trailing comma, as in [1,],
            // ParseValue meets the closing bracket and fails.
            if (!ParseValue(out.items.back(), depth + 1)) return false;
            SkipBlanks();
        } while (Take(','));
        return Take(']');
    }

    bool ParseObject(TJsonValue& out, int depth) {
        out.kind = TJsonValue::TKind::Object;
        Take('{');
        SkipBlanks();
        if (Take('}')) return true;
        do {
            SkipBlanks();
            std::string key;
            if (!ParseString(key)) return false;
            SkipBlanks();
            if (!Take(':')) return false;
            // Name and value are added together to keep both vectors in step. A repeated name is
            // stored again rather than refused.
            out.keys.push_back(std::move(key));
            out.items.emplace_back();
            if (!ParseValue(out.items.back(), depth + 1)) return false;
            SkipBlanks();
        } while (Take(','));
        return Take('}');
    }

    std::string_view json_;
    size_t at_ = 0;
};

// The path's next step: a name, or an index written after a dot or in brackets.
bool NextStep(std::string_view& path, std::string& step) {
    // Cuts one step off the front of the path: "players[0].name" yields "players", then "0", then
    // "name". An unclosed bracket or an empty step, as in "a..b" or a final dot, returns false.
    if (path.empty()) return false;
    if (path.front() == '.') path.remove_prefix(1);
    if (!path.empty() && path.front() == '[') {
        const size_t close = path.find(']');
        if (close == std::string_view::npos) return false;
        step = std::string(path.substr(1, close - 1));
        path.remove_prefix(close + 1);
        return true;
    }
    const size_t end = path.find_first_of(".[");
    step = std::string(path.substr(0, end));
    path.remove_prefix(end == std::string_view::npos ? path.size() : end);
    return !step.empty();
}

}  // namespace

bool ParseJson(std::string_view json, TJsonValue& out) {
    out = {};
    return TJsonParser(json).ParseDocument(out);
}

const TJsonValue* FindJsonPath(const TJsonValue& root, std::string_view path) {
    const TJsonValue* value = &root;
    std::string step;
    // An empty path skips the loop and returns the root itself.
    while (!path.empty()) {
        if (!NextStep(path, step)) return nullptr;
        if (value->kind == TJsonValue::TKind::Object) {
            const TJsonValue* member = nullptr;
            // The scan does not stop at the first match, so the last of several equal names wins.
            for (size_t i = 0; i < value->keys.size(); ++i)
                if (value->keys[i] == step) member = &value->items[i];
            value = member;
        } else if (value->kind == TJsonValue::TKind::Array) {
            size_t index = 0;
            // The step must be digits throughout; "1x" and "-1" lead nowhere, as does an index
            // past the end.
            const auto [end, error] = std::from_chars(step.data(), step.data() + step.size(), index);
            if (error != std::errc() || end != step.data() + step.size() || index >= value->items.size()) return nullptr;
            value = &value->items[index];
        } else {
            return nullptr;
        }
        if (value == nullptr) return nullptr;
    }
    return value;
}

bool JsonValueMatches(const TJsonValue& value, const std::string& expected) {
    switch (value.kind) {
    case TJsonValue::TKind::String: {
        // Expected text that opens with a quote is decoded as JSON and has no second chance as
        // bare text; a lone quote character is compared as it is.
        if (expected.size() >= 2 && expected.front() == '"') {
            std::string text;
            return TJsonParser(expected).ParseWholeString(text) && text == value.text;
        }
        return expected == value.text;
    }
    case TJsonValue::TKind::Number: {
        double number = 0;
        const auto [end, error] = std::from_chars(expected.data(), expected.data() + expected.size(), number);
        if (error != std::errc() || end != expected.data() + expected.size()) return false;
        // The tolerance is relative but never below 1e-9: for 2000000 it is 0.002, for 0.5 it is
        // 1e-9. "1e2" therefore matches 100.
        return std::fabs(number - value.number) <= 1e-9 * std::max(1.0, std::fabs(value.number));
    }
    // Arrays and objects are compared character by character, so spacing and member order must
    // agree with the source text.
    default: return expected == value.raw;
    }
}

}  // namespace tortivane
