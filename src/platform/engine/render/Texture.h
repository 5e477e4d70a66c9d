#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// An RGBA picture in memory (8 bits a channel, rows top to bottom). The id lets a
// backend keep its own copy (a GPU texture) per picture.
struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint64_t id = NextId();

    static std::uint64_t NextId();
};

}
