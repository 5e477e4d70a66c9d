#include "app/main/GameSession.h"

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/system/Debug.h"
#include "platform/services/notifications/StandInSystemd.h"
#include "support/TempDataDir.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    // Only the pointer to the name is kept, so the name must outlive the object; the string
    // literals used here do.
    ScopedEnv(const char* name, const std::string& value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    // Empty when the variable was not set before, in which case it is removed again and not left
    // as an empty text.
    std::optional<std::string> old_;
};

}

// Only a player's run (a window on the player's own data folder) sets the reminder
// timer: runs of tests and measures on folders of their own never reach the
// player's service manager.
TEST(GameSessionReminders, OnlyAWindowOnThePlayersOwnDataFolderSetsTheReminderTimer)
{
    engine::Debug::SetEcho(false);
    const struct {
        const char* what;
        bool headless;
        bool ownFolder;
        bool timer;
    } cases[] = {
        {"window, own folder", false, true, true},
        {"window, --data-dir elsewhere", false, false, false},
        {"headless, own folder", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TempDataDir home;
        const StandInSystemd standIn(home.path());
        const ScopedEnv data("XDG_DATA_HOME", (home.path() / "share").string());
        const ScopedEnv config("XDG_CONFIG_HOME", (home.path() / "config").string());
        const ScopedEnv runtime("XDG_RUNTIME_DIR", standIn.RuntimeDir().string());
        const ScopedEnv path("PATH", standIn.Bin().string() + ":" + std::getenv("PATH"));
        CommandLine options;
        options.headless = c.headless;
        options.seed = 1;
        options.dataDir = ((home.path() / "share") / (c.ownFolder ? "Ombrel" : "Other")).string();
        {
            // The inner scope destroys the session before the checks, so work done while it closes
            // is included.
            engine::HeadlessBackend backend;
            GameSession session(backend, options);
            for (int i = 0; i < 5; ++i)
                session.Step(1.0 / 60);
            session.Leave();
        }
        const std::filesystem::path units = home.path() / "config" / "systemd" / "user";
        // No unit folder and no systemctl call may appear without the timer; with it, exactly
        // three calls are expected.
        EXPECT_EQ(std::filesystem::exists(units), c.timer);
        EXPECT_EQ(standIn.RunsOf("systemctl").size(), c.timer ? 3u : 0u);
    }
}
