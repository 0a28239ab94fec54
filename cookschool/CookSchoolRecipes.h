// The cook school's recipe of each level: which ingredients fill its slots, how much of
// each, and where its cake stands on the shelf.
#pragma once

#include <array>
#include <string>

namespace tortivane {

inline constexpr int CookSchoolLevelCount = 15;
inline constexpr int IngredientTypeCount = 32;
inline constexpr int MaxRecipeIngredients = 7;

struct TCookSchool_Level {
    int ingredientCount = 0;                                   // 5 or 6
    std::array<int, MaxRecipeIngredients> types{};             // 0..31
    std::array<int, MaxRecipeIngredients> required{};
    int cake = 0;                                              // 0..14, the level
    int cakeLeft = 0, cakeTop = 0;
    int flyToX = 0, flyToY = 0;                                // the cake's middle, from its corner
};

using TRecipeTable = std::array<TCookSchool_Level, CookSchoolLevelCount>;

// The fifteen recipes; the same every game.
const TRecipeTable& RecipeTable();
// Filled when a new game starts; a level out of range reads level 0.
const TCookSchool_Level& Recipe(int level);

// "1.image" .. "32.image".
std::string IngredientImageName(int type);
// "cake_0" .. "cake_14".
std::string CakeImageName(int cake);
// The line a cake's shelf stands on: 275, 388 or 503.
int ShelfLine(int cake);

}  // namespace tortivane
