#pragma once

#include "platform/engine/objects/Transform.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

#include <functional>
#include <vector>

namespace ZentikCore::Extensions {

// Short forms for placing, scaling and rotating a transform, walking its children
// and two canned movements. World means the scene's global space, local the
// space of the parent.
class TransformExtensions {
public:
    static engine::Vector3 GetPosition(const engine::Transform* transform);
    static float GetPositionX(const engine::Transform* transform);
    static float GetPositionY(const engine::Transform* transform);
    static void SetPosition(engine::Transform* transform, float x, float y, float z);
    static void SetPosition(engine::Transform* transform, const engine::Vector3& position);
    // Keeps the world z.
    static void SetPosition(engine::Transform* transform, float x, float y);
    static void SetPosition2D(engine::Transform* transform, engine::Vector2 position);
    static void SetPositionX(engine::Transform* transform, float x);
    static void SetPositionY(engine::Transform* transform, float y);

    static engine::Vector3 GetLocalPos(const engine::Transform* transform);
    static float GetLocalPosX(const engine::Transform* transform);
    static float GetLocalPosY(const engine::Transform* transform);
    static void SetLocalPos(engine::Transform* transform, const engine::Vector3& position);
    static void SetLocalPosY(engine::Transform* transform, float y);
    static void SetLocalPosZ(engine::Transform* transform, float z);

    // Scales are local.
    static engine::Vector3 GetScale(const engine::Transform* transform);
    static float GetScaleX(const engine::Transform* transform);
    static float GetScaleY(const engine::Transform* transform);
    static void SetScale(engine::Transform* transform, float scale);
    static void SetScale(engine::Transform* transform, const engine::Vector3& scale);
    // z becomes 1.
    static void SetScale(engine::Transform* transform, float x, float y);
    static void SetScale(engine::Transform* transform, float x, float y, float z);
    // Mirrors the current scale on the flagged axes: a second call undoes the first.
    static void SetScale(engine::Transform* transform, bool flipX, bool flipY);
    static void SetScaleX(engine::Transform* transform, float x);
    static void SetScaleY(engine::Transform* transform, float y);

    // World rotation as Euler angles in degrees.
    static engine::Vector3 GetRotation(const engine::Transform* transform);
    // Local rotation for Space::Self, else world.
    static void SetRotation(engine::Transform* transform, const engine::Vector3& eulerAngles, engine::Space space);
    // The rotation about z in degrees, in [-180, 180).
    static float GetRotation2D(const engine::Transform* transform, engine::Space space);
    static void SetRotation2D(engine::Transform* transform, float angle, engine::Space space);

    // Returns the direct children to the object pool, last child first.
    static engine::Transform* RecycleChild(engine::Transform* transform);
    // The game always runs, so clearing children means recycling them.
    static engine::Transform* ClearChild(engine::Transform* transform);
    // The direct children, first child first.
    static std::vector<engine::Transform*> GetChilds(const engine::Transform* transform);

    // The object pool registers how a child goes back to it; core code cannot
    // reach the pool itself. An empty function unregisters. Returns the recycler
    // it replaces.
    using Recycler = std::function<void(engine::Transform*)>;
    static Recycler SetRecycler(Recycler recycler);

    // Arcs to the target over `time` seconds: x moves linearly while y rises to
    // half the distance above the higher end and falls back. Returns at once.
    static void JumpTo(engine::Transform* transform, engine::Vector2 target, float time);
    // Shows the object at `from` (z = 0), moves it to `to1`, waits `timeDelay`
    // seconds of unscaled time, moves it to `to2` and hides it.
    static void DoMove(engine::Transform* transform, engine::Vector2 from, engine::Vector2 to1, float timeMove1,
        float timeDelay, engine::Vector2 to2, float timeMove2);

private:
    static Recycler& RegisteredRecycler();
};

}
