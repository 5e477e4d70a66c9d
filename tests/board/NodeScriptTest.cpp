/*
 * Exercises a single tile without a board: the value read from its object's name, what pooling
 * keeps, the cost bookkeeping used by path search, and the glide, wobble and trail that run over
 * time. The fixture owns a headless backend and an engine, and time passes only when a test calls
 * Step, so durations can be checked frame by frame. Tests of motion start from a tile that has
 * already had one frame, while the creation tests look at the component straight after
 * AddComponent.
 */
#include "board/NodeScript.h"

#include "TileTemplate.h"
#include "board/ObjectPool.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/loop/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using tile_test::MakeTileTemplate;

class NodeScriptTest : public ::testing::Test {
protected:
    NodeScriptTest() { engine::Debug::SetEcho(false); }

    // A tile copy that has had its first frame.
    NodeScript* LiveTile(const std::string& templateName)
    {
        auto* tile = engine::Object::Instantiate(MakeTileTemplate(templateName))->GetComponent<NodeScript>();
        engine.Step(0.02);
        return tile;
    }

    // The backend must be declared before the engine: members are built in this order and
    // destroyed in reverse, and the engine is constructed from the backend.
    engine::HeadlessBackend backend;
    engine::Engine engine{backend};
};

TEST_F(NodeScriptTest, ValueIsReadFromTheNameOnCreation)
{
    // A value of 0 does not by itself make a tile walkable: "N0(Clone)" and "E(Clone)" are
    // walkable, while the unparsed last name leaves both the value 0 and the flag false.
    const struct {
        const char* name;
        std::int32_t value;
        bool walkable;
    } cases[] = {
        {"N16(Clone)", 16, false},
        {"N1024", 1024, false},
        {"N0(Clone)", 0, true},
        {"N 8 (Clone)", 8, false},
        {"E(Clone)", 0, true},
        // Named by the board: never parsed, so a fresh tile keeps its defaults.
        {"N16_3-4", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto* node = engine::GameObject::Create(c.name)->AddComponent<NodeScript>();
        EXPECT_EQ(node->Value(), c.value);
        EXPECT_EQ(node->IsWalkable, c.walkable);
        EXPECT_EQ(node->State, NodeState::Untested);
    }
}

TEST_F(NodeScriptTest, NameWithoutANumberIsReportedOnCreation)
{
    // The capture has to exist before the component is added, since the error is logged during
    // creation.
    engine::LogCapture capture;

    engine::GameObject::Create("Nx(Clone)")->AddComponent<NodeScript>();

    EXPECT_TRUE(capture.Contains(engine::LogType::Error, "[NodeScript] No tile value in the name \"Nx(Clone)\""));
}

TEST_F(NodeScriptTest, PooledTileKeepsItsValueAfterRenamingAndRecycling)
{
    const struct {
        const char* templateName;
        std::int32_t value;
        bool walkable;
    } cases[] = {{"N16", 16, false}, {"N0", 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templateName);
        engine::GameObject* templateObject = MakeTileTemplate(c.templateName);
        // With a single copy in the pool, the spawn after recycling must return the same object,
        // which the assertion below relies on.
        ObjectPool::CreatePool(templateObject, 1);
        engine::GameObject* tile = ObjectPool::Spawn(templateObject);
        auto* node = tile->GetComponent<NodeScript>();
        engine.Step(0.02);
        // This is the board's form of name, which is not parsed, so the value checked later must
        // be the one the tile already held.
        tile->name = std::string(c.templateName) + "_7-5";
        node->SetDestination(engine::Vector3(1, 1, 0));

        node->recycleNode();
        ASSERT_EQ(ObjectPool::Spawn(templateObject), tile);

        EXPECT_EQ(node->Value(), c.value);
        EXPECT_EQ(node->IsWalkable, c.walkable);
        // Nothing puts a moved tile's drawing order back.
        EXPECT_EQ(node->m_renderer->sortingOrder, NodeScript::orderMove);
    }
}

TEST_F(NodeScriptTest, TraversalCostIsTheDistanceBetweenCellCentres)
{
    // Odd columns sit half a row further along than even ones. From (4,1) to (3,0) the rows differ
    // by 4.5 - 3 = 1.5 and the columns by 1, giving sqrt(1 + 2.25).
    const struct {
        Index from;
        Index to;
        float cost;
    } cases[] = {
        {{0, 0}, {0, 1}, std::sqrt(1.25f)},
        {{2, 3}, {3, 3}, 1.0f},
        {{3, 1}, {3, 0}, std::sqrt(1.25f)},
        {{4, 1}, {3, 0}, std::sqrt(1.0f + 2.25f)},
        {{0, 0}, {2, 2}, std::sqrt(8.0f)},
        {{5, 4}, {5, 4}, 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(NodeScript::GetTraversalCost(c.from, c.to), c.cost);
        EXPECT_FLOAT_EQ(NodeScript::GetTraversalCost(c.to, c.from), c.cost);
    }
}

TEST_F(NodeScriptTest, ParentAddsTheStepToTheParentsCost)
{
    const auto cell = [](std::int32_t row, std::int32_t column) {
        auto* node = engine::GameObject::Create("N0")->AddComponent<NodeScript>();
        node->Location = std::make_shared<Index>(row, column);
        return node;
    };
    NodeScript* start = cell(0, 0);
    NodeScript* step = cell(0, 1);
    NodeScript* next = cell(1, 1);

    step->SetParentNode(start);
    next->SetParentNode(step);
    EXPECT_EQ(next->ParentNode(), step);
    // The step from (0,0) to (0,1) costs sqrt(1.25) and the one from (0,1) to (1,1) costs 1, about
    // 2.118 together.
    EXPECT_FLOAT_EQ(next->G(), std::sqrt(1.25f) + 1.0f);

    next->State = NodeState::Closed;
    // Setting the end location starts the cell afresh for a new search: G falls to 0, the state
    // returns to Untested, and H becomes the distance from (1,1) to (3,1), which is 2.
    next->setEndLocation(Index(3, 1));
    EXPECT_EQ(next->G(), 0.0f);
    EXPECT_FLOAT_EQ(next->H(), 2.0f);
    EXPECT_FLOAT_EQ(next->F(), 2.0f);
    EXPECT_EQ(next->State, NodeState::Untested);
}

TEST_F(NodeScriptTest, GlideArrivesExactlyAfterItsDurationAndEndsAFrameLater)
{
    NodeScript* tile = LiveTile("N4");
    tile->SetDestination(engine::Vector3(2, 1, 0));
    EXPECT_TRUE(tile->isNodeMerging());
    EXPECT_EQ(tile->m_renderer->sortingOrder, NodeScript::orderMove);

    // timeToReachTarget is 0.5 s: four frames of 0.125 s.
    engine.Step(0.125);
    engine.Step(0.125);
    // After 0.25 s of 0.5 s the tile has covered half the way from the origin to (2, 1).
    const engine::Vector3 halfway = tile->transform()->position();
    EXPECT_FLOAT_EQ(halfway.x, 1.0f);
    EXPECT_FLOAT_EQ(halfway.y, 0.5f);
    engine.Step(0.125);
    engine.Step(0.125);
    const engine::Vector3 arrived = tile->transform()->position();
    EXPECT_EQ(arrived.x, 2.0f);
    EXPECT_EQ(arrived.y, 1.0f);
    EXPECT_EQ(arrived.z, 0.0f);
    // The tile already stands on its target but still counts as merging; the flag drops in the
    // next frame.
    EXPECT_TRUE(tile->isNodeMerging());

    engine.Step(0.125);
    EXPECT_FALSE(tile->isNodeMerging());
}

TEST_F(NodeScriptTest, WobbleSwingsAboutSixDegreesEitherWayAndSnapsBack)
{
    NodeScript* tile = LiveTile("N4");
    tile->setRotate(true);
    float lowest = 0;
    float highest = 0;
    // At half a degree per frame a full swing takes 48 frames, so 120 frames reach both ends more
    // than once.
    for (int frame = 0; frame < 120; ++frame) {
        engine.Step(0.02);
        float angle = tile->transform()->eulerAngles().z;
        // Euler angles are read as 0 to 360, so a tilt of -6 degrees arrives as 354 and is folded
        // back.
        if (angle > 180)
            angle -= 360;
        lowest = std::min(lowest, angle);
        highest = std::max(highest, angle);
    }
    // Half a degree per frame until the quaternion's z passes 0.05 (about 5.73 degrees).
    EXPECT_NEAR(lowest, -6.0f, 0.01f);
    // The quaternion's z is the sine of half the angle: 0.048 at 5.5 degrees and 0.052 at 6, so 6
    // is the first step past the limit.
    EXPECT_NEAR(highest, 6.0f, 0.01f);

    tile->setRotate(false);
    engine.Step(0.02);
    EXPECT_TRUE(tile->transform()->rotation() == engine::Quaternion::identity());
}

TEST_F(NodeScriptTest, TrailIsFoundOnTheFirstFrameThenShownAfterItsOwnDuration)
{
    // LiveTile is not used here because it would already run the first frame.
    auto* tile = engine::Object::Instantiate(MakeTileTemplate("N2", 0.25f))->GetComponent<NodeScript>();
    engine::GameObject* trail = tile->transform()->GetChild(0)->gameObject();

    // Before the first frame the trail is not known yet.
    tile->ShowTrail(false);
    EXPECT_TRUE(trail->activeSelf());

    engine.Step(0.02);
    ASSERT_TRUE(tile->trailRenderer);
    EXPECT_EQ(tile->trailRenderer->sortingLayerName, "Default");
    EXPECT_EQ(tile->trailRenderer->sortingOrder, 2);

    tile->ShowTrail(false);
    EXPECT_FALSE(trail->activeSelf());
    // Showing is delayed by the template's 0.25 s: the trail is still hidden after 0.2 s and
    // visible after 0.3 s.
    tile->ShowTrail(true);
    engine.Step(0.1);
    engine.Step(0.1);
    EXPECT_FALSE(trail->activeSelf());
    engine.Step(0.1);
    EXPECT_TRUE(trail->activeSelf());
}

}
