/*
 * Answers a component's questions about its scene object from gameObject_, which is null until the
 * component is attached, and passes its routines to the engine's scheduler.
 */
#include "platform/engine/objects/Component.h"

#include "platform/engine/loop/Engine.h"
#include "platform/engine/objects/GameObject.h"

namespace engine {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

// Needs an attached component: unlike transform(), it reads gameObject_ without a null check.
const std::string& Component::name() const { return gameObject_->name; }

void Component::SetName(const std::string& value) { gameObject_->name = value; }

bool Component::isActiveAndEnabled() const { return enabled && gameObject_ && gameObject_->activeInHierarchy(); }

// True also while only an ancestor of the scene object waits for destruction, because the object's
// own check climbs the parents.
bool Component::destroyPending() const { return destroyRequested() || (gameObject_ && gameObject_->destroyPending()); }

Coroutine Component::StartCoroutine(Routine routine)
{
    return Engine::Current().routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(Coroutine routine) { Engine::Current().routines().Stop(routine); }


}
