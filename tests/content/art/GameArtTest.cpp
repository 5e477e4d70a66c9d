/*
 * These tests hold the art pack to the painters: what GameArt reads back must match, field by
 * field and byte by byte, what ArtCatalog paints. The painted pictures serve as the reference,
 * first against the pack itself and then against GameArt::Sprite, which must also hand out one
 * shared object per name. A name the pack lacks has to give a one-pixel clear texture and a single
 * logged error. The last test asks for sprites from several threads and compares what each of them
 * got.
 */
#include "content/art/GameArt.h"

#include "content/paint/ArtCatalog.h"
#include "platform/engine/system/Debug.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace content {
namespace {

using SpriteRef = std::shared_ptr<const engine::Sprite>;

// The ASSERT leaves only this helper, not the test that called it, so a loop over pictures goes on
// to the next one. It has to come first because the lines below dereference both textures.
void ExpectSamePicture(const engine::Sprite& shown, const engine::Sprite& painted)
{
    ASSERT_TRUE(shown.texture && painted.texture);
    EXPECT_EQ(shown.name, painted.name);
    EXPECT_EQ(shown.texture->name, painted.texture->name);
    EXPECT_EQ(shown.texture->width, painted.texture->width);
    EXPECT_EQ(shown.texture->height, painted.texture->height);
    // Compared as a bool, so a mismatch prints the short message instead of bytes from two large
    // vectors.
    EXPECT_TRUE(shown.texture->rgba == painted.texture->rgba) << "the pixels differ";
    EXPECT_EQ(shown.x, painted.x);
    EXPECT_EQ(shown.y, painted.y);
    EXPECT_EQ(shown.width, painted.width);
    EXPECT_EQ(shown.height, painted.height);
    EXPECT_EQ(shown.pixelsPerUnit, painted.pixelsPerUnit);
    EXPECT_EQ(shown.pivot.x, painted.pivot.x);
    EXPECT_EQ(shown.pivot.y, painted.pivot.y);
    EXPECT_EQ(shown.borderLeft, painted.borderLeft);
    EXPECT_EQ(shown.borderBottom, painted.borderBottom);
    EXPECT_EQ(shown.borderRight, painted.borderRight);
    EXPECT_EQ(shown.borderTop, painted.borderTop);
}

TEST(GameArtTest, ThePackHoldsExactlyWhatThePaintersPaint)
{
    engine::LogCapture log;
    const auto painted = ArtCatalog::PaintAll();
    std::vector<std::string> names;
    for (const SpriteRef& sprite : painted) {
        SCOPED_TRACE(sprite->name);
        names.push_back(sprite->name);
        const SpriteRef read = GameArt::Pack().Load(sprite->name);
        ASSERT_TRUE(read);
        ExpectSamePicture(*read, *sprite);
    }
    // The loop above finds painted pictures that the pack lacks; comparing whole lists also
    // catches extra entries and a changed order.
    EXPECT_EQ(GameArt::Pack().Names(), names) << "nothing else, in the catalogue's order";
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST(GameArtTest, EverySpriteTheScreensAskForIsItsPaintedPictureMadeOnce)
{
    engine::LogCapture log;
    for (const ArtCatalog::Picture& picture : ArtCatalog::Pictures()) {
        SCOPED_TRACE(picture.name);
        const SpriteRef shown = GameArt::Sprite(picture.name);
        ExpectSamePicture(*shown, *picture.paint(picture.name));
        // Shared pointers compare by address, so a second decoding with identical pixels would
        // still fail here.
        EXPECT_EQ(shown, GameArt::Sprite(picture.name)) << "made once";
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST(GameArtTest, APictureThePackCannotGiveIsAClearPixelAndAnError)
{
    engine::LogCapture log;
    // Each read is wrapped in a function so that it runs after the log is cleared, which leaves
    // its own error as the only line.
    for (const auto& [what, read] :
        std::vector<std::pair<std::string, std::function<std::shared_ptr<const engine::Texture>()>>>{
            {"missingPicture", [] { return GameArt::Sprite("missingPicture")->texture; }},
            {"appIcon48", [] { return GameArt::Sprite("appIcon48")->texture; }}}) {
        SCOPED_TRACE(what);
        log.Clear();
        const auto texture = read();
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->width, 1);
        EXPECT_EQ(texture->height, 1);
        EXPECT_EQ(texture->rgba, (std::vector<std::uint8_t>{0, 0, 0, 0}));
        EXPECT_EQ(texture->name, what);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].text,
            "The picture \"" + what + "\" cannot be read from the art pack: the pack has no such picture");
    }
}

// The start-up's art threads ask for the sprites while the frame thread may too:
// each is still decoded once, and every thread gets that one.
TEST(GameArtThreads, SpritesAskedForOnManyThreadsAtOnceAreTheSameOnes)
{
    const std::vector<std::string> pictures = GameArt::Pack().Names();
    constexpr int threadCount = 6;
    // Sized before any thread starts: each thread appends to its own element through a reference,
    // so the outer vector must not grow and no lock is needed.
    std::vector<std::vector<SpriteRef>> got(threadCount);
    {
        // The jthreads join when this block ends, so the lists are complete before they are read
        // below.
        std::vector<std::jthread> threads;
        for (int t = 0; t < threadCount; ++t)
            threads.emplace_back([&pictures, &mine = got[static_cast<std::size_t>(t)], t] {
                // Each thread in its own order, so that they meet on different pictures.
                for (std::size_t k = 0; k < pictures.size(); ++k)
                    mine.push_back(GameArt::Sprite(pictures[(k * 7 + static_cast<std::size_t>(t) * 5) % pictures.size()]));
            });
    }
    for (int t = 0; t < threadCount; ++t)
        for (std::size_t k = 0; k < pictures.size(); ++k) {
            // The same formula as in the threads finds which picture the k-th request was for.
            // With 10 pictures, thread 1 asks for 5, then 2, then 9.
            const std::size_t index = (k * 7 + static_cast<std::size_t>(t) * 5) % pictures.size();
            EXPECT_EQ(got[static_cast<std::size_t>(t)][k]->texture, GameArt::Sprite(pictures[index])->texture)
                << pictures[index];
        }
}

}
}
