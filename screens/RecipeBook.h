// The recipe book: opened over the cook school by the tablet beside a finished cake, two
// pages of that cake's recipe.
#pragma once

namespace tortivane {

class TForm1;

void RecipeEnter(TForm1& form);
void RecipeUpdate(TForm1& form);
void RecipeLeave(TForm1& form);
// The page picture "r_" + (cake + 1) + "_" + (page + 1), over the form.
void DrawRecipePage(TForm1& form);
// b_recipe_ok, b_recipe_next, b_recipe_prev (their click sound is the binding's).
void RecipeOk(TForm1& form);
void RecipeNext(TForm1& form);
void RecipePrev(TForm1& form);

}  // namespace tortivane
