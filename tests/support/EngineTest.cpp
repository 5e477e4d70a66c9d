/*
 * Sets up the shared engine fixture with its data folder and steps frames.
 */
#include "support/EngineTest.h"

EngineTest::EngineTest()
{
    engine::Debug::SetEcho(false);
    engine.application().persistentDataPath = dataDir.string();
}

void EngineTest::Frames(int count, double dt)
{
    for (int i = 0; i < count; ++i)
        engine.Step(dt);
}
