#pragma once

// A play screen for the board's tests: camera, data manager, sounds, spawner with its
// twelve tile templates, pool, score, "+N" effect, tutorial and board, with helpers
// to lay out saved boards, press and drag on cells, and run turns.

#include "support/EngineTest.h"

#include "board/BoardInputData.h"
#include "board/BoardScript.h"
#include "board/NodeScript.h"
#include "board/ObjectPool.h"
#include "board/SpawnerController.h"
#include "core/events/EventDispatcher.h"
#include "platform/engine/system/Application.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/render/TextMesh.h"
#include "platform/engine/render/TrailRenderer.h"
#include "platform/engine/objects/Transform.h"
#include "platform/serialization/Int32Grid.h"
#include "score/DataManager.h"
#include "score/EffectScripts.h"
#include "score/record/PlayerData.h"
#include "score/ScoreController.h"
#include "board/TutorialsScript.h"
#include "core/SoundsManager.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace boardtest {

using Grid = serialization::Int32Grid;
using Ombrel::Scripts::Tutorials::TutorialsScript;

inline constexpr int rows = BoardScript::rowCount;
inline constexpr int columns = BoardScript::columnCount;

// The values of the tiles no merge can touch: a three-colouring of the hexagonal grid,
// so that no two neighbours are equal.
inline int FillerValue(int row, int column)
{
    constexpr std::array<int, 3> values{16, 32, 64};
    return values[static_cast<std::size_t>(((column - row + column / 2) % 3 + 3) % 3)];
}

inline Grid EmptyGrid() { return Grid(rows, columns); }

inline Grid FilledGrid()
{
    Grid grid(rows, columns);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            grid(r, c) = FillerValue(r, c);
    return grid;
}

inline int EmptyCount(const Grid& grid)
{
    int count = 0;
    for (const std::int32_t value : grid.Cells())
        count += value == 0 ? 1 : 0;
    return count;
}

// A board on which the move (1,4) -> (0,3) joins three tiles of `value` in row 0 to a
// fourth: the group merges at (0,3). Every other cell holds filler, except `emptyCount`
// cells in all (the target included), taken from the top row down.
inline Grid MergeLayout(int value, int emptyCount)
{
    Grid grid = FilledGrid();
    grid(0, 0) = grid(0, 1) = grid(0, 2) = value;
    grid(1, 4) = value;
    grid(0, 3) = 0;
    int cleared = 1;
    for (int r = rows - 1; r >= 0 && cleared < emptyCount; --r)
        for (int c = 0; c < columns && cleared < emptyCount; ++c)
            if (grid(r, c) != 0 && r > 1) {
                grid(r, c) = 0;
                ++cleared;
            }
    return grid;
}

inline PlayerData SavedGame(const Grid& grid, int score = 0, int highScore = 0)
{
    PlayerData record;
    record.dataCell = grid;
    record.currScore = score;
    record.hightScore = highScore;
    return record;
}

struct SceneOptions {
    // The record the data manager starts with; none = whatever the save file holds.
    std::optional<PlayerData> record = PlayerData{};
    bool tutorial = false;
    int speedMove = 12;
    int maxValueOfCell = 1024;
    float timeToReachTarget = 0.1f;
    float timeToComplete = 0.5f;
    engine::RuntimePlatform platform = engine::RuntimePlatform::LinuxPlayer;
};

class BoardSceneTest : public EngineTest {
protected:
    // Builds the screen; its first frame has not run yet.
    void BuildScene(const SceneOptions& sceneOptions = {})
    {
        options = sceneOptions;
        engine.application().platform = options.platform;
        if (templates.empty())
            BuildTemplates();
        counters.clear();
        engine.RegisterScene("BoardTest", [this] { BuildObjects(); });
        engine.LoadSceneNow("BoardTest");
    }

    // Another visit of the screen, reading the save file.
    void Revisit()
    {
        options.record.reset();
        counters.clear();
        engine.LoadSceneNow("BoardTest");
    }

