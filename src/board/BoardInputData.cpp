/*
 * Handles the player's input while the board waits for a move. Execute polls the mouse or the
 * first touch through CheckMouse, which drops what belongs to the UI, sends presses and releases
 * to ProcessClick and drags to MoveObjectByTouchMove. A click on a tile with a value sets the
 * board's start node; one on an empty cell sets its end node, asks for a route and, if there is
 * one, hands over to BoardMoveCell. The chosen nodes are kept in BoardScript, the drag's highlight
 * in activeNode.
 */
#include "board/BoardInputData.h"

#include "board/BoardMoveCell.h"
#include "board/BoardScript.h"
#include "platform/engine/system/Application.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/physics/Physics2D.h"
#include "board/TutorialsScript.h"
#include "core/SoundsManager.h"

using Ombrel::Scripts::Tutorials::TutorialsScript;

namespace {

void Play(SoundsGame sound)
{
    if (SoundsManager* sounds = SoundsManager::instance)
        sounds->PlaySound(sound);
}

// The tile under a world point, or none.
NodeScript* NodeAt(engine::Vector2 point)
{
    engine::Collider2D* hit = engine::Physics2D::OverlapPoint(point);
    return hit ? hit->GetComponent<NodeScript>() : nullptr;
}

enum class PointerKind { Mouse, Touch, None };

// The desktop editors and the desktop build read the mouse, the phones their touches.
PointerKind PointerOf(engine::RuntimePlatform platform)
{
    using engine::RuntimePlatform;
    switch (platform) {
    case RuntimePlatform::WindowsEditor:
    case RuntimePlatform::OSXEditor:
    case RuntimePlatform::LinuxEditor:
    case RuntimePlatform::LinuxPlayer: return PointerKind::Mouse;
    case RuntimePlatform::Android:
    case RuntimePlatform::IPhonePlayer: return PointerKind::Touch;
    // Platforms not listed get no pointer, and CheckMouse returns for them without reading input.
    default: return PointerKind::None;
    }
}

}

BoardScript& BoardInputData::board() const { return *GetMachine<BoardScript>(); }

void BoardInputData::Enter()
{
    // Comes before the save below, so a full board is marked as game over by the time the turn is
    // saved.
    if (!board().HasEmptyCell())
        board().SetGameOver();
    // The turn has settled: merges done, new tiles dropped (or the game is over).
    board().SaveSettledTurn();
    if (TutorialsScript::IsShowing())
        TutorialsScript::instance()->ShowStart();
}

void BoardInputData::Execute()
{
    if (!board().isDisableInputPlayScreen)
        CheckMouse();
}

void BoardInputData::ForgetHighlight()
{
    if (activeNode)
        activeNode->resetColor();
    activeNode = nullptr;
}

void BoardInputData::CheckMouse()
{
    const engine::Camera* camera = engine::Camera::main();
    if (!camera)
        return;
    const auto worldPoint = [camera](engine::Vector2 screen) {
        return engine::Vector2(camera->ScreenToWorldPoint(engine::Vector3(screen.x, screen.y, 0)));
    };
    // In this switch a break leads to the colour reset at the end, while a return skips it. A drag
    // has to return, or its highlight would be cleared in the frame it was set.
    switch (PointerOf(engine::Application::platform())) {
    case PointerKind::Mouse: {
        if (TakenByUi(engine::Input::GetMouseButtonDown(0), engine::Input::GetMouseButtonUp(0), -1))
            return;
        const engine::Vector2 point = worldPoint(engine::Vector2(engine::Input::mousePosition()));
        // A press and a release are handled alike. A drag picks the start tile at the press and
        // the target at the release; two taps do the same, since the first tap's release falls on
        // the tile already chosen and is ignored.
        if (engine::Input::GetMouseButtonDown(0) || engine::Input::GetMouseButtonUp(0)) {
            ProcessClick(point);
            break;
        }
        if (engine::Input::GetMouseButton(0))
            MoveObjectByTouchMove(point);
        return;
    }
    case PointerKind::Touch: {
        if (engine::Input::touchCount() == 0)
            return;
        const engine::Touch touch = engine::Input::GetTouch(0);
        if (TakenByUi(touch.phase == engine::TouchPhase::Began, touch.phase == engine::TouchPhase::Ended, touch.fingerId))
            return;
        if (touch.phase == engine::TouchPhase::Began || touch.phase == engine::TouchPhase::Ended) {
            ProcessClick(worldPoint(touch.position));
            break;
        }
        if (touch.phase == engine::TouchPhase::Moved)
            MoveObjectByTouchMove(worldPoint(touch.position));
        return;
    }
    case PointerKind::None: return;
    }
    if (activeNode)
        activeNode->resetColor();
}

bool BoardInputData::TakenByUi(bool pressed, bool released, int pointerId)
{
    if (pressed)
        pressOnUi_ = engine::EventSystem::IsPointerOverGameObject(pointerId);
    // Copied before the flag is cleared, so the release that ends a press on the UI is still
    // reported as taken and does not reach the board.
    const bool taken = pressOnUi_;
    if (released)
        pressOnUi_ = false;
    return taken;
}

void BoardInputData::ProcessClick(engine::Vector2 mousePosition)
{
    NodeScript* node = NodeAt(mousePosition);
    if (!node)
        return;
    if (node->Value() != 0)
        ProcessStartNote(node);
    else
        ProcessEndNote(node);
}

void BoardInputData::MoveObjectByTouchMove(engine::Vector2 mousePosition)
{
    NodeScript* node = NodeAt(mousePosition);
    const NodeScript* start = board().startNode.Get();
    // Highlights an empty cell, and only once a start tile is chosen. Over anything else the last
    // highlighted cell keeps its colour.
    if (!node || !start || node == start || node->Value() != 0)
        return;
    if (activeNode) {
        if (activeNode.Get() == node)
            return;
        activeNode->resetColor();
    }
    activeNode = node;
    node->changeColor();
}

void BoardInputData::ProcessStartNote(NodeScript* node)
{
    if (node == board().startNode.Get())
        return;
    TutorialsScript* tutorial = TutorialsScript::IsShowing() ? TutorialsScript::instance() : nullptr;
    if (tutorial)
        numberStep = tutorial->GetNumberStep();
    // A step without a startIndex leaves the choice of tile free; with one, a press elsewhere is
    // dropped without a sound.
    const bool scripted = tutorial && numberStep && numberStep->startIndex;
    if (scripted && !node->Location->Equals(*numberStep->startIndex))
        return;
    Play(SoundsGame::startClick);
    board().SetStartNode(node);
    if (scripted)
        tutorial->ShowEnd();
}

void BoardInputData::ProcessEndNote(NodeScript* node)
{
    BoardScript& owner = board();
    if (!owner.startNode)
        return;
    TutorialsScript* tutorial = TutorialsScript::IsShowing() ? TutorialsScript::instance() : nullptr;
    if (tutorial)
        numberStep = tutorial->GetNumberStep();
    const bool scripted = tutorial && numberStep && numberStep->endIndex;
    if (scripted && !node->Location->Equals(*numberStep->endIndex))
        return;
    owner.endNode = node;
    if (scripted)
        tutorial->NextStep();
    BoardScript::IndexList route = owner.CheckConnect();
    if (route.empty()) {
        Play(SoundsGame::incorrect);
        owner.ShowMessage();
        return;
    }
    Play(SoundsGame::endClick);
    // Must be set before the state changes, because BoardMoveCell::Enter copies startNode, endNode
    // and pathFlow from the board.
    owner.pathFlow = std::move(route);
    machine()->ChangeState<BoardMoveCell>();
}
