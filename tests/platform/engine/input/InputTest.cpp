/*
 * Checks how touches and mouse events turn into what Input reports. Each test queues events on the
 * headless backend, runs a frame through Frame, and compares the resulting Seen with the expected
 * button 0, position and touch count. Finger and button state carries over between frames, so the
 * order of steps within a test matters. The last test covers platform names and which platforms
 * count as mobile.
 */
#include "platform/engine/system/Application.h"
#include "platform/engine/input/Input.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// What the mouse and the touches show after a frame (positions from the bottom-left
// of the 720 x 1280 screen).
struct Seen {
    // down and up mark changes within the frame, so both can be true when one finger lifts and
    // another lands.
    bool down, held, up;
    Vector2 mouse;
    int touches;
};

class InputTest : public EngineTest {
protected:
    // The frame runs before anything is read, because queued events reach Input only during a
    // frame.
    Seen Frame()
    {
        Frames(1);
        return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0),
            Vector2(Input::mousePosition()), Input::touchCount()};
    }
};

void ExpectSeen(const Seen& seen, bool down, bool held, bool up, Vector2 mouse, int touches)
{
    EXPECT_EQ(seen.down, down);
    EXPECT_EQ(seen.held, held);
    EXPECT_EQ(seen.up, up);
    EXPECT_EQ(seen.mouse, mouse) << seen.mouse.x << ", " << seen.mouse.y;
    EXPECT_EQ(seen.touches, touches);
}

TEST_F(InputTest, OnTheDesktopTheFirstFingerIsTheMouseAndOnPhonesATouchOnly)
{
    struct Case {
        RuntimePlatform platform;
        bool asMouse;
    };
    const std::vector<Case> cases{{RuntimePlatform::LinuxPlayer, true}, {RuntimePlatform::LinuxEditor, true},
        {RuntimePlatform::WindowsEditor, true}, {RuntimePlatform::WindowsPlayer, true}, {RuntimePlatform::OSXEditor, true},
        {RuntimePlatform::OSXPlayer, true}, {RuntimePlatform::Android, false}, {RuntimePlatform::IPhonePlayer, false},
        {RuntimePlatform::WebGLPlayer, false}};
    // All platforms share one engine, so each round has to end with no finger left; otherwise the
    // next touch would not land alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.platform));
        engine.application().platform = c.platform;
        backend.MouseMove(0, 1280); // the pointer rests at the bottom-left corner
        const Vector2 rest = Frame().mouse;
        const bool m = c.asMouse;

        backend.TouchBegan(100, 280);
        // Backend y grows downwards and Input's y upwards: 1280 - 280 = 1000. Where touches do not
        // drive the mouse, it stays at rest while the touch is still counted.
        ExpectSeen(Frame(), m, m, false, m ? Vector2(100, 1000) : rest, 1);
        backend.TouchMoved(150, 380);
        ExpectSeen(Frame(), false, m, false, m ? Vector2(150, 900) : rest, 1);
        // A frame without events keeps the finger, the held button and the position.
        ExpectSeen(Frame(), false, m, false, m ? Vector2(150, 900) : rest, 1);
        backend.TouchEnded(160, 390);
        // A lifted finger still counts in the frame where it ends and is gone in the next. The
        // mouse takes the lifting position: 1280 - 390 = 890.
        ExpectSeen(Frame(), false, false, m, m ? Vector2(160, 890) : rest, 1);
        ExpectSeen(Frame(), false, false, false, m ? Vector2(160, 890) : rest, 0);
    }
}

