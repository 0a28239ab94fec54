/*
 * Decides whether a link may be opened and answers with the reason for a refusal, an empty string
 * meaning yes. The path is judged as text before the disk is touched. After that a ".url" file
 * depends on the address inside it, which faces the same test as a direct web link, and other
 * files on their type and permissions.
 */
#include "weblinks/LinkTargets.h"

#include <filesystem>
#include <system_error>

#include "shell/util/FileBytes.h"
#include "shell/util/PathResolver.h"
#include "shell/platform/AsciiCase.h"
#include "shell/platform/Platform.h"

namespace tortivane {

namespace {

constexpr size_t MaxLinkFileBytes = 64 * 1024;

}  // namespace

bool StaysInGameFolder(std::string_view logical) {
    if (logical.empty() || logical.front() == '/' || logical.front() == '\\') return false;
    if (logical.size() >= 2 && logical[1] == ':') return false;  // a drive: "C:..."
    size_t start = 0;
    while (start <= logical.size()) {
        size_t end = logical.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = logical.size();
        // Compares whole pieces between slashes: "a/../b" is refused, but "a..b" passes.
        if (logical.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string AddressRefusal(std::string_view address) {
    return IsWebAddress(address) ? std::string() : "only http and https addresses are opened";
}

std::string LinkFileRefusal(const std::string& logical) {
    if (!StaysInGameFolder(logical)) return "the file is not inside the game folder";
    const std::string path = ResolveGamePath(logical);
    if (EndsWithIgnoringAsciiCase(logical, ".url")) {
        std::string contents;
        if (ReadWholeText(path, contents, MaxLinkFileBytes) != TFileRead::Read) return "the link file cannot be read";
        const std::string address = ReadUrlFromLinkFile(contents);
        const std::string refusal = AddressRefusal(address);
        return refusal.empty() ? refusal : "its address \"" + address + "\": " + refusal;
    }
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // A missing file ends here too, as status reports it through its result instead of throwing.
    if (error || !fs::is_regular_file(status)) return "it is not a file";
    const fs::perms exec = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    // One execute bit is enough to refuse, whether owner, group or others hold it.
    if ((status.permissions() & exec) != fs::perms::none) return "programs are not started from links";
    return {};
}

}  // namespace tortivane
