#include "content/art/GameArt.h"

#include "content/art/ArtNames.h"
#include "content/art/ArtScale.h"
#include "content/art/CursorArt.h"
#include "content/art/IconArt.h"
#include "content/art/TileArt.h"
#include "content/art/TilePalette.h"
#include "content/art/UiArt.h"
#include "content/paint/ArtCatalog.h"
#include "content/paint/CursorPainter.h"
#include "content/paint/IconPainter.h"
#include "content/paint/TilePainter.h"
#include "content/paint/UiPainter.h"
#include "platform/engine/system/Debug.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace content {
namespace {

using SpriteRef = std::shared_ptr<const engine::Sprite>;

void ExpectSamePicture(const engine::Sprite& shown, const engine::Sprite& painted)
{
    ASSERT_TRUE(shown.texture && painted.texture);
    EXPECT_EQ(shown.name, painted.name);
    EXPECT_EQ(shown.texture->name, painted.texture->name);
    EXPECT_EQ(shown.texture->width, painted.texture->width);
    EXPECT_EQ(shown.texture->height, painted.texture->height);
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
    EXPECT_EQ(GameArt::Pack().Names(), names) << "nothing else, in the catalogue's order";
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

// Each of the game's pictures as it asks for it, and as the painters paint it.
struct Shown {
    std::string what;
    std::function<SpriteRef()> show;
    std::function<SpriteRef()> paint;
};

std::vector<Shown> EveryShownPicture()
{
    std::vector<Shown> all;
    for (std::size_t i = 0; i < tileValues.size(); ++i)
        all.push_back({TilePictureName(tileValues[i]), [i] { return TileSprite(tileValues[i]); }, [i] { return PaintTileSprites()[i]; }});
    const auto appIcon = [](auto make) {
        return [make] { return engine::Sprite::FromTexture(std::const_pointer_cast<engine::Texture>(make(windowIconSize))); };
    };
    const std::vector<Shown> others{
        {"empty cell", EmptyCellSprite, PaintEmptyCellSprite}, {"board plate", [] { return BoardPlateSprite(); }, [] { return PaintBoardPlateSprite(); }},
        {"cell cursor", CellCursorSprite, PaintCellCursorSprite}, {"panel", PanelSprite, PaintPanelSprite},
        {"round button", RoundButtonSprite, PaintRoundButtonSprite}, {"pointing hand", PointingHandSprite, PaintPointingHandSprite},
        {"play", IconArt::Play, IconPainter::Play}, {"settings", IconArt::Settings, IconPainter::Settings},
        {"back", IconArt::Back, IconPainter::Back}, {"share", IconArt::Share, IconPainter::Share},
        {"reset", IconArt::Reset, IconPainter::Reset}, {"home", IconArt::Home, IconPainter::Home},
        {"music on", IconArt::MusicOn, IconPainter::MusicOn}, {"music off", IconArt::MusicOff, IconPainter::MusicOff},
        {"help", IconArt::Help, IconPainter::Help}, {"star", IconArt::Star, IconPainter::Star},
        {"store", IconArt::Store, IconPainter::Store}, {"privacy", IconArt::Privacy, IconPainter::Privacy},
        {"leaderboard", IconArt::Leaderboard, IconPainter::Leaderboard}, {"close", IconArt::Close, IconPainter::Close},
        {"mail", IconArt::Mail, IconPainter::Mail},
        {"window icon", appIcon([](int size) { return AppIcon(size); }), appIcon([](int size) { return PaintAppIcon(size); })},
    };
    all.insert(all.end(), others.begin(), others.end());
    return all;
}

TEST(GameArtTest, EverySpriteTheScreensAskForIsItsPaintedPictureMadeOnce)
{
    engine::LogCapture log;
    for (const Shown& picture : EveryShownPicture()) {
        SCOPED_TRACE(picture.what);
        const SpriteRef shown = picture.show();
        ExpectSamePicture(*shown, *picture.paint());
        EXPECT_EQ(shown->texture, picture.show()->texture) << "made once";
    }
    EXPECT_EQ(AppIcon(windowIconSize), AppIcon(windowIconSize));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST(GameArtTest, APictureThePackCannotGiveIsAClearPixelAndAnError)
{
    engine::LogCapture log;
    for (const auto& [what, read] : std::vector<std::pair<std::string, std::function<std::shared_ptr<const engine::Texture>()>>>{
             {"missingPicture", [] { return GameArt::Sprite("missingPicture")->texture; }},
             {"appIcon48", [] { return AppIcon(48); }}}) {
        SCOPED_TRACE(what);
        log.Clear();
        const auto texture = read();
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->width, 1);
        EXPECT_EQ(texture->height, 1);
        EXPECT_EQ(texture->rgba, (std::vector<std::uint8_t>{0, 0, 0, 0}));
        EXPECT_EQ(texture->name, what);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].text, "The picture \"" + what + "\" cannot be read from the art pack: the pack has no such picture");
    }
}

// The start-up's art threads ask for the sprites while the frame thread may too:
// each is still decoded once, and every thread gets that one.
TEST(GameArtThreads, SpritesAskedForOnManyThreadsAtOnceAreTheSameOnes)
{
    const std::vector<Shown> pictures = EveryShownPicture();
    constexpr int threadCount = 6;
    std::vector<std::vector<SpriteRef>> got(threadCount);
    {
        std::vector<std::jthread> threads;
        for (int t = 0; t < threadCount; ++t)
            threads.emplace_back([&pictures, &mine = got[static_cast<std::size_t>(t)], t] {
                // Each thread in its own order, so that they meet on different pictures.
                for (std::size_t k = 0; k < pictures.size(); ++k)
                    mine.push_back(pictures[(k * 7 + static_cast<std::size_t>(t) * 5) % pictures.size()].show());
            });
    }
    for (int t = 0; t < threadCount; ++t)
        for (std::size_t k = 0; k < pictures.size(); ++k) {
            const std::size_t index = (k * 7 + static_cast<std::size_t>(t) * 5) % pictures.size();
            EXPECT_EQ(got[static_cast<std::size_t>(t)][k]->texture, pictures[index].show()->texture) << pictures[index].what;
        }
}

}
}
