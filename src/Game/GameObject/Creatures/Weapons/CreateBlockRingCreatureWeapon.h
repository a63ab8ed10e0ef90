#pragma once
// Walls the player in: while its owner fires it, up to 30 times a second, it rebuilds an
// arena of blocks in the current area around the owner, a little at a time. Each tick every
// visible cell (the camera's view widened by ViewMargin cells) is touched with probability
// "blockUpdateProb": an iron inner ring of "innerRingRadius" around the owner, an iron outer
// ring at least "ringRadius" out and always beyond the player, a shimmering fill of red
// glass and iron between, and nothing beyond the outer ring. Placeables keep their cells,
// and cells off screen are never touched.
//
//   { objectType = "CreateBlockRingCreatureWeapon", ringRadius = 40, ringThickness = 3,
//     innerRingRadius = 8, innerRingThickness = 1, blockUpdateProb = 0.05 }
//
// Firing it switches off the area's building records (the arena would join and split them
// a thousand times a second) until the area is loaded again.

#include "Game/GameObject/Creatures/Weapons/CreatureWeapon.h"
#include "Game/GameObject/Island/BlockInstance.h"

#include <cstdint>

class BlockGridObject;
class GameObject;
class IntVector2;
class ScriptTableAccessor;

class CreateBlockRingCreatureWeapon : public CreatureWeapon
{
public:
    static constexpr float TickTime = 1.0f / 30.0f;
    static constexpr int32_t ViewMargin = 5;

    // What the last tick did, for measurements.
    struct TickCounts
    {
        int32_t cellsVisited = 0;
        int32_t cellsWritten = 0;
    };

    explicit CreateBlockRingCreatureWeapon(ScriptTableAccessor& table);

    CreatureWeapon* Clone() const override;
    void Render(const Frustum& frustum, RenderQueue* queue) override;
    void Update(float dt) override;
    void Fire(Creature* owner, const Vector3& position, const Vector3& target) override;
    bool IsActive() const override { return m_active; }

    const TickCounts& GetLastTick() const { return m_lastTick; }
    float GetTickTimer() const { return m_tickTimer; }

private:
    CreateBlockRingCreatureWeapon(const CreateBlockRingCreatureWeapon& other);

    void Tick();
    // Writes the types unless the cell holds them already; true when it wrote.
    bool Write(BlockGridObject& area, const IntVector2& cell, BlockInstance current, uint8_t foreground,
               uint8_t background);

    float m_ringRadius = 60.0f;
    float m_ringThickness = 3.0f;
    float m_innerRingRadius = 10.0f;
    float m_innerRingThickness = 1.0f;
    float m_blockUpdateProbability = 0.05f;

    GameObject* m_centre = nullptr;
    bool m_active = false;
    float m_tickTimer = 0.0f;
    TickCounts m_lastTick;
};
