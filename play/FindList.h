// The find list on the panel: a line for every element still to find, its text in the
// edition's words; a completed element's line fades out and the lines below close up.
#pragma once

#include <string>

#include "play/MapLoader.h"
#include "shell/video/AsphyreSprite.h"

namespace tortivane {

class TForm1;
class TLevelMap;

class TFindListItem : public TSprite {
public:
    TFindListItem(TForm1& form, TLevelMap& scene, int element, float y);
    void Move(float delta) override;
    void Draw() override;
    // The line as it reads now (Windows-1251).
    std::string Text() const;

    int element = 0;
    int fontNumber = 16;
    bool fading = false;
    bool sliding = false;
    float targetY = 0;

private:
    void CloseUpBelow();

    TForm1& form_;
    TLevelMap& scene_;
};

// The line for an element with `copiesToFind` copies still to find, from the names of its
// first copy, in the edition `language` (1 Russian, any other English).
std::string FindListText(const TObjectInfo& first, int copiesToFind, int language);

// One line for every element not found yet, from y 134 down in steps of 29.
void BuildFindList(TForm1& form, TLevelMap& scene);

}  // namespace tortivane
