/*
 * Builds a spawner with twelve small templates on a headless engine and checks what it pools,
 * which tile an index gives and how a reused tile gets its trail back. The fixture fills the
 * template fields inside the build callback, and the pool is full by the time that build returns.
 * The tests then go through ObjectPool::instance() and the static SpawnerNumber, so they rely on
 * the scene the fixture has just built.
 */
#include "board/SpawnerController.h"

#include "TileTemplate.h"
#include "board/NodeScript.h"
#include "board/ObjectPool.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/loop/Engine.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using engine::GameObject;
using tile_test::MakeTileTemplate;

class SpawnerControllerTest : public ::testing::Test {
protected:
    SpawnerControllerTest()
    {
        engine::Debug::SetEcho(false);
        engine.Build([this] {
            spawner = GameObject::Create("Spawner")->AddComponent<SpawnerController>();
            // The order matters: a field's position here is the index that SpawnerNumber takes for
            // it, so number4 is index 3.
            const std::array fields{&SpawnerController::number0, &SpawnerController::number1, &SpawnerController::number2,
                &SpawnerController::number4, &SpawnerController::number8, &SpawnerController::number16,
                &SpawnerController::number32, &SpawnerController::number64, &SpawnerController::number128,
                &SpawnerController::number256, &SpawnerController::number512, &SpawnerController::number1024};
            // From index 1 up the value is a power of two: index 5 gives 1 << 4, so "N16", and
            // index 11 gives "N1024".
            for (std::size_t index = 0; index < fields.size(); ++index)
                spawner->*fields[index] = MakeTileTemplate("N" + std::to_string(index == 0 ? 0 : 1 << (index - 1)));
        });
    }

    engine::HeadlessBackend backend;
    engine::Engine engine{backend};
    SpawnerController* spawner = nullptr;
};

TEST_F(SpawnerControllerTest, CreationPoolsTwoCopiesOfEachTemplateInIndexOrder)
{
    const engine::Transform* pool = ObjectPool::instance()->transform();
    ASSERT_EQ(pool->childCount(), 24);
    const std::array<const char*, 12> names{"N0", "N1", "N2", "N4", "N8", "N16", "N32", "N64", "N128", "N256", "N512",
        "N1024"};
    // Two neighbouring children share a template: children 6 and 7 both give names[3], "N4".
    for (int child = 0; child < pool->childCount(); ++child)
        EXPECT_EQ(pool->GetChild(child)->gameObject()->name,
            std::string(names[static_cast<std::size_t>(child / 2)]) + "(Clone)");
}

TEST_F(SpawnerControllerTest, IndexGivesTheTileOfThatTemplateAndUnknownIndexesAnEmptyCell)
{
    // 12 and -1 lie just outside the valid range 0 to 11 and give value 0, like index 0.
    const struct {
        std::int32_t index;
        std::int32_t value;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {4, 8}, {11, 1024}, {12, 0}, {-1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        GameObject* tile = SpawnerController::SpawnerNumber(c.index);
        EXPECT_EQ(tile->GetComponent<NodeScript>()->Value(), c.value);
        EXPECT_EQ(tile->transform()->parent(), nullptr);
        EXPECT_TRUE(tile->transform()->localPosition == engine::Vector3::zero());
    }
}

TEST_F(SpawnerControllerTest, RespawnedTileShowsItsTrailAfterTheTrailsDuration)
{
    GameObject* tile = SpawnerController::SpawnerNumber(2);
    SpawnerController::SpawnerNumber(2); // the other idle copy, so that the next spawn reuses tile
    engine.Step(0.02);
    auto* node = tile->GetComponent<NodeScript>();
    node->recycleNode();
    GameObject* trail = tile->transform()->GetChild(0)->gameObject();
    ASSERT_FALSE(trail->activeSelf());

    // Both pooled copies were taken, so the recycled one is the only idle tile of this template.
    ASSERT_EQ(SpawnerController::SpawnerNumber(2), tile);
    EXPECT_FALSE(trail->activeSelf());
    // 0.3 seconds outlasts the template's default trail time of 0.25.
    engine.Step(0.3);
    EXPECT_TRUE(trail->activeSelf());
}

}
