/*
 * Follows a screenshot share from the request to the toast, with a fake sheet registered in the
 * service locator and a fake screen that can be made to fail. The picture is captured under a
 * temporary name, put in place and offered to the sheet, whose answer ends the share. isProcessing
 * is held from the request to that end, and requests made meanwhile are dropped. Failure, timeout
 * and deactivation must therefore clear it as well, which the tests prove by sharing once more.
 */
#include "gateways/MyNativeShare.h"

#include "gateways/ShareFixture.h"

#include <functional>
#include <memory>
#include <stdexcept>

using engine::LogType;
using engine::RuntimePlatform;

namespace {

// A share sheet that notes what it was offered, and whether the file was whole
// on the disk by then. It is up at once unless told to hold.
class FakeShareSheet : public ShareSheet {
public:
    // Taken at the moment of the offer, since a later share replaces the file under the same path.
    struct Offer {
        std::string text;
        std::string filePath;
        std::string contents;
        bool temporaryLeft;
    };

    // Throwing comes first, so a sheet that fails to start records no offer. Without hold the
    // answer is given before Share returns, so the caller must cope with a callback that runs
    // inside its own call.
    void Share(const std::string& text, const std::string& filePath, std::function<void(const Outcome&)> done) override
    {
        if (throws)
            throw std::runtime_error("no share service");
        offers.push_back({text, filePath, ReadFile(filePath), std::filesystem::exists(filePath + ".part")});
        if (hold)
            held = std::move(done);
        else
            done(Outcome{});
    }

    std::vector<Offer> offers;
    bool hold = false;
    bool throws = false;
    // The callback of the latest held share; a test calls it to let the sheet answer.
    std::function<void(const Outcome&)> held;
};

class MyNativeShareTest : public ShareFixture {
protected:
    MyNativeShareTest()
    {
        // On Android the share goes to the registered sheet, whereas the desktop editors stop
        // after writing the picture.
        engine.application().platform = RuntimePlatform::Android;
        services::ServiceLocator<ShareSheet>::Set(sheet);
    }

    std::shared_ptr<FakeShareSheet> sheet = std::make_shared<FakeShareSheet>();
};

TEST_F(MyNativeShareTest, TwoRequestsInOneFrameGiveOneShare)
{
    share->ShareScreenshotWithText("Play Ombrel with me!");
    // Comes before any frame has run, so the first request must already have marked the share as
    // under way.
    share->ShareScreenshotWithText("Play Ombrel with me!");
    Frames(10);

    ASSERT_EQ(sheet->offers.size(), 1u);
    EXPECT_EQ(sheet->offers[0].text, "Play Ombrel with me!");
    EXPECT_EQ(sheet->offers[0].filePath, screenshot().string());
    EXPECT_FALSE(share->isProcessing);
    EXPECT_EQ(screen.captures.size(), 1u);

    share->ShareScreenshotWithText("again");
    Frames(10);
    EXPECT_EQ(sheet->offers.size(), 2u) << "a finished share lets the next one start";
}

TEST_F(MyNativeShareTest, TheScreenshotIsWholeOnTheDiskBeforeTheShareAndReplacesTheLastOne)
{
    // An old picture under the final name: if the sheet were offered the file too early, its
    // contents would be these words.
    std::ofstream(screenshot()) << "last time's picture";
    Frames(3);
    share->ShareScreenshotWithText("text");
    Frames(10);

    ASSERT_EQ(sheet->offers.size(), 1u);
    // The capture is written beside the final name, so a half-written picture does not appear
    // under it.
    EXPECT_EQ(screen.captures, std::vector<std::string>{screenshot().string() + ".part"});
    EXPECT_EQ(sheet->offers[0].contents.rfind("picture of frame ", 0), 0u) << sheet->offers[0].contents;
    EXPECT_FALSE(sheet->offers[0].temporaryLeft);
}

TEST_F(MyNativeShareTest, TheShareIsUnderWayUntilTheSheetIsUp)
{
    sheet->hold = true;
    share->ShareScreenshotWithText("first");
    Frames(10);
    ASSERT_EQ(sheet->offers.size(), 1u);
    EXPECT_TRUE(share->isProcessing);
    // Falls while the sheet still holds its answer. The count at the end is still one, so the
    // request was dropped and not queued.
    share->ShareScreenshotWithText("dropped");

    sheet->held(ShareSheet::Outcome{});
    Frames(2);
    EXPECT_FALSE(share->isProcessing);
    EXPECT_EQ(sheet->offers.size(), 1u);
}

TEST_F(MyNativeShareTest, ThePlayerIsToldWhatTheSheetDid)
{
    using Kind = ShareSheet::Outcome::Kind;
    const struct {
        ShareSheet::Outcome outcome;
        std::string toast;
    } cases[] = {
        {{Kind::Offered, {}}, ""},
        {{Kind::Saved, "/srv/shots/Ombrel_1.png"}, "Screenshot saved to /srv/shots/\nOmbrel_1.png"},
        {{Kind::Failed, {}}, "The screenshot could not be saved"},
    };
    // Holding lets each case hand in its own outcome in place of the default one.
    sheet->hold = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toast);
        // Puts the previous case's toast away, so the text read below belongs to this case.
        toast->gameObject()->SetActive(false);
        share->ShareScreenshotWithText("text");
        Frames(10);
        ASSERT_TRUE(sheet->held);
        sheet->held(c.outcome);
        Frames(2);
        EXPECT_FALSE(share->isProcessing);
        EXPECT_EQ(toastText(), c.toast);
    }
}

