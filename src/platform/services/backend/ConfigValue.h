#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace services {

// Thrown when a remote value cannot be read in the form asked for. Its message is
// fit for a log line as it is: the key and the value it quotes are escaped.
class ConfigValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One remote configuration value, kept as the text the server gave ("1", "0.5",
// "true", "UnityAds_AdMob"); a key the service does not hold reads as empty text.
// A value that no field could take (a nested object or array, null, a text over
// the cap) keeps only why, so every read of it fails naming its key.
class ConfigValue {
public:
    // The longest text a value may have; a longer one is not kept.
    static constexpr std::size_t maxTextBytes = 4 * 1024;

    // What the JSON held. Remote values convert by their text alone; the game's own
    // cache, written with JSON types, is read by kind as well.
    enum class Kind { Text, Number, Boolean, Other };

    ConfigValue(std::string key, std::string text, Kind kind = Kind::Text);
    // A value of a form no field takes, with why ("is not a string, number or boolean").
    static ConfigValue Unreadable(std::string key, std::string why);

    const std::string& key() const { return key_; }
    Kind kind() const { return kind_; }
    // Why every read fails ("is longer than 4096 bytes"), or nothing when it is readable.
    const std::optional<std::string>& WhyUnreadable() const { return unreadable_; }
    // The text; throws ConfigValueError for an unreadable value.
    const std::string& StringValue() const;
    // The text as a finite number in decimal notation; throws ConfigValueError for
    // anything else (the word true, empty text, spaces) and for a number out of range.
    double DoubleValue() const;
    // The text as a whole decimal number; throws ConfigValueError for anything else
    // ("1.0", "true") and for a number beyond 64 bits.
    std::int64_t LongValue() const;

private:
    ConfigValue(std::string key, std::string text, Kind kind, std::optional<std::string> unreadable);
    [[noreturn]] void Fail(const std::string& why) const;
    std::string Quoted() const;

    std::string key_;
    std::string text_;
    Kind kind_;
    std::optional<std::string> unreadable_;
};

}
