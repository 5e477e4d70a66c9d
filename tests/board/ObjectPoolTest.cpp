/*
 * Checks the pool that hands out copies of a template and takes them back. A template is
 * registered with CreatePool, Spawn then prefers an idle copy to a new one, and Recycle turns a
 * spawned copy idle again under the pool's own object. The tests follow copies through that cycle
 * by comparing pointers and the idle and spawned counts, including copies destroyed behind the
 * pool's back and templates that were never registered. Pools made at startup and the short forms
 * in ObjectPoolExtensions are covered as well.
 */
#include "board/ObjectPool.h"

#include "TileTemplate.h"
#include "board/ObjectPoolExtensions.h"
#include "core/TransformExtensions.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/loop/Engine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::GameObject;
using tile_test::MakeTileTemplate;

class ObjectPoolTest : public ::testing::Test {
protected:
    ObjectPoolTest() { engine::Debug::SetEcho(false); }

    // GoogleTest builds a new fixture for each test, so each one runs with its own backend and
    // engine.
    engine::HeadlessBackend backend;
    engine::Engine engine{backend};
};

TEST_F(ObjectPoolTest, CreatePoolMakesInactiveCopiesUnderThePoolOnce)
{
    GameObject* tile = MakeTileTemplate("N8");

    ObjectPool::CreatePool(tile, 2);
    // The template is already registered, so this call adds nothing: the pool keeps 2 copies, not
    // 5 or 7.
    ObjectPool::CreatePool(tile, 5);

    const std::vector<GameObject*> idle = ObjectPool::GetPooled(tile);
    ASSERT_EQ(idle.size(), 2u);
    for (GameObject* copy : idle) {
        EXPECT_EQ(copy->name, "N8(Clone)");
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->transform()->parent(), ObjectPool::instance()->transform());
    }
    EXPECT_TRUE(tile->activeSelf());
    EXPECT_EQ(ObjectPool::instance()->name(), "ObjectPool");
}

TEST_F(ObjectPoolTest, SpawnReusesIdleCopiesOldestFirstBeforeMakingNewOnes)
{
    GameObject* tile = MakeTileTemplate("N8");
    ObjectPool::CreatePool(tile, 2);
    const std::vector<GameObject*> idle = ObjectPool::GetPooled(tile);
    // Taken as a baseline after the pool is filled; the count staying the same shows that the next
    // two spawns created no objects.
    const std::size_t objects = engine.objects().size();

    EXPECT_EQ(ObjectPool::Spawn(tile), idle[0]);
    EXPECT_EQ(ObjectPool::Spawn(tile), idle[1]);
    EXPECT_EQ(engine.objects().size(), objects);

    // Both idle copies are out, so this one is newly made. The pool tracks it like the others,
    // which gives 3 spawned and 0 idle.
    GameObject* extra = ObjectPool::Spawn(tile);
    EXPECT_NE(extra, idle[0]);
    EXPECT_NE(extra, idle[1]);
    EXPECT_TRUE(ObjectPool::IsSpawned(extra));
    EXPECT_EQ(ObjectPool::CountSpawned(tile), 3);
    EXPECT_EQ(ObjectPool::CountPooled(tile), 0);

    // A recycled copy is the next one handed out.
    ObjectPool::Recycle(idle[1]);
    EXPECT_EQ(ObjectPool::Spawn(tile), idle[1]);
}

TEST_F(ObjectPoolTest, IdleCopiesDestroyedMeanwhileAreSkipped)
{
    GameObject* tile = MakeTileTemplate("N8");
    ObjectPool::CreatePool(tile, 2);
    const std::vector<GameObject*> idle = ObjectPool::GetPooled(tile);
    // A Ref is held because this object is destroyed later in the test.
    const engine::Ref<GameObject> second(idle[1]);

    // The copy is destroyed directly, not through the pool, so Spawn has to pass over it and hand
    // out the second one.
    engine::Object::DestroyImmediate(idle[0]);
    EXPECT_EQ(ObjectPool::Spawn(tile), second.Get());

    ObjectPool::Recycle(second.Get());
    // Now neither of the original copies is left, and Spawn must fall back to making a new one
    // instead of returning null.
    engine::Object::DestroyImmediate(second.Get());
    GameObject* fresh = ObjectPool::Spawn(tile);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->name, "N8(Clone)");
    EXPECT_TRUE(fresh->activeSelf());
}

