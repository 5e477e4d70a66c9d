/*
 * Puts the play screen together: a board of tiles drawn in the world, and a canvas of scores,
 * menus and popups above it. BuildPlayScene calls the builders in order of need, each passing on
 * what the next one takes: the score controller goes to the board, and the board goes to the
 * tutorial, the selection mark and the keyboard cursor. PlaySceneController comes last and is
 * filled by the PlaySceneParts functions. World objects are layered by sortingOrder, canvas parts
 * by the order in which they are created. Some helpers are built on desktop platforms alone.
 */
#include "content/PlayScene.h"

#include "board/BoardScript.h"
#include "board/ObjectPool.h"
#include "board/SpawnerController.h"
#include "content/PlaySceneParts.h"
#include "content/PlaySceneSettings.h"
#include "content/SelectionMark.h"
#include "content/TileTemplates.h"
#include "content/WideLayout.h"
#include "content/art/ArtScale.h"
#include "content/art/GameArt.h"
#include "content/art/GameSounds.h"
#include "content/art/TilePalette.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/render/TextMesh.h"
#include "platform/engine/system/Application.h"
#include "platform/engine/objects/Transform.h"
#include "score/EffectScripts.h"
#include "score/ScoreController.h"
#include "board/TutorialsScript.h"
#include "content/KeptObjects.h"
#include "screens/KeyboardCursor.h"
#include "screens/PlaySceneController.h"

#include <utility>

