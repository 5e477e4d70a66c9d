/*
 * Follows the floating "+points" label of EffectScripts frame by frame, from hidden, through its
 * rise, to hidden again. Build wires a text label to the effect and runs one frame, so each test
 * starts from the waiting state. ShowEfxAddScore then places the label at once, and the frames
 * that follow move it up one unit.
 */
#include "support/EngineTest.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/render/TextMesh.h"
#include "platform/engine/objects/Transform.h"
#include "score/EffectScripts.h"

namespace {

class EffectScriptsTest : public EngineTest {
protected:
    void Build(int sortingOrder = 99)
    {
        engine.Build([&] {
            label = engine::GameObject::Create("AddScore")->AddComponent<engine::TextMesh>();
            effect = engine::GameObject::Create("EffectScripts")->AddComponent<EffectScripts>();
            // Set on the effect only; the first frame has to carry it over to the label.
            effect->sortingOrder = sortingOrder;
            effect->addScore = label;
        });
        Frames(1);
    }

    bool Shown() const { return label->gameObject()->activeSelf(); }
    engine::Vector3 Position() const { return label->transform()->position(); }

    EffectScripts* effect = nullptr;
    engine::TextMesh* label = nullptr;
};

TEST_F(EffectScriptsTest, TheLabelWaitsHiddenAboveTheBoard)
{
    Build(120);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(label->sortingOrder, 120);
}

TEST_F(EffectScriptsTest, ThePointsRiseOneUnitFromTheMergeThenHide)
{
    Build();
    effect->ShowEfxAddScore(4, {1.5f, -2});
    EXPECT_TRUE(Shown());
    EXPECT_EQ(label->text, "+4");
    EXPECT_EQ(Position(), engine::Vector3(1.5f, -2, 0));
    Frames(30);
    EXPECT_TRUE(Shown());
    EXPECT_GT(Position().y, -2);
    EXPECT_LT(Position().y, -1);
    EXPECT_FLOAT_EQ(Position().x, 1.5f);
    // 30 and 32 make 62 frames, enough for the whole rise.
    Frames(32);
    EXPECT_FALSE(Shown());
    EXPECT_NEAR(Position().y, -1, 1e-5);
}

TEST_F(EffectScriptsTest, ALabelThatStartsHigherRisesTheSameUnit)
{
    Build();
    effect->startHeight = 0.6f;
    effect->ShowEfxAddScore(4, {1.5f, -2});
    // The offset shifts the whole path: it starts at -2 + 0.6 = -1.4 and ends one unit up, at
    // -0.4.
    EXPECT_EQ(Position(), engine::Vector3(1.5f, -1.4f, 0));
    Frames(62);
    EXPECT_FALSE(Shown());
    EXPECT_NEAR(Position().y, -0.4f, 1e-5);
}

TEST_F(EffectScriptsTest, ASecondEffectCutsTheFirstShort)
{
    Build();
    effect->ShowEfxAddScore(4, {0, 0});
    Frames(30);
    effect->ShowEfxAddScore(16, {2, 3});
    EXPECT_EQ(label->text, "+16");
    EXPECT_EQ(Position(), engine::Vector3(2, 3, 0));
    // 30 + 40 = 70 frames since the first call, but only 40 since the second, so a label still
    // showing proves that the first rise was dropped. The 22 frames below complete the second
    // one's 62.
    Frames(40);
    EXPECT_TRUE(Shown()) << "the first rise would have ended by now";
    EXPECT_LT(Position().y, 4);
    Frames(22);
    EXPECT_FALSE(Shown());
    EXPECT_NEAR(Position().y, 4, 1e-5);
}

}
