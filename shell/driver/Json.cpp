/*
 * Builds JSON text by appending to one string, with a stack of flags that tells whether the
 * innermost open container is still empty. The Begin, Value and Null methods go through Key first,
 * which places the comma and the optional name. Begin and End calls must pair up, since the End
 * methods close whatever is innermost without checking its kind.
 */
#include "shell/driver/Json.h"

#include <cmath>
#include <cstdio>

namespace tortivane {

void TJsonWriter::Key(const char* key) {
    // At the top level the stack is empty and no comma is written. Inside a container the first
    // entry just clears the flag, and later ones put a comma in front.
    if (!first_.empty()) {
        if (!first_.back()) out_ += ',';
        first_.back() = false;
    }
    if (key) {
        out_ += '"';
        out_ += Escape(key);
        out_ += "\":";
    }
}

TJsonWriter& TJsonWriter::BeginObject(const char* key) {
    Key(key);
    out_ += '{';
    first_.push_back(true);
    return *this;
}

TJsonWriter& TJsonWriter::EndObject() {
    out_ += '}';
    // Uncovers the parent's flag, which Key cleared when this object began, so the next sibling
    // gets its comma.
    first_.pop_back();
    return *this;
}

TJsonWriter& TJsonWriter::BeginArray(const char* key) {
    Key(key);
    out_ += '[';
    first_.push_back(true);
    return *this;
}

TJsonWriter& TJsonWriter::EndArray() {
    out_ += ']';
    first_.pop_back();
    return *this;
}

TJsonWriter& TJsonWriter::Value(const char* key, const std::string& utf8) {
    Key(key);
    out_ += '"';
    out_ += Escape(utf8);
    out_ += '"';
    return *this;
}

TJsonWriter& TJsonWriter::Value(const char* key, long long number) {
    Key(key);
    out_ += std::to_string(number);
    return *this;
}

TJsonWriter& TJsonWriter::Value(const char* key, double number) {
    Key(key);
    // JSON has no notation for infinity or NaN, so these become null.
    if (!std::isfinite(number)) {
        out_ += "null";
        return *this;
    }
    char buffer[64];
    // Six significant digits are kept: 1234567.0 is written as 1.23457e+06.
    std::snprintf(buffer, sizeof buffer, "%.6g", number);
    out_ += buffer;
    return *this;
}

TJsonWriter& TJsonWriter::Value(const char* key, bool flag) {
    Key(key);
    out_ += flag ? "true" : "false";
    return *this;
}

TJsonWriter& TJsonWriter::Null(const char* key) {
    Key(key);
    out_ += "null";
    return *this;
}

std::string TJsonWriter::Escape(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (const char c : utf8) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            // Where char is signed, UTF-8 bytes from 0x80 up are negative; without the cast they
            // would pass for control characters and be escaped.
            if (static_cast<unsigned char>(c) < 0x20) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned char>(c));
                out += buffer;
            } else {
                out += c;
            }
        }
    }
    return out;
}

}  // namespace tortivane