namespace content {

using namespace PlaySceneSettings;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

void BuildCamera()
{
    GameObject* object = GameObject::Create("Main Camera");
    object->tag = "MainCamera";
    object->transform()->localPosition = {0, 0, -10};
    auto* camera = object->AddComponent<engine::Camera>();
    camera->orthographicSize = cameraSize;
    camera->backgroundColor = backgroundColor;
}

void BuildSpawner()
{
    GameObject::Create("ObjectPool")->AddComponent<ObjectPool>();
    const auto templates = BuildTileTemplates();
    auto* spawner = GameObject::Create("SpawnerController")->AddComponent<SpawnerController>();
    // Pairs the templates with the spawner's fields by position, so this order must match the one
    // BuildTileTemplates returns: index 0 fills number0, index 3 fills number4 and index 11 fills
    // number1024. A new tile value needs an entry in both, at the same place; more templates than
    // entries here would run past the array.
    engine::Ref<GameObject>* fields[] = {&spawner->number0, &spawner->number1, &spawner->number2, &spawner->number4,
        &spawner->number8, &spawner->number16, &spawner->number32, &spawner->number64, &spawner->number128,
        &spawner->number256, &spawner->number512, &spawner->number1024};
    for (std::size_t i = 0; i < templates.size(); ++i)
        *fields[i] = templates[i];
}

GameObject* BuildMessage()
{
    GameObject* message = GameObject::Create("Message");
    message->transform()->localPosition = messagePosition;
    auto* panel = message->AddComponent<engine::SpriteRenderer>();
    panel->sprite = GameArt::Sprite("panel");
    panel->drawMode = engine::SpriteDrawMode::Sliced;
    panel->size = {6.4f, 1.0f};
    panel->color = engine::Color::FromRgb(0xF4D35E);
    panel->sortingOrder = messageOrder;
    // A child of the panel, so the text moves along with it.
    GameObject* label = GameObject::Create("Text", message->transform());
    auto* text = label->AddComponent<engine::TextMesh>();
    text->text = messageText;
    text->color = tileTextDark;
    text->fontSize = 40;
    text->characterSize = 0.42f * 10 / 40;
    // One step above the panel, which would otherwise be free to cover its own text.
    text->sortingOrder = messageOrder + 1;
    return message;
}

engine::Text* AddLabel(engine::Transform* parent, const std::string& name, Vector2 anchor, Vector2 position, int fontSize,
    const std::string& value, engine::Color color)
{
    GameObject* object = GameObject::CreateUI(name, parent);
    auto* rect = static_cast<engine::RectTransform*>(object->transform());
    // Both anchors on one point make the size below the label's real size and not an inset from
    // the parent.
    rect->anchorMin = rect->anchorMax = anchor;
    // The height follows the font, with room to spare: 44 gives 61.6 and 96 gives 134.4.
    rect->sizeDelta = {460, static_cast<float>(fontSize) * 1.4f};
    rect->SetAnchoredPosition(position);
    auto* text = object->AddComponent<engine::Text>();
    text->text = value;
    text->fontSize = fontSize;
    text->color = color;
    return text;
}

ScoreController* BuildScore(engine::Transform* canvas)
{
    const engine::Color soft = engine::Color::FromRgb(0xA9B1D6);
    // Below the settings button in the top right corner.
    AddLabel(canvas, "ScoreTitle", {0.27f, 1}, {0, -175}, 44, "SCORE", soft);
    AddLabel(canvas, "BestTitle", {0.73f, 1}, {0, -175}, 44, "BEST", soft);
    // The two columns stand at 0.27 and 0.73 of the width, 0.23 either side of the middle.
    // LayOutWide finds the four labels by these names, so a rename has to be made there too.
    engine::Text* score = AddLabel(canvas, "Score", {0.27f, 1}, {0, -265}, 96, "0", engine::Color::white());
    engine::Text* best = AddLabel(canvas, "Best", {0.73f, 1}, {0, -265}, 96, "0", engine::Color::white());

    GameObject* scoreObject = GameObject::Create("ScoreController");
    auto* controller = scoreObject->AddComponent<ScoreController>();
    controller->timeToComplete = timeToComplete;
    controller->lblScore = score;
    controller->lblHightScore = best;

    // A text in the world and not on the canvas, so that it can appear at a merged tile.
    GameObject* efxLabel = GameObject::Create("AddScore");
    auto* efxText = efxLabel->AddComponent<engine::TextMesh>();
    efxText->color = engine::Color::FromRgb(0xFFF3B0);
    efxText->fontSize = 56;
    efxText->characterSize = 0.6f * 10 / 56;
    auto* efx = GameObject::Create("EffectScripts")->AddComponent<EffectScripts>();
    efx->sortingOrder = efxSortingOrder;
    efx->timeShowEfxScore = timeShowEfxScore;
    efx->addScore = efxText;
    // On the desktop the label starts above the merged tile, its line clear of the
    // tile's number, so that "+4" over a 4 does not read "+44".
    if (engine::IsDesktopPlatform(engine::Application::platform()))
        efx->startHeight = (efxText->characterSize * efxText->fontSize / 10 + tileNumberHeight) / 2 + 0.05f;
    return controller;
}

BoardScript* BuildBoard(ScoreController* score)
{
    GameObject* boardObject = GameObject::Create("Board");
    boardObject->transform()->localPosition = boardPosition;
    // The plate is a child of the board, so its place follows boardPosition.
    GameObject* plate = GameObject::Create("Plate", boardObject->transform());
    auto* plateRenderer = plate->AddComponent<engine::SpriteRenderer>();
    plateRenderer->sprite = GameArt::Sprite("boardPlate");
    plateRenderer->sortingOrder = plateOrder;
    auto* board = boardObject->AddComponent<BoardScript>();
    board->speedMove = speedMove;
    board->maxValueOfCell = maxValueOfCell;
    board->scoreController = score;
    // The message stands outside the board's object, at its own messagePosition; moving the board
    // does not move it.
    board->message = BuildMessage();
    return board;
}

// On the desktop, the tutorial's free step says what to do once the hand is gone: a
// line below the board, shown until the second merge ends the tutorial.
GameObject* BuildFreeStepLine()
{
    constexpr Vector3 position{0, -6.3f, 0};
    GameObject* line = GameObject::Create("FreeStepLine");
    line->transform()->localPosition = position;
    auto* text = line->AddComponent<engine::TextMesh>();
    text->text = "Now merge four alike on your own";
    text->color = engine::Color::FromRgb(0xFFF3B0);
    text->fontSize = 40;
    text->characterSize = 0.36f * 10 / 40;
    // Shares the hand's layer, which is no conflict because the line is meant for the step after
    // the hand has gone.
    text->sortingOrder = handOrder;
    line->SetActive(false);
    return line;
}

Ombrel::Scripts::Tutorials::TutorialsScript* BuildTutorial(BoardScript* board)
{
    GameObject* hand = GameObject::Create("Hand");
    auto* picture = hand->AddComponent<engine::SpriteRenderer>();
    picture->sprite = GameArt::Sprite("pointingHand");
    picture->sortingOrder = handOrder;
    // Starts hidden; the tutorial holds the pointer with which to show it.
    hand->SetActive(false);
    auto* tutorial = GameObject::Create("TutorialsScript")->AddComponent<Ombrel::Scripts::Tutorials::TutorialsScript>();
    tutorial->boardScript = board;
    tutorial->hand = hand;
    // On other platforms the field keeps its default, so TutorialsScript has to work without the
    // line.
    if (engine::IsDesktopPlatform(engine::Application::platform()))
        tutorial->freeStepLine = BuildFreeStepLine();
    return tutorial;
}

// On the desktop a picked tile is drawn lifted and ringed, plainly apart from the
// others; phones keep the board's wobble alone.
void BuildSelectionMark(BoardScript* board)
{
    // Above the tiles and their numbers, below the keyboard's cursor.
    constexpr int ringOrder = 39;
    GameObject* ring = GameObject::Create("SelectionRing");
    auto* picture = ring->AddComponent<engine::SpriteRenderer>();
    picture->sprite = GameArt::Sprite("selectionRing");
    picture->sortingOrder = ringOrder;
    ring->SetActive(false);
    // The component sits on an object of its own: the ring starts inactive, and a component on it
    // would be inactive too.
    auto* mark = GameObject::Create("SelectionMark")->AddComponent<SelectionMark>();
    mark->board = board;
    mark->ring = ring;
    mark->lift = selectionLift;
}

void BuildKeyboardCursor(BoardScript* board)
{
    // Above the tiles and their numbers, below the tutorial's hand.
    constexpr int cursorOrder = 40;
    GameObject* outline = GameObject::Create("CursorOutline");
    auto* picture = outline->AddComponent<engine::SpriteRenderer>();
    picture->sprite = GameArt::Sprite("cellCursor");
    picture->sortingOrder = cursorOrder;
    outline->SetActive(false);
    // Kept apart from the outline for the same reason as the selection mark and its ring. Unlike
    // that mark, the cursor is built on every platform.
    auto* cursor = GameObject::Create("KeyboardCursor")->AddComponent<KeyboardCursor>();
    cursor->board = board;
    cursor->outline = outline;
}

// In a wide window the board stands left of the middle and the score column on its
// right, the two scores one above the other.
void LayOutWide(engine::Transform* canvas)
{
    auto* layout = canvas->gameObject()->AddComponent<WideLayout>();
    layout->canvas = canvas->gameObject()->GetComponent<engine::Canvas>();
    // Found through the "MainCamera" tag, so BuildCamera must have run. The home screen's layout
    // sets neither this nor worldOriginX, as it moves canvas parts alone.
    layout->camera = engine::Camera::main();
    layout->worldOriginX = 0.36f;
    // Heights from the canvas's middle. Each score stands 110 below its title (280 and 170, 10 and
    // -100), while 160 separate the first score from the second title, so the pairs read as two
    // groups.
    const std::pair<const char*, float> column[] = {{"ScoreTitle", 280}, {"Score", 170}, {"BestTitle", 10}, {"Best", -100}};
    // A label that is not found is skipped and keeps its tall-window place.
    for (const auto& [name, y] : column)
        if (engine::Transform* label = canvas->Find(name))
            layout->Add(static_cast<engine::RectTransform*>(label), {0.72f, 0.5f}, {0, y});
}

}

