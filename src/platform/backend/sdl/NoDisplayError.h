#pragma once

#include <stdexcept>

namespace engine {

// Thrown when the SDL backend cannot show a window: no video driver starts, or the
// only one that does is invisible and was not asked for. The text says why.
class NoDisplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}
