#include "platform/services/url/XdgUrlOpener.h"

#include "platform/engine/Debug.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Puts a stand-in xdg-open first on PATH that records its arguments.
class FakeXdgOpen : public ::testing::Test {
protected:
    FakeXdgOpen()
    {
        engine::Debug::SetEcho(false);
        dir = std::filesystem::temp_directory_path() / ("ombrel-xdg-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        const auto script = dir / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << (dir / "args").string()
                              << "'\nexit ${FAKE_XDG_STATUS:-0}\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        ::setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
    }
    ~FakeXdgOpen() override
    {
        ::setenv("PATH", oldPath.c_str(), 1);
        ::unsetenv("FAKE_XDG_STATUS");
        std::filesystem::remove_all(dir);
    }
    std::string Recorded() const
    {
        std::ifstream file(dir / "args");
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
    std::filesystem::path dir;
    std::string oldPath;
};

TEST_F(FakeXdgOpen, TheUrlReachesXdgOpenAsOneArgumentWithoutAShell)
{
    const std::string url = "https://example.invalid/a b;touch x$(id)`id`";
    EXPECT_TRUE(services::XdgUrlOpener::Open(url));
    EXPECT_EQ(Recorded(), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists("x"));
}

TEST_F(FakeXdgOpen, FailureOfTheHandlerAndOptionLikeUrlsAreRefused)
{
    ::setenv("FAKE_XDG_STATUS", "3", 1);
    EXPECT_FALSE(services::XdgUrlOpener::Open("mailto:someone@example.invalid"));
    ::unsetenv("FAKE_XDG_STATUS");
    EXPECT_FALSE(services::XdgUrlOpener::Open("--help"));
    EXPECT_FALSE(services::XdgUrlOpener::Open(""));
}

}
