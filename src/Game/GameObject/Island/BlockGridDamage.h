#pragma once
// Damage to a block grid's cells: single hits and area attacks with their fall-off, hit
// points, destruction of blocks (kept as craters or removed), the items destroyed blocks
// drop, the damage effects, the refusal shown on protected grids and the camera shake of
// a strong impact. The grid's operations of the same names forward here (see
// BlockGridObject for what each does); cells change through the grid's virtual writers.

#include "Core/Math/IntVector2.h"
#include "Game/GameObject/Island/BlockInstance.h"

class AABB;
class BlockGridObject;
class DamageDesc;
class DamageFalloff;
struct HitInfo;

class BlockGridDamage
{
public:
    explicit BlockGridDamage(BlockGridObject& grid) : m_grid(grid) {}
    BlockGridDamage(const BlockGridDamage&) = delete;
    BlockGridDamage& operator=(const BlockGridDamage&) = delete;

    bool DamageBlock(const IntVector2& coords, const DamageDesc& damage, const HitInfo& hit);
    void DamageBlocksInArea(const AABB& box, const DamageDesc& damage, const HitInfo& hit,
                            const DamageFalloff* falloff);
    void DestroyBlock(const IntVector2& coords, bool keepAsDestroyed, bool keepHidden);
    void ResetBlockHitPoints(const IntVector2& coords);
    void RestoreBlockHitPoints();
    static BlockInstance WithFullHitPoints(BlockInstance cell);

private:
    // The refusal of a protected block, and the impact camera shake of DamageBlock.
    void ShowProtectedMessage() const;
    void ShakeCameraOnImpact(const DamageDesc& damage, const HitInfo& hit) const;

    BlockGridObject& m_grid;
};
