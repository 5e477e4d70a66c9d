/*
 * Gives the manager a cached list and picture files and checks which advert it hands out. Counts
 * in PlayerPrefs, pictures and the list are set up first, since WithList writes the cache and then
 * creates the manager. Each advert handed out raises the count of its game, so successive calls to
 * Chosen depend on one another. The last test leaves the choice aside and checks the time that
 * must pass between adverts.
 */
#include "HouseAdsFixture.h"

#include "core/TimeUtils.h"
#include "platform/engine/system/PlayerPrefs.h"
#include "platform/engine/time/Time.h"

#include <filesystem>
#include <string>

using engine::LogType;
using engine::PlayerPrefs;
using namespace housetest;
using ZentikAds::ZentikAdsManager;

namespace {

// Which advert the manager gives and when, from a cached list and pictures an
// earlier run downloaded; the pictures are read on the loader's worker, and the
// frames run less than the manager's start wait, so the cloud is never asked.
class ZentikAdsChoiceThreads : public HouseAdsTest {
protected:
    ZentikAdsManager* WithList(std::vector<std::shared_ptr<const ZentikAds::Ads>> adses, float timeIdleAds = 30)
    {
        // Stamped with the current hour, so the list counts as fresh.
        WriteCache(Record(ZentikCore::Extensions::TimeUtils::Hours(), 6, timeIdleAds, std::move(adses)));
        return Screen();
    }

    // Not a plain query: when it returns an id, the count of that game has gone up by one. "none"
    // stands for no advert.
    std::string Chosen(ZentikAdsManager* manager)
    {
        const auto ads = Available(manager);
        return ads ? ads->bundleID : "none";
    }
};

TEST_F(ZentikAdsChoiceThreads, TheLeastShownGameComesFirstAndItsCountGoesUp)
{
    AddPicture("com.zentik.a.png");
    AddPicture("com.zentik.b.png");
    AddPicture("com.zentik.c.png");
    PlayerPrefs::SetInt("adscom.zentik.a", 3);
    PlayerPrefs::SetInt("adscom.zentik.b", 3);
    PlayerPrefs::SetInt("adscom.zentik.c", 5);
    ZentikAdsManager* manager = WithList(
        {Entry("com.zentik.a", "i/a.png"), Entry("com.zentik.b", "i/b.png"), Entry("com.zentik.c", "i/c.png")});

    const auto first = Available(manager);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->bundleID, "com.zentik.a");
    EXPECT_EQ(first->link, "market://details?id=com.zentik.a");
    // The count from before this showing; the stored one is already 4.
    EXPECT_EQ(first->countShowed, 3);
    ASSERT_TRUE(first->image);
    EXPECT_EQ(first->image->width, 4);
    EXPECT_EQ(first->image->height, 3);
    EXPECT_EQ(PlayerPrefs::GetInt("adscom.zentik.a"), 4);

    EXPECT_EQ(Chosen(manager), "com.zentik.b");
    EXPECT_EQ(PlayerPrefs::GetInt("adscom.zentik.b"), 4);
    // From here the counts of a, b and c go 4 4 5, 5 4 5, 5 5 5, 6 5 5 and 6 6 5. On a tie the
    // earlier entry of the list wins, so c has to wait until both others have passed it.
    EXPECT_EQ(Chosen(manager), "com.zentik.a");
    EXPECT_EQ(Chosen(manager), "com.zentik.b");
    EXPECT_EQ(Chosen(manager), "com.zentik.a");
    EXPECT_EQ(Chosen(manager), "com.zentik.b");
    EXPECT_EQ(Chosen(manager), "com.zentik.c") << "all at 6 now, c still at 5";
}

TEST_F(ZentikAdsChoiceThreads, OnlyGamesThatMayBeShownAndHaveAPictureAreChosen)
{
    AddPicture(ownId + ".png");
    AddPicture("com.zentik.hidden.png");
    AddPicture("com.zentik.nolink.png");
    AddPicture("com.zentik.shown.png");
    // Each entry but the last fails on one point. The own game may be shown and has its picture,
    // so it is its id alone that rules it out; likewise nolink has a picture file and fails for
    // its missing or empty link.
    ZentikAdsManager* manager = WithList({
        Entry(ownId, "i/Ombrel.png", true),
        nullptr,
        Entry("com.zentik.hidden", "i/h.png", false),
        Entry("com.zentik.nolink", std::nullopt),
        Entry("com.zentik.nolink", ""),
        Entry(std::nullopt, "i/x.png"),
        Entry("com.zentik.nopicture", "i/n.png"),
        Entry("com.zentik.shown", "i/s.png"),
    });
    // Repeated because the count of the shown game rises above the zero of the others, which must
    // not bring them in.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Chosen(manager), "com.zentik.shown");
    EXPECT_FALSE(PlayerPrefs::HasKey("ads" + ownId));
}

