/*
 * Answers platform questions from the engine and the Java bridge, and averages block positions.
 */
#include "core/Utils.h"

#include "platform/engine/system/Application.h"
#include "platform/engine/objects/Transform.h"
#include "platform/services/locator/ServiceLocator.h"
#include "platform/services/javabridge/JavaBridge.h"

#include <limits>

namespace ZentikCore::Scripts {

bool Utils::IsIosPlatform() { return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer; }

engine::Vector2 Utils::GetCenterOfBlocks(const std::vector<engine::GameObject*>& objBlocks)
{
    // NaN compares unequal even to itself, so callers must test for it with isnan, not ==.
    if (objBlocks.empty()) {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        return {nan, nan};
    }
    engine::Vector2 sum;
    // Positions are relative to each block's parent, so the mean is meaningful only for blocks
    // under the same parent. Blocks at (0,0), (2,0) and (1,3) give (1,1).
    for (const engine::GameObject* block : objBlocks)
        sum += engine::Vector2(block->transform()->localPosition);
    return sum / static_cast<float>(objBlocks.size());
}

int Utils::GetSdkInt()
{
    // The class handle is released when it goes out of scope, also when the read throws.
    const std::unique_ptr<services::JavaClass> version = services::ServiceLocator<services::JavaBridge>::Get().FindClass(
        "android.os.Build$VERSION");
    return version->GetStaticInt("SDK_INT");
}

}
