#include "content/PlaySceneContentFixture.h"

#include "core/PlayerNotice.h"
#include "gateways/MyNativeShare.h"

#include <algorithm>
#include <string>

namespace {

using ShareToastTest = PlaySceneContentTest;

// At the smallest window the toast naming a saved screenshot stays inside the window,
// its folder and its file name on lines of their own.
TEST_F(ShareToastTest, TheSavedPicturesToastFitsTheSmallestWindow)
{
    Open(270, 480);
    const std::string told = MyNativeShare::SavedToast("/home/someone/Pictures/Ombrel_2026-12-24_17-30-05.png",
        "/home/someone");
    PlayerNotice::Show(told);
    Frames(1, frame);
    ASSERT_TRUE(Named("Toast")->activeInHierarchy());
    bool drawn = false;
    for (const engine::DrawCommand& command : backend.lastFrame()->commands) {
        if (command.kind != engine::DrawCommand::Kind::Text || command.text != told)
            continue;
        drawn = true;
        const engine::ScreenBox box = command.CornerBounds();
        EXPECT_GE(box.left, 0);
        EXPECT_LE(box.right, 270);
        EXPECT_GE(command.fontSize, 11.0f) << "readable";
        // Letters are about half as wide as the font is high: each line fits the box.
        const std::size_t lineEnd = told.find('\n');
        ASSERT_NE(lineEnd, std::string::npos) << "the folder and the name on lines of their own";
        const std::size_t longest = std::max(lineEnd, told.size() - lineEnd - 1);
        EXPECT_LE(static_cast<float>(longest) * command.fontSize * 0.55f, box.right - box.left);
    }
    EXPECT_TRUE(drawn);
}

}
