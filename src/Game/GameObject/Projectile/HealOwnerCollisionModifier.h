#pragma once
// A projectile that heals the creature that shot it: after delayToHeal seconds it may hit
// its owner, and that hit gives the owner amountToHeal health (shown as a healing number)
// and ends the projectile. Other creatures are hit as usual.
//
//   collisionModifier = { objectType = "HealOwnerCollisionModifier", delayToHeal = 0.5,
//                         amountToHeal = 20 }

#include "Game/GameObject/Projectile/ProjectileCollisionModifier.h"

class ScriptTableAccessor;

class HealOwnerCollisionModifier : public ProjectileCollisionModifier
{
public:
    // "delayToHeal" (0), "amountToHeal" (0), both expected.
    explicit HealOwnerCollisionModifier(ScriptTableAccessor& table);
    HealOwnerCollisionModifier(const HealOwnerCollisionModifier& other);
    ~HealOwnerCollisionModifier() override {}

    ProjectileCollisionModifier* Clone() const override;
    // Counts the delay down; once it has run out the projectile's rays may meet its owner.
    void Update(Projectile* projectile, float dt) override;
    void OnHitObject(Projectile* projectile, Creature* creature, const Vector3& point, const Vector3& normal,
                     bool* continueDefault, bool* stop) override;

    float GetDelayToHeal() const { return m_delayToHeal; }

private:
    float m_delayToHeal = 0.0f;
    float m_amountToHeal = 0.0f;
};
