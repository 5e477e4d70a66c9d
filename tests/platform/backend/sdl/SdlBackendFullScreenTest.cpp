/*
 * Switches a headless SdlBackend in and out of full screen and checks the mode and the window size
 * it reports. Open builds the backend in either mode, and Poll lets it handle the window events a
 * switch leaves in the queue before the next checks. In full screen windowWidth and windowHeight
 * must go on giving the windowed size of 450 by 800, not that of the display.
 */
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/engine/system/Debug.h"

#include "SdlTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace engine {
namespace {

// Full screen fills the display and gives the window back at the size it had, which
// is also the size the game keeps for its next start.
class SdlBackendFullScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::UseHeadlessSdl();
        Debug::SetEcho(false);
    }
    void TearDown() override
    {
        backend_.reset();
        Debug::SetEcho(true);
    }

    void Open(bool fullScreen)
    {
        SdlBackendOptions options{"Full screen test", 450, 800, false};
        options.fullScreen = fullScreen;
        backend_.emplace(options);
        // Handles the events of opening, so later checks see only the effect of their own switch.
        Poll();
    }
    void Poll()
    {
        std::vector<PlatformEvent> events;
        backend_->PollEvents(events);
    }

    std::optional<SdlBackend> backend_;
};

TEST_F(SdlBackendFullScreenTest, TogglesAndKeepsTheWindowedSize)
{
    Open(false);
    EXPECT_FALSE(backend_->fullScreen());
    backend_->SetFullScreen(true);
    Poll();
    EXPECT_TRUE(backend_->fullScreen());
    EXPECT_EQ(backend_->windowWidth(), 450);
    EXPECT_EQ(backend_->windowHeight(), 800);
    // The second request comes while the window fills the display, so taking the current size as
    // the windowed one would lose 450 by 800.
    backend_->SetFullScreen(true); // asked twice: still full screen, the size still kept
    EXPECT_TRUE(backend_->fullScreen());
    EXPECT_EQ(backend_->windowWidth(), 450);
    backend_->SetFullScreen(false);
    Poll();
    EXPECT_FALSE(backend_->fullScreen());
    EXPECT_EQ(backend_->windowWidth(), 450);
    EXPECT_EQ(backend_->windowHeight(), 800);
}

TEST_F(SdlBackendFullScreenTest, OpensFullScreenAndLeavesToTheGivenSize)
{
    // No windowed size was ever on screen here, so the one to return to can only come from the
    // options.
    Open(true);
    EXPECT_TRUE(backend_->fullScreen());
    EXPECT_EQ(backend_->windowWidth(), 450);
    EXPECT_EQ(backend_->windowHeight(), 800);
    backend_->SetFullScreen(false);
    Poll();
    EXPECT_FALSE(backend_->fullScreen());
    EXPECT_EQ(backend_->windowWidth(), 450);
    EXPECT_EQ(backend_->windowHeight(), 800);
}

}
}
