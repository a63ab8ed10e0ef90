/*
 * Turns a projectile's hit on a grid into a new block in front of the struck surface. The settings
 * are read once from the table and carried along by Clone. OnHitBlockGrid goes through its
 * refusals first, and each of them returns with continueDefault untouched, so the caller's choice
 * stands.
 */
#include "Game/GameObject/Projectile/BlockDepositCollisionModifier.h"

#include "Core/Math/IntVector2.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Lua/ScriptTableAccessor.h"

namespace
{
// A missing or empty name means the empty foreground type and never reaches StringToBlockType.
uint8_t ReadBlockType(ScriptTableAccessor& table, const char* key)
{
    const std::string name = table.GetString(key, std::string(), false);
    return name.empty() ? static_cast<uint8_t>(ForegroundEmptyType) : StringToBlockType(name.c_str());
}
} // namespace

BlockDepositCollisionModifier::BlockDepositCollisionModifier(ScriptTableAccessor& table)
    : m_normalBlock(ReadBlockType(table, "normalBlockToCreateOnCollision")),
      m_islandBlock(ReadBlockType(table, "islandBlockToCreateOnCollision"))
{
    m_onlyUpwards = table.GetBool("onlyDepositOnUpwardsSurfaces", false, false);
    m_allowOnSpikes = table.GetBool("allowDepositOnSpikes", true, false);
}

BlockDepositCollisionModifier::BlockDepositCollisionModifier(const BlockDepositCollisionModifier& other)
    : ProjectileCollisionModifier(other), m_normalBlock(other.m_normalBlock), m_islandBlock(other.m_islandBlock),
      m_onlyUpwards(other.m_onlyUpwards), m_allowOnSpikes(other.m_allowOnSpikes)
{
}

ProjectileCollisionModifier* BlockDepositCollisionModifier::Clone() const
{
    return ENGINE_NEW BlockDepositCollisionModifier(*this);
}

void BlockDepositCollisionModifier::OnHitBlockGrid(Projectile* projectile, BlockGridObject* grid, const Vector3& point,
                                                   const Vector3& normal, bool* continueDefault, bool* stop)
{
    (void)projectile;
    (void)stop;
    if (!grid || !continueDefault)
        return;
    if (m_onlyUpwards && normal.y <= 0.000001f)
        return;
    IntVector2 cell;
    // Half a unit along the normal moves the sample off the cell boundary: a hit at height 3 on an
    // upward surface looks up height 3.5, not the struck cell below.
    if (!grid->GetCellCoords(point + normal * 0.5f, cell))
        return;
    if (grid->GetBlockInstance(cell).GetForegroundType() != ForegroundEmptyType)
        return;
    if (!m_allowOnSpikes)
    {
        const IntVector2 below(cell.x, cell.y - 1);
        // The bounds test must come first; a deposit in the bottom row has no cell below it and is
        // allowed.
        if (grid->IsValidCellCoords(below) && grid->GetBlockInstance(below).GetForegroundType() == IronSpikesType)
            return;
    }
    grid->SetBlockType(cell, m_normalBlock, 0, true, true, true);
    *continueDefault = false;
}
