/*
 * Turns settings text into GameSettings values through a table that pairs each JSON key with a
 * pointer to the member it sets. With copies the settings it is called on, parses the text, then
 * looks up every entry and either stores its value in the copy or records why it could not. The
 * built-in settings come from the same path, applied to a default object. The running settings
 * start as a copy of the built-in ones and live in one static object, which Current reads and
 * SetCurrent overwrites without a lock.
 */
#include "core/GameSettings.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <type_traits>
#include <variant>

using Json = nlohmann::ordered_json;

// The keys of the settings file and the values they set.
struct SettingsKeys {
    using Field = std::variant<std::string GameSettings::*, bool GameSettings::*, int GameSettings::*>;
    // The type of the member pointer held in field decides which JSON type the key accepts, so no
    // separate type tag is needed.
    struct Key {
        const char* name;
        Field field;
    };
    // A setting missing from this table cannot be read from a file: its key would be reported as
    // unknown. Names must be unique, since Find stops at the first match.
    static constexpr Key all[] = {
        {"applicationId", &GameSettings::applicationId_},
        {"version", &GameSettings::version_},
        {"leaderboardAndroid", &GameSettings::leaderboardAndroid_},
        {"leaderboardIOS", &GameSettings::leaderboardIOS_},
        {"remoteConfigUrl", &GameSettings::remoteConfigUrl_},
        {"databaseUrl", &GameSettings::databaseUrl_},
        {"storageUrl", &GameSettings::storageUrl_},
        {"analyticsUrl", &GameSettings::analyticsUrl_},
        {"storageRoot", &GameSettings::storageRoot_},
        {"admobAppIdAndroid", &GameSettings::admobAppIdAndroid_},
        {"admobBannerIdAndroid", &GameSettings::admobBannerIdAndroid_},
        {"admobInterstitialIdAndroid", &GameSettings::admobInterstitialIdAndroid_},
        {"admobAppIdIOS", &GameSettings::admobAppIdIOS_},
        {"admobBannerIdIOS", &GameSettings::admobBannerIdIOS_},
        {"admobInterstitialIdIOS", &GameSettings::admobInterstitialIdIOS_},
        {"unityGameIdAndroid", &GameSettings::unityGameIdAndroid_},
        {"unityGameIdIOS", &GameSettings::unityGameIdIOS_},
        {"unityPlacementInterstitial", &GameSettings::unityPlacementInterstitial_},
        {"unityTestMode", &GameSettings::unityTestMode_},
        {"iosStoreDeveloperLink", &GameSettings::iosStoreDeveloperLink_},
        {"iosStoreAppLink", &GameSettings::iosStoreAppLink_},
        {"moreGamesUrlDesktop", &GameSettings::moreGamesUrlDesktop_},
        {"storeUrlDesktop", &GameSettings::storeUrlDesktop_},
        {"privacyPolicyUrl", &GameSettings::privacyPolicyUrl_},
        {"supportEmail", &GameSettings::supportEmail_},
        {"projectUrl", &GameSettings::projectUrl_},
        {"debugUnlockCount", &GameSettings::debugUnlockCount_},
    };

    // Stores the value in its field when it has the field's type, otherwise names
    // what the key needs.
    static std::optional<std::string> Set(GameSettings& settings, const Key& key, const Json& value)
    {
        const std::string name = key.name;
        // The lambda is compiled once per pointer type, so Type is std::string, bool or int. The
        // branches need if constexpr because each assignment compiles only for its own type.
        return std::visit(
            [&](auto field) -> std::optional<std::string> {
                using Type = std::remove_reference_t<decltype(settings.*field)>;
                if constexpr (std::is_same_v<Type, std::string>) {
                    // The type is tested before get, which throws on a mismatch; With catches
                    // exceptions only around the parse, so one thrown here would escape it.
                    if (!value.is_string())
                        return "'" + name + "' must be a string";
                    settings.*field = value.get<std::string>();
                } else if constexpr (std::is_same_v<Type, bool>) {
                    if (!value.is_boolean())
                        return "'" + name + "' must be true or false";
                    settings.*field = value.get<bool>();
                } else {
                    // The parser stores 5 as unsigned, -1 as signed and 5.0 as floating point, so
                    // only the first passes. The signed test accepts a non-negative value held as
                    // a signed integer.
                    const bool whole = value.is_number_unsigned() ||
                        (value.is_number_integer() && value.get<long long>() >= 0);
                    // The range is checked in 64 bits before narrowing to int: 2147483648 is
                    // refused here instead of wrapping. Testing whole first keeps negatives and
                    // non-numbers out of the unsigned conversion.
                    if (!whole ||
                        value.get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<int>::max()))
                        return "'" + name + "' must be a whole number from 0 to 2147483647";
                    settings.*field = value.get<int>();
                }
                return std::nullopt;
            },
            key.field);
    }

    // The match is exact, including case. The result points into the static table, so it stays
    // valid; null means the key is unknown.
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
std::string ParseErrorText(const Json::exception& error)
{
    const std::string text = error.what();
    // Cuts just after the first "] ", so "[json.exception.parse_error.101] parse error at ..."
    // becomes "parse error at ..."; text without a tag is kept whole.
    const std::size_t tagEnd = text.find("] ");
    return tagEnd == std::string::npos ? text : text.substr(tagEnd + 2);
}

GameSettings& Registered()
{
    // Being local to the function, this is created on first use, which lets other static
    // initialisers call Current at any time.
    static GameSettings current = GameSettings::BuiltIn();
    return current;
}

}

io::Result<GameSettings::Overlay> GameSettings::With(std::string_view jsonText) const
{
    Json json;
    try {
        json = Json::parse(jsonText);
    } catch (const Json::exception& error) {
        // A syntax error, or a number too large for a double ("1e400").
        return io::Error{"not valid JSON (" + ParseErrorText(error) + ")"};
    }
    // Valid JSON can also be an array, a number or null, none of which has keys to apply.
    if (!json.is_object())
        return io::Error{"not a JSON object of keys and values"};
    // Starting from a full copy is what makes absent and rejected keys keep their present values.
    Overlay overlay{*this, {}, {}};
    // ordered_json keeps the text's own order, so problems and unknown keys are listed as they
    // appear there.
    for (const auto& [name, value] : json.items()) {
        const SettingsKeys::Key* key = SettingsKeys::Find(name);
        if (!key)
            overlay.unknownKeys.push_back(name);
        else if (auto problem = SettingsKeys::Set(overlay.settings, *key, value))
            overlay.problems.push_back(std::move(*problem));
    }
    return overlay;
}

const GameSettings& GameSettings::BuiltIn()
{
    static const GameSettings builtIn = [] {
        auto overlay = GameSettings{}.With(BuiltInText());
        // Only a text that fails as a whole falls back to the member defaults: empty strings, test
        // mode on and an unlock count of 5. Problems with single keys are dropped here without a
        // report.
        return overlay ? std::move(overlay).Value().settings : GameSettings{};
    }();
    return builtIn;
}

const GameSettings& GameSettings::Current() { return Registered(); }

// Assigns into the same object, so references from Current stay valid but show the new values;
// views or character pointers taken from its strings may not survive.
void GameSettings::SetCurrent(GameSettings settings) { Registered() = std::move(settings); }