TEST(MyNativeShareToastTest, TheSavedPictureIsToldFromTheHomeFolderOnTwoLines)
{
    // The home folder is shortened only as a whole path part: /home/me must not match the start of
    // /home/meg. A slash at its end makes no difference, and an empty home or the root shortens
    // nothing.
    const struct {
        const char* savedTo;
        const char* home;
        const char* toast;
    } cases[] = {
        {"/home/me/Pictures/Ombrel_1.png", "/home/me", "Screenshot saved to ~/Pictures/\nOmbrel_1.png"},
        {"/home/me/Pictures/Ombrel_1.png", "/home/me/", "Screenshot saved to ~/Pictures/\nOmbrel_1.png"},
        {"/home/me/Ombrel_1.png", "/home/me", "Screenshot saved to ~/\nOmbrel_1.png"},
        {"/home/meg/Pictures/Ombrel_1.png", "/home/me", "Screenshot saved to /home/meg/Pictures/\nOmbrel_1.png"},
        {"/home/me/Pictures/Ombrel_1.png", "", "Screenshot saved to /home/me/Pictures/\nOmbrel_1.png"},
        {"/srv/Ombrel_1.png", "/", "Screenshot saved to /srv/\nOmbrel_1.png"},
        {"/Ombrel_1.png", "/home/me", "Screenshot saved to /\nOmbrel_1.png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MyNativeShare::SavedToast(c.savedTo, c.home), c.toast) << c.savedTo << " under " << c.home;
}

TEST_F(MyNativeShareTest, AFailedCaptureIsLoggedAndFreesTheNextShare)
{
    screen.fail = true;
    share->ShareScreenshotWithText("text");
    Frames(10);

    EXPECT_TRUE(sheet->offers.empty());
    EXPECT_FALSE(share->isProcessing);
    EXPECT_TRUE(log.Contains(LogType::Error,
        "[ShareScreenshotWithText] The screenshot could not be written: " + screenshot().string()));
    EXPECT_EQ(toastText(), "The screenshot could not be saved");

    // The screen works again, so this share goes through only if the failed one has let go.
    screen.fail = false;
    share->ShareScreenshotWithText("text");
    Frames(10);
    EXPECT_EQ(sheet->offers.size(), 1u);
}

TEST_F(MyNativeShareTest, AShareSheetThatFailsToStartIsToldAndFreesTheNextShare)
{
    sheet->throws = true;
    share->ShareScreenshotWithText("text");
    Frames(10);
    EXPECT_FALSE(share->isProcessing);
    // The log line ends with the text of the exception the sheet threw, which must not escape from
    // the share.
    EXPECT_TRUE(log.Contains(LogType::Error, "[ShareScreenshotWithText] The share could not start: no share service"));
    EXPECT_EQ(toastText(), "The screenshot could not be saved");

    sheet->throws = false;
    share->ShareScreenshotWithText("text");
    Frames(10);
    EXPECT_EQ(sheet->offers.size(), 1u);
}

TEST_F(MyNativeShareTest, AScreenshotThatDoesNotAppearWithinTwoSecondsEndsTheShare)
{
    share->ShareScreenshotWithText("text");
    // Lets the capture start, so that the long frame runs out the waiting time and not the start.
    Frames(1);
    // One frame of 2.5 s: the capture's answer is still on its way when the time is up.
    engine.Step(2.5);

    EXPECT_FALSE(share->isProcessing);
    EXPECT_TRUE(
        log.Contains(LogType::Error, "[ShareScreenshotWithText] No screenshot appeared in time: " + screenshot().string()));
    EXPECT_EQ(toastText(), "The screenshot could not be saved");
    EXPECT_TRUE(sheet->offers.empty());

    // Lets the late answer of the first capture arrive before the next share begins.
    Frames(3);
    share->ShareScreenshotWithText("text");
    Frames(10);
    EXPECT_EQ(sheet->offers.size(), 1u);
}

TEST_F(MyNativeShareTest, AShareStoppedWithItsObjectFreesTheNextShare)
{
    sheet->hold = true;
    share->ShareScreenshotWithText("text");
    Frames(10);
    ASSERT_TRUE(share->isProcessing);
    // Deactivating the object stops the share in the middle of its wait. The held callback is not
    // called here, so the flag cannot be cleared by the sheet's answer.
    share->gameObject()->SetActive(false);
    Frames(1);
    share->gameObject()->SetActive(true);
    EXPECT_FALSE(share->isProcessing);

    sheet->hold = false;
    share->ShareScreenshotWithText("text");
    Frames(10);
    EXPECT_EQ(sheet->offers.size(), 2u);
}

TEST_F(MyNativeShareTest, AShareAskedOfAnInactiveObjectStartsNothingAndBlocksNothing)
{
    share->gameObject()->SetActive(false);
    share->ShareScreenshotWithText("text");
    // Nothing can run on an inactive object, so a flag set here would have stayed set and blocked
    // the next share.
    EXPECT_FALSE(share->isProcessing);
    share->gameObject()->SetActive(true);
    share->ShareScreenshotWithText("text");
    Frames(10);
    EXPECT_EQ(sheet->offers.size(), 1u);
}

TEST_F(MyNativeShareTest, OnTheDesktopEditorsTheScreenshotIsWrittenButNotShared)
{
    for (const RuntimePlatform editor : {RuntimePlatform::WindowsEditor, RuntimePlatform::OSXEditor}) {
        engine.application().platform = editor;
        // The message must come from this editor's share and not from the one before.
        log.Clear();
        share->ShareScreenshotWithText("text");
        Frames(10);
        EXPECT_TRUE(std::filesystem::exists(screenshot()));
        EXPECT_TRUE(log.Contains(LogType::Log, "No sharing set up for this platform."));
        EXPECT_FALSE(share->isProcessing);
    }
    EXPECT_TRUE(sheet->offers.empty());
}

}