TEST_F(InputTest, OnlyTheFingerThatLandsAloneDrivesTheMouseUntilItLifts)
{
    backend.TouchBegan(100, 100, 0);
    backend.TouchBegan(500, 500, 1); // a second finger in the same frame
    ExpectSeen(Frame(), true, true, false, {100, 1180}, 2);
    backend.TouchMoved(600, 600, 1);
    // Finger 1 moved, but the mouse stays with finger 0.
    ExpectSeen(Frame(), false, true, false, {100, 1180}, 2);
    backend.TouchEnded(110, 110, 0);
    ExpectSeen(Frame(), false, false, true, {110, 1170}, 2);

    // A finger that lands while another still touches is a touch only, even once alone.
    backend.TouchBegan(300, 300, 0);
    // Id 0 drove the mouse before, but reusing the id gives no claim to it: finger 1 was already
    // down.
    ExpectSeen(Frame(), false, false, false, {110, 1170}, 2);
    backend.TouchEnded(600, 600, 1);
    backend.TouchMoved(320, 320, 0);
    ExpectSeen(Frame(), false, false, false, {110, 1170}, 2);
    backend.TouchEnded(320, 320, 0);
    // Without this frame the ended finger would still be counted beside the next one, giving 2
    // touches instead of 1.
    Frame();

    backend.TouchBegan(200, 200, 1);
    ExpectSeen(Frame(), true, true, false, {200, 1080}, 1);
}

TEST_F(InputTest, AFingerLiftedAndANewOneLandingInOneFrameIsAReleaseThenAPress)
{
    backend.TouchBegan(100, 100, 0);
    Frame();
    backend.TouchEnded(100, 100, 0);
    backend.TouchBegan(400, 400, 1);
    // The release belongs to finger 0, the press and the position to finger 1: 1280 - 400 = 880.
    // Both fingers count in this frame.
    ExpectSeen(Frame(), true, true, true, {400, 880}, 2);
}

TEST_F(InputTest, ACancelledFingerLetsGoOfTheButtonWithoutARelease)
{
    backend.TouchBegan(100, 100);
    Frame();
    backend.Push({PlatformEvent::Type::TouchCancelled, 100, 100, 0, 0, KeyCode::None, 0, 0});
    // The button is no longer held, yet up stays false, so code waiting for a release does not see
    // one.
    ExpectSeen(Frame(), false, false, false, {100, 1180}, 1);
    backend.TouchBegan(200, 200);
    ExpectSeen(Frame(), true, true, false, {200, 1080}, 1);
}

TEST_F(InputTest, AMouseTwinOfAFingerInTheSameFrameIsOnePressAndOneRelease)
{
    // A backend that also reports the finger as the mouse: each frame still has one
    // press and one release of button 0.
    backend.TouchBegan(100, 100);
    backend.MouseDown(100, 100);
    ExpectSeen(Frame(), true, true, false, {100, 1180}, 1);
    backend.TouchEnded(100, 100);
    backend.MouseUp(100, 100);
    ExpectSeen(Frame(), false, false, true, {100, 1180}, 1);
}

// WebGLPlayer shows that two rules are separate: it is not mobile, yet in the touch test above a
// finger does not drive the mouse there.
TEST(PlatformKinds, NamesAndPhones)
{
    struct Case {
        RuntimePlatform platform;
        const char* name;
        bool mobile;
    };
    const std::vector<Case> cases{{RuntimePlatform::OSXEditor, "OSXEditor", false},
        {RuntimePlatform::OSXPlayer, "OSXPlayer", false}, {RuntimePlatform::WindowsPlayer, "WindowsPlayer", false},
        {RuntimePlatform::WindowsEditor, "WindowsEditor", false}, {RuntimePlatform::IPhonePlayer, "IPhonePlayer", true},
        {RuntimePlatform::Android, "Android", true}, {RuntimePlatform::LinuxPlayer, "LinuxPlayer", false},
        {RuntimePlatform::LinuxEditor, "LinuxEditor", false}, {RuntimePlatform::WebGLPlayer, "WebGLPlayer", false}};
    HeadlessBackend backend;
    Engine engine(backend);
    for (const Case& c : cases) {
        engine.application().platform = c.platform;
        EXPECT_EQ(Application::platformName(), c.name);
        EXPECT_EQ(Application::isMobilePlatform(), c.mobile) << c.name;
    }
}

}
