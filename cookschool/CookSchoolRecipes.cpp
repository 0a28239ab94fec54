/*
 * Holds the fixed recipe of each cook school level and turns levels, ingredient types and cakes
 * into the table rows, image names and shelf lines the rest of the game draws with.
 */
#include "cookschool/CookSchoolRecipes.h"

#include <algorithm>

namespace tortivane {

namespace {

constexpr TCookSchool_Level Level(int n, std::array<int, MaxRecipeIngredients> types,
                                  std::array<int, MaxRecipeIngredients> required, int cake, int left, int top, int fx,
                                  int fy) {
    return {n, types, required, cake, left, top, fx, fy};
}

// A row's place in the table is its level, and its cake number repeats that place, so rows can't
// be reordered alone. Five or six ingredients leave the rest of the seven entries at 0, which is
// also a real ingredient type; readers must stop at ingredientCount.
constexpr TRecipeTable Recipes = {
    Level(5, {25, 31, 12, 3, 15}, {8, 6, 7, 4, 7}, 0, 52, 229, 50, 28),
    Level(5, {25, 27, 7, 24, 29}, {10, 8, 7, 5, 6}, 1, 164, 232, 50, 21),
    Level(5, {25, 10, 2, 3, 23}, {10, 10, 8, 7, 11}, 2, 286, 217, 41, 28),
    Level(5, {25, 15, 29, 17, 23}, {13, 10, 14, 10, 7}, 3, 388, 219, 50, 28),
    Level(5, {25, 15, 22, 17, 23}, {15, 15, 10, 12, 10}, 4, 503, 218, 45, 29),
    Level(6, {25, 6, 28, 8, 11, 2}, {18, 15, 15, 18, 12, 10}, 5, 63, 312, 45, 37),
    Level(6, {12, 0, 30, 5, 20, 24}, {20, 15, 18, 18, 11, 5}, 6, 168, 328, 46, 30),
    Level(6, {25, 13, 18, 22, 17, 28}, {20, 25, 17, 22, 16, 25}, 7, 277, 325, 46, 30),
    Level(6, {9, 29, 22, 14, 4, 11}, {25, 30, 25, 20, 22, 18}, 8, 385, 329, 53, 32),
    Level(6, {21, 24, 23, 31, 15, 11}, {28, 26, 22, 25, 30, 20}, 9, 492, 307, 52, 40),
    Level(6, {25, 16, 18, 15, 17, 23}, {30, 15, 30, 16, 15, 20}, 10, 54, 429, 55, 35),
    Level(6, {25, 28, 1, 10, 17, 12}, {30, 20, 15, 23, 20, 25}, 11, 163, 429, 53, 32),
    Level(6, {9, 30, 0, 28, 25, 15}, {25, 30, 28, 26, 35, 30}, 12, 277, 422, 47, 37),
    Level(6, {11, 29, 25, 5, 18, 26}, {32, 35, 20, 36, 25, 38}, 13, 373, 435, 52, 31),
    Level(6, {10, 5, 25, 24, 12, 9}, {38, 36, 40, 28, 32, 40}, 14, 494, 402, 41, 46),
};

}  // namespace

const TRecipeTable& RecipeTable() { return Recipes; }

const TCookSchool_Level& Recipe(int level) {
    // Level 14 is the last row; 15 or -1 reads row 0 instead of running off the array.
    return Recipes[size_t(level >= 0 && level < CookSchoolLevelCount ? level : 0)];
}

std::string IngredientImageName(int type) { return std::to_string(type + 1) + ".image"; }

std::string CakeImageName(int cake) { return "cake_" + std::to_string(cake); }

int ShelfLine(int cake) {
    static constexpr int Lines[] = {275, 388, 503};
    // Five cakes share a line: cake 7 gives 7 / 5 = 1, so 388. The clamp keeps the index within 0
    // to 2.
    return Lines[std::clamp(cake, 0, CookSchoolLevelCount - 1) / 5];
}

}  // namespace tortivane
