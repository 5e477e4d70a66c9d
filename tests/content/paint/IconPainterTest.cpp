/*
 * Button icons are painted straight from the catalogue and judged by their pixels: square, white
 * wherever visible, clear at the corner, and each with an alpha pattern and a texture name of its
 * own. The app icon is tested as SVG text instead, by searching the document for its size and
 * counting its path elements.
 */
#include "content/paint/IconPainter.h"

#include "content/art/ArtScale.h"
#include "content/paint/ArtCatalog.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace content {
namespace {

TEST(IconPainterTest, EveryIconIsItsOwnWhiteGlyphOnAClearSquare)
{
    // The buttons' icons of the pictures' list, painted as the art pack has them.
    std::vector<ArtCatalog::Picture> icons;
    for (const ArtCatalog::Picture& picture : ArtCatalog::Pictures())
        if (picture.name.starts_with("icon"))
            icons.push_back(picture);
    // With an empty list the loop below would pass without testing anything.
    ASSERT_FALSE(icons.empty());
    std::set<std::vector<std::uint8_t>> shapes;
    std::set<std::string> names;
    for (const ArtCatalog::Picture& picture : icons) {
        SCOPED_TRACE(picture.name);
        const auto icon = picture.paint(picture.name);
        ASSERT_TRUE(icon && icon->texture);
        EXPECT_EQ(icon->pixelsPerUnit, uiPixelsPerUnit);
        const engine::Texture& t = *icon->texture;
        EXPECT_EQ(t.width, t.height);
        ASSERT_EQ(t.rgba.size(), static_cast<std::size_t>(t.width * t.height * 4));
        int opaque = 0, clear = 0, tinted = 0;
        std::vector<std::uint8_t> alpha;
        for (std::size_t i = 0; i < t.rgba.size(); i += 4) {
            alpha.push_back(t.rgba[i + 3]);
            opaque += t.rgba[i + 3] == 255;
            clear += t.rgba[i + 3] == 0;
            // Only pixels with some alpha are held to white, because the colour stored under a
            // fully clear pixel does not show.
            tinted += t.rgba[i + 3] > 0 && (t.rgba[i] != 255 || t.rgba[i + 1] != 255 || t.rgba[i + 2] != 255);
        }
        const int pixels = t.width * t.height;
        // For a 64 by 64 icon that is more than 204 opaque pixels and, below, more than 1365 clear
        // ones.
        EXPECT_GT(opaque, pixels / 20) << "a solid glyph";
        EXPECT_GT(clear, pixels / 3) << "on a clear ground";
        EXPECT_EQ(tinted, 0) << "white, so the image colour alone gives its colour";
        EXPECT_EQ(t.rgba[3], 0) << "clear corners";
        // Insert reports false when the same pattern is already in the set. Alpha is enough to
        // compare, as the visible pixels are all meant to be white.
        EXPECT_TRUE(shapes.insert(alpha).second) << "looks like another icon";
        EXPECT_TRUE(names.insert(t.name).second) << t.name;
    }
}


// The scalable icon of the icon theme: a whole document, sized in pixels, whose plate
// and tiles are vector paths (a surface falling back to one picture would have none).
TEST(IconPainterTest, TheAppIconAsSvgIsAWholeDocumentOfPathsAtTheSizeAsked)
{
    for (const int size : {64, 512}) {
        SCOPED_TRACE(size);
        const std::string svg = IconPainter::AppIconSvg(size);
        const std::string side = std::to_string(size);
        EXPECT_TRUE(svg.starts_with("<?xml")) << svg.substr(0, 80);
        // The size must appear in pixels and again as the viewBox, so that one drawing unit equals
        // one pixel: for 64 the box is 0 0 64 64.
        EXPECT_NE(svg.find("width=\"" + side + "px\" height=\"" + side + "px\" viewBox=\"0 0 " + side + " " + side + "\""),
            std::string::npos);
        EXPECT_NE(svg.rfind("</svg>"), std::string::npos);
        int paths = 0;
        // The search resumes one character after each hit, so every path element is counted once.
        for (std::size_t at = svg.find("<path "); at != std::string::npos; at = svg.find("<path ", at + 1))
            ++paths;
        EXPECT_GE(paths, 7) << "the plate, and each tile's rim and face";
    }
}

}
}
