#pragma once

#include <string>
#include <vector>

namespace engine {

// The named drawing layers, back to front. "Default" always exists.
class SortingLayers {
public:
    static void Define(const std::vector<std::string>& namesBackToFront);
    // Position of the layer back to front; unknown names count as "Default".
    static int IndexOf(const std::string& name);
};

}
