/*
 * Resets what is remembered of a campaign, and turns a target or control into a click gesture on
 * the pacing queue, to be delivered over later frames.
 */
#include "autoplay/AutoplayContext.h"

#include "gui/GuiControl.h"
#include "shell/Form1.h"

namespace tortivane {

// The random sequence, timeUpLevel and modeSince carry over.
void TAutoplayContext::NewCampaign() {
    leaving = timeUpDone = timeRunningOut = gameEnded = false;
    leaves = 0;
    sceneVisitStart = -1;
    cakeMadeAt = 0;
}

uint64_t TAutoplayContext::Now() const { return form.clock.NowMs(); }

// The form's resolver fills x and y; on false nothing is queued, so a caller may try another
// target at once, as the cook school does with advice slots 4 down to 1.
bool TAutoplayContext::PressTarget(const std::string& target, uint64_t thinkMs) {
    const auto resolve = form.Composition.spriteTarget;
    int x = 0, y = 0;
    std::string error;
    if (resolve == nullptr || !resolve(form, target, x, y, error)) return false;
    pacing.Push(form, ClickGesture(x, y), thinkMs);
    return true;
}

bool TAutoplayContext::PressControl(const char* name, uint64_t thinkMs) {
    const TGuiControl* control = form.GuiBase.FindControl(name);
    if (control == nullptr || !control->VisibleInTree()) return false;
    const TGuiRect r = control->AbsoluteRect();
    pacing.Push(form, ClickGesture((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2), thinkMs);
    return true;
}

void TAutoplayContext::PressKey(uint8_t key, uint64_t thinkMs) { pacing.Push(form, KeyGesture(key), thinkMs); }

}  // namespace tortivane
