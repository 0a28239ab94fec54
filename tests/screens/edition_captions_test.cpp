// The Russian edition's captions and label moves over the screen file's English texts.
#include <gtest/gtest.h>

#include "gui/GuiButton.h"
#include "gui/GuiLabel.h"
#include "gui/GuiTaskbar.h"
#include "screens/EditionCaptions.h"
#include "shell/util/Cp1251.h"

namespace tortivane::test {
namespace {

// Builds a small control tree, runs ApplyEditionCaptions over it and reads back captions, texts
// and tops. The controls hang under root and are set apart by the names they are given. Edition 1
// must rewrite them, while editions 0 and 2 must leave them as they were.
struct TTree {
    // Has to stay the first member: members are initialised in declaration order, and each Add
    // below hands &root to CreateGuiControl.
    TGuiTaskbar root;
    TGuiButton* start = Add<TGuiButton>("b_mainmenu_startgame", 0);
    TGuiLabel* title = Add<TGuiLabel>("l_highscore_title", 0);
    TGuiLabel* stage = Add<TGuiLabel>("l_stagecomplete_label3", 0);
    TGuiLabel* clear1 = Add<TGuiLabel>("l_clear_label1", 0);
    TGuiLabel* clear2 = Add<TGuiLabel>("l_clear_label2", 100);
    TGuiLabel* create2 = Add<TGuiLabel>("l_create_label2", 100);
    TGuiLabel* other = Add<TGuiLabel>("l_other", 100);

    template <typename T>
    T* Add(const char* name, int top) {
        T* control = CreateGuiControl<T>(&root);
        control->Name = name;
        control->SetBound(1, top);
        return control;
    }
};

TEST(EditionCaptions, TheRussianEditionWritesItsTextsAndMovesFourLabels) {
    TTree t;
    t.start->Caption = "Start";
    // Given a text first, so that the empty text expected later proves it was erased.
    t.clear1->SetText("Clear the");
    t.other->SetText("kept");
    ApplyEditionCaptions(t.root, 1);
    EXPECT_EQ(t.start->Caption, Utf8ToCp1251("Старт"));
    EXPECT_EQ(t.title->Text, Utf8ToCp1251("Рекорды"));
    EXPECT_EQ(t.stage->Text, Utf8ToCp1251("\"Далее\", чтобы перейти"));
    EXPECT_EQ(t.clear1->Text, "");
    EXPECT_EQ(t.other->Text, "kept");
    EXPECT_EQ(t.clear2->BoundsRect.Top, 80) << "moved up by 20";
    EXPECT_EQ(t.create2->BoundsRect.Top, 72) << "set";
    EXPECT_EQ(t.other->BoundsRect.Top, 100);
}

TEST(EditionCaptions, OtherEditionsKeepTheScreenFile) {
    for (const int language : {0, 2}) {
        // A fresh tree for each edition, so that one pass cannot hide or cause a change in the
        // next.
        TTree t;
        t.start->Caption = "Start";
        ApplyEditionCaptions(t.root, language);
        EXPECT_EQ(t.start->Caption, "Start");
        EXPECT_EQ(t.clear2->BoundsRect.Top, 100);
        EXPECT_EQ(t.create2->BoundsRect.Top, 100);
    }
}

}  // namespace
}  // namespace tortivane::test
