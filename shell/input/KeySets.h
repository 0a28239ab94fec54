// The name character sets and the two bindable key sets of the key-capture edit box.
#pragma once

#include <bitset>
#include <cstdint>

namespace tortivane {

using TCharSet = std::bitset<256>;

// Characters 32..125 in the English edition, 32..255 in the Russian one.
TCharSet NameCharSet(int language);

struct TBindableKeys {
    TCharSet printable;  // ' * + , - . / digits ; = A-Z [ \ ] `
    TCharSet special;    // 9, 16, 17, 32..40, 45, 46

    void Fill();
    // A code in the special set leaves it; otherwise its upper case leaves the printable set.
    void RemoveControlKey(int code);
};

}  // namespace tortivane
