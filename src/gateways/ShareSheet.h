#pragma once

#include <functional>
#include <memory>
#include <string>

// The system's way of sharing a file with a text (the share sheet of a phone).
// Reached through ServiceLocator<ShareSheet>; tests register a fake there.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;

    // The toast of a share that failed, on any platform.
    static constexpr const char* failedToast = "The screenshot could not be saved";

    // Offers the file, with the text, to the player. done is called on the frame
    // thread once the offer is up or has failed (a failure is logged and told in the
    // toast), at a later frame; it is dropped only when the engine ends first.
    virtual void Share(const std::string& text, const std::string& filePath, std::function<void()> done) = 0;

    // The desktop's: the file is copied into the user's pictures folder and opened.
    static std::shared_ptr<ShareSheet> CreateDesktop();
};
