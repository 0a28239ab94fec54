/*
 * Splits text files into numbered lines of words and hands out the words of a line as checked
 * values. ReadTextFile runs SplitWords on each line and keeps those that have words; a TLineReader
 * then sorts the words of one line into plain values, read in order, and key=value options, taken
 * by name. Taking an option removes it, so ExpectEnd, called after all reads, can report whatever
 * was not used. Failures are thrown as TContentError with the path and line number.
 */
#include "tools/contentbuilder/TextTable.h"

#include <charconv>
#include <fstream>

#include "tools/contentbuilder/ContentError.h"

namespace tortivane::content {

std::vector<std::string> SplitWords(const std::string& text, const std::string& where) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // A # directly followed by other text stays a word, so #ffcc00 is kept while "# note" ends
        // the line.
        if (c == '#' && (i + 1 == text.size() || text[i + 1] == ' ' || text[i + 1] == '\t')) break;
        // A quote counts only at the start of a word. An empty pair "" gives an empty word, which
        // still takes up a value.
        if (c == '"') {
            const size_t close = text.find('"', i + 1);
            if (close == std::string::npos) throw TContentError(where + ": unclosed quote");
            words.push_back(text.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        size_t end = i;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\r') ++end;
        words.push_back(text.substr(i, end - i));
        i = end;
    }
    return words;
}

TTextFile ReadTextFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw TContentError(path.string() + ": cannot open");
    TTextFile file;
    file.path = path.string();
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        // Skipped lines are counted too, so the number matches what an editor shows.
        ++number;
        TTextLine line;
        line.number = number;
        line.words = SplitWords(text, file.path + ":" + std::to_string(number));
        if (!line.words.empty()) file.lines.push_back(std::move(line));
    }
    return file;
}

namespace {

// The key must be lowercase letters or underscores: wave=3 is an option, while =3 and A=3 are
// plain values.
bool IsOptionWord(const std::string& word) {
    const size_t equals = word.find('=');
    if (equals == std::string::npos || equals == 0) return false;
    for (size_t i = 0; i < equals; ++i) {
        const char c = word[i];
        if (!((c >= 'a' && c <= 'z') || c == '_')) return false;
    }
    return true;
}

}  // namespace

// Keeps references to the file and line, so both must outlive the reader.
TLineReader::TLineReader(const TTextFile& file, const TTextLine& line, size_t firstWord) : file_(file), line_(line) {
    for (size_t i = firstWord; i < line.words.size(); ++i) {
        const std::string& word = line.words[i];
        if (IsOptionWord(word)) {
            const size_t equals = word.find('=');
            options_.emplace_back(word.substr(0, equals), word.substr(equals + 1));
        } else {
            values_.push_back(word);
        }
    }
}

std::string TLineReader::Where() const { return file_.path + ":" + std::to_string(line_.number); }

void TLineReader::Fail(const std::string& what) const { throw TContentError(Where() + ": " + what); }

const std::string& TLineReader::Word() {
    if (!HasMore()) Fail("too few values");
    return values_[next_++];
}

double TLineReader::Number() {
    const std::string& word = Word();
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be used up: "12px" parses as 12 but stops early, and so fails.
    if (error != std::errc() || end != word.data() + word.size()) Fail("not a number: " + word);
    return value;
}

int TLineReader::Integer() {
    const std::string& word = Word();
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) Fail("not an integer: " + word);
    return value;
}

// Leaves `value` untouched when the key is absent, so a caller can put a default in it first. Of
// two equal keys the first is taken and the second stays for ExpectEnd to report.
bool TLineReader::TakeOption(const std::string& key, std::string& value) {
    for (auto it = options_.begin(); it != options_.end(); ++it) {
        if (it->first == key) {
            value = it->second;
            options_.erase(it);
            return true;
        }
    }
    return false;
}

double TLineReader::NumberOption(const std::string& key, double fallback) {
    std::string text;
    // Only a missing option gives the fallback; one that is present but malformed fails.
    if (!TakeOption(key, text)) return fallback;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) Fail("bad number for " + key + ": " + text);
    return value;
}

void TLineReader::ExpectEnd() const {
    if (HasMore()) Fail("unexpected value: " + values_[next_]);
    if (!options_.empty()) Fail("unknown option: " + options_.front().first);
}

}  // namespace tortivane::content
