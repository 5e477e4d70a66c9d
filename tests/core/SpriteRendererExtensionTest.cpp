/*
 * Runs a table of size calls on fresh sprite renderers and checks the size and the draw mode each
 * one leaves. SetSize ends in Sliced from all three start modes. The one-axis setters turn Simple
 * into Tiled but keep a mode that already honours the size, as the Sliced row for x and the Tiled
 * row for y show.
 */
#include "core/SpriteRendererExtension.h"

#include "support/EngineTest.h"

#include "platform/engine/objects/GameObject.h"

#include <functional>
#include <string>
#include <vector>

using engine::SpriteRenderer;
using engine::Vector2;
using ZentikCore::Extensions::SpriteRendererExtension;

namespace {

class SpriteRendererExtensionTest : public EngineTest {};

TEST_F(SpriteRendererExtensionTest, SettersPickADrawModeThatHonoursTheSize)
{
    using S = SpriteRendererExtension;
    using Mode = engine::SpriteDrawMode;
    const struct {
        std::string name;
        Mode start;
        std::function<void(SpriteRenderer*)> apply;
        Mode expectedMode;
        Vector2 expectedSize;
    } cases[] = {
        {"SetSize simple", Mode::Simple,
            [](auto* r) {
                S::SetSize(r, {3, 4});
            },
            Mode::Sliced, {3, 4}},
        {"SetSize tiled", Mode::Tiled, [](auto* r) { S::SetSize(r, 3, 4); }, Mode::Sliced, {3, 4}},
        {"SetSize sliced", Mode::Sliced, [](auto* r) { S::SetSize(r, 3, 4); }, Mode::Sliced, {3, 4}},
        {"SetSizeX simple", Mode::Simple, [](auto* r) { S::SetSizeX(r, 3); }, Mode::Tiled, {3, 2}},
        {"SetSizeX sliced", Mode::Sliced, [](auto* r) { S::SetSizeX(r, 3); }, Mode::Sliced, {3, 2}},
        {"SetSizeY simple", Mode::Simple, [](auto* r) { S::SetSizeY(r, 4); }, Mode::Tiled, {1, 4}},
        {"SetSizeY tiled", Mode::Tiled, [](auto* r) { S::SetSizeY(r, 4); }, Mode::Tiled, {1, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new renderer for each row, so that no mode or size carries over from the row before.
        auto* renderer = engine::GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
        renderer->drawMode = c.start;
        // Differs from the 3 and 4 that the rows set, so an axis that should stay is visible:
        // SetSizeX(3) must give {3, 2}.
        renderer->size = {1, 2};
        c.apply(renderer);
        EXPECT_EQ(renderer->drawMode, c.expectedMode);
        EXPECT_EQ(renderer->size, c.expectedSize);
    }
}

}
