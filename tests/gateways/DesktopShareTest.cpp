#include "platform/services/share/DesktopShareSheet.h"
#include "gateways/SendMailUtils.h"

#include "gateways/ShareFixture.h"
#include "support/ScopedWallClock.h"
#include "support/StandInPrograms.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <unistd.h>

using engine::LogType;

namespace {

using namespace std::chrono_literals;

// The desktop's share and mail against stand-ins for xdg-user-dir and xdg-open:
// the copy and the folder lookup run on a worker, the handler's wait on another.
class DesktopShareThreads : public ShareFixture {
protected:
    // The members are built before this body runs, so homeDir already has a path to put into HOME.
    // xdg-open is installed here for all tests, while xdg-user-dir is left to those that need a
    // certain answer from it.
    DesktopShareThreads()
    {
        const char* home = std::getenv("HOME");
        // getenv gives null for an unset variable, from which a string must not be built. The text
        // is copied at once because the setenv below may invalidate the pointer.
        oldHome = home ? home : "";
        setenv("HOME", homeDir.path().c_str(), 1);
        programs.Add("xdg-open");
    }
    // Runs before the members are destroyed, so HOME stops naming homeDir while that object still
    // exists.
    ~DesktopShareThreads() override { setenv("HOME", oldHome.c_str(), 1); }

    // The path xdg-open was given, once the share has reached it.
    std::string AwaitOpened()
    {
        // The callback steps a frame, so the main thread's side of the work can go on during the
        // wait.
        const auto record = programs.AwaitRecord("xdg-open", [this] { Frames(1); });
        if (!record)
            return "(xdg-open never ran)";
        // The record pairs the number of arguments, as text, with the argument itself. A link
        // split at a space or an ampersand would not arrive as one argument.
        EXPECT_EQ(record->first, "1") << "one argument";
        return record->second;
    }
    // Waits for the share to end and checks that no viewer was started over the game;
    // the picture the toast names, its folder on one line and its name on the next.
    std::string AwaitSaved()
    {
        // The share must be over before the check below: a viewer started late would otherwise be
        // missed.
        AwaitShareEnd();
        EXPECT_FALSE(std::filesystem::exists(programs.Record("xdg-open"))) << "no viewer opens over the game";
        const std::string told = toastText();
        const std::string prefix = "Screenshot saved to ";
        // The line feed parts folder from name: "Screenshot saved to ~/Pictures/\nA.png" gives
        // "~/Pictures/" and "A.png". A toast without the prefix or the line feed comes back in
        // brackets, so that the caller's comparison fails and shows the words.
        const std::size_t lineEnd = told.find('\n');
        if (told.rfind(prefix, 0) != 0 || lineEnd == std::string::npos)
            return "(no picture named: " + told + ")";
        std::string folder = told.substr(prefix.size(), lineEnd - prefix.size());
        // The file system knows nothing of the tilde, so the home folder is put back in its place:
        // with the home /tmp/h, "~/Pictures/" becomes "/tmp/h/Pictures/".
        if (folder.starts_with('~'))
            folder = homeDir.path().string() + folder.substr(1);
        return (std::filesystem::path(folder) / told.substr(lineEnd + 1)).string();
    }
    // Gives the first error logged, for use in failure messages and where a test has made sure
    // there is just one.
    std::string ErrorLine() const
    {
        for (const engine::LogLine& line : log.lines())
            if (line.type == LogType::Error)
                return line.text;
        return "(no error)";
    }

