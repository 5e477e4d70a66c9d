/*
 * ArtPackWriter must refuse a sprite it cannot store by throwing, and a refused sprite must leave
 * the pack's bytes unchanged. Each case starts from a fresh writer holding one good picture, takes
 * its bytes, tries the bad sprite and compares the bytes again.
 */
#include "content/paint/ArtPackWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace content {
namespace {

// Negative sizes give an empty pixel buffer instead of a huge unsigned count; a width of 0 gives
// one too.
engine::Sprite Picture(const std::string& name, int width, int height)
{
    auto texture = std::make_shared<engine::Texture>();
    texture->name = name;
    texture->width = width;
    texture->height = height;
    texture->rgba.assign(static_cast<std::size_t>(std::max(width * height * 4, 0)), 200);
    return *engine::Sprite::FromTexture(texture);
}

TEST(ArtPackWriterTest, APictureThePackCannotHoldIsRefused)
{
    struct Case {
        std::string what;
        std::function<engine::Sprite()> make;
    };
    const std::vector<Case> cases{
        {"no texture", [] { return engine::Sprite{}; }},
        {"no name", [] { return Picture("", 2, 2); }},
        {"a name longer than its field", [] { return Picture(std::string(32, 'n'), 2, 2); }},
        {"a name already there", [] { return Picture("kept", 3, 1); }},
        {"no width", [] { return Picture("flat", 0, 2); }},
        {"too tall", [] { return Picture("tall", 1, 5000); }},
        {"pixels missing",
            [] {
                // The pixels are shortened in a copy of the texture, from 16 bytes to 15, and the
                // sprite is then pointed at the copy.
                engine::Sprite sprite = Picture("short", 2, 2);
                auto texture = std::make_shared<engine::Texture>(*sprite.texture);
                texture->rgba.pop_back();
                sprite.texture = texture;
                return sprite;
            }},
        {"part of its texture",
            [] {
                // The sprite now shows 2 of its texture's 4 columns.
                engine::Sprite sprite = Picture("part", 4, 4);
                sprite.width = 2;
                return sprite;
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ArtPackWriter writer;
        writer.Add(Picture("kept", 2, 2));
        const std::vector<std::uint8_t> before = writer.Bytes();
        EXPECT_THROW(writer.Add(c.make()), std::invalid_argument);
        EXPECT_EQ(writer.Bytes(), before) << "the pack is as it was";
    }
    // The other side of the limit: 32 characters are refused above, 31 are accepted.
    ArtPackWriter writer;
    EXPECT_NO_THROW(writer.Add(Picture(std::string(31, 'n'), 1, 1))) << "the longest name that fits";
}

}
}
