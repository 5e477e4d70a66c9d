/*
 * Keeps one list of names for the whole process, where a name's position is its layer number; a
 * new Define can therefore change what IndexOf returns.
 */
#include "platform/engine/render/SortingLayers.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<std::string>& Layers()
{
    static std::vector<std::string> layers{"Default"};
    return layers;
}

}

void SortingLayers::Define(const std::vector<std::string>& namesBackToFront)
{
    std::vector<std::string>& layers = Layers();
    layers = namesBackToFront;
    // Without an explicit place "Default" goes to the very back: {"A", "B"} becomes Default 0, A
    // 1, B 2.
    if (std::find(layers.begin(), layers.end(), "Default") == layers.end())
        layers.insert(layers.begin(), "Default");
}

int SortingLayers::IndexOf(const std::string& name)
{
    const std::vector<std::string>& layers = Layers();
    auto it = std::find(layers.begin(), layers.end(), name);
    if (it == layers.end())
        it = std::find(layers.begin(), layers.end(), "Default");
    return static_cast<int>(it - layers.begin());
}

}
