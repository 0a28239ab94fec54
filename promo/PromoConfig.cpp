/*
 * Reads the promo screen's text configuration strictly from top to bottom: button count,
 * background, buttons, countdown and an optional font size. ParsePromoConfig sets the order, and
 * TPromoReader fetches and checks one line at a time. The first fault ends the parse with a
 * message naming its line. `valid` is set only after the last check, so a config returned early
 * may hold some values but must not be used as complete.
 */
#include "promo/PromoConfig.h"

#include <charconv>
#include <span>

#include "shell/util/TextLines.h"

namespace tortivane {

namespace {

std::string_view WithoutLeadingSpaces(std::string_view line) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    return line;
}

// An optionally negative decimal integer that fits 32 bits, and nothing else.
bool ParseDecimal(std::string_view token, int& value) {
    const char* const end = token.data() + token.size();
    const auto [stop, error] = std::from_chars(token.data(), end, value);
    // Comparing the stop position rejects trailing characters: "-12" passes, "5x" and "+5" do not.
    return !token.empty() && error == std::errc() && stop == end;
}

// Exactly values.size() integers separated by single spaces.
bool ParseNumbers(std::string_view line, std::span<int> values) {
    // `pos` moves over a token, then over exactly one space. In "10  20" the second token starts
    // at the second space and is empty, so the line fails.
    size_t pos = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            if (pos >= line.size() || line[pos] != ' ') return false;
            ++pos;
        }
        const size_t space = line.find(' ', pos);
        const size_t end = space == std::string_view::npos ? line.size() : space;
        if (!ParseDecimal(line.substr(pos, end - pos), values[i])) return false;
        pos = end;
    }
    // A leftover character fails the line, be it a further number or a trailing space. Values
    // parsed before a failure have already been written.
    return pos == line.size();
}

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

// Reads the file line by line; the first fault names its line in `problem` and every
// read after it fails too.
class TPromoReader {
public:
    // The lines are views into `text`, and the other two parameters are kept as references, so all
    // three must outlive the reader.
    TPromoReader(std::string_view text, const TPromoFileExists& fileExists, std::string& problem)
        : lines_(SplitLines(text)), fileExists_(fileExists), problem_(problem) {}

    bool Numbers(std::span<int> values, const std::string& what) {
        std::string_view line;
        if (!Next(line, what)) return false;
        if (!ParseNumbers(line, values))
            return Fail(what + ": expected " + std::to_string(values.size()) +
                        (values.size() == 1 ? " number" : " numbers separated by single spaces"));
        return true;
    }

    bool Integer(int& value, int low, int high, const std::string& what) {
        if (!Numbers(std::span<int>(&value, 1), what)) return false;
        return Check(InRange(value, low, high), what + " must be " + std::to_string(low) + " to " +
                                                    std::to_string(high));
    }

    bool Rect(TPromoRect& rect, const std::string& what) {
        int values[4] = {};
        if (!Numbers(values, what)) return false;
        rect = {values[0], values[1], values[2], values[3]};
        // Position is checked before size, and && stops at the first fault. Negative positions are
        // allowed and a size may be 0, but not negative.
        return Check(InRange(rect.x, -MaxPromoCoordinate, MaxPromoCoordinate) &&
                         InRange(rect.y, -MaxPromoCoordinate, MaxPromoCoordinate),
                     what + ": position out of range") &&
               Check(InRange(rect.width, 0, MaxPromoSize) && InRange(rect.height, 0, MaxPromoSize),
                     what + ": size out of range");
    }

    bool File(std::string& name, const std::string& what) {
        std::string_view line;
        if (!Next(line, what)) return false;
        // Only leading blanks are gone, so spaces inside or after the name belong to it. The name
        // is stored even when the file is missing.
        name = std::string(line);
        return Check(fileExists_(name), what + " \"" + name + "\" does not exist");
    }

    // An optional line; false at the end of the file, which is no fault.
    bool Optional(std::string_view& line) {
        // After a fault this also gives false, so false alone does not prove that the text ended.
        if (failed_ || next_ >= lines_.size()) return false;
        line = WithoutLeadingSpaces(lines_[next_++]);
        return true;
    }

