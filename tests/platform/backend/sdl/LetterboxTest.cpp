/*
 * Checks where the game's picture lands in a drawable and how positions in the window are turned
 * into game pixels. Tables of sizes cover the centred 9:16 strip and the switch to the whole
 * drawable above 3:2. The last test then sends points through one fitted box whose drawable has
 * twice the window's pixels.
 */
#include "platform/backend/sdl/Letterbox.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(LetterboxTest, TheGameScreenIsTheLargestCentred9By16Area)
{
    struct Case {
        int drawableWidth, drawableHeight, windowWidth, windowHeight;
        int x, y, width, height;
    };
    // The strip is centred by halving what is left over: (1000 - 540) / 2 = 230. For 271 the one
    // spare pixel halves to 0 in whole numbers, so the bar is on the right alone.
    for (const Case c : {
             Case{540, 960, 540, 960, 0, 0, 540, 960},     // exact
             Case{1000, 960, 1000, 960, 230, 0, 540, 960}, // wide: bars left and right
             Case{540, 1200, 540, 1200, 0, 120, 540, 960}, // tall: bars above and below
             Case{1080, 1920, 540, 960, 0, 0, 1080, 1920}, // HiDPI: twice the pixels
             Case{271, 480, 271, 480, 0, 0, 270, 480},     // odd pixel left over
             Case{0, 0, 0, 0, 0, 0, 1, 1},                 // minimised: never empty
         }) {
        const Letterbox box = Letterbox::Fit(c.drawableWidth, c.drawableHeight, c.windowWidth, c.windowHeight);
        EXPECT_EQ(box.x, c.x) << c.drawableWidth << "x" << c.drawableHeight;
        EXPECT_EQ(box.y, c.y) << c.drawableWidth << "x" << c.drawableHeight;
        EXPECT_EQ(box.width, c.width) << c.drawableWidth << "x" << c.drawableHeight;
        EXPECT_EQ(box.height, c.height) << c.drawableWidth << "x" << c.drawableHeight;
    }
}

TEST(LetterboxTest, AWindowWiderThan3By2IsTheGameScreenWhole)
{
    struct Case {
        int drawableWidth, drawableHeight;
        int x, y, width, height;
    };
    // The limit is exclusive: 1441 * 2 = 2882 is more than 960 * 3 = 2880, while 1440 * 2 is equal
    // and keeps the strip at (1440 - 540) / 2 = 450.
    for (const Case c : {
             Case{1280, 720, 0, 0, 1280, 720},  // 16:9
             Case{1441, 960, 0, 0, 1441, 960},  // just wider than 3:2
             Case{1440, 960, 450, 0, 540, 960}, // 3:2 itself: still the strip
         }) {
        const Letterbox box = Letterbox::Fit(c.drawableWidth, c.drawableHeight, c.drawableWidth, c.drawableHeight);
        EXPECT_EQ(box.x, c.x) << c.drawableWidth << "x" << c.drawableHeight;
        EXPECT_EQ(box.y, c.y) << c.drawableWidth << "x" << c.drawableHeight;
        EXPECT_EQ(box.width, c.width) << c.drawableWidth << "x" << c.drawableHeight;
        EXPECT_EQ(box.height, c.height) << c.drawableWidth << "x" << c.drawableHeight;
    }
    // Without bars or scaling, a window position is already the game position.
    EXPECT_EQ(Letterbox::Fit(1280, 720, 1280, 720).ToGame(640, 360), Vector2(640, 360));
}

TEST(LetterboxTest, WindowPositionsBecomeGamePixels)
{
    const Letterbox hiDpi = Letterbox::Fit(2000, 1920, 1000, 960); // game area 1080 wide at x 460
    // Window positions are first scaled to drawable pixels, here by 2, and then lose the box's
    // offset: 230 * 2 - 460 = 0. Positions on the bar are not clamped: 100 * 2 - 460 = -260.
    EXPECT_EQ(hiDpi.ToGame(230, 0), Vector2(0, 0));
    EXPECT_EQ(hiDpi.ToGame(500, 480), Vector2(540, 960));
    EXPECT_EQ(hiDpi.ToGame(100, 10), Vector2(-260, 20)) << "on the bar: outside the game screen";
    EXPECT_EQ(hiDpi.FromNormalized(0.5f, 0.25f), Vector2(540, 480));
}

}
}
