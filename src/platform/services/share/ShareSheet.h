#pragma once

#include <functional>
#include <memory>
#include <string>

// The system's way of sharing a file with a text (the share sheet of a phone).
// Reached through ServiceLocator<ShareSheet>; tests register a fake there.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;

    // What became of a share: the platform's sheet is up (it tells the player the
    // rest), the file was saved where the player can find it, or nothing worked.
    struct Outcome {
        enum class Kind { Offered, Saved, Failed };
        Kind kind = Kind::Offered;
        // Where the file went (Saved).
        std::string savedTo;
    };

    // Offers the file, with the text, to the player. done is called on the frame
    // thread with the outcome once the offer is up or has failed (a failure is
    // logged), at a later frame; it is dropped only when the engine ends first.
    virtual void Share(const std::string& text, const std::string& filePath, std::function<void(const Outcome&)> done) = 0;

    // The desktop's: the file is copied into the user's pictures folder.
    static std::shared_ptr<ShareSheet> CreateDesktop();
};
