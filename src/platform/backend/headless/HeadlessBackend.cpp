/*
 * Scripted input collects in one queue and reaches the engine when PollEvents empties it, so
 * events pushed between two polls arrive together, in the order they were pushed. Frames, clip
 * names and the screen size are kept as plain state for a test to read back. With a renderer,
 * frames and screen captures are passed on to it as well.
 */
#include "platform/backend/headless/HeadlessBackend.h"

#include "platform/engine/system/Debug.h"

namespace engine {

void HeadlessBackend::PollEvents(std::vector<PlatformEvent>& events)
{
    if (renderer_) {
        // The renderer's own window events are not the script's: drop them.
        std::vector<PlatformEvent> ignored;
        renderer_->PollEvents(ignored);
    }
    // Appended, so events already in the caller's list stay ahead of the scripted ones; the queue
    // is then cleared, or the next poll would deliver them again.
    events.insert(events.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

void HeadlessBackend::Present(const DrawList& frame)
{
    // Only the address is kept, so a test that compares two frames has to copy what it needs from
    // the first.
    lastFrame_ = &frame;
    ++presented_;
    if (renderer_)
        renderer_->Present(frame);
}

bool HeadlessBackend::CaptureScreen(const std::string& path)
{
    if (renderer_)
        return renderer_->CaptureScreen(path);
    Debug::LogWarning("Screen capture is not available without a renderer: " + path);
    return false;
}

void HeadlessBackend::PlayClip(const AudioClip& clip, float /*volume*/) { played_.push_back(clip.name); }

void HeadlessBackend::MouseDown(float x, float y, int button)
{
    Push({PlatformEvent::Type::MouseDown, x, y, button, 0, KeyCode::None, 0, 0});
}

void HeadlessBackend::MouseUp(float x, float y, int button)
{
    Push({PlatformEvent::Type::MouseUp, x, y, button, 0, KeyCode::None, 0, 0});
}

void HeadlessBackend::MouseMove(float x, float y)
{
    Push({PlatformEvent::Type::MouseMove, x, y, 0, 0, KeyCode::None, 0, 0});
}

void HeadlessBackend::TouchBegan(float x, float y, int finger)
{
    Push({PlatformEvent::Type::TouchBegan, x, y, 0, finger, KeyCode::None, 0, 0});
}

void HeadlessBackend::TouchMoved(float x, float y, int finger)
{
    Push({PlatformEvent::Type::TouchMoved, x, y, 0, finger, KeyCode::None, 0, 0});
}

void HeadlessBackend::TouchEnded(float x, float y, int finger)
{
    Push({PlatformEvent::Type::TouchEnded, x, y, 0, finger, KeyCode::None, 0, 0});
}

void HeadlessBackend::KeyDown(KeyCode key) { Push({PlatformEvent::Type::KeyDown, 0, 0, 0, 0, key, 0, 0}); }
void HeadlessBackend::KeyUp(KeyCode key) { Push({PlatformEvent::Type::KeyUp, 0, 0, 0, 0, key, 0, 0}); }
void HeadlessBackend::Pause(bool paused) { Push({paused ? PlatformEvent::Type::Pause : PlatformEvent::Type::Resume}); }
void HeadlessBackend::Focus(bool focused)
{
    Push({focused ? PlatformEvent::Type::FocusGained : PlatformEvent::Type::FocusLost});
}

void HeadlessBackend::Resize(int width, int height)
{
    // Takes effect at once and queues no event, unlike the input calls above.
    width_ = width;
    height_ = height;
}

}
