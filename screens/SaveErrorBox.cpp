/*
 * Builds the messages about failed saves and damaged saved games, in English or Russian, and shows
 * both kinds in the same modal box. ShowSaveErrorBox opens it at once for an error number, while a
 * pending SaveNotice waits until SaveErrorBoxFrame finds a screen that can hold the box. That
 * frame function must run before the state's update, because it empties KeyReleased while the box
 * is up. Closing goes through the binding row of b_saveerror_ok to SaveErrorOk, which then runs
 * the action left in AfterSaveErrorBox.
 */
#include "screens/SaveErrorBox.h"

#include <cerrno>
#include <utility>

#include "gui/GuiControl.h"
#include "screens/ScreenBindings.h"
#include "screens/ScreenCommon.h"
#include "screens/ScreenNames.h"
#include "shell/util/Cp1251.h"
#include "shell/Form1.h"
#include "shell/input/VirtualKeys.h"

namespace tortivane {

namespace {

struct TEditionText {
    const char* english;
    const char* russian;  // UTF-8 here, Windows-1251 in the game
};

// Language 1 is the Russian edition, whose text is converted to Windows-1251; any other number
// gets the English text unchanged.
std::string InEdition(int language, const TEditionText& text) {
    return language == 1 ? Utf8ToCp1251(text.russian) : text.english;
}

// Ends in a colon and a space because the text from SaveFailureReason is put straight after it.
const TEditionText Lead{"Your progress could not be saved: ", "Не удалось сохранить ваши успехи: "};

}  // namespace

// Groups the system's error numbers by what the player can do about them. ownFolder matters for
// the permission errors alone: EACCES with false blames the game folder, with true both folders. A
// number without a case gets the general sentence.
std::string SaveFailureReason(int language, int error, bool ownFolder) {
    static const TEditionText WriteProtected{"the game folder is write-protected.",
                                             "папка игры защищена от записи."};
    static const TEditionText BothProtected{"neither the game folder nor your own save folder can be written.",
                                            "запись невозможна ни в папку игры, ни в вашу папку сохранений."};
    static const TEditionText DiskFull{"the disk is full.", "диск переполнен."};
    static const TEditionText NotAFile{"a folder stands where the save file belongs.",
                                       "на месте файла сохранения стоит папка."};
    static const TEditionText NoBackup{"the damaged file could not be put aside.",
                                       "повреждённый файл некуда отложить."};
    static const TEditionText Other{"the file could not be written.", "файл не удалось записать."};
    switch (error) {
    case EACCES: case EPERM: case EROFS: return InEdition(language, ownFolder ? BothProtected : WriteProtected);
    case ENOSPC: case EDQUOT: case EFBIG: return InEdition(language, DiskFull);
    case EISDIR: case ENOTDIR: case EBUSY: return InEdition(language, NotAFile);
    case EEXIST: return InEdition(language, NoBackup);
    default: return InEdition(language, Other);
    }
}

std::string ShowSaveErrorBox(TForm1& form, int error, bool ownFolder) {
    const int language = form.VersionParams.Language;
    const std::string message = InEdition(language, Lead) + SaveFailureReason(language, error, ownFolder);
    SetLabelText(form, names::SaveErrorText, message);
    ShowScreenForm(form, names::SaveErrorForm);
    if (TGuiControl* box = form.GuiBase.FindControl(names::SaveErrorForm)) box->SetFocus();
    return message;
}

bool SaveErrorBoxOpen(TForm1& form) { return ControlOnShow(form, names::SaveErrorForm); }

// The two parts are independent and may both appear, the unreadable file first and the damaged
// players after it, parted by a space. With neither, the result is empty, which ShowSaveNotice
// takes as nothing to show.
std::string SaveNoticeText(int language, const TSaveNotice& notice) {
    static const TEditionText Damaged{"Part of the saved game of %s could not be read; a copy is kept as %s.",
                                      "Часть сохранённой игры игрока %s не удалось прочитать; копия сохранена как %s."};
    static const TEditionText Unreadable{"Your saved games could not be read; the file is kept as %s.",
                                         "Сохранённые игры не удалось прочитать; файл сохранён как %s."};
    static const TEditionText Stuck{
        "Your saved games could not be read, and the file could not be put aside: nothing will be saved over it.",
        "Сохранённые игры не удалось прочитать, а файл не удалось отложить: поверх него ничего не будет сохранено."};
    // The text must hold at least one %s, since replace throws std::out_of_range when find returns
    // npos. The second one is optional: Unreadable has a single place and passes an empty second
    // value.
    const auto fill = [](std::string text, const std::string& first, const std::string& second) {
        text.replace(text.find("%s"), 2, first);
        if (const size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, second);
        return text;
    };
    std::string message;
    if (notice.unreadable) {
        // An empty unreadableKeptAs means there is no kept copy to name, so the text without a
        // file name is used.
        message = notice.unreadableKeptAs.empty() ? InEdition(language, Stuck)
                                                  : fill(InEdition(language, Unreadable), notice.unreadableKeptAs, {});
    }
    if (!notice.players.empty()) {
        std::string names;
        // The comma goes before each name but the first: "Ann" and "Bob" become "Ann, Bob".
        for (const std::string& name : notice.players) names += (names.empty() ? "" : ", ") + name;
        if (!message.empty()) message += ' ';
        message += fill(InEdition(language, Damaged), names, notice.keptAs);
    }
    return message;
}

namespace {

// The screens on which a box can stand: the screen file is loaded and nothing is loading.
bool BoxCanShow(TForm1& form) {
    switch (form.ScreenState) {
    case ssNone: case ssSplash: case ssPreloading: case ssLoading: case ssExitPromo: return false;
    // ShowSaveNotice uses the notice up, so without the control the notice has to stay pending or
    // it would be lost unseen.
    default: return form.GuiBase.FindControl(names::SaveErrorForm) != nullptr;
    }
}

// A saved game that could not be read whole is told once, on the first screen with a box.
void ShowSaveNotice(TForm1& form) {
    const std::string message = SaveNoticeText(form.VersionParams.Language, form.SaveNotice);
    // Reset only after the message has been built from it, and before the empty test, so a notice
    // without words is used up too.
    form.SaveNotice = TSaveNotice{};
    if (message.empty()) return;
    SetLabelText(form, names::SaveErrorText, message);
    ShowScreenForm(form, names::SaveErrorForm);
    if (TGuiControl* box = form.GuiBase.FindControl(names::SaveErrorForm)) box->SetFocus();
    form.ErrorBoxes.push_back(message);
}

}  // namespace

void SaveErrorBoxFrame(TForm1& form) {
    if (!SaveErrorBoxOpen(form) && form.SaveNotice.pending && BoxCanShow(form)) ShowSaveNotice(form);
    if (!SaveErrorBoxOpen(form)) return;
    // A screen entered since may have come forward; the box stays on top with the keys.
    if (TGuiControl* box = form.GuiBase.FindControl(names::SaveErrorForm)) box->SetFocus();
    // The answer is read before the releases are wiped; the other way round no key could close the
    // box.
    const bool answered = KeyWasReleased(form, VK_RETURN) || KeyWasReleased(form, VK_ESCAPE) ||
                          KeyWasReleased(form, VK_SPACE);
    form.KeyReleased.fill(0);
    // Goes through the table rather than calling SaveErrorOk, so a key makes the same click sound
    // as the button.
    if (answered) RunScreenBinding(form, "b_saveerror_ok");
}

void SaveErrorOk(TForm1& form) {
    HideScreenForm(form, names::SaveErrorForm);
    // The box is hidden and the stored action taken out before it runs, so the action may open the
    // box again and store a new follow-up without either being undone here.
    if (auto then = std::exchange(form.AfterSaveErrorBox, nullptr)) then(form);
}

}  // namespace tortivane
