/*
 * Checks which collider Physics2D finds at a world point. Shapes are tested under a scaled parent
 * or a rotation, so their local size, offset and points have to be carried into world space. The
 * remaining tests fix the order of the answers, which is creation order, and which colliders are
 * left out. Since an earlier collider hides a later one in OverlapPoint, what else is in the scene
 * matters to each test.
 */
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/physics/Physics2D.h"
#include "platform/engine/objects/Transform.h"
#include "support/EngineTest.h"

#include <array>
#include <functional>

using namespace engine;

namespace {

class Physics2DTest : public EngineTest {
protected:
    // A collider on a child at local (1, 0) of a parent at (10, 0) scaled by 2:
    // the child's origin is at world (12, 0) and its local units are 2 world units.
    template <class T>
    T* AddUnderScaledParent()
    {
        GameObject* parent = GameObject::Create("Parent");
        parent->transform()->localPosition = {10, 0, 0};
        parent->transform()->localScale = {2, 2, 1};
        GameObject* child = GameObject::Create("Child", parent->transform());
        child->transform()->localPosition = {1, 0, 0};
        return child->AddComponent<T>();
    }
};

}

TEST_F(Physics2DTest, ShapesFollowTheirObjectsPlacement)
{
    struct Case {
        const char* name;
        // A builder rather than a ready collider, so that each case creates its shape only when
        // its turn comes.
        std::function<void()> build;
        Vector2 point;
        bool hit;
    };
    const auto box = [this] {
        auto* collider = AddUnderScaledParent<BoxCollider2D>();
        collider->size = {2, 1}; // 4 x 2 world units around (12, 0)
    };
    const auto offsetBox = [this] {
        auto* collider = AddUnderScaledParent<BoxCollider2D>();
        // The offset is in local units, so the parent's scale doubles it from 1 to 2.
        collider->offset = {0, 1}; // centre at world (12, 2)
    };
    const auto rotatedBox = [] {
        auto* collider = GameObject::Create("Rotated")->AddComponent<BoxCollider2D>();
        collider->size = {4, 1};
        collider->transform()->SetEulerAngles({0, 0, 90}); // now 1 wide, 4 tall
    };
    const auto circle = [this] {
        auto* collider = AddUnderScaledParent<CircleCollider2D>();
        // The parent's scale of 2 gives (2, 1), and the larger axis sets the radius. The point
        // (12, 0.9) tells the two apart: a radius taken from the smaller axis would be 0.5 and
        // miss it.
        collider->transform()->localScale = {1, 0.5f, 1}; // world scale (2, 1): radius 1, still round
    };
    const auto polygon = [this] {
        // An L: the unit square's top-right quarter is cut away.
        auto* collider = AddUnderScaledParent<PolygonCollider2D>();
        // A local point (x, y) lands at world (12 + 2x, 2y). The case at (13.5, 1.5) is therefore
        // local (0.75, 0.75), inside the notch, and (13.5, 0.5) is local (0.75, 0.25), in the
        // lower arm.
        collider->points = {{0, 0}, {1, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, 1}};
    };
    // The box spans 10 to 14 in x and -1 to 1 in y, and its points lie just inside or outside
    // those edges. The circle's miss at (12.8, 0.8) is about 1.13 from the centre, beyond radius 1
    // but within the square around it.
    const Case cases[] = {
        {"box centre", box, {12, 0}, true},
        {"box near corner", box, {13.9f, 0.9f}, true},
        {"box beyond its scaled width", box, {14.2f, 0}, false},
        {"box beyond its scaled height", box, {12, 1.1f}, false},
        {"box far corner", box, {10.1f, -0.9f}, true},
        {"box left of its world extent", box, {9.9f, 0}, false},
        {"offset box at its offset centre", offsetBox, {12, 2}, true},
        {"offset box at the object origin", offsetBox, {12, 0.5f}, false},
        {"rotated box along its long side", rotatedBox, {0, 1.8f}, true},
        {"rotated box across", rotatedBox, {1.5f, 0}, false},
        {"circle along x", circle, {12.9f, 0}, true},
        {"circle along y", circle, {12, 0.9f}, true},
        {"circle outside", circle, {12.8f, 0.8f}, false},
        {"polygon lower arm", polygon, {13.5f, 0.5f}, true},
        {"polygon upper arm", polygon, {12.5f, 1.5f}, true},
        {"polygon notch", polygon, {13.5f, 1.5f}, false},
        {"polygon outside", polygon, {11.5f, 0.5f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.build();
        Collider2D* found = Physics2D::OverlapPoint(c.point);
        EXPECT_EQ(found != nullptr, c.hit);
        // Empties the scene between cases, as a collider left from one case could answer the next
        // one's point. Destroying the roots is enough, because their children go with them.
        for (GameObject* object : engine.objects())
            if (object && !object->transform()->parent())
                Object::DestroyImmediate(object);
    }
}

TEST_F(Physics2DTest, FirstCreatedWinsAndNonAllocListsAllInCreationOrder)
{
    auto* first = GameObject::Create("First")->AddComponent<BoxCollider2D>();
    auto* second = GameObject::Create("Second")->AddComponent<CircleCollider2D>();
    auto* third = GameObject::Create("Third")->AddComponent<BoxCollider2D>();
    // Moved away from the tested point, so two of the three colliders remain to be found.
    third->transform()->localPosition = {5, 0, 0};
    EXPECT_EQ(Physics2D::OverlapPoint({0.1f, 0.1f}), first);

    std::array<Collider2D*, 4> results{};
    EXPECT_EQ(Physics2D::OverlapPointNonAlloc({0.1f, 0.1f}, results), 2);
    EXPECT_EQ(results[0], first);
    EXPECT_EQ(results[1], second);
    // A full array limits the result: two colliders match, but the count is of those written, and
    // the earliest one is kept.
    std::array<Collider2D*, 1> one{};
    EXPECT_EQ(Physics2D::OverlapPointNonAlloc({0.1f, 0.1f}, one), 1);
    EXPECT_EQ(one[0], first);
}

// The live collider is created last, so any of the three before it would win if it were not
// ignored.
TEST_F(Physics2DTest, InactiveDisabledAndDestroyedCollidersAreIgnored)
{
    GameObject* parent = GameObject::Create("Parent");
    auto* underInactive = GameObject::Create("UnderInactive", parent->transform())->AddComponent<BoxCollider2D>();
    auto* disabled = GameObject::Create("Disabled")->AddComponent<BoxCollider2D>();
    auto* destroyed = GameObject::Create("Destroyed")->AddComponent<BoxCollider2D>();
    auto* live = GameObject::Create("Live")->AddComponent<BoxCollider2D>();
    parent->SetActive(false);
    disabled->enabled = false;
    Object::DestroyImmediate(destroyed);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), live);

    parent->SetActive(true);
    // Once its parent is active again the oldest collider answers first, so its place in the order
    // survived the inactive spell.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), underInactive);
}
