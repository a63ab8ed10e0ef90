#pragma once
// A projectile that sticks to the first grid cell it strikes and rides it (followOffset
// along the hit normal), burning the blocks and creatures around it per second when given
// the damage tables. When the cell or the grid goes, the projectile flies on with the
// grid's last velocity and may stick again. Creatures and other objects do not stop it.
//
//   collisionModifier = { objectType = "StickToGridCollisionModifier", followOffset = 0.2,
//                         blockDamagePerSec = { physicalDamage = 5 }, blockDamageDist = 1 }

#include "Core/Math/IntVector2.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameObject/Projectile/ProjectileCollisionModifier.h"
#include "Game/World/GameObjectId.h"

class ScriptTableAccessor;

class StickToGridCollisionModifier : public ProjectileCollisionModifier
{
public:
    // "followOffset" (expected, 0); optional tables "blockDamagePerSec" (with
    // "blockDamageDist", expected, 0) and "creatureDamagePerSec" (with "creatureDamageDist").
    explicit StickToGridCollisionModifier(ScriptTableAccessor& table);
    StickToGridCollisionModifier(const StickToGridCollisionModifier& other);
    ~StickToGridCollisionModifier() override {}

    ProjectileCollisionModifier* Clone() const override;
    // Burns, and follows the stuck cell while it stands.
    void Update(Projectile* projectile, float dt) override;
    void OnHitBlockGrid(Projectile* projectile, BlockGridObject* grid, const Vector3& point, const Vector3& normal,
                        bool* continueDefault, bool* stop) override;
    // Flown through without damage.
    void OnHitObject(Projectile* projectile, Creature* creature, const Vector3& point, const Vector3& normal,
                     bool* continueDefault, bool* stop) override;

    // The grid it sticks to while that grid is alive in the projectile's world; null otherwise.
    BlockGridObject* GetStuckGrid(const Projectile* projectile) const;
    const IntVector2& GetStuckCell() const { return m_cell; }
    const Vector3& GetStuckNormal() const { return m_normal; }

private:
    float m_followOffset = 0.0f;
    bool m_hasBlockDamage = false;
    DamageDesc m_blockDamagePerSec;
    float m_blockDamageDist = 0.0f;
    bool m_hasCreatureDamage = false;
    DamageDesc m_creatureDamagePerSec;
    float m_creatureDamageDist = 0.0f;

    Vector3 m_normal = Vector3(0.0f, 1.0f, 0.0f);
    ObjectReference m_grid;
    IntVector2 m_cell = IntVector2(-1, -1);
};
