#pragma once

#include "core/Index.h"
#include "board/NodeState.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/routines/Routine.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/TrailRenderer.h"
#include "platform/engine/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <string>

// One tile of the board: a number tile, or an empty cell (value 0). It carries its
// cell, the marks of the path search, and its own glide, wobble, trail and tint.
// Its value comes from its object's name when it is first activated: one leading
// character, then the decimal value ("N16(Clone)" reads 16).
class NodeScript : public engine::Component {
    ENGINE_COMPONENT(NodeScript)
public:
    // Drawing order of a moving tile.
    static constexpr std::int32_t orderMove = 3;
    // The suffix a copy of a template carries in its name.
    inline static const std::string clone = "(Clone)";

    // Distance between two cell centres, with odd columns half a row higher.
    static float GetTraversalCost(const Index& location, const Index& otherLocation);

    std::int32_t Value() const { return value; }
    void SetValue(std::int32_t newValue) { value = newValue; }
    NodeScript* ParentNode() const { return parentNode.Get(); }
    // Also sets G to the parent's G plus the step to it.
    void SetParentNode(NodeScript* parent);
    float G() const { return g_; }
    float H() const { return h_; }
    float F() const { return g_ + h_; }

    // H = distance to the target, State = Untested, G = 0.
    void setEndLocation(const Index& endLocation);
    // Starts a glide from the current world position to destination.
    void SetDestination(const engine::Vector3& destination);
    bool isNodeMerging() const { return isMerging; }
    // Starts the wobble around the current rotation, or stops it at identity.
    void setRotate(bool rotate);
    void setSortingOrder(std::int32_t order);
    // Grey tint (the target under the finger) and back to white.
    void changeColor();
    void resetColor();
    // Shows the trail after its own duration, or hides it at once; ignored until
    // the tile's first frame has found its trail.
    void ShowTrail(bool isShow);
    // Hides the trail and gives the tile back to the pool.
    void recycleNode();
    // How many times the tile has gone back to the pool: what waits for a tile to
    // leave tells its placement on the board from a later one of the same object.
    std::int32_t RecycleCount() const { return recycleCount; }

    float timeToReachTarget = 0;
    engine::Ref<engine::SpriteRenderer> m_renderer;
    float t = 0;
    engine::Vector3 startPosition;
    engine::Vector3 target;
    engine::Vector3 myRotate;
    bool isRotate = false;
    // Bound of the wobble on the z component of the rotation quaternion.
    static constexpr float radianRotate = 0.05f;
    // Degrees per frame; the sign flips at each bound and carries over to the next wobble.
    float rotationSpeed = 0.5f;
    std::int32_t value = 0;
    engine::Ref<NodeScript> parentNode;
    std::shared_ptr<Index> Location;
    bool IsWalkable = false;
    NodeState State = NodeState::Untested;
    engine::Ref<engine::TrailRenderer> trailRenderer;
    bool isMerging = false;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    // Now while the tile glides to a merge or wobbles.
    double NextWorkTime() const override { return isMerging || isRotate ? 0 : engine::never; }

private:
    void ReadValueFromName();
    engine::Routine ShowTrail2(bool isShow);

    float g_ = 0;
    float h_ = 0;
    std::int32_t recycleCount = 0;
};
