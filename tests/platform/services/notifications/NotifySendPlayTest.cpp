#include "platform/services/notifications/NotifySend.h"

#include "platform/services/notifications/StandInSystemd.h"
#include "support/TempDataDir.h"

#include <gtest/gtest.h>

using services::NotifySend;
using namespace std::chrono_literals;

TEST(NotifySendPlay, ThePlayersAnswerComesFromTheActionNotifySendPrints)
{
    // The whole printed line must match: "playing" starts with "play" but counts as Closed. A
    // failing exit status is an error even when "play" was printed.
    const struct {
        std::string printed;
        int status;
        std::optional<NotifySend::Answer> answer; // none: an error
    } cases[] = {
        {"play\n", 0, NotifySend::Answer::Play},
        // A click on the notification itself.
        {"default\n", 0, NotifySend::Answer::Play},
        // Closed without an answer.
        {"", 0, NotifySend::Answer::Closed},
        {"playing\n", 0, NotifySend::Answer::Closed},
        {"play\n", 1, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printed + " " + std::to_string(c.status));
        // A new folder for each case, so that RunsOf sees this case's run alone.
        const TempDataDir folder;
        const StandInSystemd standIn(folder.path());
        standIn.Add("notify-send", c.printed, c.status);
        const NotifySend notifySend({}, standIn.Program("notify-send").string(), "Ombrel", "ombrel");
        // The body looks like an option on purpose: the "--" before the title makes notify-send
        // take it as text.
        const io::Result<NotifySend::Answer> answer = notifySend.ShowWithPlay("Relax time!", "--help", 10s);
        EXPECT_EQ(answer.IsOk(), c.answer.has_value()) << (answer ? "" : answer.ErrorText());
        if (answer && c.answer)
            EXPECT_EQ(answer.Value(), *c.answer);
        EXPECT_EQ(standIn.RunsOf("notify-send"),
            (std::vector<std::vector<std::string>>{{"--app-name=Ombrel", "--icon=ombrel", "--action=default=Play",
                "--action=play=Play", "--", "Relax time!", "--help"}}));
    }
}

TEST(NotifySendPlay, AMissingNotifySendOrOneThatNeverAnswersIsAnError)
{
    const NotifySend missing({}, "ombrel-test-no-notify-send", "Ombrel", "ombrel");
    const io::Result<NotifySend::Answer> notStarted = missing.ShowWithPlay("Relax time!", "", 10s);
    ASSERT_FALSE(notStarted);
    EXPECT_EQ(notStarted.ErrorText(), "ombrel-test-no-notify-send cannot be started: No such file or directory");

    const TempDataDir folder;
    const std::filesystem::path script = folder.path() / "notify-send";
    // With exec the sleep takes the shell's place, so there is one process to stop and no child
    // left behind. 30 s is far beyond the wait given below.
    std::ofstream(script) << "#!/bin/sh\nexec sleep 30\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    const NotifySend hanging({}, script.string(), "Ombrel", "ombrel");
    const io::Result<NotifySend::Answer> late = hanging.ShowWithPlay("Relax time!", "", 200ms);
    ASSERT_FALSE(late);
    // The message speaks in whole seconds, so a wait of 200 ms reads as 1 s, not 0 s.
    EXPECT_EQ(late.ErrorText(), "no answer within 1 s");
}
