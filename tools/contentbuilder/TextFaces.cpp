/*
 * Turns a face name from the manifest into a cairo font face, and prepares a cairo context to draw
 * with it. Face opens a FreeType face of its own per name on first use, ties its lifetime to the
 * cairo face and keeps the result, so later calls return the same pointer. The map owns one
 * reference to each face until the destructor, so callers must not destroy what they get, and the
 * FreeType and manifest objects must outlive this one.
 */
#include "tools/contentbuilder/TextFaces.h"

#include <cairo-ft.h>

#include "tools/contentbuilder/ContentError.h"

namespace tortivane::content {

namespace {

// Cairo tells user data apart by the address of the key, so the empty contents do not matter.
const cairo_user_data_key_t FreeTypeFaceKey{};

void DoneFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

}  // namespace

TTextFaces::TTextFaces(TFreeTypeFaces& freeType, const TGameFolderManifest& manifest, std::filesystem::path fontsDir)
    : freeType_(freeType), manifest_(manifest), fontsDir_(std::move(fontsDir)) {}

TTextFaces::~TTextFaces() {
    for (auto& [name, face] : faces_) cairo_font_face_destroy(face);
}

cairo_font_face_t* TTextFaces::Face(const std::string& faceName) {
    const auto found = faces_.find(faceName);
    if (found != faces_.end()) return found->second;
    const TFaceEntry* entry = manifest_.FindFace(faceName);
    if (!entry) throw TContentError("unknown face: " + faceName);
    FT_Face ftFace = freeType_.OpenPrivateFace((fontsDir_ / entry->file).string());
    cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ftFace, FT_LOAD_NO_HINTING);
    // Cairo may keep the face past our release; it closes the FreeType face when it lets go.
    if (cairo_font_face_set_user_data(face, &FreeTypeFaceKey, ftFace, DoneFace) != CAIRO_STATUS_SUCCESS) {
        // DoneFace was not attached, so nothing else closes ftFace. The cairo face goes first
        // because it still refers to it.
        cairo_font_face_destroy(face);
        FT_Done_Face(ftFace);
        throw TContentError("cairo cannot keep face " + faceName);
    }
    faces_.emplace(faceName, face);
    return face;
}

void SelectFont(cairo_t* cr, cairo_font_face_t* face, double size) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    // Cairo copies the options, so they can be destroyed at once.
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, size);
}

}  // namespace tortivane::content
