/*
 * Checks that LogText::Quoted turns an optional string into one quoted, escaped piece of a log
 * line, cut to a maximum length.
 */
#include "ads/house/LogText.h"

#include <gtest/gtest.h>

#include <string>

using ZentikAds::LogText;

namespace {

TEST(LogText, QuotesValuesEscapedAsAllOutsideText)
{
    // A line break comes out as a backslash and an n, so a value cannot begin a log line of its
    // own.
    const struct {
        std::optional<std::string> value;
        std::string quoted;
    } cases[] = {
        {std::nullopt, "null"},
        {"com.zentik.a", "\"com.zentik.a\""},
        {"a\"b", "\"a\\\"b\""},
        {"a\\b", "\"a\\\\b\""},
        {"x\n[error] forged", "\"x\\n[error] forged\""},
        {"\x1b[31mred\x07", "\"\\x1b[31mred\\x07\""},
        {"caf\u00e9", "\"caf\u00e9\""},
        {std::string(LogText::maxQuoted, 'a'), "\"" + std::string(LogText::maxQuoted, 'a') + "\""},
        {std::string(5000, 'a'), "\"" + std::string(LogText::maxQuoted, 'a') + "\u2026\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LogText::Quoted(c.value), c.quoted) << c.quoted;
}

} // namespace
