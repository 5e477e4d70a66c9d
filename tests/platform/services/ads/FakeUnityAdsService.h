#pragma once

#include "platform/services/ads/UnityAdsService.h"

#include <set>
#include <string>
#include <vector>

// The second ad network as a test drives it: which placements have an advert ready
// (none before Initialize, as with the real network).
class FakeUnityAdsService : public services::UnityAdsService {
public:
    struct Start {
        std::string gameId;
        bool testMode;
        bool operator==(const Start&) const = default;
    };

    void Initialize(const std::string& gameId, bool testMode) override { starts.push_back({gameId, testMode}); }
    bool IsReady(const std::string& placementId) const override
    {
        ++readyQuestions;
        return !starts.empty() && filled.contains(placementId);
    }
    void Show(const std::string& placementId) override { shown.push_back(placementId); }

    std::set<std::string> filled;
    std::vector<Start> starts;
    std::vector<std::string> shown;
    mutable int readyQuestions = 0;
};
