// Helpers for the GUI tests: streams built with the writer, a font of fixed-width glyphs
// and a published environment that the controls draw and measure with.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/GuiBase.h"
#include "gui/GuiStreamWriter.h"
#include "shell/platform/Canvas.h"
#include "shell/platform/Fonts.h"
#include "shell/platform/Images.h"

namespace tortivane::test {

// Every glyph of codes 32 to 126 is 10 x 12 pixels of opaque white.
inline std::unique_ptr<TAsphyreFont> FixedFont() {
    constexpr int count = 95, width = 10, height = 12;
    TFontData data;
    data.firstChar = 32;
    data.glyphs.assign(count, TGlyphSize{width, height});
    TImageData& image = data.image;
    image.patternWidth = image.visibleWidth = width;
    image.patternHeight = image.visibleHeight = height;
    image.patternCount = count;
    image.textureWidth = width * count;
    image.textureHeight = height;
    image.textures = {std::vector<uint32_t>(size_t(width * count * height), 0xFFFFFFFF)};
    return std::make_unique<TAsphyreFont>("fixed", std::move(data));
}

inline std::unique_ptr<TAsphyreImage> SolidImage(const std::string& name, int width, int height, TColor color,
                                                 int patterns = 1) {
    TImageData data;
    data.patternWidth = data.visibleWidth = width;
    data.patternHeight = data.visibleHeight = height;
    data.patternCount = patterns;
    data.textureWidth = width * patterns;
    data.textureHeight = height;
    data.textures = {std::vector<uint32_t>(size_t(width * patterns * height), color)};
    return std::make_unique<TAsphyreImage>(name, std::move(data));
}

// A manager without a device: one fixed-width font, no images unless a test adds them.
class GuiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        fonts.Add(FixedFont());
        gui.SetCanvas(&canvas);
        gui.SetFonts(&fonts);
        gui.SetImages(&images);
        gui.SetBindableKeys(&keys);
        keys.Fill();
        GuiEnvironment().fadeRunning = nullptr;
        GuiEnvironment().clipboardText = nullptr;
        GuiEnvironment().nameChars = nullptr;
    }
    void TearDown() override {
        GuiEnvironment().fadeRunning = nullptr;
        GuiEnvironment().clipboardText = nullptr;
        GuiEnvironment().nameChars = nullptr;
        GuiEnvironment().bindableKeys = nullptr;
    }

    TGuiTaskbar& Root() { return gui.Root(); }

    // Loads `nodes` into the root; true when the stream loaded whole.
    bool Load(const std::vector<TGuiStreamNode>& nodes) { return Root().LoadFromStream(WriteGuiStream(nodes)); }

    TAsphyreCanvas canvas;  // no renderer: drawing calls measure but draw nothing
    TAsphyreFonts fonts;
    TAsphyreImages images;
    TBindableKeys keys;
    TGuiBase gui;
};

inline TGuiStreamEntry Text(const std::string& name, const std::string& value) {
    return TextEntry(name, pkString, value);
}

inline TGuiStreamNode Node(const std::string& className, std::vector<TGuiStreamEntry> entries,
                           std::vector<TGuiStreamNode> children = {}) {
    return TGuiStreamNode{className, std::move(entries), std::move(children)};
}

// A control with a name and bounds.
inline TGuiStreamNode Named(const std::string& className, const std::string& name, int left, int top, int width,
                            int height, std::vector<TGuiStreamNode> children = {}) {
    return Node(className,
                {Text("Name", name), Text("Left", std::to_string(left)), Text("Top", std::to_string(top)),
                 Text("Width", std::to_string(width)), Text("Height", std::to_string(height))},
                std::move(children));
}

}  // namespace tortivane::test
