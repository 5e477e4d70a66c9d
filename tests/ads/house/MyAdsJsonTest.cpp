/*
 * Parses JSON texts with MyAdsJson::Read and checks its three outcomes: an error text when the
 * answer as a whole has the wrong form, a null value for a JSON null, and otherwise a MyAds. A bad
 * entry inside the list does not fail the read; it is dropped and reported through the optional
 * notes vector. The list tests build their text from Entry and compare what was kept through Ids,
 * with the limits taken from AdsEntries.
 */
#include "ads/house/MyAdsJson.h"

#include "ads/house/AdsEntries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ZentikAds;

namespace {

// The id is pasted in as it stands, so it must need no JSON escaping. Passing `more` replaces both
// remaining fields.
std::string Entry(const std::string& bundleID, const std::string& more = R"("imageLink": "i/a.png", "isShow": true)")
{
    return R"({"bundleID": ")" + bundleID + R"(", )" + more + "}";
}

// Dereferences the list unchecked, so call it only on a read that gave one.
std::vector<std::string> Ids(const MyAds& myAds)
{
    std::vector<std::string> ids;
    for (const auto& ads : *myAds.adses)
        ids.push_back(ads->bundleID.value_or("null"));
    return ids;
}

TEST(MyAdsJson, ReadsTheDatabasesForm)
{
    std::vector<std::string> notes;
    const auto read = MyAdsJson::Read(R"({"timeReload": 6, "timeIdleAds": 30.5, "unknown": [1, 2], "adses": [
        {"bundleID": "com.zentikgames.skyrend", "imageLink": "imageAds/Skyrend.png", "isShow": true, "more": {}},
        {"bundleID": "com.vemdal.ombrel", "imageLink": "imageAds/Ombrel.png", "isShow": false}]})",
        &notes);
    ASSERT_TRUE(read) << read.ErrorText();
    const MyAds& myAds = *read.Value();
    // Both numbers have an exact float form, which is why plain equality holds here.
    EXPECT_EQ(myAds.timeReload, 6.0f);
    EXPECT_EQ(myAds.timeIdleAds, 30.5f);
    ASSERT_TRUE(myAds.adses);
    ASSERT_EQ(myAds.adses->size(), 2u);
    EXPECT_EQ(*(*myAds.adses)[0], (Ads{"com.zentikgames.skyrend", "imageAds/Skyrend.png", true}));
    EXPECT_EQ(*(*myAds.adses)[1], (Ads{"com.vemdal.ombrel", "imageAds/Ombrel.png", false}));
    EXPECT_TRUE(notes.empty());
}

TEST(MyAdsJson, MissingKeysOfTheListKeepTheirDefaults)
{
    for (const char* text : {"{}", R"({"timeReload": null, "adses": null, "timeIdleAds": null})"}) {
        const auto read = MyAdsJson::Read(text);
        // Two separate conditions: the read did not fail, and it gave an object. A JSON null
        // passes the first and not the second.
        ASSERT_TRUE(read && read.Value()) << text;
        EXPECT_EQ(read.Value()->timeReload, 0.0f);
        EXPECT_EQ(read.Value()->timeIdleAds, 0.0f);
        EXPECT_FALSE(read.Value()->adses);
    }
}

TEST(MyAdsJson, ANodeThatDoesNotExistIsNoList)
{
    const auto read = MyAdsJson::Read("null");
    ASSERT_TRUE(read);
    EXPECT_FALSE(read.Value());
}

TEST(MyAdsJson, RefusesAnswersOfAnotherFormNamingWhatIsWrong)
{
    struct Case {
        std::string text;
        const char* error;
    };
    // 1e300 is well-formed JSON but does not fit a float. The bytes ff fe sit inside proper quotes
    // and are refused because they are not UTF-8.
    const Case cases[] = {
        {"", "not valid JSON"},
        {"{\"timeReload\": 6", "not valid JSON"},
        {"\"\xff\xfe\"", "not valid JSON"},
        {"[]", "not a JSON object"},
        {"6", "not a JSON object"},
        {R"({"timeReload": "6"})", "timeReload is not a number"},
        {R"({"timeIdleAds": 1e300})", "timeIdleAds is out of range"},
        {R"({"adses": {"0": {}}})", "adses is not an array"},
    };
    for (const Case& c : cases) {
        const auto read = MyAdsJson::Read(c.text);
        ASSERT_FALSE(read) << c.text;
        EXPECT_NE(read.ErrorText().find(c.error), std::string::npos) << c.text << ": " << read.ErrorText();
    }
}

