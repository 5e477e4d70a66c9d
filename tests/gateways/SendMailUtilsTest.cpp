/*
 * Checks how a feedback mail becomes a mailto link: the escaping of text, the test an address must
 * pass, and the finished link handed to the system. The first two are tried directly with tables.
 * The link tests set the address through the global settings and catch the link in a replaced
 * openUrl, so no mail program is started.
 */
#include "gateways/SendMailUtils.h"

#include "gateways/GatewayTest.h"

#include "core/GameSettings.h"

using engine::LogType;

namespace {

TEST(EscapingStringTest, EscapesLikeAQueryValueWithLineFeedsAsBreaks)
{
    // Escapes use lower-case hex and work byte by byte, so the two UTF-8 bytes of one letter give
    // %c3%a9. A line feed turns into an escaped <br>, while a carriage return is escaped as
    // itself.
    const struct {
        std::string text;
        std::string escaped;
    } cases[] = {
        {"a b", "a%20b"},
        {"\n", "%3cbr%3e"},
        {"1+1", "1%2b1"},
        {"\xc3\xa9", "%c3%a9"},
        {"@&;:<>=?\"'/\\!#%+$,{}|^[]`", "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60"},
        {"AZaz09-_.~()*", "AZaz09-_.~()*"},
        {"\t\r\x7f", "%09%0d%7f"},
        {"Line one\nLine two", "Line%20one%3cbr%3eLine%20two"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SendMailUtils::EscapingString(c.text), c.escaped) << c.text;
}

TEST(SupportAddressTest, OnlyOnePlainAddressIsUsable)
{
    // A question mark, ampersand, percent sign or hash inside the address would be read as part of
    // the link's own syntax, and a second @ leaves the address unclear.
    const struct {
        std::string address;
        bool usable;
    } cases[] = {
        {"support@vemdal.example", true},
        {"first.last+ombrel@mail.example", true},
        {"", false},
        {"support", false},
        {"@vemdal.example", false},
        {"support@", false},
        {"a@b@vemdal.example", false},
        {"support@vemdal.example?cc=someone@else.example", false},
        {"support@vemdal.example&body=x", false},
        {"support%40@vemdal.example", false},
        {"support@vemdal.example#top", false},
        {"sup port@vemdal.example", false},
        {"support@vemdal.example\n", false},
        {"support\t@vemdal.example", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SendMailUtils::IsUsableAddress(c.address), c.usable) << c.address;
}

// The mail on a phone: the link goes to the system's URL handler.
class SendMailUtilsTest : public GatewayTest {
protected:
    SendMailUtilsTest()
    {
        // Notes the link and reports success at once, as if an application had opened it.
        engine.application().openUrl = [this](const std::string& url, const std::function<void(bool)>& told) {
            opened.push_back(url);
            told(true);
        };
    }
    // The settings are global and would otherwise carry a test's address into the next one.
    ~SendMailUtilsTest() override { GameSettings::SetCurrent(GameSettings::BuiltIn()); }

    // Takes a JSON value with its own quotes, so that "a@b" in quotes yields {"supportEmail":
    // "a@b"}.
    void SetSupportEmail(const std::string& json)
    {
        GameSettings::SetCurrent(GameSettings::BuiltIn().With(R"({"supportEmail": )" + json + "}").Value().settings);
    }

    std::vector<std::string> opened;
};

TEST_F(SendMailUtilsTest, AMultiLineFeedbackMailSendsItsLinesAsCrLf)
{
    SetSupportEmail(R"("support@vemdal.example")");
    SendMailUtils::SendMail("Feedback for Ombrel",
        "~~~~~~~~\nProduct Name : Ombrel\nApplication Version : 1.0\n~~~~~~~~\nPlease give your feedback here!\n");

    ASSERT_EQ(opened.size(), 1u);
    // Line breaks appear as %0D%0A in capitals, while other characters keep the lower-case hex of
    // EscapingString, such as %3a for a colon. The line feed at the end of the body is kept as
    // well.
    EXPECT_EQ(opened[0],
        "mailto:support@vemdal.example?subject=Feedback%20for%20Ombrel&body="
        "~~~~~~~~%0D%0AProduct%20Name%20%3a%20Ombrel%0D%0AApplication%20Version%20%3a%201.0%0D%0A~~~~~~~~%0D%0A"
        "Please%20give%20your%20feedback%20here%21%0D%0A");
}

TEST_F(SendMailUtilsTest, WindowsLineEndsInTheBodyAreOneBreakEach)
{
    SetSupportEmail(R"("support@vemdal.example")");
    SendMailUtils::SendMail("Hi", "one\r\ntwo");
    ASSERT_EQ(opened.size(), 1u);
    // The pair counts as one break; treating each character alone would give %0D%0D%0A.
    EXPECT_EQ(opened[0], "mailto:support@vemdal.example?subject=Hi&body=one%0D%0Atwo");
}

TEST_F(SendMailUtilsTest, AnAddressThatWouldChangeTheLinkOpensNothing)
{
    for (const std::string address : {R"("")", R"("support@vemdal.example?bcc=all@list.example")", R"("no address")"}) {
        SetSupportEmail(address);
        // Leaves one line per address to check, and after the loop the line for the last one,
        // which is compared in full.
        log.Clear();
        SendMailUtils::SendMail("Feedback for Ombrel", "text");
        EXPECT_TRUE(opened.empty()) << address;
        ASSERT_EQ(log.lines().size(), 1u) << address;
        EXPECT_EQ(log.lines()[0].type, LogType::Error);
    }
    EXPECT_TRUE(
        log.Contains(LogType::Error, "[SendMail] The support address \"no address\" is not a usable e-mail address"));
}

}
