#pragma once

#include "core/GameSettings.h"
#include "platform/io/Result.h"

#include <filesystem>
#include <string>

// The settings files read at start, in the order they apply over the built-in values.
struct SettingsFiles {
    // Installed with the game; may be missing (as in the build tree).
    std::filesystem::path shipped;
    // The player's own, overriding single keys; usually missing.
    std::filesystem::path user;
    // Given with --settings: read instead of the two above, and it must be there.
    std::filesystem::path replacement;
};

// Reads the game's settings files. A file that cannot be read or is not a JSON
// object, and each key of the wrong type, is one error line naming the file (and
// the key); unknown keys are one warning naming them. The values below it stand for
// whatever a file could not give, so the game always has all of its settings.
class SettingsLoader {
public:
    static GameSettings Load(const SettingsFiles& files);

    // One file's values over a base: an error when the file cannot be read or holds no
    // JSON object; otherwise what it changed and what was wrong with its keys.
    static io::Result<GameSettings::Overlay> ReadOver(const GameSettings& base, const std::filesystem::path& file);

    // Where the game looks for its files: the installed file in <bindir>/../share/ombrel/,
    // the player's in $XDG_CONFIG_HOME/Ombrel/ (~/.config/Ombrel/ when that is unset,
    // empty or not absolute). Either is empty when it cannot be told.
    static std::filesystem::path ShippedPath(const std::filesystem::path& executable);
    static std::filesystem::path UserPath(const char* xdgConfigHome, const char* home);
};
