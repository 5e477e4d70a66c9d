#include "content/PlaySceneContentFixture.h"

#include "content/PlaySceneSettings.h"
#include "platform/engine/ui/UiButtons.h"

#include <sstream>
#include <string>
#include <vector>

namespace {

using HelpPanelFitTest = PlaySceneContentTest;

// The lines a text takes when words wrap at a width of that many letters.
int WrappedLines(const std::string& text, int lettersPerLine)
{
    int lines = 0;
    std::istringstream paragraphs(text);
    for (std::string paragraph; std::getline(paragraphs, paragraph);) {
        ++lines;
        int used = 0;
        std::istringstream words(paragraph);
        for (std::string word; words >> word;) {
            const int needed = used == 0 ? static_cast<int>(word.size()) : used + 1 + static_cast<int>(word.size());
            if (needed > lettersPerLine && used > 0) {
                ++lines;
                used = static_cast<int>(word.size());
            } else {
                used = needed;
            }
        }
    }
    return lines;
}

// At the smallest window the whole help text lies inside its box, in a readable size.
TEST_F(HelpPanelFitTest, TheHelpTextFitsItsBoxAtTheSmallestWindow)
{
    Open(270, 480);
    controller->help->SetActive(true);
    Frames(1, frame);
    bool drawn = false;
    for (const engine::DrawCommand& command : backend.lastFrame()->commands) {
        if (command.kind != engine::DrawCommand::Kind::Text || command.text != content::PlaySceneSettings::helpText)
            continue;
        drawn = true;
        const engine::ScreenBox box = command.CornerBounds();
        EXPECT_GE(box.left, 0);
        EXPECT_LE(box.right, 270);
        EXPECT_GE(box.top, 0);
        EXPECT_LE(box.bottom, 480);
        EXPECT_GE(command.fontSize, 11.0f) << "readable";
        // Letters are about 0.55 of the font's height wide on average; lines 1.2 of it apart.
        const int letters = static_cast<int>((box.right - box.left) / (command.fontSize * 0.55f));
        const int lines = WrappedLines(std::string(command.text), letters);
        EXPECT_LE(static_cast<float>(lines) * command.fontSize * 1.2f, box.bottom - box.top)
            << lines << " lines of " << letters << " letters, " << command.fontSize << " px";
    }
    EXPECT_TRUE(drawn);

    // Still left of the menu's column (under the gear), so that both show at once.
    const auto panel = engine::UiButtons::BoxOnScreen(*controller->help);
    const auto menuItem = engine::UiButtons::BoxOnScreen(*Named("btnSetting"));
    ASSERT_TRUE(panel && menuItem);
    EXPECT_GE(panel->left, 0);
    EXPECT_LE(panel->right, menuItem->left);
}

}
