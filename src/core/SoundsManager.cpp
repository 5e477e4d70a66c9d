/*
 * Registers the first instance in Awake and maps a SoundsGame value to its clip field, played as a
 * one-shot on audiosource.
 */
#include "core/SoundsManager.h"

#include "platform/engine/objects/GameObject.h"

void SoundsManager::Awake()
{
    if (instance) {
        engine::Object::DestroyImmediate(gameObject());
        return;
    }
    instance = this;
    engine::Object::DontDestroyOnLoad(gameObject());
}

void SoundsManager::PlaySound(SoundsGame currentSound)
{
    if (!hasMusic || !audiosource)
        return;
    std::shared_ptr<const engine::AudioClip> clip;
    switch (currentSound) {
    case SoundsGame::addScore: clip = addScore; break;
    case SoundsGame::endClick: clip = endClick; break;
    case SoundsGame::startClick: clip = startClick; break;
    case SoundsGame::incorrect: clip = incorrect; break;
    }
    // An effect whose clip was not assigned, or a value outside the enum, leaves clip null and
    // plays nothing.
    if (clip)
        audiosource->PlayOneShot(clip);
}
