/*
 * One test that passes without touching the engine or backend.
 */
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

TEST(EngineFrameOrder, Placeholder) { SUCCEED(); }
