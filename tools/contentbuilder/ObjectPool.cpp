/*
 * Reads the object list into a map keyed by id and hands out entries from it. Load takes each line
 * apart word by word, has CheckNames test the four names, and stores the object only once
 * everything about it has passed. Every breach goes to the line reader's Fail, and the code after
 * such a call relies on it not returning.
 */
#include "tools/contentbuilder/ObjectPool.h"

#include "tools/contentbuilder/EmojiArt.h"
#include "tools/contentbuilder/Utf8.h"

namespace tortivane::content {

namespace {

// The find list capitalises nothing itself: singulars start with a capital, plurals follow
// a number word and start small.
void CheckNames(const TPoolObject& object, const TLineReader& line) {
    // Compares with A to Z directly, so the result does not depend on the locale; an empty name
    // fails too.
    const auto startsUpper = [](const std::string& text) { return !text.empty() && text[0] >= 'A' && text[0] <= 'Z'; };
    const auto startsLower = [](const std::string& text) { return !text.empty() && text[0] >= 'a' && text[0] <= 'z'; };
    if (!startsUpper(object.english)) line.Fail("the English name starts with a capital letter");
    if (!startsLower(object.englishPlural)) line.Fail("the English plural starts with a small letter");
    for (const std::string* text : {&object.english, &object.englishPlural})
        for (const char c : *text)
            if (static_cast<unsigned char>(c) > 126) line.Fail("English names are plain ASCII");
    const std::vector<char32_t> russian = DecodeUtf8(object.russian);
    const std::vector<char32_t> genitive = DecodeUtf8(object.russianGenitive);
    // Ё and ё lie outside the unbroken Unicode run from А to я, so each range test here needs them
    // as an extra case.
    if (russian.empty() || ((russian[0] < U'А' || russian[0] > U'Я') && russian[0] != U'Ё'))
        line.Fail("the Russian name starts with a capital Cyrillic letter");
    if (genitive.empty() || ((genitive[0] < U'а' || genitive[0] > U'я') && genitive[0] != U'ё'))
        line.Fail("the Russian form after a number starts with a small Cyrillic letter");
    for (const auto* text : {&russian, &genitive})
        for (const char32_t c : *text)
            if (!((c >= U'А' && c <= U'я') || c == U'ё' || c == U'Ё' || c == U' ' || c == U'-'))
                line.Fail("Russian names hold Cyrillic letters, spaces and hyphens only");
}

}  // namespace

void TObjectPool::Load(const TTextFile& file) {
    for (const TTextLine& textLine : file.lines) {
        TLineReader line(file, textLine);
        if (line.Word() != "object") line.Fail("expected: object ID PICTURE ...");
        TPoolObject object;
        object.id = line.Word();
        const std::string picture = line.Word();
        // True only for a word that starts with the prefix: "paint:cake" stores "cake" and leaves
        // emoji at 0.
        if (picture.rfind("paint:", 0) == 0) {
            object.painted = picture.substr(6);
        } else {
            object.emoji = ParseEmojiWord(picture);
            if (object.emoji == 0) line.Fail("not an emoji: " + picture);
        }
        object.english = line.Word();
        object.englishPlural = line.Word();
        object.russian = line.Word();
        object.russianGenitive = line.Word();
        const std::string gender = line.Word();
        line.ExpectEnd();
        if (gender != "m" && gender != "f" && gender != "n") line.Fail("gender is m, f or n");
        object.gender = gender[0];
        CheckNames(object, line);
        // The map is keyed by id, so a repeated English name takes a scan. It runs before the
        // insertion, or the object would meet itself.
        for (const auto& [id, other] : objects_)
            if (other.english == object.english) line.Fail("English name used twice: " + object.english);
        if (!objects_.emplace(object.id, object).second) line.Fail("object defined twice: " + object.id);
    }
}

// Returns null for an unknown id. The pointer leads into the map, whose entries stay in place when
// more are loaded.
const TPoolObject* TObjectPool::Find(const std::string& id) const {
    const auto found = objects_.find(id);
    return found == objects_.end() ? nullptr : &found->second;
}

}  // namespace tortivane::content
