/*
 * Keeps texts by key, one column per language, and turns '@key' words from other content lines
 * into the text of the current language. Load has to run before Get or Resolve can find a key.
 */
#include "tools/contentbuilder/EditionStrings.h"

#include "tools/contentbuilder/ContentError.h"

namespace tortivane::content {

void TEditionStrings::Load(const TTextFile& file) {
    for (const TTextLine& line : file.lines) {
        TLineReader reader(file, line);
        const std::string key = reader.Word();
        std::vector<std::string> columns;
        while (reader.HasMore()) columns.push_back(reader.Word());
        // Get falls back to column 0, so a key needs at least one column.
        if (columns.empty()) reader.Fail("string without text: " + key);
        if (!texts_.emplace(key, std::move(columns)).second) reader.Fail("string defined twice: " + key);
    }
}

std::string TEditionStrings::Get(const std::string& key) const {
    const auto found = texts_.find(key);
    if (found == texts_.end()) throw TContentError("strings: missing text: " + key);
    const std::vector<std::string>& columns = found->second;
    // With two columns, language 1 picks columns[1], while 2 or -1 falls back to column 0.
    const size_t column = language_ >= 0 && static_cast<size_t>(language_) < columns.size() ? language_ : 0;
    return columns[column];
}

std::string TEditionStrings::Resolve(const std::string& word, const TLineReader& where) const {
    if (word.empty() || word[0] != '@') return word;
    const std::string key = word.substr(1);
    // Checked ahead of Get so that the failure is reported against the line that used the word.
    if (texts_.find(key) == texts_.end()) where.Fail("unknown string: " + key);
    return Get(key);
}

}  // namespace tortivane::content
