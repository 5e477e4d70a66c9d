/*
 * Stretches a sprite between two points and checks its size, position, angle and tint. Points come
 * either from marker transforms, read on the first frame, or from setPoint, which acts at once.
 * The tint on the renderer and the colour stored in the line are separate state, and the second
 * test holds them apart.
 */
#include "core/geometry/LineScript.h"

#include "support/EngineTest.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/render/SpriteRenderer.h"

using engine::Color;
using engine::GameObject;
using engine::SpriteRenderer;
using engine::Vector2;
using engine::Vector3;

namespace {

class LineScriptTest : public EngineTest {
protected:
    engine::Transform* Marker(const Vector3& position)
    {
        engine::Transform* marker = GameObject::Create("marker")->transform();
        marker->SetPosition(position);
        return marker;
    }

    LineScript* NewLine()
    {
        // The sprite renderer and the line share one object. The fixture's renderer pointer
        // follows the newest line, so a second call would lose the first one's renderer.
        GameObject* object = GameObject::Create("line");
        renderer = object->AddComponent<SpriteRenderer>();
        auto* line = object->AddComponent<LineScript>();
        line->width = 0.2f;
        line->color = Color(0, 1, 0, 0.5f);
        return line;
    }

    SpriteRenderer* renderer = nullptr;
};

TEST_F(LineScriptTest, StretchesTheSpriteBetweenItsPointsAndTintsItOnTheFirstFrame)
{
    LineScript* line = NewLine();
    // The length ignores the depth; the position does not.
    line->pointFrom = Marker({1, 1, 0});
    // The offset is 3 across and 4 down, so the length is 5; counting the depth of 10 it would be
    // about 11.18. The centre's z is still halfway, at 5.
    line->pointTo = Marker({4, -3, 10});
    Frames(1);
    EXPECT_EQ(renderer->size, Vector2(5, 0.2f));
    EXPECT_EQ(line->transform()->position(), Vector3(2.5f, -1, 5));
    EXPECT_EQ(renderer->color, Color(0, 1, 0, 0.5f));

    line->setPoint({0, 0, 0}, {0, 3, 0});
    EXPECT_EQ(renderer->size, Vector2(3, 0.2f));
    EXPECT_NEAR(line->transform()->eulerAngles().z, 90, 1e-3f);
    EXPECT_EQ(line->transform()->position(), Vector3(0, 1.5f, 0));
}

TEST_F(LineScriptTest, SetColorTintsWithoutChangingTheStoredColour)
{
    LineScript* line = NewLine();
    Frames(1);
    // Without points there is nothing to lay out, but the tint still applies.
    EXPECT_EQ(renderer->size, Vector2(1, 1));
    EXPECT_EQ(renderer->color, Color(0, 1, 0, 0.5f));

    line->setColor(Color::red());
    EXPECT_EQ(renderer->color, Color::red());
    EXPECT_EQ(line->color, Color(0, 1, 0, 0.5f));
    // A new layout must not bring the stored green back over the red.
    line->setPoint({0, 0, 0}, {2, 0, 0});
    EXPECT_EQ(renderer->color, Color::red());
}

}
