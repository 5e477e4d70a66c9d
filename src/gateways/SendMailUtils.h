#pragma once

#include <string>

// The feedback mail: opens the player's mail program with a message to the
// support address (the setting supportEmail) already filled in.
class SendMailUtils {
public:
    // Opens "mailto:<support address>?subject=...&body=..." with the system's URL
    // handler; the body's line breaks travel as CR LF escapes, so that plain-text mail
    // programs show them as lines. A support address that is not one plain address
    // is refused with an error and nothing is opened. When no program takes the link,
    // the support address is shown in a toast instead.
    static void SendMail(const std::string& subject, const std::string& body);

    // Escapes a text for a query value: line feeds become "<br>", then every byte but
    // letters, digits and a few marks becomes "%" and two lower-case hex digits, and a
    // space "%20".
    static std::string EscapingString(const std::string& inputString);

    // Whether the address has one "@" with text on both sides, and no space, control
    // character or any of ? & % # that would change the link around it.
    static bool IsUsableAddress(const std::string& address);
};
