#include "platform/services/share/DesktopShareSheet.h"

#include "support/EngineTest.h"
#include "support/StandInPrograms.h"

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Kind = ShareSheet::Outcome::Kind;

// The desktop's share sheet on its own, against stand-ins for xdg-user-dir and
// xdg-open: what it reports, and that it shows the player nothing itself.
class DesktopShareSheetThreads : public EngineTest {
protected:
    DesktopShareSheetThreads()
    {
        engine.application().persistentDataPath = dataDir.string();
        programs.Add("xdg-open");
        // The content need not be a real image: the copy is only compared with these bytes.
        std::ofstream(dataDir / "screenshot.png", std::ios::binary) << "picture";
    }

    // Shares the file and runs frames until the outcome is told.
    std::optional<ShareSheet::Outcome> ShareAndWait(const fs::path& file)
    {
        std::optional<ShareSheet::Outcome> told;
        sheet.Share("text", file.string(), [&told](const ShareSheet::Outcome& outcome) { told = outcome; });
        // At most 500 rounds with a 10 ms pause each, so an outcome that never comes is given up
        // after about five seconds and returned as empty.
        for (int i = 0; i < 500 && !told; ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return told;
    }

    DesktopShareSheet sheet;
    TempDataDir pictures;
    StandInPrograms programs;
};

TEST_F(DesktopShareSheetThreads, ASavedCopyIsReportedWithItsPathAndNoViewerOpens)
{
    programs.Add("xdg-user-dir", pictures.path().string() + "\n");
    const auto told = ShareAndWait(dataDir / "screenshot.png");
    ASSERT_TRUE(told);
    EXPECT_EQ(told->kind, Kind::Saved);
    EXPECT_EQ(fs::path(told->savedTo).parent_path(), pictures.path());
    std::ifstream copy(told->savedTo, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), "picture");
    // A viewer might be started only after the outcome is told; these frames give it the chance
    // before its record is looked for.
    Frames(5);
    EXPECT_FALSE(fs::exists(programs.Record("xdg-open"))) << "no viewer over the game: the player is told where it is";
}

TEST_F(DesktopShareSheetThreads, AFileThatCannotBeCopiedIsReportedAsFailed)
{
    programs.Add("xdg-user-dir", pictures.path().string() + "\n");
    // The folder lookup would succeed here, so the missing source file is what makes the share
    // fail.
    const auto told = ShareAndWait(dataDir / "no-such.png");
    ASSERT_TRUE(told);
    EXPECT_EQ(told->kind, Kind::Failed);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

TEST_F(DesktopShareSheetThreads, ThePicturesFolderIsOnlyAFolderOfItsOwn)
{
    const fs::path home = dataDir;
    const struct {
        const char* what;
        std::optional<std::string> answer; // none: no xdg-user-dir at all
        // With status 1 the printed path is ignored, though the same folder is accepted with
        // status 0.
        int exitCode;
        std::optional<fs::path> folder;
    } cases[] = {
        {"a folder", pictures.path().string() + "\n", 0, pictures.path()},
        {"the home folder", home.string() + "\n", 0, std::nullopt},
        {"a relative path", "Pictures\n", 0, std::nullopt},
        {"a folder that is not there", (pictures.path() / "gone").string(), 0, std::nullopt},
        {"nothing", "", 0, std::nullopt},
        {"a failing lookup", pictures.path().string(), 1, std::nullopt},
        {"no xdg-user-dir", std::nullopt, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case's script is removed first, so that the case without an answer finds
        // none in this folder.
        fs::remove(programs.Bin() / "xdg-user-dir");
        if (c.answer)
            programs.Add("xdg-user-dir", *c.answer, c.exitCode);
        EXPECT_EQ(DesktopShareSheet::PicturesFolder(home), c.folder);
    }
}

}
