#pragma once
// Damage to a block grid's cells: single hits and area attacks with their fall-off, hit
// points, destruction of blocks (kept as craters or removed), the items destroyed blocks
// drop, the damage effects, the refusal shown on protected grids and the camera shake of
// a strong impact. The grid's virtual damage operations forward here (see BlockGridObject
// for what each does); callers reach the rest through BlockGridObject::GetBlockDamage.
// Cells change through the grid's virtual writers.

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
    // Clears the cell's destroyed bits and gives it the full hit points of its type, without
    // touching the raster or the census (callers refill those); a crater made whole shades
    // the cells below it again.
    void ResetBlockHitPoints(const IntVector2& coords);
    // Full hit points for every cell (ResetBlockHitPoints), the current health state's hit
    // points for every placeable not blocked by an object (which is then made intact), and
    // the raster refilled from the cells. Used after the cells were rewritten from a file.
    void RestoreBlockHitPoints();
    // The cell with the hit points a fresh block of it has: 0 for a crater hole, else from
    // its mineable foreground's record or its background's record (unchanged without one).
    static BlockInstance WithFullHitPoints(BlockInstance cell);

private:
    // The refusal of a protected block, and the impact camera shake of DamageBlock.
    void ShowProtectedMessage() const;
    void ShakeCameraOnImpact(const DamageDesc& damage, const HitInfo& hit) const;

    BlockGridObject& m_grid;
};
