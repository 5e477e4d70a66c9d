/*
 * Checks when objects and components really end, and what they still take part in until then.
 * Object::Destroy only marks its target, which goes later in the frame, while DestroyImmediate
 * ends it within the call. Small components write their callbacks to a shared journal, and Ref
 * handles show whether a target is still alive. The last two tests cover how a parent affects its
 * children's placement and active state.
 */
#include "support/EngineTest.h"

#include "platform/engine/render/Camera.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/objects/Transform.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

class Probe : public Component {
    ENGINE_COMPONENT(Probe)
public:
    std::vector<std::string>* journal = nullptr;
    // A Ref tests false once its target is destroyed, so the check in Update stops a later frame
    // from using a dead object.
    Ref<Probe> toDestroyInUpdate;
    void Update() override
    {
        if (toDestroyInUpdate) {
            Object::Destroy(toDestroyInUpdate->gameObject());
            // Still there until the round of updates is over.
            if (journal)
                journal->push_back(toDestroyInUpdate ? "alive after Destroy" : "gone after Destroy");
        }
    }
    void OnDestroy() override
    {
        if (journal)
            journal->push_back(name() + " OnDestroy");
    }
};

using ObjectLifetime = EngineTest;

// The journal must show the killer's line before the victim's OnDestroy, which proves that Destroy
// returned without ending the victim.
TEST_F(ObjectLifetime, DestroyIsDeferredToTheEndOfTheFrame)
{
    Probe* killer = nullptr;
    Probe* victim = nullptr;
    engine.Build([&] {
        killer = GameObject::Create("killer")->AddComponent<Probe>();
        victim = GameObject::Create("victim")->AddComponent<Probe>();
        killer->journal = victim->journal = &journal;
        killer->toDestroyInUpdate = victim;
    });
    const Ref<Probe> ref(victim);
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"alive after Destroy", "victim OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
}

// Notes its Update and LateUpdate; in its Update, asks for the destruction of a target.
class Doomed : public Component {
    ENGINE_COMPONENT(Doomed)
public:
    std::vector<std::string>* journal = nullptr;
    std::string tag;
    // A plain pointer, which nothing resets when its target dies.
    Object* destroyInUpdate = nullptr;
    void Update() override
    {
        journal->push_back(tag + " Update");
        // The pointer is cleared before Destroy is called, so the next Update neither asks again
        // nor touches an object that may have been freed.
        if (destroyInUpdate)
            Object::Destroy(std::exchange(destroyInUpdate, nullptr));
    }
    void LateUpdate() override { journal->push_back(tag + " LateUpdate"); }
};

TEST_F(ObjectLifetime, WhatIsOnItsWayOutIsNeitherUpdatedNorDrawnForTheRestOfTheFrame)
{
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    // The sprites stay at z = 0, so the camera is moved back to have them in front of it.
    cameraObject->transform()->localPosition = {0, 0, -10};
    cameraObject->AddComponent<Camera>();
    auto sprite = std::make_shared<Sprite>();
    sprite->width = sprite->height = 100;
    // Each call adds one sprite and one journal-writing component. The journal has to be set
    // before the first frame, because Doomed writes through it unchecked.
    const auto make = [&](const std::string& name, Transform* parent) {
        GameObject* object = GameObject::Create(name, parent);
        object->AddComponent<SpriteRenderer>()->sprite = sprite;
        auto* doomed = object->AddComponent<Doomed>();
        doomed->journal = &journal;
        doomed->tag = name;
        return doomed;
    };
    Doomed* killer = make("killer", nullptr);
    Doomed* parent = make("parent", nullptr);
    Doomed* child = make("child", parent->transform());
    Doomed* lone = make("lone", nullptr);
    // A second component on the same object, without a sprite of its own. It shows that destroying
    // one component leaves its neighbour running.
    Doomed* other = lone->gameObject()->AddComponent<Doomed>();
    other->journal = &journal;
    other->tag = "other";
    const Ref<Doomed> childRef(child);
    Frames(1);
    // One draw command for each of killer, parent, child and lone, as a baseline for the count
    // after the destruction.
    EXPECT_EQ(backend.lastFrame()->commands.size(), 4u);

    journal.clear();
    // Creation order decides the outcome: killer updates before parent and child, so they miss
    // their Update, while lone has already updated when other dooms it. The first target is a
    // whole object, the second only a component, so lone's sprite is still drawn.
    killer->destroyInUpdate = parent->gameObject();
    other->destroyInUpdate = lone;
    Frames(1);
    // The parent and its child, doomed before their turn, get none; the lone component,
    // doomed after its Update, gets no LateUpdate, and the rest of its object runs on.
    EXPECT_EQ(journal,
        (std::vector<std::string>{"killer Update", "lone Update", "other Update", "killer LateUpdate",
            "other LateUpdate"}));
    EXPECT_EQ(backend.lastFrame()->commands.size(), 2u) << "the sprites of killer and lone only";
    EXPECT_FALSE(childRef);
}

TEST_F(ObjectLifetime, DestroyImmediateEndsAtOnceWithChildrenFirst)
{
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    parent->AddComponent<Probe>()->journal = &journal;
    child->AddComponent<Probe>()->journal = &journal;
    const Ref<GameObject> parentRef(parent);
    const Ref<GameObject> childRef(child);
    Object::DestroyImmediate(parent);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(journal, (std::vector<std::string>{"child OnDestroy", "parent OnDestroy"}));
    Frames(1); // the sweep releases the memory without touching the dead objects again
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(ObjectLifetime, DestroyingAComponentLeavesItsObject)
{
    GameObject* go = GameObject::Create("go");
    Probe* probe = go->AddComponent<Probe>();
    const Ref<Probe> ref(probe);
    Object::Destroy(probe);
    // Destroy is deferred outside a frame as well: the component stays alive until the next frame
    // has run.
    EXPECT_TRUE(ref);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    EXPECT_NE(go->transform(), nullptr);
}

TEST_F(ObjectLifetime, ReparentingKeepsWorldPlacementUnlessAskedNot)
{
    GameObject* a = GameObject::Create("a");
    a->transform()->localPosition = {10, 0, 0};
    a->transform()->localScale = {2, 2, 1};
    GameObject* b = GameObject::Create("b");
    b->transform()->localPosition = {12, 4, 0};
    b->transform()->SetParent(a->transform());
    EXPECT_EQ(b->transform()->position(), Vector3(12, 4, 0));
    // The world offset from the new parent is (12, 4) - (10, 0) = (2, 4), and the parent's scale
    // of 2 halves it to (1, 2). With false as second argument the local values stay as they are,
    // so that same (1, 2) becomes the world position.
    EXPECT_EQ(b->transform()->localPosition, Vector3(1, 2, 0));
    b->transform()->SetParent(nullptr, false);
    EXPECT_EQ(b->transform()->position(), Vector3(1, 2, 0));
}

TEST_F(ObjectLifetime, DeactivatingAParentDeactivatesTheHierarchy)
{
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    parent->SetActive(false);
    // The child's own flag is not changed by its parent, so it comes back by itself when the
    // parent is activated again.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
}

}
