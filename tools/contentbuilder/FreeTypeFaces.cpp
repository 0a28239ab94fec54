/*
 * Starts FreeType, opens font files and keeps the shared faces by path until destruction. Callers
 * naming the same path get the same FT_Face, so a size set by one holds for the others.
 */
#include "tools/contentbuilder/FreeTypeFaces.h"

#include "tools/contentbuilder/ContentError.h"

namespace tortivane::content {

TFreeTypeFaces::TFreeTypeFaces() {
    if (FT_Init_FreeType(&library_) != 0) throw TContentError("FreeType cannot start");
}

TFreeTypeFaces::~TFreeTypeFaces() {
    // Faces go first, since FT_Done_FreeType destroys the library they belong to.
    for (auto& [path, face] : faces_) FT_Done_Face(face);
    FT_Done_FreeType(library_);
}

FT_Face TFreeTypeFaces::Face(const std::string& path) {
    const auto found = faces_.find(path);
    if (found != faces_.end()) return found->second;
    FT_Face face = OpenPrivateFace(path);
    faces_.emplace(path, face);
    return face;
}

FT_Face TFreeTypeFaces::OpenPrivateFace(const std::string& path) {
    FT_Face face = nullptr;
    if (FT_New_Face(library_, path.c_str(), 0, &face) != 0) throw TContentError(path + ": cannot open font");
    return face;
}

}  // namespace tortivane::content
