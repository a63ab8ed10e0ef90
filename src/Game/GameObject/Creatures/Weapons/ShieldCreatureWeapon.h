#pragma once
// Raises a shield (a CreatureShield object file) at the fire position while its owner keeps
// firing it, and lowers it on the first update without a request. The shield takes a body
// in the owner's world at the first update after a request; the weapon of a prototype, and
// a fresh clone, hold it without one.
//
//   { objectType = "ShieldCreatureWeapon", shieldName = "../Data/Objects/Creatures/SentinelShield.lua" }

#include "Core/Math/Vector3.h"
#include "Game/GameObject/Creatures/Weapons/CreatureWeapon.h"

#include <string>

class CreatureShield;
class ScriptTableAccessor;

class ShieldCreatureWeapon : public CreatureWeapon
{
public:
    explicit ShieldCreatureWeapon(ScriptTableAccessor& table);
    // Uninitialises (when it has a body) and deletes the shield.
    ~ShieldCreatureWeapon() override;

    CreatureWeapon* Clone() const override;
    void Render(const Frustum& frustum, RenderQueue* queue) override;
    void Update(float dt) override;
    void Fire(Creature* owner, const Vector3& position, const Vector3& target) override;
    bool IsActive() const override { return m_raiseRequested; }

    CreatureShield* GetShield() const { return m_shield; }
    const std::wstring& GetShieldName() const { return m_shieldName; }

private:
    ShieldCreatureWeapon(const ShieldCreatureWeapon& other);

    std::wstring m_shieldName;
    CreatureShield* m_shield = nullptr;
    Creature* m_owner = nullptr;
    Vector3 m_position;
    bool m_raiseRequested = false;
};
