#pragma once
// Tears blocks out of the terrain around a point and hurls them: while its owner fires it,
// every "minAbsorbDelay" seconds a ray in a random direction from Fire's position finds the
// nearest block within "absorbRange", destroys it and launches a projectile from its cell in
// another random direction. Dreadnaught blocks are never torn out.
//
//   { objectType = "AbsorbEnvironmentCreatureWeapon", absorbRange = 30, minAbsorbDelay = 0.4,
//     minProjectileSpeed = 20, maxProjectileSpeed = 35, damageDesc = { ... },
//     projectileFile = "../Data/Objects/Projectiles/ThrownBlock.lua" }

#include "Core/Math/Vector3.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameObject/Creatures/Weapons/CreatureWeapon.h"

#include <cstdint>

class ScriptTableAccessor;

class AbsorbEnvironmentCreatureWeapon : public CreatureWeapon
{
public:
    explicit AbsorbEnvironmentCreatureWeapon(ScriptTableAccessor& table);
    ~AbsorbEnvironmentCreatureWeapon() override;

    CreatureWeapon* Clone() const override;
    void Render(const Frustum& frustum, RenderQueue* queue) override;
    void Update(float dt) override;
    void Fire(Creature* owner, const Vector3& position, const Vector3& target) override;
    bool IsActive() const override { return m_active; }

    float GetAbsorbDelayTimer() const { return m_absorbDelayTimer; }
    uint16_t GetRayCategoryMask() const { return m_rayCategoryMask; }
    Projectile* GetProjectilePrototype() const { return m_projectilePrototype; }

protected:
    AbsorbEnvironmentCreatureWeapon(const AbsorbEnvironmentCreatureWeapon& other);

    // One try: a ray in a random direction; a struck block other than a dreadnaught block is
    // destroyed and thrown. True when a block was taken.
    bool AbsorbOnce();

private:
    static uint16_t ComputeRayCategoryMask();

    float m_absorbRange = 100.0f;
    float m_minAbsorbDelay = 0.1f;
    float m_minProjectileSpeed = 0.0f;
    float m_maxProjectileSpeed = 0.0f;
    DamageDesc m_damage;
    Projectile* m_projectilePrototype = nullptr;

    Creature* m_owner = nullptr;
    float m_absorbDelayTimer = 0.0f;
    bool m_fireRequested = false;
    bool m_active = false;
    Vector3 m_absorbCentre;
    uint16_t m_rayCategoryMask = 0;
};
