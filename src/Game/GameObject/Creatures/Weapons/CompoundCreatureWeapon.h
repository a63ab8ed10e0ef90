#pragma once
// Several weapons used as one: every request, update and drawing goes to each of them, and
// it is active while any of them is.
//
//   { objectType = "CompoundCreatureWeapon",
//     weapons = { { objectType = "ProjectileCreatureWeapon", ... },
//                 { objectType = "ShieldCreatureWeapon", ... } } }
//
// A Lua table may hold itself: weapons nested deeper than MaxNesting levels are left out
// with a report naming the file.

#include "Core/STL/STLTypes.h"
#include "Game/GameObject/Creatures/Weapons/CreatureWeapon.h"

#include <cstdint>

class ScriptTableAccessor;

class CompoundCreatureWeapon : public CreatureWeapon
{
public:
    // Compound weapons inside compound weapons, counting the outermost as 1.
    static constexpr int32_t MaxNesting = 8;

    explicit CompoundCreatureWeapon(ScriptTableAccessor& table);
    ~CompoundCreatureWeapon() override;

    CreatureWeapon* Clone() const override;
    void Render(const Frustum& frustum, RenderQueue* queue) override;
    void Update(float dt) override;
    void Fire(Creature* owner, const Vector3& position, const Vector3& target) override;
    bool IsActive() const override;

    const Vector<CreatureWeapon*>& GetWeapons() const { return m_weapons; }

private:
    CompoundCreatureWeapon(const CompoundCreatureWeapon& other);

    Vector<CreatureWeapon*> m_weapons;
};
