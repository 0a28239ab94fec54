// Helpers shared by the tests: temporary folders, copies of the built game folder and
// running programs.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tortivane::test {

namespace fs = std::filesystem;

class TTempDir {
public:
    explicit TTempDir(const std::string& tag = "tort") {
        std::string pattern = (fs::temp_directory_path() / (tag + "-XXXXXX")).string();
        path_ = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
    }
    ~TTempDir() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;
    const fs::path& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

inline std::string BuiltGameFolder() { return TORT_GAMEDIR; }

// A private copy of the built game folder that a test may change.
inline void CopyGameFolder(const fs::path& to) {
    fs::copy(BuiltGameFolder(), to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

inline std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

}  // namespace tortivane::test