TEST_F(ObjectPoolTest, SpawnPlacesTheCopyUnderItsParentAtUnitScale)
{
    GameObject* tile = MakeTileTemplate("N8");
    ObjectPool::CreatePool(tile, 1);
    GameObject* board = GameObject::Create("Board");
    // The parent is moved away from the origin so that local and world positions differ; the
    // position given to Spawn is the local one.
    board->transform()->localPosition = engine::Vector3(10, 0, 0);
    GameObject* first = ObjectPool::Spawn(tile, board->transform(), engine::Vector3(1, 2, 0));
    // The scale is spoiled before recycling to show that the next spawn sets it back to one.
    first->transform()->localScale = engine::Vector3(3, 3, 3);
    ObjectPool::Recycle(first);

    const engine::Quaternion turned = engine::Quaternion::Euler(0, 0, 30);
    GameObject* again = ObjectPool::Spawn(tile, board->transform(), engine::Vector3(0.92f, 0.525f, 0), turned);

    ASSERT_EQ(again, first);
    EXPECT_EQ(again->transform()->parent(), board->transform());
    EXPECT_TRUE(again->transform()->localPosition == engine::Vector3(0.92f, 0.525f, 0));
    EXPECT_TRUE(again->transform()->localRotation == turned);
    EXPECT_TRUE(again->transform()->localScale == engine::Vector3::one());
    EXPECT_TRUE(again->activeSelf());
}

TEST_F(ObjectPoolTest, RecycleKeepsPoolCopiesAndDestroysEverythingElse)
{
    GameObject* tile = MakeTileTemplate("N8");
    ObjectPool::CreatePool(tile, 1);
    GameObject* pooled = ObjectPool::Spawn(tile, engine::Vector3(4, 5, 0));
    // No pool was created for this template. Spawn still returns a copy, but the pool does not
    // count it as spawned, and Recycle destroys it instead of keeping it.
    GameObject* unpooled = ObjectPool::Spawn(MakeTileTemplate("N2"));
    const engine::Ref<GameObject> unpooledRef(unpooled);
    EXPECT_FALSE(ObjectPool::IsSpawned(unpooled));

    ObjectPool::Recycle(pooled);
    ObjectPool::Recycle(unpooled);

    EXPECT_FALSE(pooled->activeSelf());
    EXPECT_EQ(pooled->transform()->parent(), ObjectPool::instance()->transform());
    // Recycling moves the copy under the pool's object but leaves its world position as it was.
    EXPECT_TRUE(pooled->transform()->position() == engine::Vector3(4, 5, 0));
    EXPECT_EQ(ObjectPool::CountPooled(tile), 1);
    // The Ref is tested only after a frame has run, which gives the destruction time to take
    // effect.
    engine.Step(0.02);
    EXPECT_FALSE(unpooledRef);
}

TEST_F(ObjectPoolTest, RecycleChildHandsEveryChildBackToThePool)
{
    GameObject* tile = MakeTileTemplate("N4");
    // A size of 0 makes no copies but still registers the template, so that copies spawned from it
    // are tracked and can be recycled into the pool.
    ObjectPool::CreatePool(tile, 0);
    GameObject* holder = GameObject::Create("holder");
    ObjectPool::Spawn(tile, holder->transform());
    ObjectPool::Spawn(tile, holder->transform());
    // Each recycled child leaves the holder, so the child list shrinks during the walk; two
    // children are enough to show one being skipped.
    ZentikCore::Extensions::TransformExtensions::RecycleChild(holder->transform());
    EXPECT_EQ(holder->transform()->childCount(), 0);
    EXPECT_EQ(ObjectPool::CountPooled(tile), 2);
}

