#include "screens/EndScreens.h"

#include "shell/Form1.h"

namespace tortivane {

namespace {

using enum TRenderBlock;

constexpr TRenderStep StoryRecipe[] = {Move, Draw, Gui, PUpdate, Particles, CursorIfVisible, Fades};
constexpr TRenderStep GameOverRecipe[] = {Purge, Draw, Move, Gui, PUpdate, Particles};
constexpr TRenderStep GameEndRecipe[] = {Purge, Draw, Move, PUpdate, Particles, Cursor, Fades};

}  // namespace

constexpr TStateDescriptor StoryState{
    .state = ssStory,
    .render = StoryRecipe,
    .seam = "the story's pages, narrator and steps come with the story",
};

constexpr TStateDescriptor GameOverState{
    .state = ssGameOver,
    .render = GameOverRecipe,
    .seam = "the game-over screen's steps come with the end screens",
};

constexpr TStateDescriptor GameEndState{
    .state = ssGameEnd,
    .render = GameEndRecipe,
    .seam = "the end of the game's steps come with the end screens",
};

}  // namespace tortivane
