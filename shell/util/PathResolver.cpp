/*
 * Turns a path written with backslashes or in another letter case into one that fits the disk.
 * ResolveGamePath puts a relative path below the game folder and walks it part by part, taking an
 * exact name first and otherwise one that differs only in ASCII case. SetGameFolder must come
 * before the lookups meant to start there; while the folder is empty, relative paths start at the
 * working directory.
 */
#include "shell/util/PathResolver.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace tortivane {
namespace {

namespace fs = std::filesystem;

// Made on the first call, so it is ready even for code that runs during static initialisation.
std::string& GameFolderStorage() {
    static std::string folder;
    return folder;
}

bool EqualIgnoringAsciiCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Only A to Z fold; other bytes, such as those of UTF-8 letters, must match exactly.
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::vector<std::string> SplitComponents(const std::string& path) {
    std::vector<std::string> parts;
    std::string current;
    for (const char c : path) {
        if (c == '/') {
            // Empty parts and "." go, ".." stays: "a//./../b" gives a, .., b.
            if (!current.empty() && current != ".") parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty() && current != ".") parts.push_back(current);
    return parts;
}

// The entry of `folder` whose name equals `name` ignoring case; the first in sorted order
// when several do, so the choice does not depend on the directory's own order.
std::string MatchIgnoringCase(const fs::path& folder, const std::string& name) {
    std::error_code error;
    std::vector<std::string> matches;
    // The error-code forms do not throw: a folder that cannot be opened simply gives no match.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string entry = it->path().filename().string();
        if (EqualIgnoringAsciiCase(entry, name)) matches.push_back(std::move(entry));
    }
    if (matches.empty()) return {};
    return *std::min_element(matches.begin(), matches.end());
}

}  // namespace

void SetGameFolder(const std::string& folder) { GameFolderStorage() = folder; }

const std::string& GameFolder() { return GameFolderStorage(); }

std::string ResolveGamePath(const std::string& logical) {
    std::string path = logical;
    std::replace(path.begin(), path.end(), '\\', '/');
    const bool absolute = !path.empty() && path.front() == '/';
    // Noted now, because splitting loses it.
    const bool trailingSlash = !path.empty() && path.back() == '/';

    std::string prefix;  // what the resolved components are appended to
    if (absolute) {
        prefix = "/";
    } else if (!GameFolder().empty()) {
        prefix = GameFolder();
        if (prefix.back() != '/') prefix += '/';
    }

    // Once a component is missing nothing below it can exist, so the rest stays as given.
    bool searching = true;
    std::string resolved = prefix;
    const std::vector<std::string> parts = SplitComponents(path);
    for (size_t i = 0; i < parts.size(); ++i) {
        std::string part = parts[i];
        // With game folder /g holding data/img.png, "Data\IMG.png" becomes /g/data/img.png; ".."
        // is appended without a lookup.
        if (searching && part != "..") {
            const fs::path folder = resolved.empty() ? fs::path(".") : fs::path(resolved);
            std::error_code error;
            if (!fs::exists(folder / part, error)) {
                std::string match = MatchIgnoringCase(folder, part);
                if (match.empty()) {
                    searching = false;
                } else {
                    part = std::move(match);
                }
            }
        }
        resolved += part;
        if (i + 1 < parts.size() || trailingSlash) resolved += '/';
    }
    // Nothing is left of an empty path or "." when no game folder is set: the working directory.
    if (resolved.empty()) return ".";
    return resolved;
}

bool GameFileExists(const std::string& logical) {
    std::error_code error;
    return fs::is_regular_file(ResolveGamePath(logical), error);
}

}  // namespace tortivane
