#pragma once

#include "platform/io/Result.h"

#include <string>
#include <string_view>
#include <vector>

// The ids, links and service addresses of the game that are not code. They come from
// its settings file, data/settings.json, which is also built into the game as the
// values of last resort; see SettingsLoader for the files read at start. An empty
// service address means that service is unavailable.
class GameSettings {
public:
    // The game's own id, as the house-advert list names it.
    const std::string& applicationId() const { return applicationId_; }
    const std::string& version() const { return version_; }
    // The leaderboards the scores are reported to.
    const std::string& leaderboardAndroid() const { return leaderboardAndroid_; }
    const std::string& leaderboardIOS() const { return leaderboardIOS_; }
    // The services' addresses.
    const std::string& remoteConfigUrl() const { return remoteConfigUrl_; }
    const std::string& databaseUrl() const { return databaseUrl_; }
    const std::string& storageUrl() const { return storageUrl_; }
    const std::string& analyticsUrl() const { return analyticsUrl_; }

    struct Overlay;
    // These values with those of a settings text over them. A text that is not one JSON
    // object is an error and changes nothing. Of its keys, a known key of the right type
    // replaces our value; a known key of the wrong type keeps ours and is named in
    // problems; a key the game does not know is named in unknownKeys.
    io::Result<Overlay> With(std::string_view jsonText) const;

    // The values built into the game: data/settings.json as it was at build time.
    static const GameSettings& BuiltIn();
    static std::string_view BuiltInText();

    // The settings the game runs with: the app registers those it loaded before the
    // engine starts, a test its own; until then, the built-in values. Read on the frame
    // thread; a worker is handed the values it needs.
    static const GameSettings& Current();
    static void SetCurrent(GameSettings settings);

    bool operator==(const GameSettings&) const = default;

private:
    friend struct SettingsKeys;

    std::string applicationId_;
    std::string version_;
    std::string leaderboardAndroid_;
    std::string leaderboardIOS_;
    std::string remoteConfigUrl_;
    std::string databaseUrl_;
    std::string storageUrl_;
    std::string analyticsUrl_;
};

struct GameSettings::Overlay {
    GameSettings settings;
    // One text per key of the wrong type, naming the key: "'version' must be a string".
    std::vector<std::string> problems;
    std::vector<std::string> unknownKeys;
};
