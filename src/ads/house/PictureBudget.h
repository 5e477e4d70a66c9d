#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace ZentikAds {

// Keeps the picture folder within a budget of bytes. When its files come to more,
// the pictures of games no longer listed go first, then the others, oldest first,
// until it fits; the ones named in `keep` (the advert on screen, the picture being
// read) stay whatever they cost. Only regular files count and go: a link in the
// folder is never followed.
class PictureBudget {
public:
    static constexpr std::uintmax_t defaultBudget = 32 * 1024 * 1024;

    // The names of the files deleted, in the order they went.
    static std::vector<std::string> Trim(const std::string& folder, std::uintmax_t budget,
        const std::set<std::string>& listed, const std::set<std::string>& keep);
};

} // namespace ZentikAds
