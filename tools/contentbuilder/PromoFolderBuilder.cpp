/*
 * Carries out the commands of promo.txt and leaves the exit screen's pictures, shortcuts and
 * wdata/config.ini in the output folder. Pictures and shortcuts are written as their lines are
 * read, while background, buttons and countdown are collected and become config.ini after the last
 * line. A picture line must therefore stand before the lines that use its file, and the exit
 * button must follow the other buttons. The finished text goes through ParsePromoConfig before it
 * is saved, so a config the parser rejects is not written, though the pictures made by then
 * remain.
 */
#include "tools/contentbuilder/PromoFolderBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "promo/PromoConfig.h"
#include "shell/formats/ArchiveWriter.h"
#include "tools/contentbuilder/ContentError.h"
#include "tools/contentbuilder/PictureFileWriter.h"
#include "tools/contentbuilder/ScenePicture.h"

namespace tortivane::content {

namespace {

namespace fs = std::filesystem;

// The game names its files Windows-style ("wdata\exit.tga").
fs::path GameFolderPath(const fs::path& gameFolder, std::string logical) {
    // With forward slashes the name splits into folder and file on other systems too. Only the
    // path on disk is changed; config.ini keeps the name as promo.txt spells it.
    std::replace(logical.begin(), logical.end(), '\\', '/');
    return gameFolder / logical;
}

// Makes the missing folders first; existing ones are no error. The text is written as bytes, so
// the callers' "\r\n" must already be in it.
void WriteTextFile(const fs::path& path, const std::string& text) {
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    if (error || !WriteFileBytes(path.string(), std::vector<uint8_t>(text.begin(), text.end())))
        throw TContentError(path.string() + ": cannot write");
}

std::string Join(const std::vector<int>& numbers) {
    std::string line;
    for (const int n : numbers) line += (line.empty() ? "" : " ") + std::to_string(n);
    return line;
}

// Rounds and then clamps: 0.5 gives 127.5 and so 128, and a channel above 1 stays at 255.
int Byte(double channel) { return std::clamp(int(std::lround(channel * 255)), 0, 255); }

struct TPromoButton {
    int x = 0, y = 0;
    // For the exit button the last name is the waiting picture, for a link its target; the exit
    // flag tells which.
    std::string normal, hovered, waitingOrTarget;
    bool exit = false;
};

// promo.txt, one command a line:
//   picture FILE SCENE                       draws promo/SCENE.scene into FILE
//   background FILE
//   link X Y NORMAL HOVERED TARGET           the hovered picture lies over the normal one
//   exit X Y NORMAL HOVERED WAITING          the last button; so does the waiting picture
//   countdown CX CY SECONDS COLOUR [size=N]  without a size the game derives one
//   shortcut FILE URL                        an Internet shortcut; URL may be @KEY
class TPromoBuild {
public:
    TPromoBuild(const TBuildOptions& options, TArtTools& tools) : options_(options), tools_(tools) {}

    void Run() {
        const TTextFile file = ReadTextFile(options_.sourceDir / "promo" / "promo.txt");
        for (const TTextLine& line : file.lines) {
            TLineReader reader(file, line);
            const std::string command = reader.Word();
            if (command == "picture") Picture(reader);
            else if (command == "background") background_ = DeclaredPicture(reader.Word(), reader);
            else if (command == "link" || command == "exit") Button(reader, command == "exit");
            else if (command == "countdown") Countdown(reader);
            else if (command == "shortcut") Shortcut(reader);
            else reader.Fail("unknown command: " + command);
            reader.ExpectEnd();
        }
        if (background_.empty()) throw TContentError(file.path + ": no background");
        // Together with the check in Button this ensures exactly one exit button, at the end.
        if (buttons_.empty() || !buttons_.back().exit)
            throw TContentError(file.path + ": the exit button must come last");
        if (countdown_.empty()) throw TContentError(file.path + ": no countdown");
        WriteConfig(file.path);
    }

private:
    void Picture(TLineReader& line) {
        const std::string name = line.Word();
        const std::string scene = line.Word();
        const fs::path preview = options_.previewDir.empty() ? fs::path() : options_.previewDir / (scene + ".png");
        TImageData picture = RenderScenePicture(options_.sourceDir / "promo" / (scene + ".scene"), tools_, preview);
        WritePictureFile(picture, GameFolderPath(options_.outputDir, name));
        // The size is kept under the name exactly as written, so later lines must spell it the
        // same way, slashes included.
        pictures_[name] = {picture.textureWidth, picture.textureHeight};
    }

