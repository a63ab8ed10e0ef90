#pragma once
// Makes a projectile bounce off block grids: its speed along the hit normal is reflected
// (scaled by restitution) relative to the grid's own velocity, its speed along the surface
// is pulled toward the grid's by friction, and it never stops on a grid. The hit damages
// the block only with applyDamageToBlocks.
//
//   collisionModifier = { objectType = "BounceCollisionModifier", applyDamageToBlocks = false,
//                         restitution = 0.8, friction = 0.1 }

#include "Game/GameObject/Projectile/ProjectileCollisionModifier.h"

class ScriptTableAccessor;

class BounceCollisionModifier : public ProjectileCollisionModifier
{
public:
    // "applyDamageToBlocks" (bool), "restitution" (1), "friction" (0), all expected.
    explicit BounceCollisionModifier(ScriptTableAccessor& table);
    BounceCollisionModifier(const BounceCollisionModifier& other);
    ~BounceCollisionModifier() override {}

    ProjectileCollisionModifier* Clone() const override;
    void OnHitBlockGrid(Projectile* projectile, BlockGridObject* grid, const Vector3& point, const Vector3& normal,
                        bool* continueDefault, bool* stop) override;

    // The velocity after a bounce off a surface of normal n moving at gridVelocity.
    static Vector3 Bounce(const Vector3& velocity, const Vector3& gridVelocity, const Vector3& n, float restitution,
                          float friction);

private:
    bool m_applyDamageToBlocks = false;
    float m_restitution = 1.0f;
    float m_friction = 0.0f;
};
