#pragma once

#include "platform/engine/math/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A stretch of text drawn in one style. No colour means the command's own colour.
struct TextRun {
    std::string text;
    std::optional<Color> color;
    bool bold = false;

    bool operator==(const TextRun&) const = default;
};

// Splits marked-up text into styled runs. Understood tags: <color=#RRGGBB>,
// <color=#RRGGBBAA> and colour names, <b>; <i> and <size=N> are dropped, and
// anything else that looks like a tag stays as literal text, as the UI text does.
std::vector<TextRun> ParseRichText(std::string_view text);

}
