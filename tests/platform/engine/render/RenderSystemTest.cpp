/*
 * Checks how a scene becomes a frame's list of draw commands: their order, pixel corners, texture
 * ranges, text, trails and interface elements. The fixture makes the main camera, a test adds
 * objects around it, and one engine step of 0.1 s hands the finished list to the backend, where
 * the test reads it. Objects live on from one step to the next, so tests that loop over cases
 * destroy each case's objects before the next one counts commands.
 */
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/render/SortingLayers.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/render/TextMesh.h"
#include "platform/engine/render/TrailRenderer.h"
#include "platform/engine/objects/Transform.h"
#include "support/EngineTest.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Texture position, pivot and borders keep the defaults of Sprite, and a test sets those it needs.
// At 100 pixels a unit a 100 x 50 picture measures 1 x 0.5 world units.
std::shared_ptr<Sprite> MakeSprite(float width, float height, float pixelsPerUnit = 100)
{
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "picture";
    sprite->width = width;
    sprite->height = height;
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

// The main camera sees 10 world units on 1280 pixels: 128 pixels a unit, the world
// origin at the screen centre (360, 640).
class RenderSystemTest : public EngineTest {
protected:
    RenderSystemTest()
    {
        GameObject* object = GameObject::Create("Main Camera");
        object->tag = "MainCamera";
        // Ten units off the plane z = 0, where the tests place what they draw.
        object->transform()->localPosition = {0, 0, -10};
        camera = object->AddComponent<Camera>();
        camera->backgroundColor = Color(0.1f, 0.2f, 0.3f);
    }
    // The layer list is set through a static call and not on an object of the test, so it is put
    // back to the single default layer whatever the test defined.
    ~RenderSystemTest() override { SortingLayers::Define({"Default"}); }

    // The default argument is evaluated on each call, so renderers made without a sprite argument
    // do not share one. Passing nullptr gives a renderer with nothing to show.
    SpriteRenderer* NewSprite(const std::string& name, std::shared_ptr<const Sprite> sprite = MakeSprite(100, 100))
    {
        auto* renderer = GameObject::Create(name)->AddComponent<SpriteRenderer>();
        renderer->sprite = std::move(sprite);
        return renderer;
    }

    // Runs a whole frame, so time moves on by 0.1 s with each call, which the trail test counts
    // on. The step must come first because the backend's frame is dereferenced unchecked. The list
    // belongs to the backend, and tests finish with one before they draw the next.
    const DrawList& Draw()
    {
        engine.Step(0.1);
        return *backend.lastFrame();
    }

    // Gives one name for each command, not for each object: a sprite cut into nine pieces would be
    // listed nine times.
    std::vector<std::string> DrawnNames()
    {
        std::vector<std::string> names;
        for (const DrawCommand& command : Draw().commands)
            names.push_back(command.source->name);
        return names;
    }

    // Not owned here: the component belongs to the object the constructor makes, and the pointer
    // is good only while that object exists.
    Camera* camera;
};

// Corners run bottom-left, bottom-right, top-right, top-left. Pixel y grows downwards, so the
// bottom corners of an upright quad have the larger y. A hundredth of a pixel is allowed for float
// rounding.
void ExpectCorners(const DrawCommand& command, const std::array<Vector2, 4>& expected)
{
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(testing::Message() << "corner " << i);
        EXPECT_NEAR(command.corners[i].x, expected[i].x, 1e-2f);
        EXPECT_NEAR(command.corners[i].y, expected[i].y, 1e-2f);
    }
}

// Ranges are in texture pixels, not fractions, and v counts from the top of the picture. A
// mirrored picture shows as a range whose first end is the larger one.
void ExpectUv(const DrawCommand& command, float u0, float u1, float v0, float v1)
{
    EXPECT_FLOAT_EQ(command.u0, u0);
    EXPECT_FLOAT_EQ(command.u1, u1);
    EXPECT_FLOAT_EQ(command.v0, v0);
    EXPECT_FLOAT_EQ(command.v1, v1);
}

}

