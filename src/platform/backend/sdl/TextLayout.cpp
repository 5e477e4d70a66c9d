/*
 * Breaks styled runs into lines and gives each piece its x position. Runs are fed in order to a
 * breaker that gathers the current word and the spaces before it apart from the line built so far.
 * A word joins the line, or starts a new one, only when a space, a line break or the end of the
 * text shows that it is complete. Finishing therefore has to come last, and it empties the
 * breaker's result.
 */
#include "platform/backend/sdl/TextLayout.h"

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

// Walks the text word by word: a word is what lies between spaces and line breaks,
// even when it spans several runs.
class LineBreaker {
public:
    LineBreaker(int wrapWidth, const TextMeasure& measure) : wrapWidth_(wrapWidth), measure_(measure) {}

    void Add(const TextRun& run)
    {
        std::size_t start = 0;
        while (start < run.text.size()) {
            const char c = run.text[start];
            if (c == '\n') {
                EndWord();
                EndLine();
                ++start;
                continue;
            }
            const bool space = c == ' ';
            std::size_t end = start;
            // Takes the longest stretch of only spaces or only word characters, stopping at a line
            // break in either case.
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
    void EndWord()
    {
        if (word_.empty())
            return;
        Segments candidate = line_;
        AppendSegments(candidate, spaces_);
        AppendSegments(candidate, word_);
        // At wrapWidth 100, a candidate measuring 105 moves the word to the next line. An empty
        // line takes its word at any width, which avoids an empty line before a word that is too
        // wide.
        if (wrapWidth_ > 0 && !line_.empty() && Width(candidate, measure_) > wrapWidth_) {
            // The spaces where the line breaks are not drawn.
            EndLine();
            candidate = word_;
        }
        line_ = std::move(candidate);
        spaces_.clear();
        word_.clear();
    }

    // Spaces at the end of a line are dropped, so they do not shift centred text.
    void EndLine()
    {
        // Spaces still waiting here never reached line_, so they count neither in the pieces nor
        // in the width.
        lines_.push_back(Place(line_, measure_));
        line_.clear();
        spaces_.clear();
    }

    int wrapWidth_;
    // Held by reference, so the caller's function must outlive the breaker.
    const TextMeasure& measure_;
    Segments line_;
    Segments spaces_;
    Segments word_;
    std::vector<TextLine> lines_;
};

}

std::vector<TextLine> LayOutText(const std::vector<TextRun>& runs, int wrapWidth, const TextMeasure& measure)
{
    LineBreaker breaker(wrapWidth, measure);
    for (const TextRun& run : runs)
        breaker.Add(run);
    return breaker.Finish();
}

}
