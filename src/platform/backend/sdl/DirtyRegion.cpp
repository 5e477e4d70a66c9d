/*
 * Turns two lists of command traces into the rectangles where the frames differ. Between trims the
 * commands whose hashes match at both ends, gathers the areas of what lies in the middle, then
 * merges them through Overlaps and Union. Nothing is kept from one call to the next.
 */
#include "platform/backend/sdl/DirtyRegion.h"

#include <algorithm>

namespace engine {

bool DirtyRegion::Rect::Overlaps(const Rect& other) const
{
    // Strict comparisons: rectangles that only share an edge, such as [0, 10) and [10, 20), stay
    // apart.
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
}

DirtyRegion::Rect DirtyRegion::Rect::Union(const Rect& other) const
{
    // An empty side adds nothing; without this the all-zero Rect that Between starts from would
    // stretch the result to the origin.
    if (empty())
        return other;
    if (other.empty())
        return *this;
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
        std::max(bottom, other.bottom)};
}

std::vector<DirtyRegion::Rect> DirtyRegion::Between(const std::vector<Trace>& before, const std::vector<Trace>& after,
    std::size_t mostRects)
{
    const std::size_t shorter = std::min(before.size(), after.size());
    std::size_t prefix = 0;
    while (prefix < shorter && before[prefix].hash == after[prefix].hash)
        ++prefix;
    std::size_t suffix = 0;
    // Stopping at shorter - prefix keeps a command from counting at both ends: A A against A gives
    // prefix 1 and suffix 0, leaving one A to redraw.
    while (suffix < shorter - prefix && before[before.size() - 1 - suffix].hash == after[after.size() - 1 - suffix].hash)
        ++suffix;

    std::vector<Rect> changed;
    const auto add = [&changed](const Rect& rect) {
        if (!rect.empty())
            changed.push_back(rect);
    };
    if (before.size() == after.size()) {
        // Same length: a command compares with the one in its place.
        for (std::size_t i = prefix; i < before.size() - suffix; ++i)
            if (before[i].hash != after[i].hash) {
                add(before[i].area);
                add(after[i].area);
            }
    } else {
        for (std::size_t i = prefix; i < before.size() - suffix; ++i)
            add(before[i].area);
        for (std::size_t i = prefix; i < after.size() - suffix; ++i)
            add(after[i].area);
    }

    // Each area joins the ones it overlaps, until none overlap.
    std::vector<Rect> joined;
    for (Rect rect : changed) {
        for (auto it = joined.begin(); it != joined.end();) {
            if (it->Overlaps(rect)) {
                rect = rect.Union(*it);
                joined.erase(it);
                // rect has grown and may now reach entries already passed, so the search starts
                // over.
                it = joined.begin();
            } else
                ++it;
        }
        joined.push_back(rect);
    }
    if (joined.size() > mostRects) {
        Rect all;
        for (const Rect& rect : joined)
            all = all.Union(rect);
        return {all};
    }
    return joined;
}

}
