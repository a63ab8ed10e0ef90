#pragma once
// A hostile beast that shoots at the player: idle until the player's character is seen
// within "maxFireDist", then it attacks with its firing pattern and weapon "weaponIndex"
// until it loses sight of the player between bursts.
//
//   AI = { objectType = "BasiliskAI", maxSightRange = 60, maxFireDist = 40, weaponIndex = 0,
//          canSeeThroughWalls = false,
//          firingPattern = { objectType = "BurstFiringPattern", ... } }
//
// Without a firing pattern it never attacks. Its sight ray looks through ships.

#include "Game/AI/Creatures/OnGroundCreatureAI.h"

#include <cstdint>

class Creature;
class FiringPattern;
class ScriptTableAccessor;

class BasiliskAI : public OnGroundCreatureAI
{
public:
    enum State : int32_t
    {
        Dormant = 1,
        Idle = 2,
        Chase = 3,
        Attack = 4,
        Tamed = 5,
        Dead = 6,
    };

    explicit BasiliskAI(ScriptTableAccessor& table);
    ~BasiliskAI() override;

    OnGroundCreatureAI* Clone() const override;
    void Reset() override {}
    void Update(float dt) override;
    bool IsTargeting(const GameObject* object) const override;
    bool IsAggressive() const override;

    // Whether the target is within range and not hidden behind blocks (or ships' parts, which
    // the ray looks through).
    bool CanSeeTarget(float range) const;

    int32_t GetState() const { return m_state; }
    void SetState(int32_t state);
    Creature* GetTarget() const { return m_target; }
    FiringPattern* GetFiringPattern() const { return m_firingPattern; }

private:
    BasiliskAI(const BasiliskAI& other);

    void UpdateIdle();
    void UpdateAttack(float dt);

    float m_maxSightRange = 1.0f;
    float m_maxFireDist = 200.0f;
    int32_t m_weaponIndex = 0;
    bool m_canSeeThroughWalls = false;
    uint16_t m_shipCategoryBits = 0;
    FiringPattern* m_firingPattern = nullptr;

    int32_t m_state = Idle;
    Creature* m_target = nullptr;
};
