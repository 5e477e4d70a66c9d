/*
 * Checks that the analytics instance id is made once, survives into another engine on the same
 * data folder, and is replaced when the kept text is malformed. The id lives in PlayerPrefs, so
 * the tests reach behind the class by reading and writing that key directly.
 */
#include "platform/services/analytics/AnalyticsInstanceId.h"

#include "platform/engine/system/PlayerPrefs.h"
#include "support/EngineTest.h"

using services::AnalyticsInstanceId;

namespace {

using AnalyticsInstanceIdTest = EngineTest;

TEST_F(AnalyticsInstanceIdTest, MadeOnTheFirstRunAndKeptAcrossRuns)
{
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("analyticsInstanceId"));
    const std::string id = AnalyticsInstanceId::Get();
    EXPECT_TRUE(AnalyticsInstanceId::IsValid(id)) << id;
    EXPECT_EQ(AnalyticsInstanceId::Get(), id);
    // Without this save the second engine would find no id in the folder and make a different one.
    engine::PlayerPrefs::Save(); // as a run does when it ends
    {
        // A new run: another engine reading the same data folder.
        engine::HeadlessBackend otherBackend;
        engine::Engine other(otherBackend);
        other.application().persistentDataPath = dataDir.string();
        EXPECT_EQ(AnalyticsInstanceId::Get(), id);
    }
}

TEST_F(AnalyticsInstanceIdTest, EachInstallationGetsItsOwn)
{
    EXPECT_NE(AnalyticsInstanceId::MakeRandom(), AnalyticsInstanceId::MakeRandom());
}

TEST_F(AnalyticsInstanceIdTest, AKeptIdThatIsNotHexIsReplacedWithAWarning)
{
    // In turn: too short, the right length but in upper case, and one digit too many (33).
    for (const std::string bad : {"xyz", "0123456789ABCDEF0123456789ABCDEF", "0123456789abcdef0123456789abcdef0"}) {
        engine::PlayerPrefs::SetString("analyticsInstanceId", bad);
        log.Clear();
        const std::string id = AnalyticsInstanceId::Get();
        EXPECT_TRUE(AnalyticsInstanceId::IsValid(id)) << bad;
        EXPECT_EQ(engine::PlayerPrefs::GetString("analyticsInstanceId"), id);
        EXPECT_TRUE(log.Contains(engine::LogType::Warning,
            "[Analytics] The kept instance id is not 32 hex digits: a new one replaces it"));
    }
}

}
