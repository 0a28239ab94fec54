// The things a scene can hold (content/objects.txt): a picture and the names the find
// list shows, in English and Russian.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "tools/contentbuilder/TextTable.h"

namespace tortivane::content {

struct TPoolObject {
    std::string id;
    char32_t emoji = 0;    // a picture from the colour emoji font, or 0 ...
    std::string painted;   // ... the name of a painted picture (ObjectArt)
    std::string english, englishPlural;
    std::string russian;          // UTF-8
    std::string russianGenitive;  // the form after "Два/Две/Три/Четыре", UTF-8
    char gender = 'm';            // m, f or n
    // What the .map file stores: the gender digit, then the form after a number word.
    std::string RussianPluralField() const { return std::string(1, gender == 'f' ? '2' : '1') + russianGenitive; }
};

class TObjectPool {
public:
    // Lines: object ID PICTURE "English" "english plural" "Russian" "russian after 2-4" m|f|n
    // PICTURE is an emoji (the character or U+XXXX) or paint:NAME.
    void Load(const TTextFile& file);
    const TPoolObject* Find(const std::string& id) const;
    size_t Size() const { return objects_.size(); }

private:
    std::map<std::string, TPoolObject> objects_;
};

}  // namespace tortivane::content
