/*
 * Ids count up from 1 atomically, so concurrent calls get different ones.
 */
#include "platform/engine/render/Texture.h"

#include <atomic>

namespace engine {

std::uint64_t Texture::NextId()
{
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

}
