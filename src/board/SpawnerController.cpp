/*
 * Turns a template index into a pooled tile. Awake creates the pools that later spawns draw from,
 * and both steps read the same array from Templates(), so the order of that array gives an index
 * its meaning.
 */
#include "board/SpawnerController.h"

#include "board/NodeScript.h"
#include "board/ObjectPool.h"

#include <stdexcept>

engine::GameObject* SpawnerController::SpawnerNumber(std::int32_t indexNumber)
{
    SpawnerController* spawner = instance();
    if (!spawner)
        throw std::logic_error("[SpawnerNumber] No SpawnerController is registered.");
    engine::GameObject* tile = spawner->_spawnerNumber(indexNumber);
    if (auto* node = tile->GetComponent<NodeScript>())
        node->ShowTrail(true);
    return tile;
}

void SpawnerController::Awake()
{
    Singleton::Awake();
    for (engine::GameObject* templateObject : Templates())
        ObjectPool::CreatePool(templateObject, 2);
}

engine::GameObject* SpawnerController::_spawnerNumber(std::int32_t indexNumber)
{
    const auto templates = Templates();
    // The range check is done on the signed value, before the cast: -1 cast to size_t would become
    // a huge index. Index 3 gives number4, while 12 falls back to number0.
    const bool known = indexNumber >= 0 && indexNumber < static_cast<std::int32_t>(templates.size());
    return ObjectPool::Spawn(templates[known ? static_cast<std::size_t>(indexNumber) : 0]);
}

std::array<engine::GameObject*, 12> SpawnerController::Templates() const
{
    return {number0.Get(), number1.Get(), number2.Get(), number4.Get(), number8.Get(), number16.Get(), number32.Get(),
        number64.Get(), number128.Get(), number256.Get(), number512.Get(), number1024.Get()};
}