    NodeScript* Node(int row, int column) const { return board->GetNodeByIndex(Index(row, column)); }
    int Value(int row, int column) const { return Node(row, column)->Value(); }

    Grid Values() const
    {
        Grid grid(rows, columns);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                grid(r, c) = Value(r, c);
        return grid;
    }

    int TileCount() const { return rows * columns - EmptyCount(Values()); }

    // Screen pixels from the top-left of a world point, as the backend takes them.
    engine::Vector2 ScreenOf(const engine::Vector3& world) const
    {
        const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(world);
        return {screen.x, static_cast<float>(backend.screenHeight()) - screen.y};
    }
    engine::Vector2 ScreenOf(int row, int column) const { return ScreenOf(Node(row, column)->transform()->position()); }

    void Press(int row, int column)
    {
        const engine::Vector2 at = ScreenOf(row, column);
        backend.MouseDown(at.x, at.y);
        Frames(1);
    }
    void Release(int row, int column)
    {
        const engine::Vector2 at = ScreenOf(row, column);
        backend.MouseUp(at.x, at.y);
        Frames(1);
    }
    void DragOver(int row, int column)
    {
        const engine::Vector2 at = ScreenOf(row, column);
        backend.MouseMove(at.x, at.y);
        Frames(1);
    }
    void Tap(int row, int column)
    {
        Press(row, column);
        Release(row, column);
    }

    // Active tile objects under the board: 48 when every one of them is in a cell.
    int LiveTilesUnderBoard() const
    {
        int count = 0;
        engine::Transform* grid = board->transform();
        for (int i = 0; i < grid->childCount(); ++i)
            if (engine::GameObject* child = grid->GetChild(i)->gameObject();
                child->activeSelf() && child->GetComponent<NodeScript>())
                ++count;
        return count;
    }

    // Whether every cell holds a tile that is in play: active, under the board and
    // handed out by the pool (not one of its idle copies).
    bool CellsHoldLiveTiles() const
    {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                engine::GameObject* tile = Node(r, c)->gameObject();
                if (!tile->activeSelf() || tile->transform()->parent() != board->transform() ||
                    !ObjectPool::IsSpawned(tile))
                    return false;
            }
        return true;
    }

    // Whether every tile sits at the centre of its cell.
    bool TilesInPlace() const
    {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                const engine::Vector3 expected(0.92f * static_cast<float>(c),
                    1.05f * static_cast<float>(r) + (c % 2 == 1 ? 0.525f : 0.0f), 0);
                if (engine::Vector3::Distance(Node(r, c)->transform()->localPosition, expected) > 1e-4f)
                    return false;
            }
        return true;
    }

    bool WaitsForInput() const { return board->IsCurrentState<BoardInputData>(); }

    // Runs frames until the board waits for the player again. The first two frames let
    // an input that was just queued start its move.
    void FinishTurn(int maxFrames = 1200)
    {
        Frames(2);
        for (int i = 0; i < maxFrames && !WaitsForInput(); ++i)
            Frames(1);
        ASSERT_TRUE(WaitsForInput()) << "the turn did not end";
    }

    // A whole move by taps, and the turn that follows it.
    void Move(int fromRow, int fromColumn, int toRow, int toColumn)
    {
        Tap(fromRow, fromColumn);
        Tap(toRow, toColumn);
        FinishTurn();
    }

    // How many times the event has been posted since the first call for it.
    int Posted(EventID id)
    {
        if (!counters.contains(id)) {
            counters[id] = std::make_shared<int>(0);
            EventDispatcher::Instance()->RegisterListener(id,
                [count = counters[id]](engine::Component*, const std::any&) { ++*count; });
        }
        return *counters[id];
    }

    // A spawner handing out the twelve templates (call inside a build).
    void AddSpawner()
    {
        auto* spawner = engine::GameObject::Create("SpawnerController")->AddComponent<SpawnerController>();
        const std::array<engine::Ref<engine::GameObject>*, 12> slots{&spawner->number0, &spawner->number1,
            &spawner->number2, &spawner->number4, &spawner->number8, &spawner->number16, &spawner->number32,
            &spawner->number64, &spawner->number128, &spawner->number256, &spawner->number512, &spawner->number1024};
        for (std::size_t i = 0; i < slots.size(); ++i)
            *slots[i] = templates[i];
    }

    SceneOptions options;
    BoardScript* board = nullptr;
    ScoreController* score = nullptr;
    EffectScripts* effect = nullptr;
    TutorialsScript* tutorial = nullptr;
    engine::GameObject* hand = nullptr;
    engine::GameObject* message = nullptr;
    engine::TextMesh* effectLabel = nullptr;
    engine::Text* scoreLabel = nullptr;
    engine::Text* highScoreLabel = nullptr;
    // Where the grid sits: away from the origin, so that positions go through the
    // board's placement as in the game.
    static constexpr engine::Vector3 boardPosition{-2.3f, -4.54f, 0};

