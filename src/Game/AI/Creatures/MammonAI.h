#pragma once
// The lightning squid's mind: a NormalSquidAI that also shoots the squid's first weapon at
// its target under a firing pattern, within a fixed range (a target at exactly the range is
// not shot at) and only while the player sees where the bolts come from. Each bolt aims at
// a random point of the target's box.
//
//   AI = { objectType = "MammonAI", maxLightningRange = 150,
//          firingPattern = { objectType = "BurstFiringPattern", ... }, ...the hunter's keys }

#include "Game/AI/Creatures/NormalSquidAI.h"

class FiringPattern;

class MammonAI : public NormalSquidAI
{
public:
    explicit MammonAI(ScriptTableAccessor& table);
    MammonAI(const MammonAI& other);
    ~MammonAI() override;

    SquidAI* Clone() const override;
    // Stores the owner and starts the pattern.
    void SetOwner(GiantSquid* squid) override;
    // The hunter's update, then the lightning.
    void Update(float dt) override;

    float GetMaxLightningRange() const { return m_maxLightningRange; }
    FiringPattern* GetFiringPattern() const { return m_firingPattern; }

private:
    MammonAI& operator=(const MammonAI&) = delete;

    void LightningStep(float dt);

    float m_maxLightningRange = 150.0f;
    FiringPattern* m_firingPattern = nullptr;
};