    // Shares once the pictures folder is set up as the case has it, then checks
    // where the copy went, what the toast says and that the share has ended.
    struct FolderCase {
        const char* what;
        // Called by ExpectShareWith when the case's turn comes, not when the table is built.
        std::function<std::filesystem::path()> picturesFolder; // made for the case; its path
        bool fallsBack;                                        // to the data folder
        // Cases whose first candidate names are taken give a numbered name here. It is not looked
        // at when fallsBack is set.
        std::string nameInPictures = "Ombrel_2026-12-24_17-30-05.png";
    };
    void ExpectShareWith(const FolderCase& c)
    {
        SCOPED_TRACE(c.what);
        // The error count and the search for the warning below must see this case's lines alone.
        log.Clear();
        // AwaitSaved takes any record of xdg-open as a viewer that was started, so none may be
        // left from before.
        std::filesystem::remove(programs.Record("xdg-open"));
        const std::filesystem::path folder = c.picturesFolder();
        programs.Add("xdg-user-dir", folder.string() + "\n");
        share->ShareScreenshotWithText("text");
        const std::filesystem::path opened = AwaitSaved();
        const std::filesystem::path expected = c.fallsBack ? dataDir / "Ombrel_2026-12-24_17-30-05.png"
                                                           : folder / c.nameInPictures;
        EXPECT_EQ(opened, expected) << "the toast says where it went";
        EXPECT_EQ(ReadFile(opened), ReadFile(screenshot()));
        EXPECT_EQ(log.Count(LogType::Error), 0) << ErrorLine();
        // The warning is expected only if the folder exists and yet the copy fell back. For a
        // missing folder, or a file in its place, is_directory is false and a warning would fail
        // the case.
        bool warned = false;
        for (const engine::LogLine& line : log.lines())
            warned = warned || line.text.rfind("[Share] The pictures folder cannot take the screenshot (", 0) == 0;
        // With an error code, is_directory answers false for a path it cannot examine instead of
        // throwing.
        std::error_code noFolder;
        EXPECT_EQ(warned, c.fallsBack && std::filesystem::is_directory(folder, noFolder))
            << "a folder that is there but cannot take the copy is named in a warning";
        // The next case may expect the same unnumbered name in the data folder, which has to be
        // free again by then.
        std::filesystem::remove(expected);
    }

    // Frames move the main thread's side on and the sleep gives the workers real time. After 500
    // rounds, at least five seconds, the wait gives up and the check fails instead of hanging.
    void AwaitShareEnd()
    {
        for (int i = 0; i < 500 && share->isProcessing; ++i) {
            Frames(1);
            std::this_thread::sleep_for(10ms);
        }
        EXPECT_FALSE(share->isProcessing);
    }

    // 17:30:05 on the local clock.
    ScopedWallClock clock{std::chrono::sys_days{std::chrono::December / 24 / 2026} + 16h + 30min + 5s, 1h};
    // What HOME held before the test, or empty if it was unset.
    std::string oldHome;
    TempDataDir homeDir;
    TempDataDir pictures;
    StandInPrograms programs;
};

TEST_F(DesktopShareThreads, TheScreenshotIsCopiedIntoThePicturesFolderAndNamedInAToast)
{
    programs.Add("xdg-user-dir", pictures.path().string() + "\n");
    share->ShareScreenshotWithText("Play Ombrel with me!");

    const std::filesystem::path copy = pictures.path() / "Ombrel_2026-12-24_17-30-05.png";
    EXPECT_EQ(AwaitSaved(), copy.string());
    EXPECT_EQ(ReadFile(copy), ReadFile(screenshot()));
    // Two empty files would also pass the comparison above.
    EXPECT_FALSE(ReadFile(copy).empty());
    EXPECT_TRUE(log.Contains(LogType::Log, "[Share] Play Ombrel with me!"));
    // The share is over, so the lookup has already run and no frames are needed while reading its
    // record.
    const auto asked = programs.AwaitRecord("xdg-user-dir", [] {});
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->second, "PICTURES");
}

TEST_F(DesktopShareThreads, APicturesFolderInTheHomeFolderIsToldFromTilde)
{
    const std::filesystem::path folder = homeDir.path() / "Pictures";
    std::filesystem::create_directories(folder);
    programs.Add("xdg-user-dir", folder.string() + "\n");
    share->ShareScreenshotWithText("text");
    // The toast is compared as it stands; AwaitSaved would turn the tilde back into the full path.
    AwaitShareEnd();
    EXPECT_EQ(toastText(), "Screenshot saved to ~/Pictures/\nOmbrel_2026-12-24_17-30-05.png");
    EXPECT_TRUE(std::filesystem::exists(folder / "Ombrel_2026-12-24_17-30-05.png"));
}

