// Reading the state dump back: fields by path, and how a script's value is compared.
#include <gtest/gtest.h>

#include "shell/driver/JsonReader.h"

namespace tortivane {
namespace {

constexpr const char* Dump =
    R"({"state":"ssMainMenu","fade":{"in":false,"timer":-0.5},"players":[{"name":"Ann Lee"},)"
    R"({"name":"\u041c\u0430\u0448\u0430 \"M\""}],"music":{"track":1},"seams":[],"none":null,"big":1e+06})";

TEST(JsonReader, FindsFieldsByDottedPathsAndIndices) {
    TJsonValue root;
    ASSERT_TRUE(ParseJson(Dump, root));
    struct TCase {
        const char* path;
        const char* raw;  // nullptr: no such field
    };
    // A number in a path picks an array element, written either as .1 or as [1]. raw is the
    // field's source text, with its quotes and escapes still in place. The misses cover an index
    // past the two players, a word used as an index, a step below a boolean, an empty step between
    // two dots and an unknown name.
    const TCase cases[] = {
        {"state", "\"ssMainMenu\""},
        {"fade.in", "false"},
        {"fade.timer", "-0.5"},
        {"players.1.name", "\"\\u041c\\u0430\\u0448\\u0430 \\\"M\\\"\""},
        {"players[0].name", "\"Ann Lee\""},
        {"players[1]", "{\"name\":\"\\u041c\\u0430\\u0448\\u0430 \\\"M\\\"\"}"},
        {"seams", "[]"},
        {"players.2.name", nullptr},
        {"players.x", nullptr},
        {"fade.in.deeper", nullptr},
        {"music..track", nullptr},
        {"nothing", nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.path);
        const TJsonValue* field = FindJsonPath(root, c.path);
        if (c.raw == nullptr) {
            EXPECT_EQ(field, nullptr);
        } else {
            // ASSERT leaves the test here, since the next line reads through the pointer.
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->raw, c.raw);
        }
    }
    EXPECT_EQ(FindJsonPath(root, "players.1.name")->text, "Маша \"M\"") << "escapes decoded to UTF-8";
}

TEST(JsonReader, ScriptValuesMatchByTypeOfField) {
    TJsonValue root;
    ASSERT_TRUE(ParseJson(Dump, root));
    struct TCase {
        const char* path;
        const char* expected;
        bool matches;
    };
    // The field's own type decides the comparison. A string matches with or without outer quotes,
    // but only whole, so ssMain fails against ssMainMenu. Numbers compare by value: -0.50 equals
    // -0.5 and 1000000 equals 1e+06. A boolean takes its word and not 0.
    const TCase cases[] = {
        {"state", "ssMainMenu", true},
        {"state", "\"ssMainMenu\"", true},
        {"state", "ssMain", false},
        {"players.0.name", "\"Ann Lee\"", true},
        {"players.1.name", "\"Маша \\\"M\\\"\"", true},
        {"fade.in", "false", true},
        {"fade.in", "0", false},
        {"fade.timer", "-0.50", true},
        {"big", "1000000", true},
        {"music.track", "1.5", false},
        {"music.track", "one", false},
        {"none", "null", true},
        {"seams", "[]", true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.expected);
        // The result of the lookup is dereferenced unchecked, so each path in the table has to
        // exist in Dump.
        EXPECT_EQ(JsonValueMatches(*FindJsonPath(root, c.path), c.expected), c.matches);
    }
}

TEST(JsonReader, RejectsWhatIsNotOneJsonValue) {
    for (const char* bad : {"", "{", "{\"a\":}", "[1,]", "{\"a\":1} x", "\"open", "tru", "[1 2]", "{a:1}", "\"\\x\""}) {
        TJsonValue value;
        EXPECT_FALSE(ParseJson(bad, value)) << bad;
    }
    // The 200 brackets are balanced and would be valid JSON, so depth is the one reason left to
    // refuse them.
    std::string deep(200, '[');
    deep += std::string(200, ']');
    TJsonValue value;
    EXPECT_FALSE(ParseJson(deep, value)) << "nesting beyond the limit";
}

}  // namespace
}  // namespace tortivane
