#pragma once

#include <string>

// Opens a link with the system's URL handler and tells the player when it could not
// be opened: the one path of the store, "More games", privacy-policy and mail links.
class LinkOpener {
public:
    // "Could not open " + the link: the toast of a link that no handler opened.
    static std::string FailedToast(const std::string& link);

    // Hands the link to the system. When nothing takes it, or the handler that took it
    // fails (known at a later frame), the screen's toast shows failedToast, or
    // FailedToast(link) when that is empty.
    static void Open(const std::string& link, const std::string& failedToast = {});
};