// One field of the wrong type, or a missing one, costs that entry only.
TEST(MyAdsJson, ABadEntryIsLeftOutWithANoteAndTheOthersKept)
{
    struct Case {
        std::string entry;
        const char* note;
    };
    // The entry under test stands between two good ones, hence index 1 in each note. An entry with
    // several faults gets one note, for the first field found wanting: {} lacks all three fields
    // and is reported for bundleID.
    const Case cases[] = {
        {"null", "adses[1] is empty"},
        {R"("com.zentik.x")", "adses[1] is not an object"},
        {"[1]", "adses[1] is not an object"},
        {R"({"bundleID": 5, "imageLink": "i/b.png", "isShow": true})", "adses[1].bundleID is not a string"},
        {R"({"bundleID": "b", "imageLink": ["a"], "isShow": true})", "adses[1].imageLink is not a string"},
        {R"({"bundleID": "b", "imageLink": "i/b.png", "isShow": "true"})", "adses[1].isShow is not true or false"},
        {R"({"imageLink": "i/b.png", "isShow": true})", "adses[1] has no bundleID"},
        {R"({"bundleID": "b", "imageLink": null, "isShow": true})", "adses[1] has no imageLink"},
        {R"({"bundleID": "b", "imageLink": "i/b.png"})", "adses[1] has no isShow"},
        {"{}", "adses[1] has no bundleID"},
        {Entry(std::string(AdsEntries::maxTextBytes + 1, 'b')), "adses[1].bundleID is longer than 1024 bytes"},
    };
    for (const Case& c : cases) {
        // Cut short because the last case is more than 1024 bytes long.
        SCOPED_TRACE(c.entry.substr(0, 80));
        std::vector<std::string> notes;
        const auto read = MyAdsJson::Read(
            R"({"timeIdleAds": 30, "adses": [)" + Entry("a") + "," + c.entry + "," + Entry("c") + "]}", &notes);
        ASSERT_TRUE(read) << read.ErrorText();
        EXPECT_EQ(read.Value()->timeIdleAds, 30.0f);
        EXPECT_EQ(Ids(*read.Value()), (std::vector<std::string>{"a", "c"}));
        EXPECT_EQ(notes, std::vector<std::string>{std::string("skipped a bad entry: ") + c.note});
    }
}

TEST(MyAdsJson, OnlyTheFirst64GoodEntriesAreKept)
{
    std::string list;
    // Each index ending in 5 is the number 7 instead of an object, which makes 10 bad entries and
    // 90 good ones.
    for (int i = 0; i < 100; ++i)
        list += (i ? "," : "") + (i % 10 == 5 ? std::string("7") : Entry("g" + std::to_string(i)));
    std::vector<std::string> notes;
    const auto read = MyAdsJson::Read(R"({"adses": [)" + list + "]}", &notes);
    ASSERT_TRUE(read) << read.ErrorText();
    const std::vector<std::string> ids = Ids(*read.Value());
    ASSERT_EQ(ids.size(), AdsEntries::maxEntries);
    EXPECT_EQ(ids.front(), "g0");
    EXPECT_EQ(ids[5], "g6") << "the bad entry 5 is not counted";
    // Indexes 0 to 70 are 71 entries, 7 of them bad (5, 15, up to 65), so g70 is the 64th good
    // one.
    EXPECT_EQ(ids.back(), "g70");
    // Entries 75, 85 and 95 come after the limit is reached and still have to be noted to arrive
    // at 11. The final note counts good entries alone: 90 - 64 = 26.
    ASSERT_EQ(notes.size(), 11u) << testing::PrintToString(notes);
    EXPECT_EQ(notes.front(), "skipped a bad entry: adses[5] is not an object");
    EXPECT_EQ(notes.back(), "left out 26 entries past the first 64");
}

TEST(MyAdsJson, ThousandsOfBadEntriesShareOneNoteAfterTheFirstFew)
{
    std::string list = Entry("a");
    for (int i = 0; i < 5000; ++i)
        list += ",null";
    std::vector<std::string> notes;
    const auto read = MyAdsJson::Read(R"({"adses": [)" + list + "]}", &notes);
    ASSERT_TRUE(read);
    EXPECT_EQ(Ids(*read.Value()), std::vector<std::string>{"a"});
    // The first maxNotes bad entries get a note each, and one more note sums up the rest, so the
    // notes stay few however long the answer is.
    ASSERT_EQ(notes.size(), AdsEntries::maxNotes + 1);
    EXPECT_EQ(notes.back(), "skipped " + std::to_string(5000 - AdsEntries::maxNotes) + " more bad entries");
}

TEST(MyAdsJson, ADeeplyNestedAnswerIsReadWithoutExhaustingTheStack)
{
    const std::string deep = R"({"unknown": )" + std::string(200000, '[') + std::string(200000, ']') + "}";
    EXPECT_TRUE(MyAdsJson::Read(deep));
    // Here the outermost bracket is the list itself, and the remaining 199999 levels are its
    // single entry.
    const auto list = MyAdsJson::Read(R"({"adses": )" + std::string(200000, '[') + std::string(200000, ']') + "}");
    ASSERT_TRUE(list);
    EXPECT_TRUE(list.Value()->adses->empty()) << "its one entry is an array, not an object";
}

} // namespace
