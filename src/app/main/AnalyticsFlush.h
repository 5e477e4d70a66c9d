#pragma once

#include "platform/engine/objects/Component.h"

namespace services {
class DesktopAnalyticsService;
}

// The game's analytics when it is the desktop service, else none (a test may have
// put its own in place). Asked for each time, since that may change.
services::DesktopAnalyticsService* DesktopAnalytics();

// Sends the analytics batches gathered so far when the game is paused (sent to the
// background, or left): the player may not come back. Lives on its own object that
// outlasts screen changes.
class AnalyticsFlush : public engine::Component {
    ENGINE_COMPONENT(AnalyticsFlush)
public:
    void OnApplicationPause(bool paused) override;
};
