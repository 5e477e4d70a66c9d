/*
 * Goes through text of unknown content byte by byte and bounds its length. Escape judges each
 * character by its first byte, asks SequenceLength whether a byte of 0x80 or above starts a
 * well-formed sequence, and writes what it will not pass on through AppendByteEscape. Cut changes
 * no bytes and only looks for the place to stop. Both limits count characters of the input, not
 * bytes, and no state is kept between calls.
 */
#include "platform/io/OutsideText.h"

#include <algorithm>

namespace io {

namespace {

constexpr char hex[] = "0123456789abcdef";

void AppendByteEscape(std::string& out, unsigned char c)
{
    out += "\\x";
    out += hex[c >> 4];
    out += hex[c & 0x0f];
}

// The length of the well-formed UTF-8 sequence that starts at i, or 0.
std::size_t SequenceLength(std::string_view text, std::size_t i)
{
    // Plain char may be signed, so without the cast bytes from 0x80 up could compare as negative
    // numbers.
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = at(i);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xbf; // the bounds of the second byte
    // 0x80 to 0xbf are continuation bytes, 0xc0 and 0xc1 could only start overlong forms, and
    // leads above 0xf4 would pass U+10FFFF; all of these end in 0.
    if (lead >= 0xc2 && lead <= 0xdf)
        length = 2;
    else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0)
            low = 0xa0; // no overlong forms
        if (lead == 0xed)
            high = 0x9f; // no surrogates
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0)
            low = 0x90;
        // 0xf4 0x90 would already be U+110000, past the last code point.
        if (lead == 0xf4)
            high = 0x8f;
    } else
        return 0;
    // The size is tested first, so a sequence cut off by the end of the text is refused before its
    // missing bytes are read.
    if (i + length > text.size() || at(i + 1) < low || at(i + 1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (at(i + k) < 0x80 || at(i + k) > 0xbf)
            return 0;
    return length;
}

}

std::string OutsideText::Escape(std::string_view text, std::size_t maxCharacters)
{
    std::string out;
    out.reserve(std::min(text.size(), maxCharacters * 2) + 4);
    std::size_t characters = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        // Tested before a character is taken, so a text of exactly maxCharacters gets no "…". An
        // escape counts as one character however long it is written.
        if (characters == maxCharacters) {
            out += "…";
            break;
        }
        ++characters;
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            switch (c) {
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            // Doubled so that a backslash followed by n in the input stays distinct from an
            // escaped line break.
            case '\\': out += "\\\\"; break;
            default:
                if (c < 0x20 || c == 0x7f)
                    AppendByteEscape(out, c);
                else
                    out += static_cast<char>(c);
            }
            continue;
        }
        const std::size_t length = SequenceLength(text, i);
        if (length == 0) {
            // Only one byte is consumed, so decoding picks up again at the very next one: e2 82 41
            // becomes "\xe2\x82A".
            AppendByteEscape(out, c);
            ++i;
        } else if (length == 2 && c == 0xc2 && static_cast<unsigned char>(text[i + 1]) < 0xa0) {
            // U+0080 to U+009F: C1 controls, which some terminals obey (CSI among them).
            AppendByteEscape(out, c);
            AppendByteEscape(out, static_cast<unsigned char>(text[i + 1]));
            i += 2;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

std::string OutsideText::Cut(std::string_view text, std::size_t maxCharacters)
{
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Every byte but a UTF-8 continuation byte starts a character.
        if ((static_cast<unsigned char>(text[i]) & 0xc0) == 0x80)
            continue;
        // Reached only at the first byte of a character, so the cut falls between two: "aéb" with
        // a limit of 2 stops at byte 3 and gives "aé…".
        if (characters == maxCharacters)
            return std::string(text.substr(0, i)) + "…";
        ++characters;
    }
    return std::string(text);
}

}
