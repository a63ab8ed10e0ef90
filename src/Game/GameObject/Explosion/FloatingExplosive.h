#pragma once
// The floating mine: a physical object that drifts slowly in a random direction and is a
// contact explosive. Its sensor notices block grids other than the world area's own island
// (ships), and the mine then explodes; its own blast damages it like anything in range.
// Shot (or blasted) to 0 hit points it explodes once more and leaves the world. It
// registers with the game director as a dangerous object.
//
//   objectType = "FloatingExplosive"
//   physics = { ... }            explosiveSensor = { ... sensor box or polygon ... }
//   explosiveFixtureId = 0       explosiveEffect = "../Data/GameEffects/MineExplosion.lua"
//   splashRadius = 6             damage = { physicalDamage = 60 }
//   hitpoints = 10               dangerLevel = 1
//
// Saved with its physical-object properties; its hit points start full on load.

#include "Core/Math/Vector3.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameObject/Explosion/ContactExplosive.h"
#include "Game/GameObject/VisiblePhysicalObject.h"

class FloatingExplosive : public VisiblePhysicalObject, public ContactExplosive
{
public:
    // The visible physical object's keys, the contact explosive's, then "hitpoints" (1)
    // and "dangerLevel" (expected, 0).
    explicit FloatingExplosive(ScriptTableAccessor& table);
    // The settings, hit points and the exploded flag; the rest starts afresh.
    FloatingExplosive(const FloatingExplosive& other);
    ~FloatingExplosive() override {}

    GameObject* Clone() const override;
    // Starts drifting, registers with the director and arms the sensor.
    void Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation) override;
    // The body and the sensor leave the physics world.
    void Uninitialize() override;
    void Update(float dt) override;

    // Damage through the damage formula (target kind "other"), knockback along the hit's
    // impact velocity, and the number shown.
    void ApplyDamage(const DamageDesc& damage, const HitInfo& hit);
    // The same, for what only names the attacker: the hit lies at the mine, coming from
    // the attacker.
    void ApplyDamage(const DamageDesc& damage, GameObject* source) override;
    // An impulse of the magnitude along the direction; nothing for a magnitude of 0 or less.
    void ApplyKnockback(const Vector3& direction, float magnitude);

    // ContactExplosive.
    GameObject* GetOwner() const override { return const_cast<FloatingExplosive*>(this); }
    // Only block grids (the world area's own island is left out by the contact rule).
    bool CanExplodeOn(GameObject* object) const override;

    float GetDangerLevel() const override { return m_dangerLevel; }
    // The world time it was set out.
    float GetSecondaryDangerLevel() const override { return m_spawnTime; }
    float GetSpawnTime() const override { return m_spawnTime; }

    float GetHitpoints() const { return m_hitpoints; }
    float GetMaxHitpoints() const { return m_maxHitpoints; }
    bool HasExploded() const { return m_exploded; }
    const Vector3& GetDriftDirection() const { return m_driftDirection; }

private:
    FloatingExplosive& operator=(const FloatingExplosive&) = delete;

    float m_hitpoints = 1.0f;
    float m_maxHitpoints = 1.0f;
    float m_dangerLevel = 0.0f;
    float m_spawnTime = 0.0f;
    bool m_exploded = false;
    ArmourDesc m_armour;
    Vector3 m_driftDirection;
};
