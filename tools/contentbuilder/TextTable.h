// Line-based text sources: manifests, palettes, string tables and scene scripts.
// A line is split into words at blanks; "double quotes" keep blanks inside a word;
// a word that starts with "# " (or is a lone "#") begins a comment.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace tortivane::content {

struct TTextLine {
    int number = 0;
    std::vector<std::string> words;
};

struct TTextFile {
    std::string path;
    std::vector<TTextLine> lines;  // blank and comment-only lines left out
};

// Throws TContentError when the file cannot be read or a quote is not closed.
TTextFile ReadTextFile(const std::filesystem::path& path);
std::vector<std::string> SplitWords(const std::string& text, const std::string& where);

// Reads the words of one line in order; every failure names the file and line.
class TLineReader {
public:
    TLineReader(const TTextFile& file, const TTextLine& line, size_t firstWord = 0);

    bool HasMore() const { return next_ < values_.size(); }
    const std::string& Word();
    double Number();
    int Integer();
    // Words of the form key=value anywhere after the first word; each may be taken once.
    bool TakeOption(const std::string& key, std::string& value);
    double NumberOption(const std::string& key, double fallback);
    // Fails when a value or an option was left unread.
    void ExpectEnd() const;
    [[noreturn]] void Fail(const std::string& what) const;
    std::string Where() const;

private:
    const TTextFile& file_;
    const TTextLine& line_;
    std::vector<std::string> values_;
    std::vector<std::pair<std::string, std::string>> options_;
    size_t next_ = 0;
};

}  // namespace tortivane::content
