#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace services {

// Thrown when a remote value cannot be read in the form asked for.
class ConfigValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One remote configuration value, kept as the text the server gave ("1", "0.5",
// "true", "UnityAds_AdMob"); a key the service does not hold reads as empty text.
class ConfigValue {
public:
    ConfigValue(std::string key, std::string text) : key_(std::move(key)), text_(std::move(text)) {}

    const std::string& key() const { return key_; }
    const std::string& StringValue() const { return text_; }
    // The text as a finite number in decimal notation; throws ConfigValueError for
    // anything else (the word true, empty text, spaces) and for a number out of range.
    double DoubleValue() const;
    // The text as a whole decimal number; throws ConfigValueError for anything else
    // ("1.0", "true") and for a number beyond 64 bits.
    std::int64_t LongValue() const;

private:
    std::string Quoted() const;

    std::string key_;
    std::string text_;
};

}
