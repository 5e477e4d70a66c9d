#pragma once

#include <cstdint>

// When a pool creates the pools listed in its start-up settings.
enum class StartupPoolMode : std::int32_t { OnCreation = 0, OnFirstFrame = 1, CallManually = 2 };