TEST_F(RenderSystemTest, WorldIsDrawnByLayerThenOrderThenCreation)
{
    SortingLayers::Define({"Background", "Default", "Front"});
    const auto place = [](auto* renderer, const char* layer, int order) {
        renderer->sortingLayerName = layer;
        renderer->sortingOrder = order;
    };
    // The layer outweighs the order: -100 in the last layer is still drawn after 5 in the middle
    // one.
    place(NewSprite("front"), "Front", -100);
    place(NewSprite("default 5 first"), "Default", 5);
    place(NewSprite("background 10"), "Background", 10);
    place(NewSprite("default 5 second"), "Default", 5);
    // An undefined layer name is sorted as if it were the default layer, so order -1 puts this one
    // just ahead of the two with order 5.
    place(NewSprite("unknown layer -1"), "Nope", -1);
    // Labels and sprites are sorted together. This one is created last yet drawn first, since
    // order 0 comes before the 10 in the same layer.
    auto* label = GameObject::Create("background label 0")->AddComponent<TextMesh>();
    label->text = "+4";
    place(label, "Background", 0);

    EXPECT_EQ(DrawnNames(),
        (std::vector<std::string>{"background label 0", "background 10", "unknown layer -1", "default 5 first",
            "default 5 second", "front"}));
    EXPECT_EQ(backend.lastFrame()->clearColor, Color(0.1f, 0.2f, 0.3f));
}

TEST_F(RenderSystemTest, ManyEqualKeysKeepCreationOrder)
{
    // Enough items that a sort without the creation key would shuffle them.
    std::vector<std::string> expected[2];
    for (int i = 0; i < 40; ++i) {
        const std::string name = "sprite " + std::to_string(i);
        // Even numbers get order 0 and odd ones order 1, so the expected list is 0, 2, ... 38
        // followed by 1, 3, ... 39.
        NewSprite(name)->sortingOrder = i % 2;
        expected[i % 2].push_back(name);
    }
    expected[0].insert(expected[0].end(), expected[1].begin(), expected[1].end());
    EXPECT_EQ(DrawnNames(), expected[0]);
}

