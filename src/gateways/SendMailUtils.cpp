/*
 * Builds a mailto link from the configured support address, a subject and a body, and opens it
 * through LinkOpener. The address goes into the link as it is, so IsUsableAddress must accept it
 * first. Subject and body are percent-escaped, the body line by line so that its breaks become CR
 * LF.
 */
#include "gateways/SendMailUtils.h"

#include "core/GameSettings.h"
#include "gateways/LinkOpener.h"
#include "platform/engine/system/Debug.h"
#include "platform/io/OutsideText.h"

#include <algorithm>
#include <string_view>

namespace {

// The marks a query value must not carry as they are.
constexpr std::string_view escapedMarks = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to)
{
    // The search goes on after the inserted text, so a replacement containing the pattern is not
    // replaced again; the pattern must not be empty.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The body line by line, each escaped, joined by escaped CR LF pairs.
std::string EscapeBody(const std::string& body)
{
    const std::string lines = ReplaceAll(body, "\r\n", "\n");
    std::string escaped;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = lines.find('\n', start);
        // On the last line end is npos, and substr cuts the huge length to what is left. "a\nb"
        // gives "a%0D%0Ab".
        escaped += SendMailUtils::EscapingString(lines.substr(start, end - start));
        if (end == std::string::npos)
            return escaped;
        escaped += "%0D%0A";
        start = end + 1;
    }
}

}

std::string SendMailUtils::EscapingString(const std::string& inputString)
{
    static constexpr char hex[] = "0123456789abcdef";
    std::string escaped;
    // Only a subject can still hold line feeds here, since EscapeBody has split the body at them;
    // each becomes an escaped "<br>".
    for (const char c : ReplaceAll(inputString, "\n", "<br>")) {
        // Unsigned, because a UTF-8 byte above 127 could be negative as a char and index outside
        // the hex table.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == ' ')
            escaped += '+';
        else if (byte < 32 || byte > 126 || escapedMarks.find(c) != std::string_view::npos) {
            escaped += '%';
            escaped += hex[byte >> 4];
            escaped += hex[byte & 0xf];
        } else
            escaped += c;
    }
    // Only spaces are "+" by now: a plus of the text was escaped above.
    return ReplaceAll(escaped, "+", "%20");
}

bool SendMailUtils::IsUsableAddress(const std::string& address)
{
    const std::size_t at = address.find('@');
    // Requires exactly one "@", with at least one character on each side.
    if (at == std::string::npos || at == 0 || at + 1 == address.size() || address.find('@', at + 1) != std::string::npos)
        return false;
    // Spaces, control characters and the marks that would start or alter other parts of the link
    // are refused.
    return std::none_of(address.begin(), address.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= ' ' || byte == 127 || std::string_view("?&%#").find(c) != std::string_view::npos;
    });
}

void SendMailUtils::SendMail(const std::string& subject, const std::string& body)
{
    const std::string address = GameSettings::Current().supportEmail();
    if (!IsUsableAddress(address)) {
        engine::Debug::LogError("[SendMail] The support address \"" + io::OutsideText::Escape(address) +
            "\" is not a usable e-mail address");
        return;
    }
    const std::string link = "mailto:" + address + "?subject=" + EscapingString(subject) + "&body=" + EscapeBody(body);
    // There may be no mail program: then the player at least learns where to write.
    LinkOpener::Open(link, "Send your feedback to " + address);
}