TEST_F(DesktopShareThreads, ASecondShareInTheSameSecondKeepsTheFirstCopy)
{
    programs.Add("xdg-user-dir", pictures.path().string() + "\n");
    share->ShareScreenshotWithText("one");
    // The first share must have ended, because a request made during a running share is dropped.
    AwaitSaved();

    share->ShareScreenshotWithText("two");
    EXPECT_EQ(AwaitSaved(), (pictures.path() / "Ombrel_2026-12-24_17-30-05_2.png").string());
    EXPECT_TRUE(std::filesystem::exists(pictures.path() / "Ombrel_2026-12-24_17-30-05.png"));
}

TEST_F(DesktopShareThreads, WithoutAPicturesFolderOfItsOwnTheCopyGoesToTheDataFolder)
{
    // xdg-user-dir prints the home folder itself when no pictures folder is set, so that answer
    // counts as none. The failing lookup prints a good folder but exits with 1, which shows that
    // the exit status counts too.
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
        // Takes away the previous case's program, without which the last case would still find
        // one.
        std::filesystem::remove(programs.Bin() / "xdg-user-dir");
        if (c.present)
            programs.Add("xdg-user-dir", c.output, c.exitCode);
        share->ShareScreenshotWithText("text");
        const std::string opened = AwaitSaved();
        // Only the folder is compared: copies from earlier cases stay there, so the file name can
        // differ from case to case.
        EXPECT_EQ(std::filesystem::path(opened).parent_path(), dataDir);
        EXPECT_TRUE(std::filesystem::exists(opened));
    }
}

TEST_F(DesktopShareThreads, APicturesFolderThatCannotTakeTheCopySendsItToTheDataFolder)
{
    namespace fs = std::filesystem;
    const fs::path stampName = "Ombrel_2026-12-24_17-30-05.png";
    const fs::path outside = homeDir.path() / "outside.png";
    std::ofstream(outside) << "not ours";
    const FolderCase cases[] = {
        {"a looping link at the candidate name: the next name",
            [&] {
                const fs::path folder = pictures.path() / "loop";
                fs::create_directories(folder);
                // The target is relative and equals the link's own name, so the link leads back to
                // itself. It cannot be opened, yet the name is taken.
                fs::create_symlink(stampName, folder / stampName);
                return folder;
            },
            false, "Ombrel_2026-12-24_17-30-05_2.png"},
        {"a link at the candidate name to a file outside: never written through",
            [&] {
                const fs::path folder = pictures.path() / "link";
                fs::create_directories(folder);
                fs::create_symlink(outside, folder / stampName);
                // The first name is taken by a link and the second name's temporary file is a link
                // too, so the copy has to end up under the third.
                fs::create_symlink(outside, folder / "Ombrel_2026-12-24_17-30-05_2.png.part");
                return folder;
            },
            false, "Ombrel_2026-12-24_17-30-05_3.png"},
        {"a name too long for the system",
            [&] {
                // Folders of 200 letters, deep enough that the folder's path fits
                // the system's limit of 4096 bytes and the picture's does not.
                fs::path folder = pictures.path();
                // Ends with a folder path of 4065 or 4066 characters, which fits the limit with
                // its closing null. A slash and the 30 characters of the picture's name bring it
                // to at least 4096, and the null then goes over.
                while (folder.string().size() < 4096 - 1 - 30)
                    folder /= std::string(std::min<std::size_t>(200, 4096 - 1 - 30 - folder.string().size()), 'd');
                fs::create_directories(folder);
                return folder;
            },
            true},
        {"a file where the folder should be",
            [&] {
                const fs::path file = pictures.path() / "file";
                std::ofstream(file) << "a file";
                return file;
            },
            true},
        {"a folder that is not there", [&] { return pictures.path() / "missing"; }, true},
    };
    for (const FolderCase& c : cases)
        ExpectShareWith(c);
    // Both links of the second case point at this file, so a copy written through either would
    // have changed it.
    EXPECT_EQ(ReadFile(outside), "not ours");
}

