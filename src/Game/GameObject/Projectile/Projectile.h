#pragma once
// A thrown or fired body: a physical object with a sprite that flies under its physics
// table. Made from an object file (objectType "Projectile") and cloned from its
// prototype; whoever launches it sets its velocity, its damage and its shooter.

#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameObject/VisiblePhysicalObject.h"
#include "Game/World/GameObjectId.h"

class Projectile : public VisiblePhysicalObject
{
public:
    // The visible physical object's keys, then "damage" (a DamageDesc table, optional).
    explicit Projectile(ScriptTableAccessor& table);
    Projectile(const Projectile& other) = default;
    ~Projectile() override {}

    GameObject* Clone() const override;
    bool IsProjectile() const override { return true; }
    // Shots in flight are not kept in a save: a loaded game has none, and the clones of a
    // gun's prototype have no object file to be made again from.
    bool ShouldSerialize(bool) override { return false; }

    const DamageDesc& GetDamage() const { return m_damage; }
    void SetDamage(const DamageDesc& damage) { m_damage = damage; }
    GameObjectId GetShooterId() const { return m_shooterId; }
    void SetShooterId(GameObjectId id) { m_shooterId = id; }

private:
    Projectile& operator=(const Projectile&) = delete;

    DamageDesc m_damage;
    GameObjectId m_shooterId = InvalidGameObjectId;
};
