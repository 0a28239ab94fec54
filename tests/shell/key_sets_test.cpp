/*
 * Checks the sets of character and key codes that limit what a player can type in a name and which
 * keys can be bound. Name sets are built per language number and checked by their bounds and size.
 * The bindable keys form two sets, printable and special, which Fill has to load before
 * RemoveControlKey can take a code out. Those tests compare whole sets, so a code too many shows
 * up as well as one too few.
 */
#include "shell/input/KeySets.h"

#include <string>

#include <gtest/gtest.h>

namespace tortivane {
namespace {

TEST(NameCharSet, ByEdition) {
    struct TCase {
        int language;
        int lastAllowed;
    };
    const TCase cases[] = {{0, 125}, {1, 255}, {2, 125}};
    for (const TCase& c : cases) {
        const TCharSet set = NameCharSet(c.language);
        EXPECT_FALSE(set.test(31)) << c.language;
        EXPECT_TRUE(set.test(32)) << c.language;
        EXPECT_TRUE(set.test(static_cast<size_t>(c.lastAllowed))) << c.language;
        // The range starts at 32, so its size is the last code minus 31: 94 codes for 125 and 224
        // for 255. A gap inside the range would lower the count even though both ends pass.
        EXPECT_EQ(set.count(), static_cast<size_t>(c.lastAllowed - 31)) << c.language;
    }
}

TEST(BindableKeys, FullContents) {
    TBindableKeys keys;
    keys.Fill();
    std::string printable;
    // Codes are visited in ascending order, so the expected string has to list its characters in
    // ASCII order.
    for (int code = 0; code < 256; ++code) {
        if (keys.printable.test(static_cast<size_t>(code))) printable += static_cast<char>(code);
    }
    EXPECT_EQ(printable, "'*+,-./0123456789;=ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]`");
    TCharSet special;
    // These are Windows virtual-key codes, for example 9 for Tab, 32 for Space and 37 to 40 for
    // the arrows. Codes 39, 45 and 46 also stand in the printable set, as the characters ' - and .
    // there.
    for (const int code : {9, 16, 17, 32, 33, 34, 35, 36, 37, 38, 39, 40, 45, 46}) special.set(static_cast<size_t>(code));
    EXPECT_EQ(keys.special, special);
}

TEST(BindableKeys, RemoveControlKey) {
    struct TCase {
        const char* name;
        int code;
        int removedSpecial;    // -1: none
        int removedPrintable;  // -1: none
    };
    // A letter is removed in upper case whichever case is passed: 'a' is 97, yet 'A', 65, goes.
    // Codes found in neither set, including 300 and -5, have to leave both as they were.
    const TCase cases[] = {
        {"Left from the special keys", 37, 37, -1},
        {"Space is special, not printable", 32, 32, -1},
        {"lower-case a removes A", 'a', -1, 'A'},
        {"upper-case Z", 'Z', -1, 'Z'},
        {"a digit", '7', -1, '7'},
        {"the back-quote", '`', -1, '`'},
        {"Enter is in neither set", 13, -1, -1},
        {"nor is code 200", 200, -1, -1},
        {"out of range", 300, -1, -1},
        {"negative", -5, -1, -1},
    };
    for (const TCase& c : cases) {
        TBindableKeys full;
        full.Fill();
        // The untouched copy in full is the base for the expected sets, so each row starts from
        // complete contents.
        TBindableKeys keys = full;
        keys.RemoveControlKey(c.code);
        TCharSet expectedSpecial = full.special;
        if (c.removedSpecial >= 0) expectedSpecial.reset(static_cast<size_t>(c.removedSpecial));
        TCharSet expectedPrintable = full.printable;
        if (c.removedPrintable >= 0) expectedPrintable.reset(static_cast<size_t>(c.removedPrintable));
        EXPECT_EQ(keys.special, expectedSpecial) << c.name;
        EXPECT_EQ(keys.printable, expectedPrintable) << c.name;
    }
}

}  // namespace
}  // namespace tortivane
