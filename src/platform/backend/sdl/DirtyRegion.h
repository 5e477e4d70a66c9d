#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// The parts of the screen that two frames draw differently, found from each
// command's fingerprint and the area it covers. Commands alike at the start and at
// the end of both lists change nothing (their order among themselves is the same);
// the areas of the others, before and after, are what must be drawn again.
class DirtyRegion {
public:
    // Pixels [left, right) × [top, bottom) of the game screen.
    struct Rect {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;

        bool empty() const { return right <= left || bottom <= top; }
        long area() const { return empty() ? 0 : static_cast<long>(right - left) * (bottom - top); }
        bool Overlaps(const Rect& other) const;
        Rect Union(const Rect& other) const;
        bool operator==(const Rect&) const = default;
    };
    // One command of a frame: its fingerprint and the area it may paint.
    struct Trace {
        std::uint64_t hash = 0;
        Rect area;
    };

    // The areas to draw again to turn the picture of `before` into that of `after`:
    // overlapping areas joined, and all of them joined into one when more than
    // mostRects remain. Empty when both frames draw the same.
    static std::vector<Rect> Between(const std::vector<Trace>& before, const std::vector<Trace>& after,
        std::size_t mostRects = 8);
};

}