TEST_F(RenderSystemTest, SpriteQuadFollowsPlacementPivotAndFlips)
{
    struct Case {
        const char* name;
        std::function<void(SpriteRenderer&)> setup;
        std::array<Vector2, 4> corners; // bottom-left, bottom-right, top-right, top-left
        // A flip swaps the two ends of one range here and leaves the corners where they were.
        float u0, u1, v0, v1;
    };
    // The sprite is 100 x 50 pixels at (10, 20) in its texture: 1 x 0.5 units, 128 x 64 pixels.
    const Case cases[] = {
        {"moved",
            [](SpriteRenderer& r) {
                // The centre goes to (360 + 128, 640 - 128) = (488, 512). Half the size is 64 x 32
                // pixels, giving 424 to 552 across and 480 to 544 down.
                r.transform()->localPosition = {1, 1, 0};
            },
            {{{424, 544}, {552, 544}, {552, 480}, {424, 480}}}, 10, 110, 20, 70},
        {"rotated a quarter and scaled twice",
            [](SpriteRenderer& r) {
                // Corners keep their meaning while they turn. The bottom-left corner, at (-1,
                // -0.5) units after scaling, turns to (0.5, -1), which is pixel (424, 768), so the
                // first corner is now at the bottom right on the screen.
                r.transform()->SetEulerAngles({0, 0, 90});
                r.transform()->localScale = {2, 2, 1};
            },
            {{{424, 768}, {424, 512}, {296, 512}, {296, 768}}}, 10, 110, 20, 70},
        {"scaled by its parent",
            [](SpriteRenderer& r) {
                GameObject* parent = GameObject::Create("Parent");
                parent->transform()->localPosition = {-1, 0, 0};
                parent->transform()->localScale = {0.5f, 0.5f, 1};
                // With false the local scale stays 1, so the parent's half size shows in the quad:
                // 64 x 32 pixels. The local x of 2 is halved as well, and 2 * 0.5 - 1 = 0 puts the
                // centre back at pixel 360.
                r.transform()->SetParent(parent->transform(), false);
                r.transform()->localPosition = {2, 0, 0};
            },
            {{{328, 656}, {392, 656}, {392, 624}, {328, 624}}}, 10, 110, 20, 70},
        {"pivot at the bottom-left",
            [](SpriteRenderer& r) {
                // Replaces the sprite made by the loop. With the pivot in its bottom-left corner,
                // the picture extends right and up from the object's position at (360, 640).
                auto sprite = MakeSprite(100, 50);
                sprite->x = 10;
                sprite->y = 20;
                sprite->pivot = {0, 0};
                r.sprite = sprite;
            },
            {{{360, 640}, {488, 640}, {488, 576}, {360, 576}}}, 10, 110, 20, 70},
        {"flipped across", [](SpriteRenderer& r) { r.flipX = true; }, {{{296, 672}, {424, 672}, {424, 608}, {296, 608}}},
            110, 10, 20, 70},
        {"flipped upside down", [](SpriteRenderer& r) { r.flipY = true; },
            {{{296, 672}, {424, 672}, {424, 608}, {296, 608}}}, 10, 110, 70, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sprite = MakeSprite(100, 50);
        sprite->x = 10;
        sprite->y = 20;
        SpriteRenderer* renderer = NewSprite("sprite", sprite);
        renderer->color = Color(1, 0, 0, 0.5f);
        c.setup(*renderer);
        const DrawList& frame = Draw();
        ASSERT_EQ(frame.commands.size(), 1u);
        const DrawCommand& quad = frame.commands[0];
        EXPECT_EQ(quad.kind, DrawCommand::Kind::Quad);
        EXPECT_FALSE(quad.screenSpace);
        EXPECT_EQ(quad.sprite, renderer->sprite.get());
        EXPECT_EQ(quad.color, Color(1, 0, 0, 0.5f));
        ExpectCorners(quad, c.corners);
        ExpectUv(quad, c.u0, c.u1, c.v0, c.v1);
        // Destroys from the root because one case puts the sprite under a parent. Anything left
        // would add a command to the next case's frame and break its count of one.
        Object::DestroyImmediate(renderer->transform()->root()->gameObject());
    }
}

TEST_F(RenderSystemTest, SlicedSpriteKeepsItsBordersAtTheDrawnSize)
{
    // Borders of 10, 20, 30, 40 pixels: 0.1, 0.2, 0.3, 0.4 units left, right, bottom, top.
    auto sprite = MakeSprite(100, 100);
    sprite->borderLeft = 10;
    sprite->borderRight = 20;
    sprite->borderBottom = 30;
    sprite->borderTop = 40;
    SpriteRenderer* renderer = NewSprite("sliced", sprite);
    renderer->drawMode = SpriteDrawMode::Sliced;
    // The drawn size in units, not a scale: 256 x 128 pixels around the centre, so 232 to 488
    // across and 576 to 704 down.
    renderer->size = {2, 1};

    const DrawList& frame = Draw();
    // Three rows of three pieces, so command 0 is the bottom-left corner, 4 the middle and 8 the
    // top-right corner.
    ASSERT_EQ(frame.commands.size(), 9u);
    // Bottom row first, left to right; x edges 232, 244.8, 462.4, 488; y edges 704, 665.6, 627.2, 576.
    ExpectCorners(frame.commands[0], {{{232, 704}, {244.8f, 704}, {244.8f, 665.6f}, {232, 665.6f}}});
    // The bottom border is 30 pixels high and v counts from the top, so it takes rows 70 to 100 of
    // the picture.
    ExpectUv(frame.commands[0], 0, 10, 70, 100);
    ExpectCorners(frame.commands[4], {{{244.8f, 665.6f}, {462.4f, 665.6f}, {462.4f, 627.2f}, {244.8f, 627.2f}}});
    // The middle takes what the borders leave, 10 to 80 across and 40 to 70 down, and stretches it
    // over 217.6 x 38.4 screen pixels.
    ExpectUv(frame.commands[4], 10, 80, 40, 70);
    ExpectCorners(frame.commands[8], {{{462.4f, 627.2f}, {488, 627.2f}, {488, 576}, {462.4f, 576}}});
    ExpectUv(frame.commands[8], 80, 100, 0, 40);

    // Mirrored, the picture's right border is drawn on the left.
    renderer->flipX = true;
    const DrawList& flipped = Draw();
    ExpectCorners(flipped.commands[0], {{{232, 704}, {257.6f, 704}, {257.6f, 665.6f}, {232, 665.6f}}});
    // The right border is 20 pixels wide, which is 25.6 on the screen, so the first column ends at
    // 257.6. Its u range runs backwards from 100 to 80.
    ExpectUv(flipped.commands[0], 100, 80, 70, 100);

    // Narrower than its borders, the borders share the width in proportion.
    renderer->flipX = false;
    // The side borders want 0.1 + 0.2 = 0.3 units and get 0.15, so each is halved. The left one
    // runs from -0.075 to -0.025, and the right one starts there.
    renderer->size = {0.15f, 1};
    const DrawList& squeezed = Draw();
    EXPECT_NEAR(squeezed.commands[0].corners[1].x, 360 - 0.025f * 128, 1e-2f);
    // The right column begins where the left one ends. Reading command 8 relies on the middle
    // column still being in the list although it has no width.
    EXPECT_NEAR(squeezed.commands[8].corners[0].x, 360 - 0.025f * 128, 1e-2f);
}

TEST_F(RenderSystemTest, SimpleAndTiledUseOneQuad)
{
    struct Case {
        const char* name;
        SpriteDrawMode mode;
        // Width in picture pixels of all four borders. With none, a sliced sprite has nothing to
        // keep unstretched and becomes a single quad.
        float borders;
        std::array<Vector2, 4> corners;
    };
    const Case cases[] = {
        {"simple ignores size", SpriteDrawMode::Simple, 10, {{{296, 704}, {424, 704}, {424, 576}, {296, 576}}}},
        {"sliced without borders", SpriteDrawMode::Sliced, 0, {{{232, 704}, {488, 704}, {488, 576}, {232, 576}}}},
        {"tiled stretches over size", SpriteDrawMode::Tiled, 10, {{{232, 704}, {488, 704}, {488, 576}, {232, 576}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sprite = MakeSprite(100, 100);
        sprite->borderLeft = sprite->borderRight = sprite->borderBottom = sprite->borderTop = c.borders;
        SpriteRenderer* renderer = NewSprite("sprite", sprite);
        renderer->drawMode = c.mode;
        // 256 x 128 pixels when the mode heeds it. Simple mode keeps the picture's own 1 x 1
        // units, 128 x 128 pixels.
        renderer->size = {2, 1};
        const DrawList& frame = Draw();
        ASSERT_EQ(frame.commands.size(), 1u);
        ExpectCorners(frame.commands[0], c.corners);
        ExpectUv(frame.commands[0], 0, 100, 0, 100);
        Object::DestroyImmediate(renderer->gameObject());
    }
}

TEST_F(RenderSystemTest, OnlyActiveEnabledVisibleThingsAreDrawn)
{
    NewSprite("drawn");
    NewSprite("inactive")->gameObject()->SetActive(false);
    NewSprite("disabled")->enabled = false;
    NewSprite("no sprite", nullptr);
    // Destroys only the renderer. Its object stays in the scene and must draw nothing.
    Object::DestroyImmediate(NewSprite("destroyed"));
    // A label whose text was never set gives no command, not an empty one.
    GameObject::Create("empty label")->AddComponent<TextMesh>();
    // It draws every frame without ever moving, so there is no stretch of path to show.
    GameObject::Create("still trail")->AddComponent<TrailRenderer>();
    EXPECT_EQ(DrawnNames(), std::vector<std::string>{"drawn"});

    // Without a main camera there is no world, only the UI and a black screen.
    camera->gameObject()->tag = "Untagged";
    EXPECT_TRUE(Draw().commands.empty());
    EXPECT_EQ(backend.lastFrame()->clearColor, Color::black());
}

TEST_F(RenderSystemTest, LabelIsTextAnchoredAtItsPosition)
{
    auto* label = GameObject::Create("label")->AddComponent<TextMesh>();
    label->text = "+16";
    label->fontSize = 20;
    label->characterSize = 0.5f; // one unit a line
    label->anchor = TextAnchor::LowerLeft;
    label->color = Color::red();
    label->transform()->localPosition = {0, 1, 0};
    label->transform()->localScale = {2, 2, 1};

    const DrawList& frame = Draw();
    ASSERT_EQ(frame.commands.size(), 1u);
    const DrawCommand& text = frame.commands[0];
    EXPECT_EQ(text.kind, DrawCommand::Kind::Text);
    EXPECT_EQ(text.text, "+16");
    // Size 20 times 0.5 makes a line one unit high, the object's scale makes it two, and 2 * 128 =
    // 256 pixels.
    EXPECT_FLOAT_EQ(text.fontSize, 256);
    EXPECT_EQ(text.alignment, TextAnchor::LowerLeft);
    EXPECT_EQ(text.color, Color::red());
    // A world label has no rectangle to fit into, so all four corners are the one anchor point, a
    // unit above the centre: 640 - 128 = 512.
    ExpectCorners(text, {{{360, 512}, {360, 512}, {360, 512}, {360, 512}}});
}

TEST_F(RenderSystemTest, TrailRecordsRecentSpacedPositions)
{
    auto* trail = GameObject::Create("trail")->AddComponent<TrailRenderer>();
    // Seconds a point lives. At 0.1 s a frame a point is still there two frames after it was
    // recorded and gone after three.
    trail->time = 0.25f;
    trail->minVertexDistance = 0.05f;
    trail->startWidth = 0.5f;
    trail->endWidth = 0.125f;
    trail->startColor = Color::white();
    trail->endColor = Color::clear();
    Transform* t = trail->transform();
    // One frame every 0.1 s: x = 0, then 0.02 (too close), 0.1, 0.2.
    for (const float x : {0.0f, 0.02f, 0.1f, 0.2f}) {
        t->localPosition = {x, 0, 0};
        Draw();
    }
    ASSERT_EQ(trail->positionCount(), 2u); // the point at x = 0 is 0.3 s old
    // Points are ordered from the oldest to the newest. The step to 0.02 was shorter than 0.05 and
    // left none.
    EXPECT_FLOAT_EQ(trail->GetPosition(0).x, 0.1f);
    EXPECT_FLOAT_EQ(trail->GetPosition(1).x, 0.2f);

    const DrawList& frame = *backend.lastFrame();
    ASSERT_EQ(frame.commands.size(), 1u);
    const DrawCommand& strip = frame.commands[0];
    EXPECT_EQ(strip.kind, DrawCommand::Kind::Trail);
    // The command holds no points itself. It names a run of the frame's shared trailPoints by
    // first index and count, here with x at 360 + 0.1 * 128 = 372.8 and 360 + 0.2 * 128 = 385.6.
    ASSERT_EQ(strip.pointCount, 2u);
    EXPECT_NEAR(frame.trailPoints[strip.firstPoint].x, 372.8f, 1e-2f);
    EXPECT_NEAR(frame.trailPoints[strip.firstPoint + 1].x, 385.6f, 1e-2f);
    EXPECT_NEAR(frame.trailPoints[strip.firstPoint + 1].y, 640, 1e-2f);
    // Widths are converted to pixels too: 0.5 * 128 = 64 at the start and 0.125 * 128 = 16 at the
    // end.
    EXPECT_FLOAT_EQ(strip.headWidth, 64);
    EXPECT_FLOAT_EQ(strip.tailWidth, 16);
    EXPECT_EQ(strip.color, Color::white());
    EXPECT_EQ(strip.tailColor, Color::clear());

    // Not emitting, it records nothing new and its points age out.
    trail->emitting = false;
    // Far enough from the last point to be recorded if the trail were still emitting.
    t->localPosition = {1, 0, 0};
    // The points are 0.1 and 0 s old before this loop. After one frame both are within 0.25 s,
    // after two the older one is 0.3 s old and gone, after three the other one as well.
    for (const std::size_t left : {2u, 1u, 0u}) {
        Draw();
        EXPECT_EQ(trail->positionCount(), left);
    }
    EXPECT_TRUE(backend.lastFrame()->commands.empty());
}

TEST_F(RenderSystemTest, InterfaceComesAfterTheWorldByCanvasOrderThenHierarchy)
{
    const auto canvas = [](const char* name, int order) {
        GameObject* object = GameObject::CreateUI(name);
        object->AddComponent<Canvas>()->sortingOrder = order;
        return object->transform();
    };
    const auto image = [](const char* name, Transform* parent) {
        GameObject* object = GameObject::CreateUI(name, parent);
        object->AddComponent<Image>();
        return object->transform();
    };
    // Created in the order 2, -1, 0, so that creation order cannot pass for the sorting order.
    Transform* front = canvas("front canvas", 2);
    Transform* back = canvas("back canvas", -1);
    Transform* middle = canvas("middle canvas", 0);
    Transform* first = image("front 1", front);
    // The hierarchy is walked depth first: a child is drawn right after its parent and before the
    // parent's next sibling, though nothing here sets an order.
    image("front 1 child", first);
    image("front 2", front);
    image("front hidden", front)->gameObject()->SetActive(false);
    GameObject::CreateUI("front text", front)->AddComponent<Text>()->text = "Score";
    image("middle", middle);
    image("back", back);
    // Created after the whole interface and still drawn first, since the world comes before every
    // canvas.
    NewSprite("world sprite");

    EXPECT_EQ(DrawnNames(),
        (std::vector<std::string>{"world sprite", "back", "middle", "front 1", "front 1 child", "front 2", "front text"}));
    const DrawList& frame = *backend.lastFrame();
    EXPECT_FALSE(frame.commands[0].screenSpace);
    EXPECT_TRUE(frame.commands[1].screenSpace);
    EXPECT_EQ(frame.commands[6].kind, DrawCommand::Kind::Text);
}

TEST_F(RenderSystemTest, InterfaceIsPlacedInPixelsThroughTheCanvasScale)
{
    // 1080 x 1920 reference units on 720 x 1280 pixels: 2/3 of a pixel a unit.
    GameObject* canvasObject = GameObject::CreateUI("canvas");
    canvasObject->AddComponent<Canvas>();
    GameObject* panel = GameObject::CreateUI("panel", canvasObject->transform());
    auto* rect = static_cast<RectTransform*>(panel->transform());
    rect->sizeDelta = {300, 150};
    // From the canvas centre, 150 units right are 100 pixels and 300 units down are 200. The size
    // of 300 x 150 units becomes 200 x 100 pixels.
    rect->localPosition = {150, -300, 0};
    auto* plain = panel->AddComponent<Image>();
    plain->color = Color::grey();
    GameObject* labelObject = GameObject::CreateUI("label", panel->transform());
    // Same size as the panel and centred on it, so the text command must have the panel's corners.
    static_cast<RectTransform*>(labelObject->transform())->sizeDelta = {300, 150};
    auto* label = labelObject->AddComponent<Text>();
    label->text = "<color=#FF0000FF>Best</color>";
    label->fontSize = 60;
    label->alignment = TextAnchor::UpperRight;

    const DrawList& frame = Draw();
    ASSERT_EQ(frame.commands.size(), 2u);
    const DrawCommand& quad = frame.commands[0];
    // An image without a sprite is still drawn, as a quad of plain colour.
    EXPECT_EQ(quad.sprite, nullptr);
    EXPECT_EQ(quad.color, Color::grey());
    // Centre at (360 + 100, 640 + 200) pixels from the top-left, 200 x 100 pixels.
    const std::array<Vector2, 4> corners{{{360, 890}, {560, 890}, {560, 790}, {360, 790}}};
    ExpectCorners(quad, corners);
    const DrawCommand& text = frame.commands[1];
    EXPECT_EQ(text.kind, DrawCommand::Kind::Text);
    ExpectCorners(text, corners);
    // The font size goes through the canvas scale as well: 60 * 2/3 = 40.
    EXPECT_NEAR(text.fontSize, 40, 1e-3f);
    EXPECT_EQ(text.alignment, TextAnchor::UpperRight);
    EXPECT_TRUE(text.richText);
    // Colour tags are passed on unparsed. The richText flag tells whoever draws the command to
    // read them.
    EXPECT_EQ(text.text, "<color=#FF0000FF>Best</color>");
}

TEST_F(RenderSystemTest, ImageSlicesAndKeepsAspectInCanvasUnits)
{
    GameObject* canvasObject = GameObject::CreateUI("canvas");
    canvasObject->AddComponent<Canvas>();
    auto sprite = MakeSprite(100, 50, 50); // two canvas units a sprite pixel
    sprite->borderLeft = sprite->borderRight = sprite->borderBottom = sprite->borderTop = 15;
    GameObject* object = GameObject::CreateUI("image", canvasObject->transform());
    static_cast<RectTransform*>(object->transform())->sizeDelta = {300, 300};
    auto* image = object->AddComponent<Image>();
    image->sprite = sprite;

    image->type = Image::Type::Sliced;
    const DrawList& sliced = Draw();
    ASSERT_EQ(sliced.commands.size(), 9u);
    // 15 pixels = 30 canvas units = 20 screen pixels; the rectangle spans 260..460 across.
    EXPECT_NEAR(sliced.commands[0].corners[0].x, 260, 1e-2f);
    EXPECT_NEAR(sliced.commands[0].corners[1].x, 280, 1e-2f);

    image->type = Image::Type::Simple;
    // The picture is twice as wide as high, so in a square of 200 x 200 pixels it fills the width
    // and gets a height of 100, centred on 640: from 590 to 690.
    image->preserveAspect = true;
    const DrawList& fitted = Draw();
    ASSERT_EQ(fitted.commands.size(), 1u);
    ExpectCorners(fitted.commands[0], {{{260, 690}, {460, 690}, {460, 590}, {260, 590}}});
}

TEST_F(RenderSystemTest, NestedCanvasIsDrawnAsPartOfItsRoot)
{
    GameObject* root = GameObject::CreateUI("root");
    root->AddComponent<Canvas>()->sortingOrder = 5;
    GameObject* nested = GameObject::CreateUI("nested", root->transform());
    // The inner canvas must neither draw its children a second time nor scale them again. Scaled
    // twice, the icon would be about 67 pixels wide instead of 100.
    nested->AddComponent<Canvas>();
    nested->transform()->localPosition = {0, 300, 0};
    GameObject* icon = GameObject::CreateUI("icon", nested->transform());
    static_cast<RectTransform*>(icon->transform())->sizeDelta = {150, 150};
    icon->AddComponent<Image>();

    const DrawList& frame = Draw();
    ASSERT_EQ(frame.commands.size(), 1u);
    // 300 units up is 200 pixels above the centre; 150 units are 100 pixels.
    ExpectCorners(frame.commands[0], {{{310, 490}, {410, 490}, {410, 390}, {310, 390}}});
}