TEST_F(ZentikAdsChoiceThreads, TheGamesOwnIdComesFromTheSettings)
{
    // Swaps the roles: com.zentik.shown becomes the game itself, and the usual own id is now an
    // ordinary game to advertise.
    auto overlay = GameSettings::BuiltIn().With(R"({"applicationId": "com.zentik.shown"})");
    GameSettings::SetCurrent(std::move(overlay).Value().settings);
    AddPicture(ownId + ".png");
    AddPicture("com.zentik.shown.png");
    ZentikAdsManager* manager = WithList({Entry("com.zentik.shown", "i/s.png"), Entry(ownId, "i/Ombrel.png")});
    EXPECT_EQ(Chosen(manager), ownId);
    EXPECT_EQ(Chosen(manager), ownId);
}

TEST_F(ZentikAdsChoiceThreads, NoListNoAdvert)
{
    EXPECT_EQ(Chosen(Screen()), "none");
    EXPECT_TRUE(log.Contains(LogType::Warning, "Local data not found"));
}

TEST_F(ZentikAdsChoiceThreads, AListWithoutEntriesOrWithoutAListGivesNoAdvert)
{
    // Unlike the test above there is a stored record, but its MyAds is a default one without a
    // list.
    WriteCache({ZentikCore::Extensions::TimeUtils::Hours(), std::make_shared<const ZentikAds::MyAds>()});
    EXPECT_EQ(Chosen(Screen()), "none");
}

// Only the chosen picture is decoded; a broken one is deleted (the next list read
// fetches it again) and costs the game no count.
TEST_F(ZentikAdsChoiceThreads, APictureThatDoesNotDecodeIsDeletedAndTheNextGameTried)
{
    const auto broken = AddPicture("com.zentik.a.png", "not a picture");
    AddPicture("com.zentik.b.png");
    // Puts b behind a, which has no count yet, so the broken picture is certain to be tried first.
    PlayerPrefs::SetInt("adscom.zentik.b", 2);
    ZentikAdsManager* manager = WithList({Entry("com.zentik.a", "i/a.png"), Entry("com.zentik.b", "i/b.png")});

    EXPECT_EQ(Chosen(manager), "com.zentik.b");

    EXPECT_FALSE(std::filesystem::exists(broken));
    EXPECT_FALSE(PlayerPrefs::HasKey("adscom.zentik.a"));
    EXPECT_EQ(PlayerPrefs::GetInt("adscom.zentik.b"), 3);
    EXPECT_TRUE(log.Contains(LogType::Warning,
        "[GetAdsAvailable] " + broken.string() + ": its first bytes are not those of a PNG picture; the file is deleted"));

    // The first 40 bytes keep the PNG signature, so this one passes the check of its first bytes
    // and fails later. With a already deleted, no game is left, and b is not counted for the
    // failed try.
    AddPicture("com.zentik.b.png", std::string(PictureBytes()).substr(0, 40));
    EXPECT_EQ(Chosen(manager), "none");
    EXPECT_EQ(PlayerPrefs::GetInt("adscom.zentik.b"), 3);
}

TEST_F(ZentikAdsChoiceThreads, EntriesThatMakeNoFileNameAreSkippedWithAWarning)
{
    // This file would be found if the id were cut down to its last part instead of being refused.
    AddPicture("escaped.png");
    AddPicture("com.zentik.b.png");
    ZentikAdsManager* manager = WithList({Entry("../escaped", "i/a.png"), Entry("com.zentik.b", "i/b.png")});

    EXPECT_EQ(Chosen(manager), "com.zentik.b");
    EXPECT_TRUE(log.Contains(LogType::Warning,
        "[GetAdsAvailable] skipped: the entry \"../escaped\" (picture \"i/a.png\") has no application id"));
}

TEST_F(ZentikAdsChoiceThreads, AdvertsAreSpacedByTheListsIdleTimeButNeverLessThanTenSeconds)
{
    struct Case {
        const char* name;
        std::optional<float> timeIdleAds; // none: no list
        double idle;
    };
    // The expected wait is the larger of the list's time and 10 seconds; without a list it is 10.
    const Case cases[] = {
        {"5 in the list", 5.0f, 10},
        {"10 in the list", 10.0f, 10},
        {"60 in the list", 60.0f, 60},
        {"no list", std::nullopt, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.timeIdleAds)
            WriteCache(Record(ZentikCore::Extensions::TimeUtils::Hours(), 6, *c.timeIdleAds, {}));
        else
            std::filesystem::remove(dataDir / "ZentikAdsData.data");
        ZentikAdsManager* manager = Screen();
        // Called directly, so that the list's idle time is in place before the first question.
        manager->LoadLocalConfigData();
        EXPECT_TRUE(manager->CanShowAds()) << "the first advert of a run";
        Frames(1, 0.5);
        manager->lastTimeShowAds = engine::Time::realtimeSinceStartup();
        // For a wait of 10 this runs 99 frames, 9.9 seconds, and the two frames below make it
        // 10.1. Staying one frame off the limit on either side keeps rounding in the summed steps
        // from deciding the result.
        Frames(static_cast<int>(c.idle * 10) - 1, 0.1);
        EXPECT_FALSE(manager->CanShowAds());
        Frames(2, 0.1);
        EXPECT_TRUE(manager->CanShowAds());
        engine::Object::DestroyImmediate(manager->gameObject());
    }
}

} // namespace
