#pragma once

#include "platform/engine/Component.h"

// Sends the analytics batches gathered so far when the game is paused (sent to the
// background, or left): the player may not come back. Lives on its own object that
// outlasts screen changes.
class AnalyticsFlush : public engine::Component {
    ENGINE_COMPONENT(AnalyticsFlush)
public:
    void OnApplicationPause(bool paused) override;
};
