/*
 * Checks which sounds an AudioSource passes to the backend and how loud.
 */
#include "platform/engine/audio/AudioSource.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Remembers the volume of every clip played.
class VolumeBackend : public HeadlessBackend {
public:
    void PlayClip(const AudioClip& clip, float volume) override
    {
        // The base call fills playedClips, so names and volumes stay in the same order.
        HeadlessBackend::PlayClip(clip, volume);
        volumes.push_back(volume);
    }
    std::vector<float> volumes;
};

std::shared_ptr<const AudioClip> Clip(const char* name)
{
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    return clip;
}

}

TEST(AudioSourceTest, PlaysThroughTheBackendUnlessMutedOrEmpty)
{
    Debug::SetEcho(false);
    VolumeBackend backend;
    Engine engine(backend);
    auto* source = GameObject::Create("Sounds")->AddComponent<AudioSource>();
    source->volume = 0.5f;
    source->clip = Clip("music");

    source->PlayOneShot(Clip("click"), 0.5f);
    source->PlayOneShot(Clip("loud"), 4);
    // A null clip is skipped and leaves no entry.
    source->PlayOneShot(nullptr);
    source->Play();
    source->mute = true;
    source->PlayOneShot(Clip("muted"));
    source->Play();

    EXPECT_EQ(backend.playedClips(), (std::vector<std::string>{"click", "loud", "music"}));
    // The product of both volumes is limited to 1: 0.5 x 0.5 = 0.25, 0.5 x 4 = 2 becomes 1, and
    // Play uses the source's own 0.5.
    EXPECT_EQ(backend.volumes, (std::vector<float>{0.25f, 1.0f, 0.5f}));
}
