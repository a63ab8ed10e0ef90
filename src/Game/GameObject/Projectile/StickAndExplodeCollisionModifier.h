#pragma once
// A sticking projectile with a fuse: once it has stuck to a grid, explodeTime seconds later
// it leaves its explosion at its place (along the normal it stuck by) and ends.
//
//   collisionModifier = { objectType = "StickAndExplodeCollisionModifier", followOffset = 0.2,
//                         explodeTime = 1.5 }

#include "Game/GameObject/Projectile/StickToGridCollisionModifier.h"

class StickAndExplodeCollisionModifier : public StickToGridCollisionModifier
{
public:
    // The sticking keys, then "explodeTime" (expected, 1).
    explicit StickAndExplodeCollisionModifier(ScriptTableAccessor& table);
    StickAndExplodeCollisionModifier(const StickAndExplodeCollisionModifier& other);
    ~StickAndExplodeCollisionModifier() override {}

    ProjectileCollisionModifier* Clone() const override;
    // Follows (and burns), then runs the fuse while armed.
    void Update(Projectile* projectile, float dt) override;
    // Sticks, then arms the fuse.
    void OnHitBlockGrid(Projectile* projectile, BlockGridObject* grid, const Vector3& point, const Vector3& normal,
                        bool* continueDefault, bool* stop) override;

    bool IsArmed() const { return m_armed; }
    float GetExplodeTime() const { return m_explodeTime; }

private:
    float m_explodeTime = 1.0f;
    bool m_armed = false;
};
