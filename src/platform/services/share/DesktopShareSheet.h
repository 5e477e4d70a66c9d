#pragma once

#include "platform/services/share/ShareSheet.h"

#include <filesystem>
#include <optional>
#include <string>

// Sharing on a desktop, which has no share sheet: the file is copied under a
// time-stamped name into the user's pictures folder (as xdg-user-dir names it; the
// game's data folder when it names none, or only the home folder), and the copy's path
// is reported as the outcome for the player to be told; no viewer opens over the game.
// The folder lookup and the copy run on a worker thread; the rest on the frame thread.
class DesktopShareSheet : public ShareSheet {
public:
    void Share(const std::string& text, const std::string& filePath, std::function<void(const Outcome&)> done) override;

    // The pictures folder xdg-user-dir names, or none when it names no folder of its
    // own (nothing, a relative path, the home folder itself, or no folder at all).
    static std::optional<std::filesystem::path> PicturesFolder(const std::filesystem::path& home);
};
