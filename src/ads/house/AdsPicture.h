#pragma once

#include "platform/engine/render/Texture.h"
#include "platform/io/Result.h"

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace ZentikAds {

// What a house advert's picture may be: a PNG or a JPEG, as the extension of its
// link says and its first bytes confirm, at most maxSide pixels a side, at most
// maxFileBytes long. A picture is checked when it is downloaded and again, from its
// file, before it is decoded.
class AdsPicture {
public:
    static constexpr long long maxSide = 2048;
    static constexpr std::size_t maxFileBytes = 8 * 1024 * 1024;

    // Whether the extension (without its dot) names a picture: png, jpg or jpeg, in
    // any case.
    static bool IsPictureExtension(std::string_view extension);
    // Empty when the bytes are a picture of the type the extension names (with its
    // dot, as in a local file name) and within the size; else why not.
    static std::string Refusal(std::span<const std::byte> bytes, std::string_view extension);
    // The picture in the file, read without following a link or waiting on a FIFO,
    // checked as above and only then decoded; named after the file's stem.
    static io::Result<std::shared_ptr<engine::Texture>> Load(const std::string& path);
};

} // namespace ZentikAds
