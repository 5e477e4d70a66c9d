/*
 * Checks what Object::Instantiate makes of a template: a separate tree with the same field values,
 * whose references to objects inside the template now point at their copies. Templates are built
 * as assets, which stay asleep, and then copied into the scene, where the copies wake. The tests
 * compare a copy with its template for names, references, active state and placement, both with
 * and without a parent.
 */
#include "support/EngineTest.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/objects/Transform.h"

#include <vector>

using namespace engine;

namespace {

// Carries one field of each kind that copying has to deal with: a plain value, a reference into
// the template, a reference out of it and a list of references.
class Part : public Component {
    ENGINE_COMPONENT(Part)
public:
    int value = 0;
    Ref<Part> sibling;       // inside the template
    Ref<GameObject> outside; // a scene object outside it
    std::vector<Ref<Part>> list;
    // The template's count stays 0, so a 1 in a copy means that the copy itself was woken exactly
    // once.
    int awakes = 0;
    void Awake() override { ++awakes; }
};

using Instantiate = EngineTest;

TEST_F(Instantiate, CopiesFieldsAndRemapsInnerReferences)
{
    GameObject* scene = GameObject::Create("scene object");
    GameObject* tpl = GameObject::CreateAsset("t16");
    GameObject* inner = GameObject::CreateAsset("inner");
    inner->transform()->SetParent(tpl->transform());
    inner->transform()->localPosition = {1, 2, 0};
    Part* top = tpl->AddComponent<Part>();
    Part* child = inner->AddComponent<Part>();
    top->value = 7;
    top->sibling = child;
    top->outside = scene;
    // The list names the child before its owner, so it tests both the order of the entries and a
    // reference from a component to itself.
    top->list = {child, top};

    GameObject* copy = Object::Instantiate(tpl);
    EXPECT_EQ(copy->name, "t16(Clone)");
    ASSERT_EQ(copy->transform()->childCount(), 1);
    GameObject* copiedInner = copy->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(copiedInner->name, "inner");
    EXPECT_EQ(copiedInner->transform()->localPosition, Vector3(1, 2, 0));

    Part* copiedTop = copy->GetComponent<Part>();
    Part* copiedChild = copiedInner->GetComponent<Part>();
    ASSERT_NE(copiedTop, nullptr);
    EXPECT_NE(copiedTop, top);
    EXPECT_EQ(copiedTop->value, 7);
    // References into the template are remapped and the one to the scene object is kept, because
    // that object was not part of what was copied.
    EXPECT_EQ(copiedTop->sibling.Get(), copiedChild);
    EXPECT_EQ(copiedTop->outside.Get(), scene);
    ASSERT_EQ(copiedTop->list.size(), 2u);
    EXPECT_EQ(copiedTop->list[0].Get(), copiedChild);
    EXPECT_EQ(copiedTop->list[1].Get(), copiedTop);
    // The template itself is untouched and never woken.
    EXPECT_EQ(top->sibling.Get(), child);
    EXPECT_EQ(top->awakes, 0);
    EXPECT_EQ(copiedTop->awakes, 1);
    EXPECT_EQ(copiedChild->awakes, 1);
}

// A popup's template: UI elements outside every screen, whose copy fills its new
// parent and keeps its parts where they were placed.
TEST_F(Instantiate, AUiTemplateCopiesAsUiElementsThatKeepTheirPlacement)
{
    GameObject* tpl = GameObject::CreateUIAsset("popup");
    auto* rect = dynamic_cast<RectTransform*>(tpl->transform());
    ASSERT_NE(rect, nullptr);
    EXPECT_TRUE(tpl->isAsset());
    // Anchors at opposite corners with a zero sizeDelta make the element exactly as large as its
    // parent. That is why a copy under a 1000 x 800 parent must measure 1000 x 800.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    GameObject* panel = GameObject::CreateUIAsset("panel");
    panel->transform()->SetParent(tpl->transform(), false);
    auto* panelRect = static_cast<RectTransform*>(panel->transform());
    panelRect->sizeDelta = {300, 200};
    // The panel's anchors do not stretch, so its size and offset must come out the same whatever
    // the size of the copy's parent.
    panelRect->SetAnchoredPosition({10, -20});

    GameObject* parent = GameObject::CreateUI("parent");
    static_cast<RectTransform*>(parent->transform())->sizeDelta = {1000, 800};
    GameObject* copy = Object::Instantiate(tpl, parent->transform());
    EXPECT_FALSE(copy->isAsset());
    auto* copyRect = dynamic_cast<RectTransform*>(copy->transform());
    ASSERT_NE(copyRect, nullptr);
    EXPECT_EQ(copyRect->rectSize(), Vector2(1000, 800));
    EXPECT_EQ(copyRect->localPosition, Vector3(0, 0, 0));
    auto* copiedPanel = dynamic_cast<RectTransform*>(copy->transform()->GetChild(0));
    ASSERT_NE(copiedPanel, nullptr);
    EXPECT_EQ(copiedPanel->anchoredPosition(), Vector2(10, -20));
    EXPECT_EQ(copiedPanel->rectSize(), Vector2(300, 200));
}

TEST_F(Instantiate, CopyOfAnInactiveTemplateIsInactiveAndWakesOnActivation)
{
    GameObject* tpl = GameObject::CreateAsset("tpl");
    Part* part = tpl->AddComponent<Part>();
    part->value = 3;
    tpl->SetActive(false);
    GameObject* copy = Object::Instantiate(tpl);
    // Activating the template after the copy was made must not reach the copy, which took over the
    // inactive state but has no further tie to it.
    tpl->SetActive(true);
    Part* copied = copy->GetComponent<Part>();
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copied->awakes, 0);
    copy->SetActive(true);
    EXPECT_EQ(copied->awakes, 1);
}

// Both the change of a value and the destruction of one copy are checked against the other, so
// state shared between copies would show up here.
TEST_F(Instantiate, CopiesAreIndependentOfEachOther)
{
    GameObject* tpl = GameObject::CreateAsset("tpl");
    tpl->AddComponent<Part>();
    GameObject* a = Object::Instantiate(tpl);
    GameObject* b = Object::Instantiate(tpl);
    a->GetComponent<Part>()->value = 1;
    EXPECT_EQ(b->GetComponent<Part>()->value, 0);
    Object::DestroyImmediate(a);
    EXPECT_TRUE(b->IsAlive());
    EXPECT_EQ(b->name, "tpl(Clone)");
}

TEST_F(Instantiate, CopyUnderAParentKeepsTheTemplateLocalPlacement)
{
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->localPosition = {5, 5, 0};
    GameObject* tpl = GameObject::CreateAsset("tpl");
    tpl->transform()->localPosition = {1, 0, 0};
    GameObject* copy = Object::Instantiate(tpl, parent->transform());
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    // The template's local position is applied under the parent: (5, 5) + (1, 0) = (6, 5). Had the
    // world position been kept instead, the copy would be at (1, 0).
    EXPECT_EQ(copy->transform()->position(), Vector3(6, 5, 0));
}

}
