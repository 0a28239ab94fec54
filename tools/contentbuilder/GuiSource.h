// The readable source of the screen file (content/screens/*.gui), compiled into the GUI
// stream the game reads.
//
// One control a block: a header line "CLASS [NAME]", then its properties, one a line, as
// "Property = value", indented deeper than the header; its children are further blocks
// indented deeper still, front first. Lines starting with "#" are comments. Indent with
// spaces only.
//
// Values, by the kind of the property in its class:
//   fills  fill COLOUR [hidden]  or  fill TOPLEFT TOPRIGHT BOTTOMRIGHT BOTTOMLEFT [hidden]
//   fonts  font INDEX COLOUR1 [COLOUR2] [scale=S] [style=bold+italic+shadow+emboss] [interleave=N]
//   others the rest of the line, trimmed; or "quoted" with \" \\ \n \r \t \xHH escapes.
//   texts  also @KEY, unquoted: the text of strings.txt for the edition being built.
// Colours are #AARRGGBB or #RRGGBB. Texts are UTF-8 and become Windows-1251. Every value
// is checked against the class it is given to, so a screen that compiles also loads.
//
// fggtool gui-dump prints a GUI file in this same form.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "gui/GuiStreamWriter.h"
#include "tools/contentbuilder/EditionStrings.h"

namespace tortivane::content {

// Throws TContentError naming `where` and the line. Without strings an @KEY text is a fault.
std::vector<TGuiStreamNode> ParseGuiSource(const std::string& text, const std::string& where,
                                           const TEditionStrings* strings = nullptr);

// Every *.gui file of the folder, in name order, as one GUI stream. The order of the files
// is the order of the screens in the stream, and so their z-order at start.
std::vector<uint8_t> CompileScreens(const std::filesystem::path& folder, const TEditionStrings* strings = nullptr);

}  // namespace tortivane::content
