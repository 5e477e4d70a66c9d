/*
 * Drives the advert mediation through a simulated run and checks when it agrees to show an
 * interstitial and which network it then asks. A call meets the time rules first, then the network
 * order in priority, and a successful showing writes the run's time into lastShowAds, from which
 * the next interval counts. The tests build a screen, let time pass with Wait, clear the log and
 * then compare the answer, the log lines and the fake networks' counters. What the fakes can fill
 * is set before the screen is built, so that the first load already meets it.
 */
#include "ads/AdsFixture.h"

#include "platform/engine/objects/Object.h"
#include "support/ScopedWallClock.h"

#include <chrono>

using namespace std::chrono_literals;
using Priority = AdsMediation::Priority;

namespace {

// One row of the time rules: the two arguments of the call, the moment of the call in run seconds,
// and the outcome. When the advert shows, secondsSinceStart is also the expected lastShowAds.
struct GateCase {
    const char* name;
    bool isNewPlayer;
    float timePlayer;
    double secondsSinceStart;
    bool shown;
    std::vector<std::string> lines;
};

// WithParamInterface adds only the parameter, because AdsTest already brings the test base class
// and TestWithParam would bring it a second time.
class AdsMediationGateTest : public AdsTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(AdsMediationGateTest, TheTimeRulesComeBeforeAnyNetwork)
{
    const GateCase& c = GetParam();
    Screen();
    Wait(c.secondsSinceStart);
    // With an advert loaded, a refusal below can only come from the time rules.
    ASSERT_TRUE(admobNetwork->lastInterstitial().IsLoaded());
    log.Clear();

