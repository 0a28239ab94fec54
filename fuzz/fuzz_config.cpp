// Config.cfg reader: any bytes read without crashing, and whatever they leave in memory
// saves to a file that reads back whole and saves again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "shell/save/Config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tortivane;
    TGlobalSettings settings;
    THighscoreTable highscores;
    TPlayerRecords players;
    ReadConfigText(std::string_view(reinterpret_cast<const char*>(data), size), settings, highscores, players);
    const std::string saved = ConfigText(settings, highscores, players);

    TGlobalSettings settingsAgain;
    THighscoreTable highscoresAgain;
    TPlayerRecords playersAgain;
    if (ReadConfigText(saved, settingsAgain, highscoresAgain, playersAgain) != TConfigRead::Complete) std::abort();
    if (ConfigText(settingsAgain, highscoresAgain, playersAgain) != saved) std::abort();
    if (!(settingsAgain == settings) || !(highscoresAgain == highscores)) std::abort();
    return 0;
}
