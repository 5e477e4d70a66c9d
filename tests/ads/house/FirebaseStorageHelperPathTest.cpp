/*
 * Checks how an advert entry's id and picture link become the path of a local file, or a refusal
 * with a reason. The path is the data folder, then AdsImage, then the id with the extension of the
 * link's last segment. The result holds either the path or an error text, so each test asserts
 * which one it is before reading it.
 */
#include "ads/house/FirebaseStorageHelper.h"

#include "support/EngineTest.h"

#include <optional>
#include <string>

using ZentikUtils::FirebaseStorageHelper;

namespace {

class FirebaseStorageHelperPath : public EngineTest {};

TEST_F(FirebaseStorageHelperPath, MakesTheFileNameFromTheIdAndTheLinksLastSegment)
{
    struct Case {
        std::string bundleID;
        std::string imageLink;
        std::string file;
    };
    // 100 characters is the longest id accepted; the refusals below include one of 101.
    const std::string longest(100, 'a');
    // The extension follows the last dot of the last segment and keeps its case:
    // "a.b/c.d/Bumpor.JPEG" gives ".JPEG", and "Bumpor.tar.jpg" gives ".jpg". The rest of the link
    // leaves no trace in the name.
    const Case cases[] = {
        {"com.zentikgames.skyrend", "imageAds/Skyrend.png", "com.zentikgames.skyrend.png"},
        {"com.zentik_games.bumpor2", "a.b/c.d/Bumpor.JPEG", "com.zentik_games.bumpor2.JPEG"},
        {"Bumpor", "Bumpor.tar.jpg", "Bumpor.jpg"},
        {"com.zentik.c", "i/C.Png", "com.zentik.c.Png"},
        {longest, "x.png", longest + ".png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bundleID + " " + c.imageLink);
        const auto path = FirebaseStorageHelper::GetAdsLocalNamefile(c.bundleID, c.imageLink);
        ASSERT_TRUE(path) << path.ErrorText();
        EXPECT_EQ(path.Value(), dataDir.string() + "/AdsImage/" + c.file);
    }
}

// Ids and links come from the cloud: nothing in them may lead out of the picture
// folder or name a file of another kind.
TEST_F(FirebaseStorageHelperPath, RefusesWhatIsNotAnApplicationIdOrAPictureExtension)
{
    struct Case {
        // Optional, because an entry may lack the field altogether. A missing value and an empty
        // one get the same refusal.
        std::optional<std::string> bundleID;
        std::optional<std::string> imageLink;
        // Part of the expected error text, looked for anywhere in it, so one row can spell out the
        // accepted extensions and the others need not.
        const char* reason;
    };
    // The id rows cover separators, empty parts between dots, blanks, control and non-ASCII
    // characters, and length. In the link rows the whole text after the last dot must be an
    // accepted extension: "i/a.png.sh" counts as sh, and in "pictures.d/picture" the dot belongs
    // to the folder, so there is none.
    const Case cases[] = {
        {"../../.bashrc", "a.png", "has no application id"},
        {"com..zentik", "a.png", "has no application id"},
        {"..", "a.png", "has no application id"},
        {"com/zentik", "a.png", "has no application id"},
        {"com\\zentik", "a.png", "has no application id"},
        {"com.zentik game", "a.png", "has no application id"},
        {"com.zentik\n", "a.png", "has no application id"},
        {"caf\u00e9", "a.png", "has no application id"},
        {"", "a.png", "has no application id"},
        {std::nullopt, "a.png", "has no application id"},
        {std::string(101, 'a'), "a.png", "has no application id"},
        {"com.zentik.a", "picture", "has no picture extension (png, jpg or jpeg)"},
        {"com.zentik.a", "i/run.sh", "has no picture extension"},
        {"com.zentik.a", "i/lib.so", "has no picture extension"},
        {"com.zentik.a", "i/a.gif", "has no picture extension"},
        {"com.zentik.a", "i/a.webp", "has no picture extension"},
        {"com.zentik.a", "i/a.png.sh", "has no picture extension"},
        {"com.zentik.a", "i/a.jpe", "has no picture extension"},
        {"com.zentik.a", "a.png/../../x", "has no picture extension"},
        {"com.zentik.a", "pictures.d/picture", "has no picture extension"},
        {"com.zentik.a", "a.png\\evil", "has no picture extension"},
        {"com.zentik.a", "a.", "has no picture extension"},
        {"com.zentik.a", "a.pngpng", "has no picture extension"},
        {"com.zentik.a", "a.png?alt=1", "has no picture extension"},
        {"com.zentik.a", "a.p/g", "has no picture extension"},
        {"com.zentik.a", "a.p%2Fg", "has no picture extension"},
        {"com.zentik.a", "", "has no picture extension"},
        {"com.zentik.a", std::nullopt, "has no picture extension"},
    };
    for (const Case& c : cases) {
        const auto path = FirebaseStorageHelper::GetAdsLocalNamefile(c.bundleID, c.imageLink);
        ASSERT_FALSE(path) << path.Value();
        EXPECT_NE(path.ErrorText().find(c.reason), std::string::npos) << path.ErrorText();
        EXPECT_EQ(path.ErrorText().rfind("the entry ", 0), 0u) << path.ErrorText();
    }
}

TEST_F(FirebaseStorageHelperPath, NamesTheRefusedEntryWithoutLettingItBreakTheLine)
{
    // The id holds a line break followed by the beginning of a genuine log line. Escaped, the
    // break and the quotes stay inside the quoted id, so the message remains a single line.
    const auto path = FirebaseStorageHelper::GetAdsLocalNamefile(std::string("x\nFile downloaded: \"y"), "a.png");
    ASSERT_FALSE(path);
    EXPECT_EQ(path.ErrorText(), "the entry \"x\\nFile downloaded: \\\"y\" (picture \"a.png\") has no application id");
}

// The picture folder is where the data folder is now, not where it was when
// something first asked.
TEST_F(FirebaseStorageHelperPath, FollowsTheDataFolder)
{
    EXPECT_EQ(FirebaseStorageHelper::AdsImageFolder(), dataDir.string() + "/AdsImage");
    const std::string other = (dataDir / "other").string();
    // Changed after the first question, so a path remembered from that call would show up below.
    engine.application().persistentDataPath = other;
    EXPECT_EQ(FirebaseStorageHelper::pathRootFolder(), other);
    EXPECT_EQ(FirebaseStorageHelper::GetAdsLocalNamefile(std::string("a.b"), std::string("x.png")).Value(),
        other + "/AdsImage/a.b.png");
}

} // namespace