    EXPECT_EQ(mediation->ShowInterstitial(c.isNewPlayer, c.timePlayer), c.shown);
    EXPECT_EQ(Lines(), c.lines);
    EXPECT_EQ(admobNetwork->lastInterstitial().shows, c.shown ? 1 : 0);
    // lastShowAds is in seconds of the run. It starts at 0, so the first interval counts from the
    // start of the run, and a refusal leaves it alone.
    EXPECT_EQ(mediation->lastShowAds, c.shown ? c.secondsSinceStart : 0.0);
}

// The number that follows is the time left in minutes: 15 seconds into the run, 0.5 - 15 / 60
// gives 0.25.
const std::string notYet = "[ShowInterstitial] not enough time to show Ads! wait: ";
// The number here is the time already played, not the time left: 45 / 60 gives 0.75.
const std::string newPlayer = "[ShowInterstitial] delay show ads on new player. timePlayer: ";
const std::string admobShown = "[ShowInterstitial][AdMob]";

// Both limits are inclusive: 30 seconds since the last advert and, for a new player, 60 seconds
// played. The last row shows that a new player who has played long enough is still held to the
// interval.
INSTANTIATE_TEST_SUITE_P(Table, AdsMediationGateTest,
    ::testing::Values(GateCase{"AtTheStartOfARun", false, 0, 0, false, {notYet + "0.5"}},
        GateCase{"QuarterOfAMinuteIn", false, 0, 15, false, {notYet + "0.25"}},
        GateCase{"HalfAMinuteIn", false, 0, 30, true, {admobShown}},
        GateCase{"NewPlayerAfter45Seconds", true, 45, 60, false, {newPlayer + "0.75"}},
        GateCase{"NewPlayerAfter30Seconds", true, 30, 60, false, {newPlayer + "0.5"}},
        GateCase{"NewPlayerAfterAMinute", true, 60, 60, true, {admobShown}},
        GateCase{"NewPlayerAfterAMinuteTooEarlyInTheRun", true, 60, 15, false, {notYet + "0.25"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, JustUnderTheIntervalIsRefusedAndTheIntervalItselfIsNot)
{
    Screen();
    Wait(29.5);
    log.Clear();
    EXPECT_FALSE(mediation->ShowInterstitial(false, 0));
    ASSERT_EQ(log.lines().size(), 1u);
    // Only the beginning is compared, since 0.5 - 29.5 / 60 is 0.00833... and the number of digits
    // written is not the point here.
    EXPECT_EQ(log.lines()[0].text.rfind(notYet + "0.0083", 0), 0u) << log.lines()[0].text;

    Wait(0.5);
    EXPECT_TRUE(mediation->ShowInterstitial(false, 0));
}

// One row of the order table: the state of both networks before the call, then what the call must
// return, show, load and log.
struct OrderCase {
    Priority priority;
    bool admobLoaded;
    bool unityReady;
    bool shown;
    int admobShows;
    int unityShows;
    bool admobLoadStarted;
    std::vector<std::string> lines;
};

class AdsMediationOrderTest : public AdsTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(AdsMediationOrderTest, TheOrderTellsWhichNetworkIsAskedFirst)
{
    const OrderCase& c = GetParam();
    admobNetwork->control().fill = c.admobLoaded;
    if (c.unityReady)
        unityNetwork->filled.insert("video");
    Screen(c.priority);
    Wait(30);
    // Orders that start with the second network load the first one's advert only
    // after a first refusal: make one, so that each order meets both states.
    if (!admob->interstitial)
        admob->ShowInterstitial();
    // Counted after the extra load above, so that only a load started by the mediation's own call
    // makes the number grow.
    const std::size_t madeBefore = admobNetwork->interstitials.size();
    log.Clear();

    EXPECT_EQ(mediation->ShowInterstitial(false, 0), c.shown);
    EXPECT_EQ(Lines(), c.lines);
    // Summed over every interstitial made so far, because a refusal may have put a new one in the
    // last place.
    int admobShows = 0;
    for (const auto& ad : admobNetwork->interstitials)
        admobShows += ad->shows;
    EXPECT_EQ(admobShows, c.admobShows);
    EXPECT_EQ(static_cast<int>(unityNetwork->shown.size()), c.unityShows);
    EXPECT_EQ(admobNetwork->interstitials.size() > madeBefore, c.admobLoadStarted);
    EXPECT_EQ(mediation->lastShowAds, c.shown ? 30.0 : 0.0);
}

std::string OrderCaseName(const OrderCase& c)
{
    // Indexed by the value of Priority, so the names must stay in the order of the enum.
    // UnityAds_AdMob, loaded and not ready, becomes "UnityAds_AdMob_Loaded_NotReady".
    const char* names[] = {"AdMob", "UnityAds", "UnityAds_AdMob", "AdMob_UnityAds"};
    return std::string(names[static_cast<int>(c.priority)]) + (c.admobLoaded ? "_Loaded" : "_Unloaded") +
        (c.unityReady ? "_Ready" : "_NotReady");
}

// In the table this line comes only with a real showing. AdMob's line also comes with a refusal,
// followed by the request for a new advert.
const std::string unityShown = "[ShowInterstitial][UnityAds]";
const std::string request = "[RequestInterstitial]";

// With AdMob_UnityAds, unloaded and ready, AdMob is asked, refuses and starts a load, and the
// second network shows in the same call, which gives three lines. With UnityAds_AdMob in the same
// state AdMob is never asked, so no load starts.
INSTANTIATE_TEST_SUITE_P(Table, AdsMediationOrderTest,
    ::testing::Values(
        // priority, first network loaded, second ready -> shown, shows of each, new first-network load
        OrderCase{Priority::AdMob, true, true, true, 1, 0, false, {admobShown}},
        OrderCase{Priority::AdMob, true, false, true, 1, 0, false, {admobShown}},
        OrderCase{Priority::AdMob, false, true, false, 0, 0, true, {admobShown, request}},
        OrderCase{Priority::AdMob, false, false, false, 0, 0, true, {admobShown, request}},
        OrderCase{Priority::UnityAds, true, true, true, 0, 1, false, {unityShown}},
        OrderCase{Priority::UnityAds, true, false, false, 0, 0, false, {}},
        OrderCase{Priority::UnityAds, false, true, true, 0, 1, false, {unityShown}},
        OrderCase{Priority::UnityAds, false, false, false, 0, 0, false, {}},
        OrderCase{Priority::UnityAds_AdMob, true, true, true, 0, 1, false, {unityShown}},
        OrderCase{Priority::UnityAds_AdMob, true, false, true, 1, 0, false, {admobShown}},
        OrderCase{Priority::UnityAds_AdMob, false, true, true, 0, 1, false, {unityShown}},
        OrderCase{Priority::UnityAds_AdMob, false, false, false, 0, 0, true, {admobShown, request}},
        OrderCase{Priority::AdMob_UnityAds, true, true, true, 1, 0, false, {admobShown}},
        OrderCase{Priority::AdMob_UnityAds, true, false, true, 1, 0, false, {admobShown}},
        OrderCase{Priority::AdMob_UnityAds, false, true, true, 0, 1, true, {admobShown, request, unityShown}},
        OrderCase{Priority::AdMob_UnityAds, false, false, false, 0, 0, true, {admobShown, request}}),
    [](const auto& info) { return OrderCaseName(info.param); });

TEST_F(AdsTest, AnOrderWithoutANameIsLoggedAndRefusedWithoutAskingANetwork)
{
    unityNetwork->filled.insert("video");
    Screen(Priority::AdMob_UnityAds);
    Wait(30);
    // Changed only after the screen is up and the interval has passed, so that the unknown order
    // is the one thing left to refuse the call.
    mediation->priority = static_cast<Priority>(7);
    log.Clear();

    EXPECT_FALSE(mediation->ShowInterstitial(false, 0));
    EXPECT_EQ(Lines(), std::vector<std::string>{"[ShowInterstitial] don't know priority: 7"});
    EXPECT_EQ(admobNetwork->lastInterstitial().shows, 0);
    // The second network was not even asked whether it is ready.
    EXPECT_EQ(unityNetwork->readyQuestions, 0);
    EXPECT_EQ(mediation->lastShowAds, 0.0);
    EXPECT_FALSE(mediation->HasInterstitialAdMob());
}

TEST_F(AdsTest, TheIntervalCountsFromTheLastShownAdvertOnly)
{
    // The screen's own load finds nothing, so the first call at 30 seconds is refused and starts
    // the second load.
    admobNetwork->control().fill = false;
    Screen(Priority::AdMob);
    Wait(30);
    EXPECT_FALSE(mediation->ShowInterstitial(false, 0)) << "nothing loaded";
    EXPECT_EQ(mediation->lastShowAds, 0.0) << "a refusal does not restart the interval";
    EXPECT_EQ(admobNetwork->interstitials.size(), 2u) << "the refusal started a new load";

    admobNetwork->control().fill = true;
    Wait(1);
    EXPECT_FALSE(mediation->ShowInterstitial(false, 0)) << "the advert loading meanwhile found none";
    ASSERT_TRUE(admobNetwork->lastInterstitial().IsLoaded());
    Wait(1);
    EXPECT_TRUE(mediation->ShowInterstitial(false, 0));
    // 30 + 1 + 1 seconds: the time of the showing, not of the first attempt.
    EXPECT_EQ(mediation->lastShowAds, 32.0);

    // Asked directly, past the mediation, so lastShowAds stays at 32 while the next advert loads.
    EXPECT_FALSE(admob->ShowInterstitial()) << "the shown advert is used up: a new one loads";
    // The run is now at 61 seconds, 29 after the showing at 32, so the interval still refuses. One
    // second later it is exactly 30.
    Wait(29);
    log.Clear();
    EXPECT_FALSE(mediation->ShowInterstitial(false, 0));
    EXPECT_EQ(log.lines().at(0).text.rfind(notYet, 0), 0u);
    Wait(1);
    EXPECT_TRUE(mediation->ShowInterstitial(false, 0));
    EXPECT_EQ(mediation->lastShowAds, 62.0);
}

TEST_F(AdsTest, AWallClockSetBackDoesNotHoldAdvertsBack)
{
    const auto evening = engine::WallClock::TimePoint(std::chrono::sys_days(std::chrono::year(2026) / 10 / 25)) + 1h;
    // Held in an optional so that the test can end this clock midway and put another in its place.
    std::optional<ScopedWallClock> clock(std::in_place, evening, 2h);
    Screen();
    // The change back from summer time: the wall clock goes back an hour.
    clock.reset();
    clock.emplace(evening - 1h + 30s, 1h);
    // The interval is measured in run time, which moves on by 30 seconds whatever the wall clock
    // says.
    Wait(30);
    EXPECT_TRUE(mediation->ShowInterstitial(false, 0));
}

TEST_F(AdsTest, GoneNetworkComponentsAnswerAsNetworksWithoutAdverts)
{
    unityNetwork->filled.insert("video");
    Screen(Priority::AdMob_UnityAds);
    Wait(30);
    engine::Object::Destroy(admob->gameObject());
    // Gives the engine frames in which to carry out the destruction. The showing that follows
    // comes at 31 seconds, so the later wait of 30 is again a full interval.
    Wait(1);
    EXPECT_TRUE(mediation->ShowInterstitial(false, 0)) << "the second network still shows";
    EXPECT_EQ(unityNetwork->shown, std::vector<std::string>{"video"});

    engine::Object::Destroy(unity->gameObject());
    Wait(30);
    log.Clear();
    EXPECT_FALSE(mediation->ShowInterstitial(false, 0));
    // With both components gone the banner calls must do nothing: no line, no banner and no crash.
    mediation->ShowBannerView(AdsMediation::PositionBanner::Bottom);
    mediation->HideBannerView();
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(admobNetwork->banners.empty());
}

}
