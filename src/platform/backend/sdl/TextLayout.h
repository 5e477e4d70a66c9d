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

// Bounds on a laid-out text, so that any text, however long, makes a picture a
// renderer can take: no line is wider than widest (lines break between words, and a
// word wider than that between characters), and after mostLines lines the rest of
// the text is left out unread. Zero: no bound.
struct TextLimits {
    int widest = 0;
    std::size_t mostLines = 0;
};

// Breaks runs into lines at '\n' and, when wrapWidth > 0, between words so that
// each line fits wrapWidth (a word wider than that gets a line of its own), within
// the limits.
std::vector<TextLine> LayOutText(const std::vector<TextRun>& runs, int wrapWidth, const TextMeasure& measure,
    const TextLimits& limits = {});

}
