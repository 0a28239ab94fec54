/*
 * Replaces the captions of an already built control tree with Russian ones and shifts a few labels
 * to suit. ApplyEditionCaptions walks two constant tables, looks each control up by name under the
 * root and skips names it does not find. Texts are kept as UTF-8 and converted to code page 1251
 * just before they are written. The two accessors expose the same tables for reading.
 */
#include "screens/EditionCaptions.h"

#include <array>
#include <string>

#include "gui/GuiButton.h"
#include "gui/GuiLabel.h"
#include "shell/util/Cp1251.h"

namespace tortivane {

namespace {

// The only language number that changes anything; ApplyEditionCaptions returns at once for the
// others.
constexpr int RussianEdition = 1;

// One row per control, so a text used on several screens is repeated and has to be changed in each
// row. Some sentences run over numbered labels, such as l_stagecomplete_label1 to
// l_stagecomplete_label4, and a new wording must be split across them again. The literals must be
// compiled as UTF-8 and use only characters that code page 1251 has. The array's size is deduced
// from the rows.
constexpr std::array Captions{
    TEditionCaption{"b_mainmenu_startgame", "Старт"},
    TEditionCaption{"b_mainmenu_highscore", "Рекорды"},
    TEditionCaption{"l_highscore_title", "Рекорды"},
    TEditionCaption{"b_mainmenu_options", "Настройки"},
    TEditionCaption{"b_mainmenu_credits", "Об Игре"},
    TEditionCaption{"l_credits_title", "Об Игре"},
    TEditionCaption{"b_mainmenu_exit", "Выход"},
    TEditionCaption{"b_mainmenu_presshere", "Сменить Игрока"},
    TEditionCaption{"l_change_title", "Сменить Игрока"},
    TEditionCaption{"l_exit_label1", "Выйти из"},
    TEditionCaption{"l_exit_label2", "игры?"},
    TEditionCaption{"b_exit_yes", "Да"},
    TEditionCaption{"b_clear_yes", "Да"},
    TEditionCaption{"b_delete_yes", "Да"},
    TEditionCaption{"b_exit_no", "Нет"},
    TEditionCaption{"b_clear_no", "Нет"},
    TEditionCaption{"b_delete_no", "Нет"},
    TEditionCaption{"b_highscore_back", "Назад"},
    TEditionCaption{"b_change_back", "Назад"},
    TEditionCaption{"b_credits_back", "Назад"},
    TEditionCaption{"b_highscore_clear", "Очистить таблицу"},
    TEditionCaption{"b_highscore_view", "Таблица мировых рекордов"},
    TEditionCaption{"l_highscore_place", "Место"},
    TEditionCaption{"l_highscore_name", "Имя"},
    TEditionCaption{"l_highscore_score", "Время"},
    TEditionCaption{"l_clear_label1", ""},
    TEditionCaption{"l_create_label1", ""},
    TEditionCaption{"l_entername_label1", ""},
    TEditionCaption{"l_clear_label2", "Очистить"},
    TEditionCaption{"l_clear_label3", "рекорды?"},
    TEditionCaption{"b_change_delete", "Удалить"},
    TEditionCaption{"l_delete_label1", "Удалить"},
    TEditionCaption{"b_change_create", "Добавить"},
    TEditionCaption{"b_create_create", "Добавить"},
    TEditionCaption{"b_entername_create", "Добавить"},
    TEditionCaption{"l_create_label2", "Новый игрок"},
    TEditionCaption{"l_entername_label2", "Новый игрок"},
    TEditionCaption{"l_delete_label2", "этого игрока?"},
    TEditionCaption{"l_options_options_musicvolume", "Громкость музыки"},
    TEditionCaption{"l_gamemenu_options_musicvolume", "Громкость музыки"},
    TEditionCaption{"l_options_options_soundsvolume", "Громкость звуков"},
    TEditionCaption{"l_gamemenu_options_soundsvolume", "Громкость звуков"},
    TEditionCaption{"l_options_options_fullscreen", "Полный экран"},
    TEditionCaption{"l_gamemenu_options_fullscreen", "Полный экран"},
    TEditionCaption{"b_options_exittomm", "В меню"},
    TEditionCaption{"b_gamemenu_exittomm", "В меню"},
    TEditionCaption{"b_options_resume", "Продолжить"},
    TEditionCaption{"b_gamemenu_resume", "Продолжить"},
    TEditionCaption{"b_options_options_options", "Опции"},
    TEditionCaption{"b_options_help_options", "Опции"},
    TEditionCaption{"b_gamemenu_options_options", "Опции"},
    TEditionCaption{"b_gamemenu_help_options", "Опции"},
    TEditionCaption{"b_options_options_help", "Помощь"},
    TEditionCaption{"b_options_help_help", "Помощь"},
    TEditionCaption{"b_gamemenu_options_help", "Помощь"},
    TEditionCaption{"b_gamemenu_help_help", "Помощь"},
    TEditionCaption{"b_cookschool_pause", "Пауза"},
    TEditionCaption{"b_game_pause", "Пауза"},
    TEditionCaption{"b_extragame_pause", "Пауза"},
    TEditionCaption{"b_map_pause", "Пауза"},
    TEditionCaption{"b_cookschool_menu", "Меню"},
    TEditionCaption{"b_game_menu", "Меню"},
    TEditionCaption{"b_extragame_menu", "Меню"},
    TEditionCaption{"b_map_menu", "Меню"},
    TEditionCaption{"b_hintinmap_ok", "Далее"},
    TEditionCaption{"b_hintingame_ok", "Далее"},
    TEditionCaption{"b_stagecomplete_ok", "Далее"},
    TEditionCaption{"b_recipe_ok", "Далее"},
    TEditionCaption{"l_stagecomplete_title", "Отлично!"},
    TEditionCaption{"l_stagecomplete_label1", "Вы нашли все детали"},
    TEditionCaption{"l_stagecomplete_label2", "на этой локации. Нажмите"},
    TEditionCaption{"l_stagecomplete_label3", "\"Далее\", чтобы перейти"},
    TEditionCaption{"l_stagecomplete_label4", "в карту."},
};

// With false the number is an offset from the label's present top, with true it is the new top
// itself.
constexpr std::array LabelMoves{
    TEditionLabelMove{"l_clear_label2", false, -20},
    TEditionLabelMove{"l_clear_label3", false, -20},
    TEditionLabelMove{"l_create_label2", true, 72},
    TEditionLabelMove{"l_entername_label2", true, 72},
};

// The control's real type decides how the text is written: a button takes it in its Caption field,
// a label through SetText. A control of another type is left unchanged, without an error.
void SetCaption(TGuiControl& control, const std::string& text) {
    if (auto* button = dynamic_cast<TGuiButton*>(&control)) button->Caption = text;
    else if (auto* label = dynamic_cast<TGuiLabel*>(&control)) label->SetText(text);
}

}  // namespace

// The spans look into constant tables with static storage, so callers may keep them for as long as
// the program runs.
std::span<const TEditionCaption> EditionCaptions() { return Captions; }
std::span<const TEditionLabelMove> EditionLabelMoves() { return LabelMoves; }

// Call it once for a freshly loaded tree. Writing the captions again changes nothing, but the
// relative moves add up: a label at top 100 goes to 80 on the first call and to 60 on the second.
void ApplyEditionCaptions(TGuiControl& root, int language) {
    if (language != RussianEdition) return;
    for (const TEditionCaption& row : Captions) {
        if (TGuiControl* control = root.FindControl(row.control)) SetCaption(*control, Utf8ToCp1251(row.utf8Text));
    }
    for (const TEditionLabelMove& move : LabelMoves) {
        TGuiControl* control = root.FindControl(move.control);
        if (control == nullptr) continue;
        // For a label at top 100, a relative -20 gives 80, while an absolute 72 gives 72 wherever
        // the label stood.
        const int32_t top = move.absolute ? move.top : control->BoundsRect.Top + move.top;
        control->SetBound(1, top);
    }
}

}  // namespace tortivane
