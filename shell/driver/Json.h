// A small JSON writer for the state dump: values are appended in order, commas managed.
#pragma once

#include <string>
#include <vector>

namespace tortivane {

// Calls can be chained, as each appending method returns the writer. Pass a name for a member of
// an object and a null key for an array element.
class TJsonWriter {
public:
    TJsonWriter& BeginObject(const char* key = nullptr);
    TJsonWriter& EndObject();
    TJsonWriter& BeginArray(const char* key = nullptr);
    TJsonWriter& EndArray();
    TJsonWriter& Value(const char* key, const std::string& utf8);
    // Without this overload a string literal would convert to bool and be written as true.
    TJsonWriter& Value(const char* key, const char* utf8) { return Value(key, std::string(utf8)); }
    TJsonWriter& Value(const char* key, long long number);
    // A plain int would otherwise be ambiguous between the long long, double and bool overloads.
    TJsonWriter& Value(const char* key, int number) { return Value(key, static_cast<long long>(number)); }
    TJsonWriter& Value(const char* key, double number);
    TJsonWriter& Value(const char* key, bool flag);
    TJsonWriter& Null(const char* key);
    const std::string& Text() const { return out_; }

    static std::string Escape(const std::string& utf8);

private:
    void Key(const char* key);
    std::string out_;
    // One flag per open container, innermost last; true until its first entry is written.
    std::vector<bool> first_;
};

}  // namespace tortivane
