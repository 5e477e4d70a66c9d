#pragma once

#include "platform/backend/sdl/RichText.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

// A run's part on one line, placed from the line's left edge.
struct TextPiece {
    TextRun run;
    int x = 0;
    int width = 0;
};

struct TextLine {
    std::vector<TextPiece> pieces;
    int width = 0;
};

// Width in pixels of a text drawn in the regular or the bold face.
using TextMeasure = std::function<int(const std::string& text, bool bold)>;

// Breaks runs into lines at '\n' and, when wrapWidth > 0, between words so that
// each line fits wrapWidth (a word wider than that gets a line of its own).
std::vector<TextLine> LayOutText(const std::vector<TextRun>& runs, int wrapWidth, const TextMeasure& measure);

}
