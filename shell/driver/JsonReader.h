// Reading JSON back: the test driver looks fields of the state dump up by path.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tortivane {

struct TJsonValue {
    enum class TKind { Null, Bool, Number, String, Array, Object };
    TKind kind = TKind::Null;
    bool flag = false;
    double number = 0;
    std::string text;  // a string's value
    std::string raw;   // the value as it was written
    std::vector<TJsonValue> items;  // an array's elements, or an object's values
    std::vector<std::string> keys;  // an object's names, one per item
};

// False on anything that is not one complete JSON value (nesting is limited to 64).
bool ParseJson(std::string_view json, TJsonValue& out);

// A field by path: names and array indices joined by dots, an index also in brackets
// ("players.0.name", "players[0].name", "fade.in"). Null when the path leads nowhere.
const TJsonValue* FindJsonPath(const TJsonValue& root, std::string_view path);

// Whether a value reads as `expected`, as a script writes it: a string's text (bare or in
// JSON quotes), a number by its value, anything else by its JSON text.
bool JsonValueMatches(const TJsonValue& value, const std::string& expected);

}  // namespace tortivane
