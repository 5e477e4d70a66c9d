#include "platform/io/DataFolderLock.h"

#include "support/TempDataDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using io::DataFolderLock;

namespace {

// Another copy of the game: a process of its own that takes the folder's lock, says
// whether it got it through a pipe, and then holds it until it is killed.
class OtherCopy {
public:
    explicit OtherCopy(const fs::path& folder)
    {
        int pipe[2];
        EXPECT_EQ(::pipe(pipe), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(pipe[0]);
            const auto lock = DataFolderLock::Take(folder.string());
            const char got = lock ? 'y' : 'n';
            [[maybe_unused]] const auto written = ::write(pipe[1], &got, 1);
            ::pause();
            ::_exit(0);
        }
        ::close(pipe[1]);
        char got = 0;
        EXPECT_EQ(::read(pipe[0], &got, 1), 1);
        ::close(pipe[0]);
        gotLock_ = got == 'y';
    }
    ~OtherCopy() { Kill(); }

    bool gotLock() const { return gotLock_; }
    // As the kernel ends a copy that crashed or was killed: it is given no chance to let go.
    void Kill()
    {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    bool gotLock_ = false;
};

// Whether a process of its own could take the lock now.
bool AnotherProcessCouldTake(const fs::path& folder)
{
    OtherCopy other(folder);
    return other.gotLock();
}

}

TEST(DataFolderLock, ASecondCopyIsRefusedWhileTheFirstHoldsTheFolder)
{
    TempDataDir folder;
    std::optional<DataFolderLock> held;
    {
        auto lock = DataFolderLock::Take(folder.path().string());
        ASSERT_TRUE(lock) << lock.ErrorText();
        held.emplace(std::move(lock).Value());
    }
    EXPECT_TRUE(fs::is_regular_file(folder.path() / DataFolderLock::fileName));
    EXPECT_FALSE(AnotherProcessCouldTake(folder.path()));

    // In this process too: a second Take is a second copy of the game.
    const auto second = DataFolderLock::Take(folder.path().string());
    ASSERT_FALSE(second);
    EXPECT_EQ(second.ErrorKind(), io::Error::Kind::Broken);
    EXPECT_EQ(second.ErrorText(), "another copy of the game is using " + folder.path().string());

    // A lock moved elsewhere is still held; once it ends the folder is free.
    DataFolderLock moved = std::move(*held);
    held.reset();
    EXPECT_FALSE(AnotherProcessCouldTake(folder.path()));
    {
        [[maybe_unused]] const DataFolderLock ended = std::move(moved);
    }
    EXPECT_TRUE(AnotherProcessCouldTake(folder.path()));
}

TEST(DataFolderLock, ALockLeftByAKilledCopyNeverBlocks)
{
    TempDataDir folder;
    OtherCopy other(folder.path());
    ASSERT_TRUE(other.gotLock());
    EXPECT_FALSE(DataFolderLock::Take(folder.path().string()));
    other.Kill();
    // The lock file stays behind; the lock on it went with the process.
    EXPECT_TRUE(fs::exists(folder.path() / DataFolderLock::fileName));
    const auto lock = DataFolderLock::Take(folder.path().string());
    EXPECT_TRUE(lock) << lock.ErrorText();
}

// Whatever else is at the lock file's name is kept aside, never followed or waited on,
// and the lock is taken on a new file: an odd thing there cannot let two copies in.
TEST(DataFolderLock, ALockFileThatIsNoPlainFileIsKeptAsideNeitherFollowedNorWaitedOn)
{
    TempDataDir folder;
    TempDataDir outside;
    const fs::path lockPath = folder.path() / DataFolderLock::fileName;
    const auto asideCount = [&] {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(folder.path()))
            count += entry.path().filename().string().rfind(std::string(DataFolderLock::fileName) + ".corrupt-", 0) == 0;
        return count;
    };

    fs::create_symlink(outside.path() / "made-through-a-link", lockPath);
    {
        const auto link = DataFolderLock::Take(folder.path().string());
        ASSERT_TRUE(link) << link.ErrorText();
        EXPECT_FALSE(fs::exists(outside.path() / "made-through-a-link"));
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(lockPath)));
        EXPECT_EQ(asideCount(), 1);
        EXPECT_FALSE(DataFolderLock::Take(folder.path().string())) << "the new file is the lock";
    }
    fs::remove(lockPath);
    fs::create_directory(lockPath);
    EXPECT_TRUE(DataFolderLock::Take(folder.path().string()));
    fs::remove(lockPath);

    ::alarm(20); // a wait on the FIFO ends the test process instead of hanging the suite
    ASSERT_EQ(::mkfifo(lockPath.c_str(), 0644), 0);
    const auto fifo = DataFolderLock::Take(folder.path().string());
    ::alarm(0);
    EXPECT_TRUE(fifo) << fifo.ErrorText();
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(lockPath)));

    const auto missing = DataFolderLock::Take((folder.path() / "no-such-folder").string());
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.ErrorKind(), io::Error::Kind::Unavailable);
}
