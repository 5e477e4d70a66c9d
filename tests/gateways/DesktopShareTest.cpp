#include "gateways/DesktopShareSheet.h"
#include "gateways/SendMailUtils.h"

#include "gateways/ShareFixture.h"
#include "gateways/StandInPrograms.h"
#include "support/ScopedWallClock.h"

#include <chrono>
#include <cstdlib>

using engine::LogType;

namespace {

using namespace std::chrono_literals;

// The desktop's share and mail against stand-ins for xdg-user-dir and xdg-open:
// the copy and the folder lookup run on a worker, the handler's wait on another.
class DesktopShareThreads : public ShareFixture {
protected:
    DesktopShareThreads()
    {
        const char* home = std::getenv("HOME");
        oldHome = home ? home : "";
        setenv("HOME", homeDir.path().c_str(), 1);
        programs.Add("xdg-open");
    }
    ~DesktopShareThreads() override { setenv("HOME", oldHome.c_str(), 1); }

    // The path xdg-open was given, once the share has reached it.
    std::string AwaitOpened()
    {
        const auto record = programs.AwaitRecord("xdg-open", [this] { Frames(1); });
        if (!record)
            return "(xdg-open never ran)";
        EXPECT_EQ(record->first, "1") << "one argument";
        return record->second;
    }
    void AwaitShareEnd()
    {
        // At most 500 rounds of 10 ms, about 5 seconds, so a share that never ends fails the check
        // below instead of hanging.
        for (int i = 0; i < 500 && share->isProcessing; ++i) {
            Frames(1);
            std::this_thread::sleep_for(10ms);
        }
        EXPECT_FALSE(share->isProcessing);
    }

    // 17:30:05 on the local clock.
    ScopedWallClock clock{std::chrono::sys_days{std::chrono::December / 24 / 2026} + 16h + 30min + 5s, 1h};
    std::string oldHome;
    TempDataDir homeDir;
    TempDataDir pictures;
    StandInPrograms programs;
};

TEST_F(DesktopShareThreads, TheScreenshotIsCopiedIntoThePicturesFolderOpenedAndNamedInAToast)
{
    // The real program ends its output with a newline too, and the copy's path must come out
    // without it.
    programs.Add("xdg-user-dir", pictures.path().string() + "\n");
    share->ShareScreenshotWithText("Play Ombrel with me!");

    const std::filesystem::path copy = pictures.path() / "Ombrel_2026-12-24_17-30-05.png";
    EXPECT_EQ(AwaitOpened(), copy.string());
    AwaitShareEnd();
    EXPECT_EQ(ReadFile(copy), ReadFile(screenshot()));
    EXPECT_FALSE(ReadFile(copy).empty());
    EXPECT_EQ(toastText(), "Screenshot saved to " + copy.string());
    EXPECT_TRUE(log.Contains(LogType::Log, "[Share] Play Ombrel with me!"));
    const auto asked = programs.AwaitRecord("xdg-user-dir", [] {});
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->second, "PICTURES");
}

TEST_F(DesktopShareThreads, ASecondShareInTheSameSecondKeepsTheFirstCopy)
{
    programs.Add("xdg-user-dir", pictures.path().string() + "\n");
    share->ShareScreenshotWithText("one");
    AwaitOpened();
    AwaitShareEnd();
    // Without this, AwaitOpened would find the first share's record and return its path at once.
    std::filesystem::remove(programs.Record("xdg-open"));

    share->ShareScreenshotWithText("two");
    EXPECT_EQ(AwaitOpened(), (pictures.path() / "Ombrel_2026-12-24_17-30-05_2.png").string());
    EXPECT_TRUE(std::filesystem::exists(pictures.path() / "Ombrel_2026-12-24_17-30-05.png"));
}

TEST_F(DesktopShareThreads, WithoutAPicturesFolderOfItsOwnTheCopyGoesToTheDataFolder)
{
    // These are answers that must not be taken as a pictures folder. The home folder is among them
    // because xdg-user-dir prints it when no folder is configured. The failing lookup prints a
    // good path, so its exit code of 1 alone rules it out.
    const struct {
        const char* what;
        std::string output;
        int exitCode;
        bool present;
    } cases[] = {
        {"the home folder", homeDir.path().string() + "\n", 0, true},
        {"a relative path", "Pictures\n", 0, true},
        {"a folder that is not there", (pictures.path() / "gone").string() + "\n", 0, true},
        {"a failing lookup", pictures.path().string() + "\n", 1, true},
        {"no xdg-user-dir", "", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(programs.Record("xdg-open"));
        std::filesystem::remove(programs.Bin() / "xdg-user-dir");
        if (c.present)
            programs.Add("xdg-user-dir", c.output, c.exitCode);
        share->ShareScreenshotWithText("text");
        const std::string opened = AwaitOpened();
        AwaitShareEnd();
        EXPECT_EQ(std::filesystem::path(opened).parent_path(), dataDir);
        EXPECT_TRUE(std::filesystem::exists(opened));
    }
}

TEST_F(DesktopShareThreads, ACopyThatFailsIsLoggedAndStillEndsTheShare)
{
    programs.Add("xdg-user-dir", pictures.path().string() + "\n");
    DesktopShareSheet sheet;
    bool done = false;
    const std::string missing = (dataDir / "no-such.png").string();
    sheet.Share("text", missing, [&done] { done = true; });
    for (int i = 0; i < 500 && !done; ++i) {
        Frames(1);
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(done);
    ASSERT_EQ(log.Count(LogType::Error), 1);
    // A search from the end limited to position 0 matches at the start alone; the target name
    // after it is left open.
    EXPECT_EQ(log.lines().back().text.rfind("[Share] cannot copy " + missing + " to ", 0), 0u) << log.lines().back().text;
    EXPECT_TRUE(std::filesystem::is_empty(pictures.path())) << "no partial copy is left";
    EXPECT_FALSE(std::filesystem::exists(programs.Record("xdg-open"))) << "nothing to open";
}

TEST_F(DesktopShareThreads, AFeedbackMailOpensTheMailtoLink)
{
    SendMailUtils::SendMail("Feedback for Ombrel", "one\ntwo");
    // Spaces become %20 and the line feed becomes %0D%0A, the form mailto links use for a line
    // break.
    EXPECT_EQ(AwaitOpened(), "mailto:support@vemdal.example?subject=Feedback%20for%20Ombrel&body=one%0D%0Atwo");
    // A few more frames give an unwanted toast the chance to appear.
    Frames(3);
    EXPECT_EQ(toastText(), "");
}

TEST_F(DesktopShareThreads, WithoutAMailProgramTheSupportAddressIsShown)
{
    programs.Add("xdg-open", "", 3);
    SendMailUtils::SendMail("Feedback for Ombrel", "text");
    AwaitOpened();
    for (int i = 0; i < 500 && toastText().empty(); ++i) {
        Frames(1);
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(toastText(), "Send your feedback to support@vemdal.example");
    EXPECT_TRUE(log.Contains(LogType::Warning, "[SendMail] No mail program took the link: the handler exited with status 3"));
}

TEST_F(DesktopShareThreads, WithoutXdgOpenTheSupportAddressIsShown)
{
    std::filesystem::remove(programs.Bin() / "xdg-open");
    SendMailUtils::SendMail("Feedback for Ombrel", "text");
    // A program that cannot be started fails at once, so two frames are enough and there is no
    // record to wait for.
    Frames(2);
    EXPECT_EQ(toastText(), "Send your feedback to support@vemdal.example");
}

}
