#pragma once

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"

#include <cstdint>

// A pool to create at start-up: this many idle copies of the template.
struct StartupPool {
    std::int32_t size = 0;
    engine::Ref<engine::GameObject> templateObject;
};
