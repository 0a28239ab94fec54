/*
 * Builds 256-bit sets indexed by code, for typed names and for keys that may be bound, and takes
 * single codes out of the latter.
 */
#include "shell/input/KeySets.h"

#include <string_view>

namespace tortivane {
namespace {

// Both ends are included; the int counter lets the loop end after 255.
void SetRange(TCharSet& set, int first, int last) {
    for (int code = first; code <= last; ++code) set.set(static_cast<size_t>(code));
}

}  // namespace

TCharSet NameCharSet(int language) {
    TCharSet set;
    SetRange(set, 32, language == 1 ? 255 : 125);
    return set;
}

void TBindableKeys::Fill() {
    printable.reset();
    for (const char c : std::string_view("'*+,-./;=[\\]`")) printable.set(static_cast<uint8_t>(c));
    SetRange(printable, '0', '9');
    SetRange(printable, 'A', 'Z');

    special.reset();
    for (const int code : {9, 16, 17, 45, 46}) special.set(static_cast<size_t>(code));
    SetRange(special, 32, 40);
}

void TBindableKeys::RemoveControlKey(int code) {
    if (code < 0 || code > 255) return;  // a damaged Config.cfg may hold anything
    // Codes 39, 45 and 46 are in both sets after Fill, so the special set is asked first and the
    // printable entry stays.
    if (special.test(static_cast<size_t>(code))) {
        special.reset(static_cast<size_t>(code));
        return;
    }
    const int upper = (code >= 'a' && code <= 'z') ? code - 'a' + 'A' : code;
    printable.reset(static_cast<size_t>(upper));
}

}  // namespace tortivane
