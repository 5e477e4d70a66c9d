#pragma once

#include "platform/engine/objects/Component.h"

// Whether the game is in the background: the last pause or resume the components
// were sent. A run that ends while paused has saved already, so it leaves without a
// second pause. Lives on its own object that outlasts screen changes.
class PauseWatch : public engine::Component {
    ENGINE_COMPONENT(PauseWatch)
public:
    bool paused() const { return paused_; }
    void OnApplicationPause(bool paused) override;

private:
    bool paused_ = false;
};
