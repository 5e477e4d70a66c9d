/*
 * Paints every icon in the list and checks its pixels by counting: enough solid ones, enough clear
 * ones and none with a tint. Two sets gathered over the loop make sure that no two icons share a
 * shape or a texture name.
 */
#include "content/paint/IconPainter.h"

#include "content/art/ArtScale.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace content {
namespace {

TEST(IconPainterTest, EveryIconIsItsOwnWhiteGlyphOnAClearSquare)
{
    const std::vector<std::pair<std::string, std::function<std::shared_ptr<const engine::Sprite>()>>> icons{
        {"play", IconPainter::Play}, {"settings", IconPainter::Settings}, {"back", IconPainter::Back}, {"share", IconPainter::Share},
        {"reset", IconPainter::Reset}, {"home", IconPainter::Home}, {"music on", IconPainter::MusicOn}, {"music off", IconPainter::MusicOff},
        {"help", IconPainter::Help}, {"star", IconPainter::Star}, {"store", IconPainter::Store}, {"privacy", IconPainter::Privacy},
        {"leaderboard", IconPainter::Leaderboard}, {"close", IconPainter::Close}, {"mail", IconPainter::Mail}};
    // Holds the alpha channel of each icon so far. As the glyphs are all white, their shape lies
    // in the alpha alone.
    std::set<std::vector<std::uint8_t>> shapes;
    std::set<std::string> names;
    for (const auto& [what, make] : icons) {
        SCOPED_TRACE(what);
        const auto icon = make();
        ASSERT_TRUE(icon && icon->texture);
        EXPECT_EQ(icon->pixelsPerUnit, uiPixelsPerUnit);
        const engine::Texture& t = *icon->texture;
        EXPECT_EQ(t.width, t.height);
        // Fatal, because the loop below steps four bytes at a time and relies on whole pixels.
        ASSERT_EQ(t.rgba.size(), static_cast<std::size_t>(t.width * t.height * 4));
        int opaque = 0, clear = 0, tinted = 0;
        std::vector<std::uint8_t> alpha;
        for (std::size_t i = 0; i < t.rgba.size(); i += 4) {
            alpha.push_back(t.rgba[i + 3]);
            opaque += t.rgba[i + 3] == 255;
            clear += t.rgba[i + 3] == 0;
            // Fully clear pixels are skipped, as their colour is never seen; partly covered edge
            // pixels must still be pure white.
            tinted += t.rgba[i + 3] > 0 && (t.rgba[i] != 255 || t.rgba[i + 1] != 255 || t.rgba[i + 2] != 255);
        }
        const int pixels = t.width * t.height;
        // More than a twentieth of the square, so 96 by 96 pixels would need over 460 solid ones.
        EXPECT_GT(opaque, pixels / 20) << "a solid glyph";
        EXPECT_GT(clear, pixels / 3) << "on a clear ground";
        EXPECT_EQ(tinted, 0) << "white, so the image colour alone gives its colour";
        EXPECT_EQ(t.rgba[3], 0) << "clear corners";
        // The insert reports false when an equal entry is already there, so each icon is compared
        // with all those before it.
        EXPECT_TRUE(shapes.insert(alpha).second) << "looks like another icon";
        EXPECT_TRUE(names.insert(t.name).second) << t.name;
    }
}

}
}
