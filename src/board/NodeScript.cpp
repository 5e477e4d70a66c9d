/*
 * Gives a tile its value, its path-search costs and its motion. Awake reads the value from the
 * object's name, and Start finds the trail on the first frame. A path search writes G, H and the
 * parent link through setEndLocation and SetParentNode. SetDestination and setRotate(true) record
 * where a glide or wobble begins, and Update carries it on frame by frame.
 */
#include "board/NodeScript.h"

#include "board/ObjectPool.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/objects/Transform.h"

#include <cassert>
#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace {

std::string Trim(const std::string& text)
{
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && isSpace(text[first]))
        ++first;
    while (last > first && isSpace(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

// part must not be empty, or find would match at the same place forever.
void EraseAll(std::string& text, const std::string& part)
{
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

// The row shifted half a row up in odd columns: the vertical coordinate of a cell centre.
float ShiftedRow(const Index& location) { return static_cast<float>(location.X) + ((location.Y & 1) != 0 ? 0.5f : 0.0f); }

}

float NodeScript::GetTraversalCost(const Index& location, const Index& otherLocation)
{
    const float columns = static_cast<float>(location.Y - otherLocation.Y);
    // A step between (2, 2) and (2, 3) spans one column and half a row, so it costs sqrt(1.25),
    // about 1.118; a step within a column costs 1.
    const float rows = ShiftedRow(location) - ShiftedRow(otherLocation);
    return std::sqrt(columns * columns + rows * rows);
}

void NodeScript::SetParentNode(NodeScript* parent)
{
    assert(parent != nullptr);
    parentNode = parent;
    // G is computed once, from the parent's G at this moment; a later change to the parent does
    // not reach this tile.
    g_ = parent->g_ + GetTraversalCost(*Location, *parent->Location);
}

void NodeScript::setEndLocation(const Index& endLocation)
{
    h_ = GetTraversalCost(*Location, endLocation);
    State = NodeState::Untested;
    g_ = 0;
}

void NodeScript::SetDestination(const engine::Vector3& destination)
{
    isMerging = true;
    t = 0;
    startPosition = transform()->position();
    target = destination;
    setSortingOrder(orderMove);
}

void NodeScript::setRotate(bool rotate)
{
    if (rotate) {
        myRotate = transform()->eulerAngles();
        isRotate = true;
    } else {
        transform()->SetRotation(engine::Quaternion::identity());
        isRotate = false;
    }
}

void NodeScript::setSortingOrder(std::int32_t order)
{
    if (m_renderer)
        m_renderer->sortingOrder = order;
}

void NodeScript::changeColor()
{
    if (m_renderer)
        m_renderer->color = engine::Color::grey();
}

void NodeScript::resetColor()
{
    if (m_renderer)
        m_renderer->color = engine::Color::white();
}

void NodeScript::ShowTrail(bool isShow)
{
    if (trailRenderer)
        StartCoroutine(ShowTrail2(isShow));
}

engine::Routine NodeScript::ShowTrail2(bool isShow)
{
    if (isShow) {
        co_await engine::WaitForSeconds{trailRenderer->time};
        // Checked again because the trail may be gone after the wait.
        if (trailRenderer)
            trailRenderer->gameObject()->SetActive(true);
    } else {
        trailRenderer->gameObject()->SetActive(false);
    }
}

void NodeScript::recycleNode()
{
    ++recycleCount;
    // The trail is switched off before Recycle deactivates or destroys the object.
    ShowTrail(false);
    ObjectPool::Recycle(gameObject());
}

void NodeScript::Awake()
{
    State = NodeState::Untested;
    g_ = 0;
    ReadValueFromName();
}

void NodeScript::ReadValueFromName()
{
    const std::string& objectName = name();
    std::string text = Trim(objectName.empty() ? std::string() : objectName.substr(1));
    // A tile the board has renamed ("N16_3-4") keeps the value it read before.
    if (text.find('-') != std::string::npos)
        return;
    // For "N16(Clone)" this turns "16(Clone)" into "16". A one-character name leaves the text
    // empty, and the value stays as it was.
    EraseAll(text, clone);
    if (!text.empty()) {
        const std::string digits = Trim(text);
        std::int32_t parsed = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
        // The whole text must be a number: "16a" stops the parse early, and a number beyond 32
        // bits sets an error.
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
            throw std::invalid_argument("[NodeScript] No tile value in the name \"" + objectName + "\"");
        value = parsed;
    }
    IsWalkable = value == 0;
}

void NodeScript::Start()
{
    target = transform()->position();
    trailRenderer = gameObject()->GetComponentInChildren<engine::TrailRenderer>();
    if (trailRenderer) {
        trailRenderer->sortingLayerName = "Default";
        trailRenderer->sortingOrder = 2;
    }
}

void NodeScript::Update()
{
    engine::Transform* own = transform();
    if (isMerging && own->position() != target) {
        t += engine::Time::deltaTime() / timeToReachTarget;
        own->SetPosition(startPosition + (target - startPosition) * engine::Mathf::Clamp01(t));
    } else {
        // The flag drops on the first frame that finds the tile at its target, so isNodeMerging
        // still holds during the frame of arrival.
        isMerging = false;
    }
    if (isRotate) {
        myRotate.z -= rotationSpeed;
        const engine::Quaternion rotation = engine::Quaternion::Euler(myRotate);
        own->SetRotation(rotation);
        // For a turn about z alone, z is the sine of half the angle, so the bound lies near 5.7
        // degrees. From 0, in steps of 0.5, the twelfth frame reaches 6 degrees (z about 0.052)
        // and the next one turns back.
        if (rotation.z > radianRotate || rotation.z < -radianRotate)
            rotationSpeed = -rotationSpeed;
    }
}
