#include "platform/backend/sdl/TextLayout.h"

#include <algorithm>

namespace engine {

namespace {

using Segments = std::vector<TextRun>;

void AppendSegment(Segments& segments, const TextRun& style, std::string_view text)
{
    if (text.empty())
        return;
    // Neighbours of the same style are joined, so they are measured as one string; a change of
    // colour or weight starts a new segment.
    if (segments.empty() || segments.back().color != style.color || segments.back().bold != style.bold)
        segments.push_back({std::string(), style.color, style.bold});
    segments.back().text.append(text);
}

void AppendSegments(Segments& to, const Segments& from)
{
    for (const TextRun& segment : from)
        AppendSegment(to, segment, segment.text);
}

TextLine Place(const Segments& segments, const TextMeasure& measure)
{
    TextLine line;
    for (const TextRun& segment : segments) {
        const int width = measure(segment.text, segment.bold);
        // The width so far is the piece's x: segments 20 and 30 wide land at 0 and 20, and the
        // line is 50 wide.
        line.pieces.push_back({segment, line.width, width});
        line.width += width;
    }
    return line;
}

int Width(const Segments& segments, const TextMeasure& measure)
{
    int width = 0;
    for (const TextRun& segment : segments)
        width += measure(segment.text, segment.bold);
    return width;
}

std::size_t Bytes(const Segments& segments)
{
    std::size_t bytes = 0;
    for (const TextRun& segment : segments)
        bytes += segment.text.size();
    return bytes;
}

// The first bytes of the segments (from = 0), or the rest after them, in their styles.
Segments Slice(const Segments& segments, std::size_t from, std::size_t to)
{
    Segments slice;
    std::size_t start = 0;
    for (const TextRun& segment : segments) {
        const std::size_t end = start + segment.text.size();
        if (end > from && start < to) {
            const std::size_t first = std::max(from, start) - start;
            AppendSegment(slice, segment, std::string_view(segment.text).substr(first, std::min(to, end) - start - first));
        }
        start = end;
    }
    return slice;
}

unsigned char ByteAt(const Segments& segments, std::size_t at)
{
    for (const TextRun& segment : segments) {
        if (at < segment.text.size())
            return static_cast<unsigned char>(segment.text[at]);
        at -= segment.text.size();
    }
    return 0;
}

// Whether a character of UTF-8 text starts at the byte (any byte but a continuation
// byte; the end of the text counts as one).
bool StartsCharacter(const Segments& segments, std::size_t at) { return (ByteAt(segments, at) & 0xc0) != 0x80; }

// The byte after the character at from.
std::size_t NextCharacter(const Segments& segments, std::size_t from, std::size_t total)
{
    std::size_t at = from + 1;
    while (at < total && !StartsCharacter(segments, at))
        ++at;
    return std::min(at, total);
}

// The start of the character holding the byte, or the next character after fit
// when that start is not past fit.
std::size_t CharacterAfter(const Segments& segments, std::size_t at, std::size_t fit, std::size_t total)
{
    while (at > fit && !StartsCharacter(segments, at))
        --at;
    return at > fit ? at : NextCharacter(segments, fit, total);
}

// How many bytes of a word go on one line: as many characters as fit widest (all of
// them when the word fits), and at least one. The head doubles until it no longer
// fits and the last step is then halved, so a line costs a few measures of about its
// own length however long the word is.
std::size_t FittingBytes(const Segments& word, int widest, const TextMeasure& measure)
{
    const std::size_t total = Bytes(word);
    std::size_t fit = NextCharacter(word, 0, total);
    std::size_t over = 0; // a head known to be too wide, once found
    while (over == 0) {
        if (fit >= total)
            return total;
        const std::size_t probe = CharacterAfter(word, std::min(total, fit * 2), fit, total);
        if (Width(Slice(word, 0, probe), measure) > widest)
            over = probe;
        else
            fit = probe;
    }
    while (true) {
        const std::size_t middle = CharacterAfter(word, fit + (over - fit) / 2, fit, total);
        if (middle >= over)
            return fit;
        if (Width(Slice(word, 0, middle), measure) > widest)
            over = middle;
        else
            fit = middle;
    }
}

// Walks the text word by word: a word is what lies between spaces and line breaks,
// even when it spans several runs.
class LineBreaker {
public:
    LineBreaker(int wrapWidth, const TextMeasure& measure, const TextLimits& limits)
        : wrapWidth_(limits.widest > 0 && (wrapWidth <= 0 || wrapWidth > limits.widest) ? limits.widest : wrapWidth),
          widest_(limits.widest), mostLines_(limits.mostLines), measure_(measure)
    {
    }

    void Add(const TextRun& run)
    {
        std::size_t start = 0;
        while (start < run.text.size() && !Full()) {
            const char c = run.text[start];
            if (c == '\n') {
                EndWord();
                EndLine();
                ++start;
                continue;
            }
            const bool space = c == ' ';
            std::size_t end = start;
            while (end < run.text.size() && run.text[end] != '\n' && (run.text[end] == ' ') == space)
                ++end;
            if (space) {
                EndWord();
                AppendSegment(spaces_, run, std::string_view(run.text).substr(start, end - start));
            } else {
                AppendSegment(word_, run, std::string_view(run.text).substr(start, end - start));
            }
            start = end;
        }
    }

    std::vector<TextLine> Finish()
    {
        // The last word has nothing after it to end it. Text without any characters still yields
        // one line, with no pieces.
        EndWord();
        EndLine();
        return std::move(lines_);
    }

private:
    bool Full() const { return mostLines_ > 0 && lines_.size() >= mostLines_; }

    void EndWord()
    {
        if (word_.empty())
            return;
        Segments candidate = line_;
        AppendSegments(candidate, spaces_);
        AppendSegments(candidate, word_);
        if (wrapWidth_ > 0 && !line_.empty() && Width(candidate, measure_) > wrapWidth_) {
            // The spaces where the line breaks are not drawn.
            EndLine();
            candidate = word_;
        }
        word_.clear();
        // Only a word alone on its line (with the spaces before it) can be this wide.
        if (widest_ > 0 && Width(candidate, measure_) > widest_) {
            while (!Full()) {
                const std::size_t head = FittingBytes(candidate, widest_, measure_);
                if (head == Bytes(candidate))
                    break;
                line_ = Slice(candidate, 0, head);
                EndLine();
                candidate = Slice(candidate, head, Bytes(candidate));
            }
        }
        line_ = std::move(candidate);
        spaces_.clear();
    }

    // Spaces at the end of a line are dropped, so they do not shift centred text.
    void EndLine()
    {
        if (!Full())
            lines_.push_back(Place(line_, measure_));
        line_.clear();
        spaces_.clear();
    }

    int wrapWidth_;
    int widest_;
    std::size_t mostLines_;
    // Held by reference, so the caller's function must outlive the breaker.
    const TextMeasure& measure_;
    Segments line_;
    Segments spaces_;
    Segments word_;
    std::vector<TextLine> lines_;
};

}

std::vector<TextLine> LayOutText(const std::vector<TextRun>& runs, int wrapWidth, const TextMeasure& measure,
    const TextLimits& limits)
{
    LineBreaker breaker(wrapWidth, measure, limits);
    for (const TextRun& run : runs)
        breaker.Add(run);
    return breaker.Finish();
}

}
