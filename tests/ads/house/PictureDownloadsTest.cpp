/*
 * Drives PictureDownloads without a network, through the two callbacks it is built with: one
 * starts a transfer, the other is told that a picture landed. The fixture's start callback keeps
 * the done function it is handed, and a test later ends that transfer through Finish. Ending one
 * can start the next from inside the same call, so `started` shows the order right after it.
 */
#include "ads/house/PictureDownloads.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using ZentikAds::PictureDownloads;
using End = PictureDownloads::End;
using Start = PictureDownloads::Start;

namespace {

// The queue alone, its transfers ended by hand.
class PictureDownloadsTest : public testing::Test {
protected:
    PictureDownloadsTest()
    {
        downloads = std::make_shared<PictureDownloads>(
            [this](const PictureDownloads::Picture& picture, ZentikUtils::FirebaseStorageHelper::DownloadDone done) {
                // Noted before the answer is looked up, so `started` also holds pictures whose
                // transfer never began.
                started.push_back(picture.bundleID);
                const auto answer = answers.find(picture.bundleID);
                if (answer != answers.end() && answer->second != Start::Started)
                    return answer->second;
                running[picture.bundleID] = std::move(done);
                return Start::Started;
            },
            [this] { ++landed; });
    }

    void Add(const std::string& id) { downloads->Add({id, "i/" + id + ".png", "gs://b/i/" + id + ".png"}); }
    void Finish(const std::string& id, End end)
    {
        // Taken out of the map before it is called, because the call may start the same picture
        // again and store a new function under this id. Erasing afterwards would lose that one.
        auto done = std::move(running.at(id));
        running.erase(id);
        done(end);
    }

    std::shared_ptr<PictureDownloads> downloads;
    std::map<std::string, Start> answers;
    std::map<std::string, ZentikUtils::FirebaseStorageHelper::DownloadDone> running;
    std::vector<std::string> started;
    int landed = 0;
};

TEST_F(PictureDownloadsTest, TwoTransfersRunAtOnceAndTheRestWaitInListOrder)
{
    for (const char* id : {"a", "b", "c", "d"})
        Add(id);
    EXPECT_EQ(started, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(downloads->InFlight(), 2);

    Finish("b", End::Landed);
    EXPECT_EQ(started, (std::vector<std::string>{"a", "b", "c"}));
    Finish("a", End::Landed);
    Finish("c", End::Landed);
    Finish("d", End::Landed);
    EXPECT_EQ(started, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(downloads->InFlight(), 0);
    EXPECT_EQ(landed, 4);
}

TEST_F(PictureDownloadsTest, AFailedTransferIsTriedOnceMoreAtTheBackAndARefusedOneNot)
{
    for (const char* id : {"fails", "refused", "c"})
        Add(id);
    // The failed picture goes behind c, which takes the free place. The refused one then frees the
    // second place, and "fails" gets its second try there.
    Finish("fails", End::Failed);
    Finish("refused", End::Refused);
    EXPECT_EQ(started, (std::vector<std::string>{"fails", "refused", "c", "fails"}));
    Finish("fails", End::Failed);
    Finish("c", End::Landed);
    EXPECT_EQ(started, (std::vector<std::string>{"fails", "refused", "c", "fails"})) << "twice a run at most";
    EXPECT_EQ(downloads->InFlight(), 0);
    EXPECT_EQ(landed, 1);
}

TEST_F(PictureDownloadsTest, PicturesThatNeedNoTransferDoNotHoldAPlace)
{
    answers = {{"there", Start::AlreadyThere}, {"bad", Start::NotStarted}};
    for (const char* id : {"there", "bad", "a", "b", "c"})
        Add(id);
    // The first two are asked about but free their places at once, so a and b run and c waits.
    EXPECT_EQ(started, (std::vector<std::string>{"there", "bad", "a", "b"}));
    EXPECT_EQ(downloads->InFlight(), 2);
}

TEST_F(PictureDownloadsTest, APictureListedAgainInTheRunIsNotFetchedAgain)
{
    Add("a");
    Finish("a", End::Landed);
    // The repeat of a comes after it landed, that of b while it is still running; neither starts a
    // transfer.
    Add("a");
    Add("b");
    Add("b");
    EXPECT_EQ(started, (std::vector<std::string>{"a", "b"}));
}

TEST_F(PictureDownloadsTest, AnEndArrivingAfterTheQueueIsGoneIsDropped)
{
    Add("a");
    // Held outside the queue, so the function outlives it, as that of a running transfer can.
    auto done = std::move(running.at("a"));
    downloads.reset();
    done(End::Landed);
    EXPECT_EQ(landed, 0);
}

} // namespace
