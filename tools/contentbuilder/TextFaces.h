// Cairo font faces for the texts drawn into pictures, made from the faces of faces.txt.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <map>
#include <string>

#include "tools/contentbuilder/FreeTypeFaces.h"
#include "tools/contentbuilder/Manifest.h"

namespace tortivane::content {

class TTextFaces {
public:
    TTextFaces(TFreeTypeFaces& freeType, const TGameFolderManifest& manifest, std::filesystem::path fontsDir);
    ~TTextFaces();
    TTextFaces(const TTextFaces&) = delete;
    TTextFaces& operator=(const TTextFaces&) = delete;

    // Throws TContentError for a face that faces.txt does not name.
    cairo_font_face_t* Face(const std::string& faceName);

private:
    TFreeTypeFaces& freeType_;
    const TGameFolderManifest& manifest_;
    std::filesystem::path fontsDir_;
    std::map<std::string, cairo_font_face_t*> faces_;
};

// Sets the face and size, with options that do not depend on the machine's font settings.
void SelectFont(cairo_t* cr, cairo_font_face_t* face, double size);

}  // namespace tortivane::content
