/*
 * Checks how the controller handles an interstitial's opening and closing notices when they come
 * from outside the frame thread. A closing notice ends the showing state at once but leaves the
 * replacement of the advert to the next frame, which makes it only if the controller still exists
 * and the closed advert is still its current one. The AdsThreads tests place one event at a time
 * between notice and frame; the AdsRaceThreads test lets real threads run against the frame
 * thread.
 */
#include "ads/AdsFixture.h"

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/objects/Object.h"

#include <thread>

using Priority = AdsMediation::Priority;

namespace {

// The first network tells an interstitial's opening and closing from its own thread.
class AdsThreads : public AdsTest {
protected:
    // A screen whose interstitial has loaded and is on show.
    FakeAdmobService::Interstitial& Showing()
    {
        Screen(Priority::AdMob);
        Wait(30);
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that has a result.
        EXPECT_TRUE(mediation->ShowInterstitial(false, 0));
        return admobNetwork->lastInterstitial();
    }
};

TEST_F(AdsThreads, TheClosingNoticeHandsTheNextAdvertToTheFrameThread)
{
    FakeAdmobService::Interstitial& shown = Showing();
    // A successful show does not count as showing yet; the opening notice sets that state.
    EXPECT_FALSE(admob->isShowingInterAds());
    shown.DeliverOpening();
    EXPECT_TRUE(admob->isShowingInterAds());

    log.Clear();
    shown.DeliverClosing();
    EXPECT_FALSE(admob->isShowingInterAds());
    EXPECT_EQ(Lines(), std::vector<std::string>{"[HandleOnAdInterClosed]"});
    EXPECT_EQ(admobNetwork->interstitials.size(), 1u) << "nothing replaced on the network's thread";
    // Until the next frame the controller still holds the closed advert.
    EXPECT_EQ(admob->interstitial.get(), &shown);

    // This frame carries out the work the notice left: the old advert is released and a new one is
    // requested.
    Wait(1.0 / 60);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"[HandleOnAdInterClosed]", "[RequestInterstitial]"}));
    ASSERT_EQ(admobNetwork->interstitials.size(), 2u);
    EXPECT_TRUE(shown.destroyed);
    const auto& next = admobNetwork->lastInterstitial();
    EXPECT_EQ(admob->interstitial.get(), &next);
    ASSERT_EQ(next.requests.size(), 1u);
    EXPECT_TRUE(next.requests[0].empty());
    EXPECT_TRUE(next.IsLoaded());
}

TEST_F(AdsThreads, AClosingNoticeForAGoneControllerChangesNothing)
{
    FakeAdmobService::Interstitial& shown = Showing();
    log.Clear();
    shown.DeliverClosing();
    // Destroyed at once, not at the next frame, so the work left by the notice above comes up when
    // its controller is already gone.
    engine::Object::DestroyImmediate(admob->gameObject());
    Wait(1.0 / 60);
    // A notice may also come after the controller has gone, its memory with it.
    shown.DeliverClosing();
    // Runs a frame for the second notice too. The count staying at 1 shows that neither notice
    // requested an advert.
    Wait(1.0 / 60);
    EXPECT_EQ(admobNetwork->interstitials.size(), 1u);
    EXPECT_TRUE(shown.destroyed);
    EXPECT_FALSE(log.Contains(engine::LogType::Log, "[RequestInterstitial]"));
}

TEST_F(AdsThreads, AClosingNoticeForAnAdvertReplacedMeanwhileChangesNothing)
{
    FakeAdmobService::Interstitial& shown = Showing();
    shown.DeliverClosing();
    // Asks before the frame has run, so this call makes advert 2 while the closing notice's work
    // still waits.
    EXPECT_FALSE(admob->ShowInterstitial()) << "the shown advert is used up: a new one is requested";
    ASSERT_EQ(admobNetwork->interstitials.size(), 2u);

    // The waiting work now finds another advert in place. If it did not compare, it would release
    // advert 2 and request a third.
    Wait(1.0 / 60);
    EXPECT_EQ(admobNetwork->interstitials.size(), 2u) << "the closed advert was no longer the current one";
    EXPECT_EQ(admob->interstitial.get(), &admobNetwork->lastInterstitial());
    EXPECT_FALSE(admobNetwork->lastInterstitial().destroyed);
}

// Notices racing the frame thread's own calls. No log capture here: the capture
// collects lines from one thread at a time only.
class AdsRaceThreads : public ::testing::Test {
protected:
    AdsRaceThreads()
    {
        engine::Debug::SetEcho(false);
        services::ServiceLocator<services::AdmobService>::Set(network);
    }
    // The locator is global, so it is cleared to keep this network from reaching the next test.
    ~AdsRaceThreads() override { services::ServiceLocator<services::AdmobService>::Set(nullptr); }

    std::shared_ptr<FakeAdmobService> network = std::make_shared<FakeAdmobService>();
    // Members are destroyed in reverse order, so the engine goes before the backend it was built
    // on.
    engine::HeadlessBackend backend;
    engine::Engine engine{backend};
};

TEST_F(AdsRaceThreads, NoticesFromTheNetworkRaceShowsAndRequestsOnTheFrameThread)
{
    AdsMediation* mediation = nullptr;
    AdmobController* admob = nullptr;
    engine.Build([&] {
        auto* object = engine::GameObject::Create("Ads");
        mediation = object->AddComponent<AdsMediation>();
        admob = object->AddComponent<AdmobController>();
        mediation->admobController = admob;
    });
    engine.Step(30);

    for (int round = 0; round < 20; ++round) {
        // Taken before the show, because later requests change which advert is the last.
        auto& shown = network->lastInterstitial();
        // Needs a loaded advert; the checks at the end of each round provide it for the next one.
        ASSERT_TRUE(admob->ShowInterstitial());
        shown.DeliverOpening();
        std::vector<std::thread> notices;
        for (int i = 0; i < 4; ++i)
            notices.push_back(shown.DeliverClosingLater());
        // Meanwhile the frame thread asks again, replaces the advert and runs frames.
        for (int i = 0; i < 5; ++i) {
            // The answer is ignored, since it depends on how the threads interleave.
            admob->ShowInterstitial();
            (void)admob->isShowingInterAds();
            engine.Step(1.0 / 60);
        }
        // Joined before any ASSERT can leave the test, because destroying a thread that is still
        // joinable ends the program.
        for (std::thread& notice : notices)
            notice.join();
        // A notice may have come after the loop's last frame, so one more frame carries out what
        // it left. From then on the state must be the same for every interleaving: nothing showing
        // and a loaded, current advert.
        engine.Step(1.0 / 60);
        ASSERT_FALSE(admob->isShowingInterAds());
        ASSERT_TRUE(admob->interstitial);
        ASSERT_FALSE(network->lastInterstitial().destroyed);
        ASSERT_TRUE(admob->interstitial->IsLoaded());
    }
}

}