private:
    void BuildTemplates()
    {
        const std::array<int, 12> values{0, 1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024};
        for (const int value : values) {
            engine::GameObject* tile = engine::GameObject::CreateAsset("n" + std::to_string(value));
            auto* picture = tile->AddComponent<engine::SpriteRenderer>();
            tile->AddComponent<engine::CircleCollider2D>()->radius = 0.5f;
            auto* node = tile->AddComponent<NodeScript>();
            node->timeToReachTarget = options.timeToReachTarget;
            node->m_renderer = picture;
            engine::GameObject* trail = engine::GameObject::CreateAsset("Trail");
            trail->transform()->SetParent(tile->transform(), false);
            trail->AddComponent<engine::TrailRenderer>()->time = 0.1f;
            templates.push_back(tile);
        }
    }

    void BuildObjects()
    {
        using engine::GameObject;
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->tag = "MainCamera";
        cameraObject->transform()->localPosition = {0, 0, -10};
        cameraObject->AddComponent<engine::Camera>()->orthographicSize = 8;

        auto* data = GameObject::Create("DataManager")->AddComponent<DataManager>();
        if (options.record)
            data->playerData() = *options.record;

        GameObject* soundObject = GameObject::Create("SoundsManager");
        auto* sounds = soundObject->AddComponent<SoundsManager>();
        sounds->audiosource = soundObject->AddComponent<engine::AudioSource>();
        const auto clip = [](const char* name) {
            auto made = std::make_shared<engine::AudioClip>();
            made->name = name;
            return made;
        };
        sounds->addScore = clip("addScore");
        sounds->endClick = clip("endClick");
        sounds->startClick = clip("startClick");
        sounds->incorrect = clip("incorrect");
        sounds->hasMusic = true;

        GameObject::Create("ObjectPool")->AddComponent<ObjectPool>();
        AddSpawner();

        score = GameObject::Create("ScoreController")->AddComponent<ScoreController>();
        score->timeToComplete = options.timeToComplete;
        scoreLabel = GameObject::CreateUI("Score")->AddComponent<engine::Text>();
        highScoreLabel = GameObject::CreateUI("Best")->AddComponent<engine::Text>();
        score->lblScore = scoreLabel;
        score->lblHightScore = highScoreLabel;

        effectLabel = GameObject::Create("AddScore")->AddComponent<engine::TextMesh>();
        effect = GameObject::Create("EffectScripts")->AddComponent<EffectScripts>();
        effect->addScore = effectLabel;

        GameObject* boardObject = GameObject::Create("Board");
        boardObject->transform()->localPosition = boardPosition;
        board = boardObject->AddComponent<BoardScript>();
        board->speedMove = options.speedMove;
        board->maxValueOfCell = options.maxValueOfCell;
        board->scoreController = score;
        message = GameObject::Create("Message");
        board->message = message;

        hand = GameObject::Create("Hand");
        hand->SetActive(false);
        tutorial = GameObject::Create("TutorialsScript")->AddComponent<TutorialsScript>();
        tutorial->boardScript = board;
        tutorial->hand = hand;
        tutorial->Show(options.tutorial);
    }

    std::vector<engine::GameObject*> templates;
    std::map<EventID, std::shared_ptr<int>> counters;
};

}
