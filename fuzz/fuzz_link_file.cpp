// Link files (website.url, play.url and the exit screen's targets): the address read from
// any bytes is one trimmed piece of one line of the file, a file holding just that address
// reads it back, and only web addresses pass.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "shell/platform/Platform.h"
#include "weblinks/LinkTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tortivane;
    const std::string contents(reinterpret_cast<const char*>(data), size);
    const std::string address = ReadUrlFromLinkFile(contents);
    if (address.find('\n') != std::string::npos || contents.find(address) == std::string::npos) std::abort();
    const std::string blanks = " \t\r\n";
    if (!address.empty() && (blanks.find(address.front()) != std::string::npos ||
                             blanks.find(address.back()) != std::string::npos))
        std::abort();
    if (ReadUrlFromLinkFile("[InternetShortcut]\r\nURL=" + address + "\r\n") != address) std::abort();

    const bool web = IsWebAddress(address);
    if (AddressRefusal(address).empty() != web) std::abort();
    if (web) {
        const std::string scheme = address.substr(0, address[4] == ':' ? 7 : 8);
        std::string lower;
        for (const char c : scheme) lower += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
        if ((lower != "http://" && lower != "https://") || address.size() <= scheme.size()) std::abort();
    }
    return 0;
}
