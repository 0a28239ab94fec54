// Texts baked into pictures, one column per edition (content/strings.txt).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/contentbuilder/TextTable.h"

namespace tortivane::content {

class TEditionStrings {
public:
    // Lines: key "English text" "Russian text" (UTF-8).
    void Load(const TTextFile& file);
    void SetLanguage(int language) { language_ = language; }
    int Language() const { return language_; }
    // The text of the current edition; editions without their own column use English.
    std::string Get(const std::string& key) const;
    bool Has(const std::string& key) const { return texts_.count(key) != 0; }
    // A word that starts with '@' names a string; any other word is the text itself.
    std::string Resolve(const std::string& word, const TLineReader& where) const;

private:
    std::map<std::string, std::vector<std::string>> texts_;
    int language_ = 0;
};

}  // namespace tortivane::content