    bool Check(bool ok, const std::string& what) { return ok || Fail(what); }

private:
    // The next line without its leading spaces; an empty or missing line is a fault.
    bool Next(std::string_view& line, const std::string& what) {
        if (failed_) return false;
        if (next_ >= lines_.size()) {
            ++next_;
            return Fail(what + ": missing");
        }
        line = WithoutLeadingSpaces(lines_[next_++]);
        return line.empty() ? Fail(what + ": empty line") : true;
    }

    bool Fail(const std::string& what) {
        // Only the first fault is recorded; later ones would merely follow from it.
        if (!failed_) problem_ = "line " + std::to_string(next_) + ": " + what;
        failed_ = true;
        return false;
    }

    std::vector<std::string_view> lines_;
    const TPromoFileExists& fileExists_;
    std::string& problem_;
    // Index of the next line from 0, and therefore the number, from 1, of the line read last; Fail
    // relies on this.
    size_t next_ = 0;
    bool failed_ = false;
};

// The order of reads is the file format: the hovered rectangle comes before the normal one, but
// the normal picture before the hovered one. An ordinary button takes five lines, ending with its
// target. The exit button takes six, with a waiting rectangle and a waiting picture but no target.
bool ReadButton(TPromoReader& in, int number, bool isExit, TPromoButtonConfig& button) {
    const std::string which = "button " + std::to_string(number);
    button.isExit = isExit;
    if (!in.Rect(button.hoveredRect, which + " hovered rectangle") ||
        !in.Rect(button.normalRect, which + " rectangle")) {
        return false;
    }
    if (isExit && !in.Rect(button.waitingRect, which + " waiting rectangle")) return false;
    if (!in.File(button.normalFile, which + " picture") || !in.File(button.hoveredFile, which + " hovered picture"))
        return false;
    return isExit ? in.File(button.waitingFile, which + " waiting picture")
                  : in.File(button.targetFile, which + " target");
}

}  // namespace

TPromoConfig ParsePromoConfig(std::string_view text, const TPromoFileExists& fileExists) {
    constexpr std::string_view Bom = "\xEF\xBB\xBF";
    // A UTF-8 byte order mark would otherwise become part of the first line and spoil the button
    // count.
    if (text.starts_with(Bom)) text.remove_prefix(Bom.size());

    TPromoConfig config;
    TPromoReader in(text, fileExists, config.problem);
    int count = 0;
    if (!in.Integer(count, 1, MaxPromoButtons, "button count")) return config;
    if (!in.File(config.backgroundFile, "background picture")) return config;
    // No reservation by the count: a short file fails on its first missing line.
    for (int k = 1; k <= count; ++k) {
        TPromoButtonConfig button;
        // The last button is the exit button, so a count of 1 means an exit button alone.
        if (!ReadButton(in, k, k == count, button)) return config;
        config.buttons.push_back(std::move(button));
    }

    int centre[2] = {};
    if (!in.Numbers(centre, "countdown centre") ||
        !in.Check(InRange(centre[0], -MaxPromoCoordinate, MaxPromoCoordinate) &&
                      InRange(centre[1], -MaxPromoCoordinate, MaxPromoCoordinate),
                  "countdown centre out of range")) {
        return config;
    }
    config.countdownX = centre[0];
    config.countdownY = centre[1];
    if (!in.Integer(config.countdownSeconds, 0, MaxPromoSeconds, "countdown seconds")) return config;

    int rgb[3] = {};
    if (!in.Numbers(rgb, "countdown colour") ||
        !in.Check(InRange(rgb[0], 0, 255) && InRange(rgb[1], 0, 255) && InRange(rgb[2], 0, 255),
                  "countdown colour: each part must be 0 to 255")) {
        return config;
    }
    // Packs opaque alpha, red, green and blue from the top byte down: 255, 128, 0 gives
    // 0xFFFF8000. The range check above keeps each part within its own byte.
    config.countdownColor = 0xFF000000u | uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | uint32_t(rgb[2]);

    std::string_view sizeSwitch;
    // Only the exact text TRUE asks for a size; a missing line or any other text is accepted and
    // no size is read.
    config.explicitFontSize = in.Optional(sizeSwitch) && sizeSwitch == "TRUE";
    // After TRUE the size line is required, so its absence is a fault.
    if (config.explicitFontSize && !in.Integer(config.fontSize, 1, MaxPromoSize, "countdown font size"))
        return config;
    config.valid = true;
    return config;
}

}  // namespace tortivane
