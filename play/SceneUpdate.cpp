#include "play/SceneUpdate.h"

#include <charconv>

#include "play/LevelClock.h"
#include "play/LevelMap.h"
#include "play/PanelButtons.h"
#include "play/PlaySeams.h"
#include "shell/Form1.h"
#include "shell/input/VirtualKeys.h"

namespace tortivane {

namespace {

constexpr uint8_t VK_P = 'P';

bool Released(const TForm1& form, uint8_t key) { return form.KeyReleased[key] != 0; }

// Once per player: marks the hint seen and shows it.
void ShowOnce(TForm1& form, int kind) {
    MarkHintSeen(form.CurrentPlayer(), kind);
    form.ShowHint(kind);
}

}  // namespace

int SceneNumberOf(const std::string& mapFile) {
    if (mapFile.size() <= 14) return 0;
    const std::string digits = mapFile.substr(10, mapFile.size() - 14);
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return error == std::errc() && end == digits.data() + digits.size() ? number : 0;
}

void SceneUpdate(TForm1& form) {
    const double delta = form.Delta;
    const auto inScene = [&] { return form.ScreenState == ssLevel; };
    const TLevelMap* scene = form.LevelMap.get();

    // 1. The advice hint after 20 s without a find, while advice is left.
    const TBAdvice* advice = form.AdviceButton.Get();
    if (!HintSeen(form.CurrentPlayer(), 17) && advice != nullptr && advice->count > 0) {
        form.AdviceHintTimer += 10 * delta;
        if (form.AdviceHintTimer > 200) {
            form.AdviceHintTimer = 0;
            ShowOnce(form, 17);
        }
    }
    // 2. The ticket hint, 15 s into a scene of the first level that holds the ticket.
    if (inScene() && form.CurrentLevelIndex == 0 && !HintSeen(form.CurrentPlayer(), 24)) {
        if (form.TicketHintTimer - delta >= 0) {
            form.TicketHintTimer -= delta;
        } else if (scene != nullptr && scene->Ticket == 0) {
            ShowOnce(form, 24);
        }
    }
    // 3. One of the scene's ambient sounds every 8 s.
    if (const TPlace* place = ScenePlaceOf(form, form.CurrentSceneIndex))
        form.Sound.UpdateLevelAmbient(form.AmbientTimer, delta, SceneNumberOf(place->mapFile), form.Random);
    // 4 to 6. The pause, the console and the in-game menu.
    // Only over the scene itself: a hint opened earlier in this frame keeps P for its answer.
    if (inScene() && (Released(form, VK_F1) || Released(form, VK_P))) {
        form.Sound.PlaySound("check");
        OpenPlayOverlay(form, ssPause);
    }
    if (inScene() && Released(form, VK_OEM_3) && form.ConsoleEnabled) {
        form.Sound.PlaySound("check");
        OpenPlayOverlay(form, ssConsole);
    }
    if (inScene() && Released(form, VK_ESCAPE)) {
        form.Sound.PlaySound("check");
        OpenPlayOverlay(form, ssGameMenu);
    }
    // 7, 8. The scene's end, else the level's.
    if (inScene() && form.SceneComplete) {
        form.Sound.PlaySound("loccompl");
        form.ShowHint(4);
    }
    if (inScene() && form.LevelComplete) form.ShowHint(5);
    // 9. The time penalty.
    if (form.Penalty.running) PenaltyStep(form, delta);
    // 10. The first hint, 0.6 s into the first scene.
    if (inScene() && form.FirstHintTimer >= 30 && !HintSeen(form.CurrentPlayer(), 2)) {
        ShowOnce(form, 2);
    } else if (form.FirstHintTimer < 30) {
        form.FirstHintTimer += 50 * delta;
    }
}

}  // namespace tortivane
