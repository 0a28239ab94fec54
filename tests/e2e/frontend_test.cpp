// End to end: a new player's way through the front-end in each edition, and a second run
// that reads back what the first kept.
#include <gtest/gtest.h>

#include "E2eSupport.h"

namespace tortivane::test {
namespace {

// Plays one front-end script in each edition and searches the dumps for exact pieces of JSON text
// instead of parsing them. The edition's data supplies the names to type and the texts to expect,
// so both tests share one flow. That flow copies the game, fills in the script, runs it, checks
// screenshots and dumps, then starts the game again on the same copy to see what was kept. The
// searches depend on the dump's key order and on its having no spaces between tokens.
struct TEdition {
    const char* gameDir;
    const char* name1;  // UTF-8, as typed
    const char* name2;
    const char* greeting;
    const char* worldTable;
    const char* defaultName;
    // Each caption is looked for on its own, in no set order; with an empty list none is checked.
    std::vector<std::string> mainMenuCaptions;
};

// The exact text of an enabled control in a dump. The caption goes in as it is, without JSON
// escaping, so it must hold no quotes or backslashes.
std::string Control(const std::string& name, const std::string& text) {
    return "{\"name\":\"" + name + "\",\"enabled\":true,\"text\":\"" + text + "\"}";
}

void ExpectHas(const std::string& json, const std::string& what) {
    EXPECT_NE(json.find(what), std::string::npos) << what << "\n" << json.substr(0, 3000);
}

// An empty text passes as well, so this means something only beside an ExpectHas on the same dump.
void ExpectLacks(const std::string& json, const std::string& what) {
    EXPECT_EQ(json.find(what), std::string::npos) << what;
}

// The script with the edition's two names put in.
std::string FrontEndScript(const TEdition& e) {
    std::string text = ReadText(std::string(TORT_SOURCE_DIR) + "/tests/e2e/frontend.script");
    // The search resumes behind the inserted name, so a name that contained its own key could not
    // loop for ever. Sizes are in bytes: a name of four Cyrillic letters moves it on by eight.
    for (const auto& [key, value] : {std::pair<std::string, std::string>{"NAME1", e.name1}, {"NAME2", e.name2}})
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
            text.replace(at, key.size(), value);
    return text;
}

// Returns nothing because the ASSERT macros leave the function with a plain return; a failed run
// thus skips the checks that need its files.
void RunFrontEnd(const TEdition& e) {
    TTempDir game("e2e-frontend");
    // The runs work on a copy, which leaves the edition's own folder alone and carries the first
    // run's changes to the second.
    fs::copy(e.gameDir, game.Path(), fs::copy_options::recursive);
    TTempDir work("e2e-run");
    WriteText(work / "frontend.script", FrontEndScript(e));
    const TRun run = RunGame(work, game.Path().string(), "frontend.script");
    ASSERT_EQ(run.status, 0) << run.output;

    for (const char* shot : {"01_entername", "03_mainmenu", "04_create", "05_change", "06_delete", "07_highscores",
                             "08_clear", "09_options", "10_help1", "11_help2", "12_credits", "13_exit", "14_promo",
                             "16_promo_ready"})
        EXPECT_GT(LitShare(work / (std::string(shot) + ".png")), 0.5) << shot;

    const std::string menu = ReadText(work / "mainmenu.json");
    ExpectHas(menu, Control("hello", std::string(e.greeting) + e.name1 + "!"));
    ExpectHas(menu, "\"player_count\":1,\"current_player\":0,\"current_player_name\":\"" + std::string(e.name1) + "\"");
    for (const std::string& caption : e.mainMenuCaptions) ExpectHas(menu, "\"text\":\"" + caption + "\"");

    const std::string second = ReadText(work / "second.json");
    // Players count from 0, so the second one is current at index 1; once that player is deleted,
    // the count is 1 and the index is 0 again.
    ExpectHas(second, "\"player_count\":2,\"current_player\":1,\"current_player_name\":\"" + std::string(e.name2) + "\"");
    ExpectHas(second, Control("hello", std::string(e.greeting) + e.name2 + "!"));
    const std::string deleted = ReadText(work / "deleted.json");
    ExpectHas(deleted, "\"player_count\":1,\"current_player\":0,\"current_player_name\":\"" + std::string(e.name1) + "\"");

    const std::string scores = ReadText(work / "highscores.json");
    // The closing bracket belongs to the search: exactly one address was opened.
    ExpectHas(scores, std::string("\"shell_opened\":[\"") + e.worldTable + "\"]");
    ExpectHas(scores, "\"highscores\":[{\"name\":\"" + std::string(e.defaultName) + "\"");
    ExpectHas(scores, Control("name10", e.defaultName));

    const std::string before = ReadText(work / "options_before.json");
    const std::string after = ReadText(work / "options_after.json");
    ExpectHas(before, "\"fullscreen\":true");
    ExpectHas(before, "\"music_volume\":200");
    // The button is disabled while the volume is 200 and enabled once it is 125. The sound volume
    // stays at 200, so its own button must still be disabled afterwards.
    ExpectHas(before, "{\"name\":\"b_options_options_musicmax\",\"enabled\":false");
    ExpectHas(after, "\"fullscreen\":false");
    ExpectHas(after, "\"music_volume\":125,\"sound_volume\":200");
    ExpectHas(after, "{\"name\":\"b_options_options_musicmax\",\"enabled\":true");
    ExpectHas(after, "{\"name\":\"g_options_options_musicvolume\",\"enabled\":true,\"position\":125}");
    ExpectHas(after, "{\"name\":\"b_options_options_soundsmax\",\"enabled\":false");
    ExpectHas(ReadText(work / "help.json"), "\"help_page\":1");
    ExpectHas(ReadText(work / "credits.json"), "\"help_page\":0");

    const std::string promoStart = ReadText(work / "promo_start.json");
    ExpectHas(promoStart, "\"seconds_shown\":5");
    ExpectHas(ReadText(work / "promo_end.json"), "\"countdown\":0");

    // The second run reads back the player and the settings the first one kept.
    TTempDir again("e2e-run");
    // A fresh work folder, so that reread.json can only come from this run, but the same game
    // folder, where the kept data lies.
    const TRun reread = RunGame(again, game.Path().string(), std::string(TORT_SOURCE_DIR) + "/tests/e2e/reread.script");
    ASSERT_EQ(reread.status, 0) << reread.output;
    const std::string kept = ReadText(again / "reread.json");
    ExpectHas(kept, "\"player_count\":1,\"current_player\":0,\"current_player_name\":\"" + std::string(e.name1) + "\"");
    ExpectHas(kept, "\"music_volume\":125");
    // Not the value in options_after.json, which was false; only the music volume is expected to
    // match that dump.
    ExpectHas(kept, "\"fullscreen\":true");
    ExpectHas(kept, Control("hello", std::string(e.greeting) + e.name1 + "!"));
    // The deleted player must not come back with the restart.
    ExpectLacks(kept, "\"name\":\"" + std::string(e.name2) + "\"");
}

TEST(EndToEnd, FrontEndFlowInTheEnglishEdition) {
    // The values follow the field order of TEdition. The caption list is empty here, so this
    // edition's menu is checked by its greeting and player fields.
    RunFrontEnd({TORT_GAMEDIR, "Alice Brown", "Bob", "Hello, ", "http://scores.tortivane.example/cgi/version.pl?prg=Sucrelia&show&type=0",
                 "Anonymous", {}});
}

TEST(EndToEnd, FrontEndFlowInTheRussianEdition) {
    RunFrontEnd({TORT_GAMEDIR_RU, "Маша Иванова", "Петя", "Привет, ",
                 "http://ru.scores.tortivane.example/cgi/version.pl?prg=Sucrelia&show&type=0", "Ваня",
                 {"Старт", "Рекорды", "Настройки", "Об Игре", "Выход", "Сменить Игрока"}});
}

}  // namespace
}  // namespace tortivane::test
