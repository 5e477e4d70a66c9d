#pragma once

#include "core/Singleton.h"
#include "platform/engine/routines/Routine.h"

#include <string>

// Shares a screenshot of the screen with a text through the system's share sheet
// (ShareSheet). One share at a time: a request while one is under way is dropped.
class MyNativeShare : public Singleton<MyNativeShare> {
    ENGINE_COMPONENT(MyNativeShare)
public:
    // How long the screenshot may take to appear before the share is given up, in
    // seconds of real time.
    static constexpr float screenshotTimeLimit = 2.0f;

    // What the player is told of a share that failed, on any platform.
    static constexpr const char* failedToast = "The screenshot could not be saved";

    // What the player is told of a screenshot saved at savedTo: its folder, with the
    // home folder shortened to "~", and on a line of its own the file's name, so that
    // the toast wraps to its width.
    static std::string SavedToast(const std::string& savedTo, const std::string& home);

    // Captures the screen once this frame is drawn into ScreenshotName in the data
    // folder, then offers it with the text. A capture that fails or does not appear
    // in time, or a share sheet that cannot start, is logged, told in the toast and
    // ends the share, so the next one can start; so does a share whose object is
    // deactivated or destroyed meanwhile.
    void ShareScreenshotWithText(const std::string& text);

    bool isProcessing = false;
    std::string ScreenshotName = "screenshot.png";

private:
    engine::Routine TakeAndShare(std::string text);
};
