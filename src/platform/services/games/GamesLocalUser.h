#pragma once

#include <functional>

namespace services {

// The player on this device, as the games service knows them.
class GamesLocalUser {
public:
    virtual ~GamesLocalUser() = default;

    // Whether the player is signed in.
    virtual bool authenticated() const = 0;
    // Asks the service to sign the player in; done gets whether it worked, on the
    // frame thread at a later frame.
    virtual void Authenticate(std::function<void(bool)> done) = 0;
};

}
