/*
 * Places a UI rectangle between two world points and checks its angle, centre and pixel size. The
 * fixture sets up a main camera, which fixes the world-to-pixel scale, and hands out markers and
 * lines. The first test lets the opening frame read the marker transforms; the second runs a frame
 * without points and then passes positions to setPoint, whose result is read with no further
 * frame.
 */
#include "core/geometry/LineRectScript.h"

#include "support/EngineTest.h"

#include "platform/engine/render/Camera.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/ui/RectTransform.h"

#include <cmath>

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {

class LineRectScriptTest : public EngineTest {
protected:
    LineRectScriptTest()
    {
        // 1280 pixels show 10 world units: 128 pixels per unit.
        GameObject* camera = GameObject::Create("Main Camera");
        camera->tag = "MainCamera";
        // The size is half the view's height, so 5 gives the 10 units.
        camera->AddComponent<engine::Camera>()->orthographicSize = 5;
    }

    RectTransform* Marker(const Vector3& position)
    {
        // The cast relies on CreateUI giving the object a RectTransform as its transform.
        auto* marker = static_cast<RectTransform*>(GameObject::CreateUI("marker")->transform());
        marker->SetPosition(position);
        return marker;
    }

    LineRectScript* NewLine(float width)
    {
        auto* line = GameObject::CreateUI("line")->AddComponent<LineRectScript>();
        line->width = width;
        return line;
    }

    static RectTransform* Rect(const LineRectScript* line) { return static_cast<RectTransform*>(line->transform()); }
};

TEST_F(LineRectScriptTest, LaysItselfOutBetweenItsPointsOnTheFirstFrame)
{
    // Angles run anticlockwise from +x within 0 to 360, so straight down is 270, not -90. Lengths
    // are the world distance times 128: 2 units give 256 pixels.
    const struct {
        Vector3 from, to;
        float angle;
        float pixels;
    } cases[] = {
        {{0, 0, 0}, {0, -2, 0}, 270, 256},
        {{0, 0, 0}, {2, 0, 0}, 0, 256},
        {{0, 0, 0}, {-2, 0, 0}, 180, 256},
        {{1, 1, 0}, {2, 2, 0}, 45, 128 * std::sqrt(2.0f)},
        {{1, 1, 0}, {0, 0, 0}, 225, 128 * std::sqrt(2.0f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "to (" << c.to.x << ", " << c.to.y << ")");
        LineRectScript* line = NewLine(6);
        line->pointFrom = Marker(c.from);
        line->pointTo = Marker(c.to);
        Frames(1);
        EXPECT_NEAR(line->transform()->eulerAngles().z, c.angle, 1e-3f);
        EXPECT_EQ(line->transform()->position(), (c.from + c.to) / 2);
        EXPECT_NEAR(Rect(line)->sizeDelta.x, c.pixels, 1e-3f);
        EXPECT_FLOAT_EQ(Rect(line)->sizeDelta.y, 6);
    }
}

TEST_F(LineRectScriptTest, SetPointLaysItOutAgainAndKeepsTheOtherAngles)
{
    LineRectScript* line = NewLine(4);
    // A tilt about x set beforehand must survive, since the layout may turn z alone.
    line->transform()->SetEulerAngles({20, 0, 0});
    const Vector2 untouched = Rect(line)->sizeDelta;
    Frames(1);
    // Without its points the first frame leaves the rectangle alone.
    EXPECT_EQ(Rect(line)->sizeDelta, untouched);

    // Two units straight down: 256 pixels long, z at 270, centre at (3, 2).
    line->setPoint({3, 3, 0}, {3, 1, 0});
    const Vector3 euler = line->transform()->eulerAngles();
    EXPECT_NEAR(euler.x, 20, 1e-3f);
    EXPECT_NEAR(euler.y, 0, 1e-3f);
    EXPECT_NEAR(euler.z, 270, 1e-3f);
    EXPECT_EQ(line->transform()->position(), Vector3(3, 2, 0));
    EXPECT_EQ(Rect(line)->sizeDelta, Vector2(256, 4));
}

}
