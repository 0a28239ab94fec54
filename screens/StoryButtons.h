// The story's page buttons. No step of the story shows the form that holds them; they
// are bound so that a screen file which shows them gets working buttons.
#pragma once

namespace tortivane {

class TForm1;

void StoryNext(TForm1& form);
void StorySkip(TForm1& form);
void StoryCheck(TForm1& form);

}  // namespace tortivane
