/*
 * Drives the static analytics helper and checks the calls that arrive at a fake service registered
 * in the service locator. The map form gets the closest look: it shortens titles, converts boxed
 * values to the parameter types and refuses an event with a null value. The short forms and screen
 * views are checked for the name, form and parameters they pass on. Loops that reuse the fake
 * clear its recorded calls before each case, so that index 0 is the call of that case.
 */
#include "cloud/FirebaseAnalyticsHelper.h"

#include "cloud/EventName.h"
#include "core/ScreenView.h"
#include "platform/services/analytics/FakeAnalyticsService.h"
#include "platform/services/locator/ServiceLocator.h"
#include "support/EngineTest.h"

#include <cmath>
#include <limits>
#include <memory>

using services::ParameterValue;
using Form = FakeAnalyticsService::Form;

namespace {

class FirebaseAnalyticsHelperTest : public EngineTest {
protected:
    // The locator is shared by the whole process, so the destructor below clears it again. The
    // fake already exists here because members are initialised before the constructor body runs.
    FirebaseAnalyticsHelperTest() { services::ServiceLocator<services::AnalyticsService>::Set(analytics); }
    ~FirebaseAnalyticsHelperTest() override { services::ServiceLocator<services::AnalyticsService>::Set(nullptr); }

    std::shared_ptr<FakeAnalyticsService> analytics = std::make_shared<FakeAnalyticsService>();
};

// Forty one-byte characters, eight over the limit of 32; for these, substr counts bytes and UTF-16
// units alike.
const std::string letters40 = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN";

TEST_F(FirebaseAnalyticsHelperTest, TitlesAreCutTo32UnitsWithoutSplittingACharacter)
{
    const std::string euro = "\xe2\x82\xac";      // one unit, three bytes
    const std::string smile = "\xf0\x9f\x98\x80"; // a surrogate pair, four bytes
    const std::string eAcute = "\xc3\xa9";        // one unit, two bytes
    std::string euros40;
    for (int i = 0; i < 40; ++i)
        euros40 += euro;
    // The limit counts UTF-16 units, not bytes. After 31 letters, an é fills unit 32 and is kept,
    // though the result has 33 bytes. A smile there would need units 32 and 33, so it is dropped
    // whole and 31 letters remain; after 30 letters it just fits. Forty euro signs are cut to 32
    // signs, which is 96 bytes. A byte that is not valid UTF-8 counts as one unit, so of the
    // broken pair E2 82 only E2 is kept.
    const struct {
        std::string title;
        std::string sent;
    } cases[] = {
        {letters40.substr(0, 32), letters40.substr(0, 32)},
        {letters40, letters40.substr(0, 32)},
        {letters40.substr(0, 31) + eAcute + "xyz", letters40.substr(0, 31) + eAcute},
        {letters40.substr(0, 31) + smile + "xyz", letters40.substr(0, 31)},
        {letters40.substr(0, 30) + smile, letters40.substr(0, 30) + smile},
        {letters40.substr(0, 30) + smile + "x", letters40.substr(0, 30) + smile},
        {euros40, euros40.substr(0, 32 * 3)},
        {letters40.substr(0, 31) + "\xff" + "xyz", letters40.substr(0, 31) + "\xff"},
        {letters40.substr(0, 31) + "\xe2\x82" + "xyz", letters40.substr(0, 31) + "\xe2"},
        {"short", "short"},
    };
    for (const auto& c : cases) {
        analytics->calls.clear();
        // The map form is needed here, since the one-argument form sends its title uncut.
        FirebaseAnalyticsHelper::LogEvent(c.title, BoxedMap{{"n", std::int32_t{1}}});
        ASSERT_EQ(analytics->calls.size(), 1u) << c.title;
        EXPECT_EQ(analytics->calls[0].name, c.sent) << c.title;
    }
}

TEST_F(FirebaseAnalyticsHelperTest, ValuesAreConvertedInTheMapsOrder)
{
    // The keys are not in alphabetical order, so a map that sorted them would fail the comparison
    // by index below.
    FirebaseAnalyticsHelper::LogEvent("values",
        BoxedMap{{"single", 0.5f}, {"long", std::int64_t{1} << 40}, {"int", std::int32_t{-3}}, {"yes", true}, {"no", false},
            {"double", 2.5}, {"big", 1e20}, {"nan", std::numeric_limits<double>::quiet_NaN()},
            {"text", std::string("hi")}});
    ASSERT_EQ(analytics->calls.size(), 1u);
    const auto& call = analytics->calls[0];
    EXPECT_EQ(call.form, Form::List);
    // A float widens to a double and stays a number, while a double is sent as text. Integers of
    // both widths become 64-bit; 1 << 40 would not fit in 32 bits. Booleans become the words True
    // and False.
    const std::vector<std::pair<std::string, ParameterValue>> expected = {{"single", 0.5}, {"long", std::int64_t{1} << 40},
        {"int", std::int64_t{-3}}, {"yes", std::string("True")}, {"no", std::string("False")},
        {"double", std::string("2.5")}, {"big", std::string("1E+20")}, {"nan", std::string("NaN")},
        {"text", std::string("hi")}};
    ASSERT_EQ(call.parameters.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(call.parameters[i].name, expected[i].first);
        EXPECT_EQ(call.parameters[i].value, expected[i].second) << expected[i].first;
    }
    EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(FirebaseAnalyticsHelperTest, GeneralFormEdgeCases)
{
    // An empty title drops the event silently. One null value drops the whole event, including its
    // valid parameter "a", and logs one error that names the key.
    const struct {
        const char* what;
        std::string title;
        std::optional<BoxedMap> dictionary;
        std::size_t posted;
        std::string error;
    } cases[] = {
        {"empty title", "", BoxedMap{{"a", std::int32_t{1}}}, 0, ""},
        {"empty title, no map", "", std::nullopt, 0, ""},
        {"no map", "bare", std::nullopt, 1, ""},
        {"empty map", "empty", BoxedMap{}, 1, ""},
        {"null value", "with_null", BoxedMap{{"a", std::int32_t{1}}, {"b", nullptr}}, 0,
            "[Firebase] LogEvent: the value of \"b\" is null"},
    };
    for (const auto& c : cases) {
        analytics->calls.clear();
        // The log lines are counted per case, so lines of the previous case must go.
        log.Clear();
        FirebaseAnalyticsHelper::LogEvent(c.title, c.dictionary);
        EXPECT_EQ(analytics->calls.size(), c.posted) << c.what;
        if (c.error.empty()) {
            EXPECT_EQ(log.lines().size(), 0u) << c.what;
        } else {
            ASSERT_EQ(log.lines().size(), 1u) << c.what;
            EXPECT_EQ(log.lines()[0].type, engine::LogType::Error);
            EXPECT_EQ(log.lines()[0].text, c.error);
        }
    }
    // The table above counts the posts but does not look at their form, so the event without a map
    // is sent once more.
    analytics->calls.clear();
    FirebaseAnalyticsHelper::LogEvent("bare", std::nullopt);
    ASSERT_EQ(analytics->calls.size(), 1u);
    EXPECT_EQ(analytics->calls[0].form, Form::Bare) << "no map: the event goes without parameters";
}

TEST_F(FirebaseAnalyticsHelperTest, TheShortFormsPassStraightThrough)
{
    FirebaseAnalyticsHelper::LogEvent(letters40);
    FirebaseAnalyticsHelper::LogEvent(EventName::settingClickReset, EventName::stepScore, 42);
    FirebaseAnalyticsHelper::LogEvent("speed", "value", 0.1f);
    ASSERT_EQ(analytics->calls.size(), 3u);

    EXPECT_EQ(analytics->calls[0].form, Form::Bare);
    EXPECT_EQ(analytics->calls[0].name, letters40) << "the one-argument form has no length limit";

    EXPECT_EQ(analytics->calls[1].form, Form::Integer);
    EXPECT_EQ(analytics->calls[1].name, "setting_click_reset");
    EXPECT_EQ(analytics->calls[1].parameters[0].name, "step_score");
    // The int argument arrives widened to 64 bits.
    EXPECT_EQ(analytics->calls[1].parameters[0].value, ParameterValue(std::int64_t{42}));

    EXPECT_EQ(analytics->calls[2].form, Form::Double);
    // 0.1f is not the same number as the double 0.1, so the expected value has to go through float
    // as well.
    EXPECT_EQ(analytics->calls[2].parameters[0].value, ParameterValue(static_cast<double>(0.1f)));
}

TEST_F(FirebaseAnalyticsHelperTest, ScreenViewsCarryTheNameAndTheActivityClass)
{
    // A screen view is an ordinary event with two text parameters, so it lands in the same list of
    // calls as the others.
    FirebaseAnalyticsHelper::SetCurrentScreen(ScreenView::play);
    ASSERT_EQ(analytics->calls.size(), 1u);
    const auto& call = analytics->calls[0];
    EXPECT_EQ(call.name, "screen_view");
    ASSERT_EQ(call.parameters.size(), 2u);
    EXPECT_EQ(call.parameters[0].name, "screen_name");
    EXPECT_EQ(call.parameters[0].value, ParameterValue(std::string("Play")));
    EXPECT_EQ(call.parameters[1].name, "screen_class");
    EXPECT_EQ(call.parameters[1].value, ParameterValue(std::string("PlayActivity")));
}

}
