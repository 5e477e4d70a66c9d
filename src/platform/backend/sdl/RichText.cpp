/*
 * Splits marked-up text into styled runs in a single pass. ParseRichText looks for bracketed
 * pieces, hands the plain text before each one to RunBuilder, then offers it the tag. An accepted
 * tag changes the colour stack or the bold depth, which the next Append reads to style its text; a
 * refused one is left in the text. Colour and bold are tracked apart, so their tags may overlap
 * and need not be closed.
 */
#include "platform/backend/sdl/RichText.h"

#include <array>
#include <charconv>
#include <utility>

namespace engine {

namespace {

// Matched exactly and in lower case: "red" is found, "Red" is not.
constexpr std::array<std::pair<std::string_view, unsigned>, 22> namedColors{{
    {"aqua", 0x00ffff},
    {"black", 0x000000},
    {"blue", 0x0000ff},
    {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},
    {"darkblue", 0x0000a0},
    {"fuchsia", 0xff00ff},
    {"green", 0x008000},
    {"grey", 0x808080},
    {"lightblue", 0xadd8e6},
    {"lime", 0x00ff00},
    {"magenta", 0xff00ff},
    {"maroon", 0x800000},
    {"navy", 0x000080},
    {"olive", 0x808000},
    {"orange", 0xffa500},
    {"purple", 0x800080},
    {"red", 0xff0000},
    {"silver", 0xc0c0c0},
    {"teal", 0x008080},
    {"white", 0xffffff},
    {"yellow", 0xffff00},
}};

std::optional<Color> ParseColor(std::string_view value)
{
    // Quotes go only as a pair; the size check keeps a lone quote from counting as both ends.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value.front() == '#') {
        const std::string_view digits = value.substr(1);
        if (digits.size() != 6 && digits.size() != 8)
            return std::nullopt;
        unsigned bits = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), bits, 16);
        // from_chars stops without an error at the first character that is not a hex digit, so
        // "12345g" is caught only by comparing the end.
        if (error != std::errc() || end != digits.data() + digits.size())
            return std::nullopt;
        if (digits.size() == 6)
            return Color::FromRgb(bits);
        // For #ff000080 the colour is 0xff0000 and the alpha 0x80 / 255, about 0.5.
        return Color::FromRgb(bits >> 8, static_cast<float>(bits & 0xff) / 255.0f);
    }
    for (const auto& [name, rgb] : namedColors)
        if (name == value)
            return Color::FromRgb(rgb);
    return std::nullopt;
}

// Builds the runs while the parser walks the text.
class RunBuilder {
public:
    void Append(std::string_view text)
    {
        if (text.empty())
            return;
        const std::optional<Color> color = colors_.empty() ? std::nullopt : std::optional<Color>(colors_.back());
        const bool bold = boldDepth_ > 0;
        // Text in an unchanged style joins the last run, so "a<i>b</i>c" gives the single run
        // "abc".
        if (runs_.empty() || runs_.back().color != color || runs_.back().bold != bold)
            runs_.push_back({std::string(), color, bold});
        runs_.back().text.append(text);
    }

    // Applies a tag; false when it is not one this text understands.
    bool Apply(std::string_view tag)
    {
        if (tag == "b") {
            ++boldDepth_;
            return true;
        }
        if (tag == "/b") {
            // A closing tag with nothing open is refused and so shows as text.
            if (boldDepth_ == 0)
                return false;
            --boldDepth_;
            return true;
        }
        if (tag == "i" || tag == "/i" || tag == "/size" || tag.starts_with("size="))
            return true;
        if (tag == "/color") {
            if (colors_.empty())
                return false;
            colors_.pop_back();
            return true;
        }
        if (tag.starts_with("color=")) {
            const std::optional<Color> color = ParseColor(tag.substr(6));
            if (!color)
                return false;
            colors_.push_back(*color);
            return true;
        }
        return false;
    }

    std::vector<TextRun> Take() { return std::move(runs_); }

private:
    std::vector<TextRun> runs_;
    std::vector<Color> colors_;
    int boldDepth_ = 0;
};

}

std::vector<TextRun> ParseRichText(std::string_view text)
{
    RunBuilder builder;
    std::size_t plainStart = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        // The nearest '>' ends the tag. In "1 < 2 <b>x" the first '<' yields " 2 <b", which is
        // refused; the scan then goes on and finds the real <b>.
        const std::size_t close = text[i] == '<' ? text.find('>', i + 1) : std::string_view::npos;
        if (close == std::string_view::npos) {
            ++i;
            continue;
        }
        builder.Append(text.substr(plainStart, i - plainStart));
        if (builder.Apply(text.substr(i + 1, close - i - 1))) {
            i = close + 1;
            plainStart = i;
        } else {
            // Not a tag: its '<' stays as text and the scan goes on after it.
            plainStart = i;
            ++i;
        }
    }
    // The text after the last accepted tag, including a '<' that is never closed.
    builder.Append(text.substr(plainStart));
    return builder.Take();
}

}