TEST_F(ObjectPoolTest, RecycleAllReturnsLiveCopiesOfOneOrAllTemplates)
{
    GameObject* eight = MakeTileTemplate("N8");
    GameObject* two = MakeTileTemplate("N2");
    ObjectPool::CreatePool(eight, 0);
    ObjectPool::CreatePool(two, 0);
    for (int i = 0; i < 3; ++i) {
        ObjectPool::Spawn(eight);
        ObjectPool::Spawn(two);
    }

    ObjectPool::RecycleAll(eight);
    EXPECT_EQ(ObjectPool::CountPooled(eight), 3);
    EXPECT_EQ(ObjectPool::CountSpawned(two), 3);

    ObjectPool::RecycleAll();
    EXPECT_EQ(ObjectPool::CountAllPooled(), 6);
    std::vector<GameObject*> list{two};
    // With true the idle copies are added to what the list holds: the one entry put there plus 3
    // copies makes 4.
    EXPECT_EQ(ObjectPool::GetPooled(two, list, true).size(), 4u);
    // With false the existing entries do not count, and nothing is spawned any more, so the result
    // is empty.
    EXPECT_EQ(ObjectPool::GetSpawned(two, list, false).size(), 0u);
}

TEST_F(ObjectPoolTest, StartupPoolsAreCreatedWhenTheirModeSays)
{
    const struct {
        StartupPoolMode mode;
        std::int32_t onCreation;
        std::int32_t afterFirstFrame;
    } cases[] = {
        {StartupPoolMode::OnCreation, 2, 2},
        {StartupPoolMode::OnFirstFrame, 0, 2},
        {StartupPoolMode::CallManually, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Each case needs its own template, because a template that already has a pool would not
        // get another.
        GameObject* tile = MakeTileTemplate("N8");
        GameObject* poolObject = nullptr;
        // The mode and the list are set inside Build so that they are in place when OnCreation
        // acts; that mode must show 2 copies before any frame has run.
        engine.Build([&] {
            poolObject = GameObject::Create("Pool");
            auto* pool = poolObject->AddComponent<ObjectPool>();
            pool->startupPoolMode = c.mode;
            pool->startupPools = {{2, tile}};
        });
        EXPECT_EQ(ObjectPool::CountPooled(tile), c.onCreation);
        engine.Step(0.02);
        EXPECT_EQ(ObjectPool::CountPooled(tile), c.afterFirstFrame);
        // For CallManually the first call makes the 2 copies; the second call, and both calls in
        // the other modes, must leave the count at 2.
        ObjectPool::CreateStartupPools();
        ObjectPool::CreateStartupPools();
        EXPECT_EQ(ObjectPool::CountPooled(tile), 2);
        // The pool object is removed at once so that the next case starts with its own.
        engine::Object::DestroyImmediate(poolObject);
    }
}

TEST_F(ObjectPoolTest, ShortFormsWorkOnTemplatesCopiesAndComponents)
{
    GameObject* tile = MakeTileTemplate("N8");
    auto* node = tile->GetComponent<NodeScript>();
    // The pool is created through the template's component but counted below through its
    // GameObject, so both forms must lead to the same pool.
    ObjectPoolExtensions::CreatePool(node, 1);

    NodeScript* copy = ObjectPoolExtensions::Spawn(node, engine::Vector3(1, 0, 0));
    ASSERT_NE(copy, nullptr);
    // Spawn returns the matching component on the copy, not the template's own.
    EXPECT_NE(copy, node);
    EXPECT_EQ(ObjectPoolExtensions::CountSpawned(tile), 1);

    ObjectPoolExtensions::Recycle(copy);
    EXPECT_EQ(ObjectPoolExtensions::CountPooled(node), 1);
    EXPECT_EQ(ObjectPoolExtensions::Spawn(tile), copy->gameObject());
}

}
