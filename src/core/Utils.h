#pragma once

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/math/Vector2.h"

#include <vector>

namespace ZentikCore::Scripts {

// Platform facts and small helpers on scene objects.
class Utils {
public:
    // True on an iPhone or iPad.
    static bool IsIosPlatform();
    // The mean local x and mean local y of the objects; NaN for no objects.
    static engine::Vector2 GetCenterOfBlocks(const std::vector<engine::GameObject*>& objBlocks);
    // The Android API level (android.os.Build$VERSION.SDK_INT) read through the
    // Java bridge. A failed read throws services::JavaException.
    static int GetSdkInt();
};

}
