/*
 * Drives a SoundsManager on the headless backend and reads back the names of the clips it played,
 * so no audio device is needed. One test asks for each effect with hasMusic off and then on; the
 * other loads two screens that each build a manager and checks which one survives.
 * BuildSoundObject gives both tests the same set-up, and the static instance of SoundsManager is
 * the state that links the two screens.
 */
#include "core/SoundsManager.h"

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/objects/GameObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Played = std::vector<std::string>;

std::shared_ptr<const engine::AudioClip> Clip(const std::string& name)
{
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    // The samples are zeros because the tests tell clips apart by name, not by sound.
    clip->samples.assign(441, 0);
    return clip;
}

class SoundsManagerTest : public ::testing::Test {
protected:
    SoundsManagerTest() { engine::Debug::SetEcho(false); }

    // A screen whose root object carries a sound manager with its four clips.
    static SoundsManager* BuildSoundObject(const std::string& objectName)
    {
        engine::GameObject* object = engine::GameObject::Create(objectName);
        auto* sounds = object->AddComponent<SoundsManager>();
        sounds->audiosource = object->AddComponent<engine::AudioSource>();
        sounds->addScore = Clip("merge");
        sounds->endClick = Clip("drop");
        sounds->startClick = Clip("pick");
        sounds->incorrect = Clip("blocked");
        return sounds;
    }

    // Must stay declared before the engine: members are built in this order, and the engine's
    // constructor takes the backend.
    engine::HeadlessBackend backend;
    engine::Engine engine{backend};
};

TEST_F(SoundsManagerTest, EachEffectPlaysItsClipOnlyWhileSoundIsOn)
{
    SoundsManager* sounds = BuildSoundObject("Sounds");
    const SoundsGame all[] = {SoundsGame::addScore, SoundsGame::endClick, SoundsGame::startClick, SoundsGame::incorrect};

    for (const SoundsGame sound : all)
        sounds->PlaySound(sound);
    EXPECT_EQ(backend.playedClips(), Played{});

    sounds->hasMusic = true;
    for (const SoundsGame sound : all)
        sounds->PlaySound(sound);
    // A value outside the four effects plays nothing: the expected list below still has four
    // names.
    sounds->PlaySound(static_cast<SoundsGame>(4));
    EXPECT_EQ(backend.playedClips(), (Played{"merge", "drop", "pick", "blocked"}));
}

TEST_F(SoundsManagerTest, ManagerOfALaterScreenIsDestroyedAtOnceAndTheFirstStays)
{
    engine.RegisterScene("HomeScene", [] { BuildSoundObject("Sounds"); });
    engine::Ref<engine::GameObject> duplicate;
    engine.RegisterScene("PlayScene", [&duplicate] { duplicate = BuildSoundObject("Sounds")->gameObject(); });
    engine.LoadSceneNow("HomeScene");
    const engine::Ref<SoundsManager> first = SoundsManager::instance;
    ASSERT_TRUE(first);

    engine.LoadSceneNow("PlayScene");

    // Checked with no engine step in between, so a duplicate whose destruction waited for the next
    // frame would fail here.
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(SoundsManager::instance.Get(), first.Get());
    EXPECT_TRUE(first->gameObject()->keptAcrossScreens());
}

}
