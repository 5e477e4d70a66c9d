#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <ranges>
#include <stdexcept>
#include <vector>

namespace ZentikCore::Extensions {

// An element type with an empty value: pointers, smart pointers, engine::Ref.
template <class T>
concept Nullable = requires(const T& element)
{
    {
        element == nullptr
        } -> std::convertible_to<bool>;
};

// A list whose elements can be reached by index and taken out in place.
template <class List>
concept IndexableList = std::ranges::random_access_range<List> && requires(List& list)
{
    list.erase(list.begin());
};

// Generic helpers on lists.
class ListExtensions {
public:
    // The element after `element`, wrapping from the last to the first; an element
    // that is not in the list gives the first. Throws std::out_of_range when empty.
    template <class T>
    static T GetNextInCycle(const std::vector<T>& list, const T& element)
    {
        if (list.empty())
            throw std::out_of_range("[GetNextInCycle] The list is empty");
        const auto found = std::find(list.begin(), list.end(), element);
        const std::size_t next = found == list.end() ? 0 : static_cast<std::size_t>(found - list.begin()) + 1;
        return list[next % list.size()];
    }

    // Removes every empty element in place, keeping the order of the others, and
    // returns the same list; a missing list gives none back. Elements that cannot
    // be empty (numbers, say) are all kept.
    template <IndexableList List>
    static List* RemoveEmptyElements(List* source)
    {
        if (!source)
            return nullptr;
        if constexpr (Nullable<std::ranges::range_value_t<List>>) {
            const auto empty = std::remove_if(source->begin(), source->end(),
                [](const auto& element) { return element == nullptr; });
            source->erase(empty, source->end());
        }
        return source;
    }

    // Any other source (a set, a linked list, a fixed array) cannot be cleaned up
    // in place: throws std::logic_error "Cannot RemoveEmptyElements".
    template <class Source>
    static Source* RemoveEmptyElements(Source* source)
    {
        if (!source)
            return nullptr;
        throw std::logic_error("Cannot RemoveEmptyElements");
    }
};

}
