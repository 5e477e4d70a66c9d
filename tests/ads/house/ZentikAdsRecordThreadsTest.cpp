/*
 * Checks how the advert manager hands a list from the thread that answers a database read to the
 * frame thread. A fake database stands in for the real service and holds the reads until a test
 * answers them, here from a second thread. Each generated list carries its number in all its
 * parts, so a reader can check that what it got belongs together.
 */
#include "FakeRealtimeDatabase.h"
#include "HouseAdsFixture.h"

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

using engine::LogType;
using namespace housetest;
using ZentikAds::MyAds;
using ZentikAds::ZentikAdsManager;

namespace {

// The list n: every field tells n, so a reader can tell a mix of two lists.
std::string ListJson(int n)
{
    // The number of entries is n modulo 4. List 7 has both times at 7 and three entries named g7;
    // list 8 has none.
    std::string adses;
    for (int i = 0; i < n % 4; ++i)
        adses += std::string(i ? "," : "") + R"({"bundleID": "com.zentik.g)" + std::to_string(n) +
            R"(", "imageLink": "i/g.png", "isShow": true})";
    return R"({"timeReload": )" + std::to_string(n) + R"(, "timeIdleAds": )" + std::to_string(n) + R"(, "adses": [)" +
        adses + "]}";
}

class ZentikAdsRecordThreads : public HouseAdsTest {
protected:
    // Set before a test creates its manager. The member below is already built when this body
    // runs, so the service is never an empty pointer.
    ZentikAdsRecordThreads() { services::ServiceLocator<services::RealtimeDatabaseService>::Set(database); }

    std::shared_ptr<FakeRealtimeDatabase> database = std::make_shared<FakeRealtimeDatabase>();
};

// The worker publishes list after list while the frame thread reads, saves and
// downloads: every reader sees one whole list, never parts of two.
TEST_F(ZentikAdsRecordThreads, TheFrameThreadNeverSeesHalfOfAList)
{
    ZentikAdsManager* manager = Screen(false);
    constexpr int lists = 150;
    // Queues one read per list in advance, since each answer uses up one waiting read.
    for (int i = 0; i < lists; ++i)
        manager->LoadCloudConfigData();

    std::atomic<bool> answering{true};
    std::thread worker([&] {
        // The number moves on only when an answer was taken, so no list is skipped.
        for (int n = 1; n <= lists;)
            n += database->Answer(ListJson(n)) ? 1 : 0;
        answering = false;
    });
    int seen = 0;
    // Goes on until 20 lists were seen, even if the worker finishes before the frame thread has
    // looked.
    while (answering || seen < 20) {
        // All checks use this one record; a second call could already return the next list.
        if (const auto data = manager->LoadLocalConfigData()) {
            ASSERT_TRUE(data->MyAds && data->MyAds->adses);
            const float n = data->MyAds->timeReload;
            EXPECT_EQ(data->MyAds->timeIdleAds, n);
            EXPECT_EQ(data->MyAds->adses->size(), static_cast<std::size_t>(n) % 4);
            for (const auto& ads : *data->MyAds->adses)
                EXPECT_EQ(ads->bundleID, "com.zentik.g" + std::to_string(static_cast<int>(n)));
            ++seen;
        }
        // A separate call that may see a newer list than data, so just the range is checked.
        const float idle = manager->GetTimeIdleAds();
        EXPECT_TRUE(idle == -1 || (idle >= 1 && idle <= lists));
        manager->CanShowAds();
        manager->GetAdsAvailable(
            [](std::optional<ZentikAds::LocalAds> ads) { EXPECT_FALSE(ads) << "no pictures downloaded"; });
        Frames(1, 0.05);
    }
    worker.join();
    // 1.5 seconds, past the one-second delay of the save, so the last list is on disk.
    Frames(30, 0.05);
    EXPECT_EQ(manager->GetTimeIdleAds(), static_cast<float>(lists));
    const auto cache = StorageHelper::LoadData<ZentikAds::ZentikAdsData>(ZentikAdsManager::localFileName);
    ASSERT_TRUE(cache && cache->MyAds);
    EXPECT_EQ(cache->MyAds->timeReload, static_cast<float>(lists));
}

TEST_F(ZentikAdsRecordThreads, TheReadsCompletionIsCalledOnceEvenWhenItFails)
{
    ZentikAdsManager* manager = Screen(false);
    int calls = 0;
    // The handler throws after counting. The error must be caught and logged without calling the
    // handler again to report the failure.
    manager->GetDataMyAds([&](std::shared_ptr<const MyAds> myAds) {
        ++calls;
        EXPECT_TRUE(myAds);
        throw std::runtime_error("the handler failed");
    });
    // Joined at once, so the answer has been handled and calls can be read without a lock.
    std::thread([&] { database->Answer(ListJson(1)); }).join();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.Contains(LogType::Error, "[getDataMyAds] Exception: the handler failed"));

    std::vector<bool> lists;
    manager->GetDataMyAds([&](std::shared_ptr<const MyAds> myAds) { lists.push_back(static_cast<bool>(myAds)); });
    // Valid JSON but an array, so the completion runs once with a null list.
    std::thread([&] { database->Answer("[1, 2]"); }).join();
    EXPECT_EQ(lists, std::vector<bool>{false});
    EXPECT_TRUE(log.Contains(LogType::Error, "[getDataMyAds] Exception: the house-advert list is not a JSON object"));
}

} // namespace