    std::string DeclaredPicture(const std::string& name, const TLineReader& line) const {
        if (!pictures_.contains(name)) line.Fail("no picture line makes " + name);
        return name;
    }

    void Button(TLineReader& line, bool exit) {
        if (!buttons_.empty() && buttons_.back().exit) line.Fail("the exit button must come last");
        TPromoButton button;
        button.exit = exit;
        button.x = line.Integer();
        button.y = line.Integer();
        button.normal = DeclaredPicture(line.Word(), line);
        button.hovered = DeclaredPicture(line.Word(), line);
        button.waitingOrTarget = exit ? DeclaredPicture(line.Word(), line) : line.Word();
        // WriteConfig takes the rectangle from the normal picture alone and repeats it for the
        // others, which is right only if their sizes agree.
        if (pictures_.at(button.normal) != pictures_.at(button.hovered) ||
            (exit && pictures_.at(button.normal) != pictures_.at(button.waitingOrTarget)))
            line.Fail("a button's pictures are drawn at one size, so they must have it");
        buttons_.push_back(button);
    }

    void Countdown(TLineReader& line) {
        const int x = line.Integer(), y = line.Integer(), seconds = line.Integer();
        const TColour colour = ReadColour(line, tools_.palette);
        const int size = int(line.NumberOption("size", 0));
        countdown_ = {Join({x, y}), std::to_string(seconds),
                      Join({Byte(colour.r), Byte(colour.g), Byte(colour.b)})};
        // The size line exists only after "TRUE"; "FALSE" ends the list. The option is cut to a
        // whole number first, so 0.5 counts as no size.
        if (size > 0) {
            countdown_.push_back("TRUE");
            countdown_.push_back(std::to_string(size));
        } else {
            countdown_.push_back("FALSE");
        }
    }

    void Shortcut(TLineReader& line) {
        const std::string name = line.Word();
        const std::string url = tools_.strings.Resolve(line.Word(), line);
        WriteTextFile(GameFolderPath(options_.outputDir, name), "[InternetShortcut]\r\nURL=" + url + "\r\n");
    }

    // In the game's format, with Windows line ends; the game's own reader checks it.
    void WriteConfig(const std::string& where) const {
        std::vector<std::string> lines{std::to_string(buttons_.size()), background_};
        for (const TPromoButton& button : buttons_) {
            const auto [width, height] = pictures_.at(button.normal);
            // A button at 20, 30 with a picture of 100 by 40 gives "20 30 100 40". A link takes
            // five lines and the exit button six, in the order the game reads them.
            const std::string rect = Join({button.x, button.y, width, height});
            lines.push_back(rect);  // hovered
            lines.push_back(rect);  // normal, the click rectangle
            if (button.exit) lines.push_back(rect);  // waiting
            lines.push_back(button.normal);
            lines.push_back(button.hovered);
            lines.push_back(button.waitingOrTarget);
        }
        lines.insert(lines.end(), countdown_.begin(), countdown_.end());
        std::string text;
        for (const std::string& line : lines) text += line + "\r\n";

        // The parser asks whether each file exists, and the answer comes from the output folder,
        // so this works only after the picture lines have run.
        const TPromoConfig check = ParsePromoConfig(text, [&](const std::string& name) {
            std::error_code error;
            return fs::is_regular_file(GameFolderPath(options_.outputDir, name), error);
        });
        if (!check.valid) throw TContentError(where + ": the game would not accept config.ini: " + check.problem);
        WriteTextFile(options_.outputDir / "wdata" / "config.ini", text);
    }

    const TBuildOptions& options_;
    TArtTools& tools_;
    std::map<std::string, std::pair<int, int>> pictures_;  // file name -> size
    std::string background_;
    std::vector<TPromoButton> buttons_;
    std::vector<std::string> countdown_;  // the config lines from the countdown centre on
};

}  // namespace

void BuildPromoFolder(const TBuildOptions& options, TArtTools& tools) { TPromoBuild(options, tools).Run(); }

}  // namespace tortivane::content
