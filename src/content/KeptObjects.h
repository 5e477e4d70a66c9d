#pragma once

#include "platform/engine/audio/AudioClip.h"

#include <memory>

// The objects that serve the whole run, whichever screen comes first: the sound
// manager, the data manager, the ad mediation with its two networks, the backend's
// start-up and the remote configuration, the house-advert manager and its storage
// helper, the reminders and the full-screen keys. A screen builder asks for them;
// each that is not there yet (kept from an earlier screen, or already built by this
// screen) is created as a root object that survives screen loads.
class KeptObjects {
public:
    // The sound effects, which the screens' content provides.
    struct SoundClips {
        std::shared_ptr<const engine::AudioClip> addScore;
        std::shared_ptr<const engine::AudioClip> endClick;
        std::shared_ptr<const engine::AudioClip> startClick;
        std::shared_ptr<const engine::AudioClip> incorrect;
    };

    // Creates the missing ones; called while a screen is being built, so that the
    // ad mediation starts listening before the remote configuration registers.
    static void CreateMissing(const SoundClips& clips);

private:
    static void CreateSounds(const SoundClips& clips);
    static void CreateDataManager();
    static void CreateAdsMediation();
    static void CreateCloud();
    static void CreateHouseAds();
    static void CreateReminders();
    static void CreateFullScreenKeys();
};
