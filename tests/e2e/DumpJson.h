// Reading the driver's state dumps in end-to-end tests: a value by its dotted path, a
// number, a list of texts.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "shell/driver/JsonReader.h"

namespace tortivane::test {

// The value at `path`; a missing one fails the test and reads as empty.
inline const TJsonValue& At(const TJsonValue& root, const std::string& path) {
    static const TJsonValue missing;
    const TJsonValue* value = FindJsonPath(root, path);
    EXPECT_NE(value, nullptr) << path;
    return value ? *value : missing;
}

inline int Int(const TJsonValue& root, const std::string& path) { return int(std::lround(At(root, path).number)); }

inline std::vector<std::string> Texts(const TJsonValue& array) {
    std::vector<std::string> texts;
    for (const TJsonValue& item : array.items) texts.push_back(item.text);
    return texts;
}

// The level clock of a dump, in seconds.
inline int Seconds(const TJsonValue& dump) { return Int(dump, "clock.minutes") * 60 + Int(dump, "clock.seconds"); }

}  // namespace tortivane::test
