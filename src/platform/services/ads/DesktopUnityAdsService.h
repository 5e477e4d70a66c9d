#pragma once

#include "platform/services/ads/UnityAdsService.h"

namespace services {

// The desktop stand-in: it starts, and no placement is ever ready.
class DesktopUnityAdsService : public UnityAdsService {
public:
    void Initialize(const std::string&, bool) override {}
    bool IsReady(const std::string&) const override { return false; }
    void Show(const std::string&) override {}
};

}
