/*
 * Feeds JSON text to MyAdsJson::Read and checks both outcomes: a list, or an error text that names
 * the offending key. A successful read can still hold a null pointer, so a test checks the result
 * before the value and the value before its fields. Unknown keys are passed over, missing and null
 * ones leave defaults, and a known key of the wrong type refuses the whole answer.
 */
#include "ads/house/MyAdsJson.h"

#include <gtest/gtest.h>

#include <string>

using namespace ZentikAds;

namespace {

TEST(MyAdsJson, ReadsTheDatabasesForm)
{
    const auto read = MyAdsJson::Read(R"({"timeReload": 6, "timeIdleAds": 30.5, "unknown": [1, 2], "adses": [
        {"bundleID": "com.zentikgames.skyrend", "imageLink": "imageAds/Skyrend.png", "isShow": true},
        null,
        {"bundleID": "com.vemdal.ombrel", "imageLink": "imageAds/Ombrel.png"}]})");
    ASSERT_TRUE(read) << read.ErrorText();
    const MyAds& myAds = *read.Value();
    EXPECT_EQ(myAds.timeReload, 6.0f);
    EXPECT_EQ(myAds.timeIdleAds, 30.5f);
    ASSERT_TRUE(myAds.adses);
    ASSERT_EQ(myAds.adses->size(), 3u);
    EXPECT_EQ(*(*myAds.adses)[0], (Ads{"com.zentikgames.skyrend", "imageAds/Skyrend.png", true}));
    // A null element keeps its slot, so the indices of later entries still match those in the
    // text.
    EXPECT_FALSE((*myAds.adses)[1]);
    EXPECT_EQ(*(*myAds.adses)[2], (Ads{"com.vemdal.ombrel", "imageAds/Ombrel.png", false}));
}

TEST(MyAdsJson, MissingKeysKeepTheirDefaults)
{
    for (const char* text : {"{}", R"({"timeReload": null, "adses": null, "timeIdleAds": null})"}) {
        const auto read = MyAdsJson::Read(text);
        ASSERT_TRUE(read && read.Value()) << text;
        EXPECT_EQ(read.Value()->timeReload, 0.0f);
        EXPECT_EQ(read.Value()->timeIdleAds, 0.0f);
        EXPECT_FALSE(read.Value()->adses);
    }
    const auto entry = MyAdsJson::Read(R"({"adses": [{}]})");
    ASSERT_TRUE(entry);
    EXPECT_EQ(*(*entry.Value()->adses)[0], (Ads{std::nullopt, std::nullopt, false}));
}

TEST(MyAdsJson, ANodeThatDoesNotExistIsNoList)
{
    // The JSON word null is a successful read with a null value, unlike the empty text, which is
    // refused as invalid JSON.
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
    // 1e300 is valid JSON but far above the largest float (about 3.4e38), so it gets an error of
    // its own. Errors inside the list carry a zero-based index: the string after {} is adses[1].
    const Case cases[] = {
        {"", "not valid JSON"},
        {"{\"timeReload\": 6", "not valid JSON"},
        {"\"\xff\xfe\"", "not valid JSON"},
        {"[]", "not a JSON object"},
        {"6", "not a JSON object"},
        {R"({"timeReload": "6"})", "timeReload is not a number"},
        {R"({"timeIdleAds": 1e300})", "timeIdleAds is out of range"},
        {R"({"adses": {"0": {}}})", "adses is not an array"},
        {R"({"adses": [{}, "com.zentik.x"]})", "adses[1] is not an object"},
        {R"({"adses": [{"bundleID": 5}]})", "adses[0].bundleID is not a string"},
        {R"({"adses": [{"imageLink": ["a"]}]})", "adses[0].imageLink is not a string"},
        {R"({"adses": [{"isShow": "true"}]})", "adses[0].isShow is not true or false"},
    };
    for (const Case& c : cases) {
        const auto read = MyAdsJson::Read(c.text);
        ASSERT_FALSE(read) << c.text;
        EXPECT_NE(read.ErrorText().find(c.error), std::string::npos) << c.text << ": " << read.ErrorText();
    }
}

TEST(MyAdsJson, ADeeplyNestedAnswerIsReadWithoutExhaustingTheStack)
{
    // A reader that calls itself for every level would need 200000 stack frames here. Under an
    // unknown key the value is skipped and the read succeeds; under adses the first element is an
    // array instead of an object, so the read is refused.
    const std::string deep = R"({"unknown": )" + std::string(200000, '[') + std::string(200000, ']') + "}";
    EXPECT_TRUE(MyAdsJson::Read(deep));
    EXPECT_FALSE(MyAdsJson::Read(R"({"adses": )" + std::string(200000, '[') + std::string(200000, ']') + "}"));
}

} // namespace