// Permission bits do not bind root (as the tests run in CI): these cases then say so and pass.
TEST_F(DesktopShareThreads, APicturesFolderWithoutPermissionSendsTheCopyToTheDataFolder)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "run as root, whom permission bits do not stop: the unsearchable and read-only "
                        "folders cannot be made";
    namespace fs = std::filesystem;
    // Without the execute bit no name inside the folder can be reached; without the write bit the
    // folder can be entered but no file added.
    const struct {
        const char* what;
        fs::perms mode;
    } modes[] = {{"an unsearchable folder", fs::perms::owner_read | fs::perms::owner_write},
        {"a read-only folder", fs::perms::owner_read | fs::perms::owner_exec}};
    for (const auto& m : modes) {
        const fs::path folder = pictures.path() / m.what;
        ExpectShareWith({m.what,
            [&] {
                fs::create_directories(folder);
                fs::permissions(folder, m.mode);
                return folder;
            },
            true});
        // Gives the owner all rights back, so that the case's mode does not hinder clearing the
        // folder away.
        fs::permissions(folder, fs::perms::owner_all);
    }
}

TEST_F(DesktopShareThreads, ACopyThatFailsIsLoggedAndStillEndsTheShare)
{
    programs.Add("xdg-user-dir", pictures.path().string() + "\n");
    DesktopShareSheet sheet;
    bool done = false;
    // Starts as a kind other than the expected one, so Failed can only have come from the
    // callback.
    ShareSheet::Outcome outcome{ShareSheet::Outcome::Kind::Offered, "(untold)"};
    const std::string missing = (dataDir / "no-such.png").string();
    // The flag and the outcome are plain locals without a lock, so the callback has to arrive on
    // the thread that steps the frames.
    sheet.Share("text", missing, [&done, &outcome](const ShareSheet::Outcome& told) {
        done = true;
        outcome = told;
    });
    for (int i = 0; i < 500 && !done; ++i) {
        Frames(1);
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(done);
    ASSERT_EQ(log.Count(LogType::Error), 1);
    const std::string error = ErrorLine();
    // Compared only up to the slash after the data folder; the name and the reason that follow are
    // left open.
    EXPECT_EQ(error.rfind("[Share] cannot copy " + missing + " to " + dataDir.string() + "/", 0), 0u)
        << "tried in the data folder too: " << error;
    EXPECT_EQ(outcome.kind, ShareSheet::Outcome::Kind::Failed);
    EXPECT_EQ(toastText(), "") << "the words are the game's, not the sheet's";
    EXPECT_TRUE(std::filesystem::is_empty(pictures.path())) << "no partial copy is left";
    EXPECT_FALSE(std::filesystem::exists(dataDir / "Ombrel_2026-12-24_17-30-05.png.part"));
    EXPECT_FALSE(std::filesystem::exists(programs.Record("xdg-open"))) << "nothing to open";
}

TEST_F(DesktopShareThreads, AFeedbackMailOpensTheMailtoLink)
{
    SendMailUtils::SendMail("Feedback for Ombrel", "one\ntwo");
    EXPECT_EQ(AwaitOpened(), "mailto:support@vemdal.example?subject=Feedback%20for%20Ombrel&body=one%0D%0Atwo");
    // Gives a toast raised by mistake a few frames to show up.
    Frames(3);
    EXPECT_EQ(toastText(), "");
}

TEST_F(DesktopShareThreads, WithoutAMailProgramTheSupportAddressIsShown)
{
    programs.Add("xdg-open", "", 3);
    SendMailUtils::SendMail("Feedback for Ombrel", "text");
    // The program's record can be there before its exit status has been noticed, so the toast
    // needs a wait of its own below.
    AwaitOpened();
    for (int i = 0; i < 500 && toastText().empty(); ++i) {
        Frames(1);
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(toastText(), "Send your feedback to support@vemdal.example");
    EXPECT_TRUE(log.Contains(LogType::Warning,
        "[OpenURL] No application opened mailto:support@vemdal.example?subject=Feedback%20for%20Ombrel&body=text: "
        "the handler exited with status 3"));
}

TEST_F(DesktopShareThreads, WithoutXdgOpenTheSupportAddressIsShown)
{
    // Now the start itself fails. There is no exit status to wait for, and two frames are enough
    // for the toast.
    std::filesystem::remove(programs.Bin() / "xdg-open");
    SendMailUtils::SendMail("Feedback for Ombrel", "text");
    Frames(2);
    EXPECT_EQ(toastText(), "Send your feedback to support@vemdal.example");
}

}
