#pragma once

#include <algorithm>
#include <array>
#include <sstream>
#include <string>
#include <string_view>

// A run's output without the error lines the desktop's unconfigured services write as
// they start, every run: the ad networks have no ids off the phones, and the house
// adverts no database. Whatever else the output holds stays, in order.
inline std::string WithoutStartUpNotes(const std::string& output)
{
    constexpr std::array<std::string_view, 3> notes{"[error] string.IsNullOrEmpty(appId)",
        "[error] string.IsNullOrEmpty(gameId)", "[error] [getDataMyAds] IsCanceled"};
    std::string kept;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (std::find(notes.begin(), notes.end(), line) == notes.end())
            kept += line + "\n";
    return kept;
}
