#include "content/DebugScene.h"
#include "content/GameScenes.h"
#include "debug/UILog.h"
#include "platform/engine/system/PlayerPrefs.h"
#include "support/EngineTest.h"

namespace {

// The panel's screen played with the mouse, as a tester would: 720 x 1280 pixels
// show the 1080 x 1920 canvas at two thirds.
class DebugSceneTest : public EngineTest {
protected:
    DebugSceneTest()
    {
        UILog::events.clear();
        content::RegisterGameScenes();
        engine.LoadSceneNow(content::debugSceneName);
        Frames(1);
    }
    ~DebugSceneTest() override { UILog::events.clear(); }

    // A click at canvas units from the top-left corner.
    void Click(float x, float y)
    {
        const float scale = 720.0f / 1080.0f;
        backend.MouseDown(x * scale, y * scale);
        Frames(1);
        backend.MouseUp(x * scale, y * scale);
        Frames(1);
    }
};

TEST_F(DebugSceneTest, TheHiddenCornerUnlocksDebugModeAndTheTryOutButtonsReachThePanel)
{
    ASSERT_NE(UILog::instance(), nullptr);
    for (int tap = 0; tap < 5; ++tap)
        Click(60, 60);
    EXPECT_FALSE(UILog::isDebugMode());
    Click(60, 60);
    EXPECT_TRUE(UILog::isDebugMode());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("debugStage"), 1);

    Click(540, 620); // the log panel's switch
    ASSERT_TRUE(UILog::instance()->logPanel->activeSelf());
    Click(270, 900); // "Log a line"
    Click(270, 900);
    Click(540, 1040); // "Log from a worker"
    Frames(1);
    const std::string& shown = UILog::instance()->textLog->text;
    EXPECT_NE(shown.find(" - Line 1\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find(" - Line 2\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find(" - Hello from a worker thread\n"), std::string::npos) << shown;
}

}
