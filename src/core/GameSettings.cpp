#include "core/GameSettings.h"

#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

// The keys of the settings file and the values they set.
struct SettingsKeys {
    struct Key {
        const char* name;
        std::string GameSettings::*field;
    };
    static constexpr Key all[] = {
        {"applicationId", &GameSettings::applicationId_},
        {"version", &GameSettings::version_},
        {"leaderboardAndroid", &GameSettings::leaderboardAndroid_},
        {"leaderboardIOS", &GameSettings::leaderboardIOS_},
        {"remoteConfigUrl", &GameSettings::remoteConfigUrl_},
        {"databaseUrl", &GameSettings::databaseUrl_},
        {"storageUrl", &GameSettings::storageUrl_},
        {"analyticsUrl", &GameSettings::analyticsUrl_},
    };

    static const Key* Find(const std::string& name)
    {
        for (const Key& key : all)
            if (name == key.name)
                return &key;
        return nullptr;
    }
};

namespace {

// The parser's message without its "[json.exception.parse_error.101] " tag.
std::string ParseErrorText(const Json::parse_error& error)
{
    const std::string text = error.what();
    const std::size_t tagEnd = text.find("] ");
    return tagEnd == std::string::npos ? text : text.substr(tagEnd + 2);
}

GameSettings& Registered()
{
    static GameSettings current = GameSettings::BuiltIn();
    return current;
}

}

io::Result<GameSettings::Overlay> GameSettings::With(std::string_view jsonText) const
{
    Json json;
    try {
        json = Json::parse(jsonText);
    } catch (const Json::parse_error& error) {
        return io::Error{"not valid JSON (" + ParseErrorText(error) + ")"};
    }
    if (!json.is_object())
        return io::Error{"not a JSON object of keys and values"};
    Overlay overlay{*this, {}, {}};
    for (const auto& [name, value] : json.items()) {
        const SettingsKeys::Key* key = SettingsKeys::Find(name);
        if (!key)
            overlay.unknownKeys.push_back(name);
        else if (!value.is_string())
            overlay.problems.push_back("'" + name + "' must be a string");
        else
            overlay.settings.*key->field = value.get<std::string>();
    }
    return overlay;
}

const GameSettings& GameSettings::BuiltIn()
{
    static const GameSettings builtIn = [] {
        auto overlay = GameSettings{}.With(BuiltInText());
        return overlay ? std::move(overlay).Value().settings : GameSettings{};
    }();
    return builtIn;
}

const GameSettings& GameSettings::Current() { return Registered(); }

void GameSettings::SetCurrent(GameSettings settings) { Registered() = std::move(settings); }
