#pragma once

#include "cloud/BoxedValue.h"

#include <optional>
#include <string>

// The game's entry points to the analytics service; fire-and-forget, frame thread only.
class FirebaseAnalyticsHelper {
public:
    // Longest title the general form sends, in UTF-16 code units.
    static constexpr std::size_t maxTitleUnits = 32;

    // The general form: an empty title sends nothing; a longer title keeps its
    // first 32 UTF-16 units, backing off a character the cut would split; no map
    // sends the event bare. Floats go out as doubles, 32- and 64-bit integers as
    // integers, anything else as its text ("True"/"False" for bools). A null value
    // logs "[Firebase] LogEvent: " and why, and sends nothing.
    static void LogEvent(const std::string& title, const std::optional<BoxedMap>& dictionary);
    // The name passes unchanged, whatever its length.
    static void LogEvent(const std::string& eventName);
    static void LogEvent(const std::string& eventName, const std::string& parameterName, int parameterValue);
    static void LogEvent(const std::string& eventName, const std::string& parameterName, float parameterValue);
    // The standard screen view: screen name, and screen class the name followed by "Activity".
    static void SetCurrentScreen(const std::string& screenName);

    // The first units of a UTF-8 title, never splitting a character (a byte that
    // is not valid UTF-8 counts as one unit).
    static std::string CutTitle(const std::string& title, std::size_t units = maxTitleUnits);
    // A value's text as the game has always sent it: "True", "12", "0.5", the text itself.
    static std::string DefaultText(const BoxedValue& value);
};
