#pragma once

#include "core/Singleton.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"

#include <array>
#include <cstdint>

// Hands out tiles: one template per value, copies through the object pool.
// Template index 0 is the empty cell, index i from 1 to 11 the tile of value
// 2^(i-1); any other index gives the empty cell.
class SpawnerController : public Singleton<SpawnerController> {
    ENGINE_COMPONENT(SpawnerController)
public:
    // A tile of that template index from the registered spawner, its trail shown.
    static engine::GameObject* SpawnerNumber(std::int32_t indexNumber);

    engine::Ref<engine::GameObject> number0;
    engine::Ref<engine::GameObject> number1;
    engine::Ref<engine::GameObject> number2;
    engine::Ref<engine::GameObject> number4;
    engine::Ref<engine::GameObject> number8;
    engine::Ref<engine::GameObject> number16;
    engine::Ref<engine::GameObject> number32;
    engine::Ref<engine::GameObject> number64;
    engine::Ref<engine::GameObject> number128;
    engine::Ref<engine::GameObject> number256;
    engine::Ref<engine::GameObject> number512;
    engine::Ref<engine::GameObject> number1024;

protected:
    // Registers, then pools two copies of each template in index order.
    void Awake() override;

private:
    engine::GameObject* _spawnerNumber(std::int32_t indexNumber);
    std::array<engine::GameObject*, 12> Templates() const;
};
