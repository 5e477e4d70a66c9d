#pragma once

#include "platform/services/javabridge/JavaCallbacks.h"
#include "platform/services/javabridge/JavaClass.h"
#include "platform/services/javabridge/JavaException.h"
#include "platform/services/javabridge/JavaObject.h"
#include "platform/services/javabridge/JavaValue.h"

#include <memory>
#include <string>

namespace services {

// The gateway from the game to Java code on Android, and from Java back to the
// game's components (callbacks()). Reached through ServiceLocator<JavaBridge>;
// tests register a fake there.
class JavaBridge {
public:
    // The engine's Android player class; its static field "currentActivity" holds
    // the activity the game runs in.
    static constexpr const char* playerClassName = "com.zentikgames.engine.GamePlayer";

    virtual ~JavaBridge() = default;

    // A reference to the Java class of that binary name ("android.os.Build$VERSION"
    // for a nested class); throws JavaException when the class cannot be found or
    // there is no Java side. The reference lives as long as the returned object.
    virtual std::unique_ptr<JavaClass> FindClass(const std::string& className) = 0;

    // The messages the Java side sends to components.
    JavaCallbacks& callbacks() { return callbacks_; }

    // Identifies this bridge to whoever caches handles it made: the token expires
    // with the bridge, so a cache can tell that a new bridge took its place.
    std::weak_ptr<const void> token() const { return token_; }
    // Whether a token taken earlier is this bridge's.
    bool IsOwnToken(const std::weak_ptr<const void>& token) const
    {
        return !token.expired() && !token.owner_before(token_) && !token_.owner_before(token);
    }

    // A desktop has no Java: every lookup throws JavaException.
    static std::shared_ptr<JavaBridge> CreateDesktop();

private:
    JavaCallbacks callbacks_;
    std::shared_ptr<const int> token_ = std::make_shared<const int>(0);
};

}
