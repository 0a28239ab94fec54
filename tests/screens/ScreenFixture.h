// A headless main window in a private copy of a built game folder (the screens write
// Config.cfg there), started past the splash, with the player's clicks, keys and typing.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "gui/GuiControl.h"
#include "shell/util/Cp1251.h"
#include "shell/FormFixture.h"
#include "shell/driver/TestDriver.h"

namespace tortivane::test {

class ScreenFixture : public FormFixture {
protected:
    // Copies the game folder (unless `reuse`), starts, skips the splash and runs until the
    // first screen has faded in.
    void StartGame(const std::string& source = BuiltGameFolder(), bool reuse = false) {
        if (!reuse) CopyFolder(source);
        Start(dir_.Path().string());
        Form().ChangeState(ssPreloading);
        for (int i = 0; i < 2000 && Form().ScreenState == ssPreloading; ++i) Frames(1);
        ASSERT_TRUE(Form().ScreenState == ssEnterName || Form().ScreenState == ssMainMenu)
            << ScreenStateName(Form().ScreenState);
        Frames(70);
        ASSERT_FALSE(Form().Fade.Running());
        Sounds();
    }

    // The same game folder, started again (a second run of the program).
    void Restart() {
        form_.reset();
        StartGame(BuiltGameFolder(), true);
    }

    std::string Folder(const std::string& name) const { return dir_ / name; }

    TGuiControl* Control(const std::string& name) { return Form().GuiBase.FindControl(name); }

    template <typename T>
    T& As(const std::string& name) {
        T* control = dynamic_cast<T*>(Control(name));
        if (control == nullptr) throw std::runtime_error("no control " + name);
        return *control;
    }

    // A left click in the middle of a control on show, as the window delivers it.
    void Click(const std::string& name) {
        const TGuiControl* control = Control(name);
        ASSERT_NE(control, nullptr) << name;
        ASSERT_TRUE(control->VisibleInTree()) << name << " is hidden";
        const TGuiRect r = control->AbsoluteRect();
        DeliverClick(Form(), TMouseButton::Left, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }

    // Pressed and released between two frames, then one frame.
    void Key(uint8_t virtualKey) {
        Form().OnKeyDown(virtualKey);
        Form().OnKeyUp(virtualKey);
        Frames(1);
    }

    void Type(const std::string& utf8) {
        for (const char ch : Utf8ToCp1251(utf8)) Form().OnKeyPress(uint8_t(ch));
        Frames(1);
    }

    // The sounds asked for since the last call.
    std::vector<std::string> Sounds() { return Form().Sound.TakePlayedNames(); }

private:
    void CopyFolder(const std::string& source) {
        fs::copy(source, dir_.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }

    TTempDir dir_{"screens"};
};

}  // namespace tortivane::test
