// One FreeType library for the builder and the faces opened from it, closed together.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <string>

namespace tortivane::content {

class TFreeTypeFaces {
public:
    TFreeTypeFaces();
    ~TFreeTypeFaces();
    TFreeTypeFaces(const TFreeTypeFaces&) = delete;
    TFreeTypeFaces& operator=(const TFreeTypeFaces&) = delete;

    FT_Library Library() const { return library_; }
    // The shared face of a file, opened once. Throws TContentError when it cannot be opened.
    FT_Face Face(const std::string& path);
    // A face of its own for a caller that takes ownership (cairo keeps and sizes its faces).
    FT_Face OpenPrivateFace(const std::string& path);

private:
    FT_Library library_ = nullptr;
    std::map<std::string, FT_Face> faces_;
};

}  // namespace tortivane::content
