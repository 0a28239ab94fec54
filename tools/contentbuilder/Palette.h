// Named colours of the art (content/palette.txt), so the look can be tuned without code.
#pragma once

#include <map>
#include <string>

#include "tools/contentbuilder/TextTable.h"

namespace tortivane::content {

struct TColour {
    double r = 0, g = 0, b = 0, a = 1;

    TColour WithAlpha(double alpha) const { return {r, g, b, alpha}; }
    // Mixes towards white (amount > 0) or black (amount < 0).
    TColour Shade(double amount) const;
};

class TPalette {
public:
    // Lines: name #RRGGBB
    void Load(const TTextFile& file);
    // A colour word: a palette name or #RRGGBB, optionally followed by @alpha (0..1).
    TColour Parse(const std::string& word, const TLineReader& where) const;
    TColour Get(const std::string& name) const;

private:
    std::map<std::string, TColour> colours_;
};

// Reads the next word of the line as a colour.
TColour ReadColour(TLineReader& line, const TPalette& palette);

}  // namespace tortivane::content
