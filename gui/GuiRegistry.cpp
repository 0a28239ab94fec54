/*
 * Turns a class name into a new control in two steps: a linear, case-insensitive search gives the
 * name's position in a fixed table, and a switch on that position picks the type to construct.
 * Table order and case numbers therefore form one contract. Callers share a single constant
 * registry, built on first use.
 */
#include "gui/GuiRegistry.h"

#include "gui/GuiButton.h"
#include "gui/GuiCheckBox.h"
#include "gui/GuiEdit.h"
#include "gui/GuiForm.h"
#include "gui/GuiGauge.h"
#include "gui/GuiLabel.h"
#include "gui/GuiListBox.h"
#include "gui/GuiPaint.h"
#include "gui/GuiRadioButton.h"

namespace tortivane {

namespace {

// The position of a name is its case number in CreateControl. Putting a name in the middle would
// make the later ones build the wrong type; a new one goes at the end, with its own case and a
// larger ClassCount.
const char* const ClassNames[TGuiRegistry::ClassCount] = {
    "TGuiForm", "TGuiEdit", "TGuiLabel", "TGuiListBox", "TGuiRadioButton",
    "TGuiCheckBox", "TGuiButton", "TGuiGauge", "TGuiPaint", "TGuiButtonEdit",
};

}  // namespace

int32_t TGuiRegistry::IndexOfClass(const std::string& name) const {
    for (int32_t i = 0; i < ClassCount; ++i)
        if (EqualIgnoringAsciiCase(ClassNames[i], name)) return i;
    return -1;
}

const char* TGuiRegistry::ClassName(int32_t index) const {
    return index >= 0 && index < ClassCount ? ClassNames[index] : "";
}

TGuiControl* TGuiRegistry::CreateControl(const std::string& name, TGuiControl* parent) const {
    switch (IndexOfClass(name)) {
    case 0: return CreateGuiControl<TGuiForm>(parent);
    case 1: return CreateGuiControl<TGuiEdit>(parent);
    case 2: return CreateGuiControl<TGuiLabel>(parent);
    case 3: return CreateGuiControl<TGuiListBox>(parent);
    case 4: return CreateGuiControl<TGuiRadioButton>(parent);
    case 5: return CreateGuiControl<TGuiCheckBox>(parent);
    case 6: return CreateGuiControl<TGuiButton>(parent);
    case 7: return CreateGuiControl<TGuiGauge>(parent);
    case 8: return CreateGuiControl<TGuiPaint>(parent);
    case 9: return CreateGuiControl<TGuiButton>(parent);  // the editor's button-with-edit is drawn as a button
    // The -1 of IndexOfClass for an unknown name lands here, before anything is built.
    default: return nullptr;
    }
}

const TGuiRegistry& GuiRegistry() {
    static const TGuiRegistry registry;
    return registry;
}

}  // namespace tortivane