void BuildPlayScene()
{
    BuildCamera();
    KeptObjects::CreateMissing({AddScoreSound(), EndClickSound(), StartClickSound(), IncorrectSound()});
    BuildSpawner();
    GameObject* canvasObject = GameObject::CreateUI("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    engine::Transform* canvas = canvasObject->transform();
    // The score comes before the board because the board stores a pointer to its controller; the
    // builders after it need the board in turn.
    ScoreController* score = BuildScore(canvas);
    BoardScript* board = BuildBoard(score);
    auto* tutorial = BuildTutorial(board);
    if (engine::IsDesktopPlatform(engine::Application::platform()))
        BuildSelectionMark(board);
    BuildKeyboardCursor(board);
    // Runs after BuildScore, whose labels it looks up on the canvas.
    LayOutWide(canvas);

    // Its fields are set below: its start waits until the whole screen is built.
    auto* controller = GameObject::Create("PlaySceneController")->AddComponent<PlaySceneController>();
    controller->tutorialsScript = tutorial;
    // The canvas draws above the board, the tiles and the hand; its parts in this order.
    PlaySceneParts::BuildMenuBackdrop(canvas, *controller);
    // The help, the menu buttons and the popups follow the backdrop, so they are drawn over it and
    // not dimmed by it.
    PlaySceneParts::BuildHelp(canvas, *controller);
    PlaySceneParts::BuildMenuButtons(canvas, *controller);
    // Built last, so an open popup covers the menu and the help; it takes the score controller as
    // well.
    PlaySceneParts::BuildPopups(canvas, score, *controller);
}

}
