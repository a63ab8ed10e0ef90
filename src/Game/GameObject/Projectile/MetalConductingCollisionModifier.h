#pragma once
// A bolt that runs along metal: struck metal cells (and placeables that conduct) pass it to
// a neighbouring metal cell at conductionSpeed, marking the cell it came from so that it
// prefers fresh cells; a creature within a unit draws it in. A cell that does not conduct
// stops it; placeables damaged by electricity take the hit as well.
//
//   collisionModifier = { objectType = "MetalConductingCollisionModifier", conductionSpeed = 50 }

#include "Core/Math/IntVector2.h"
#include "Game/GameObject/Projectile/ProjectileCollisionModifier.h"
#include "Game/World/GameObjectId.h"

#include <cstdint>

class ScriptTableAccessor;

class MetalConductingCollisionModifier : public ProjectileCollisionModifier
{
public:
    // The registry's creator: the defaults, then "conductionSpeed" (expected, 50).
    explicit MetalConductingCollisionModifier(ScriptTableAccessor& table);
    MetalConductingCollisionModifier(const MetalConductingCollisionModifier& other);
    ~MetalConductingCollisionModifier() override {}

    ProjectileCollisionModifier* Clone() const override;
    void OnHitBlockGrid(Projectile* projectile, BlockGridObject* grid, const Vector3& point, const Vector3& normal,
                        bool* continueDefault, bool* stop) override;

    // The foreground types that carry the bolt.
    static bool IsMetalType(uint8_t type);

    float GetConductionSpeed() const { return m_conductionSpeed; }
    bool IsFirstHit() const { return m_firstHit; }
    const IntVector2& GetMarkedCell() const { return m_markedCell; }

private:
    void ClearMark(Projectile* projectile);

    float m_conductionSpeed = 50.0f;
    bool m_firstHit = true;
    IntVector2 m_markedCell = IntVector2(-1, -1);
    ObjectReference m_markedGrid;
};
