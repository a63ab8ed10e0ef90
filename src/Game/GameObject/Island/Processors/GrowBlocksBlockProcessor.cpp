/*
 * Each visited cell takes one of three paths: a placeable goes to the shared ruin rule, an empty
 * cell may launch a projectile, and a solid cell may be overwritten with m_growType. Only the
 * placeable path can return false. On the other two the random draw comes last, after the
 * neighbour or type tests. The types, file name and chances that steer this are saved and restored
 * in one fixed order.
 */
#include "Game/GameObject/Island/Processors/GrowBlocksBlockProcessor.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/Processors/RuinSpreadRules.h"
#include "Game/GameObject/PhysicalObject.h"
#include "Game/World/GameWorld.h"

bool GrowBlocksBlockProcessor::ProcessCell(BlockGridObject& grid, const IntVector2& coords)
{
    const BlockInstance cell = grid.GetBlockInstance(coords);
    if (cell.IsPlaceableCell())
        return RuinSpreadRules::ApplyToRuinPlaceable(grid, coords, m_growType, m_partnerType);
    const uint8_t foreground = cell.GetForegroundType();
    if (foreground == ForegroundEmptyType)
    {
        const IntVector2 around[4] = {IntVector2(coords.x, coords.y + 1), IntVector2(coords.x, coords.y - 1),
                                      IntVector2(coords.x + 1, coords.y + 1), IntVector2(coords.x - 1, coords.y + 1)};
        int count = 0;
        for (const IntVector2& at : around)
            if (RuinSpreadRules::Matches(grid, at, m_growType, m_partnerType))
                ++count;
        // With m_spawnChance 0.2 and three matches the limit is 0.2 * 3 * 0.25 = 0.15. Without a
        // match no random number is drawn.
        if (count >= 1 && Draw() < m_spawnChance * static_cast<float>(count) * 0.25f)
            SpawnProjectile(grid, coords);
        return true;
    }
    if (cell.IsPlayerBuilt())
        return true;
    // Dreadnaught blocks get past this test just as ruins do, so they can convert too.
    if (foreground >= 64 && foreground != IslandRuinType && foreground != IslandDreadnaughtType)
        return true;
    if (Draw() < m_convertChance)
        grid.SetBlockType(coords, m_growType, 0, true, false, false);
    return true;
}

void GrowBlocksBlockProcessor::SpawnProjectile(BlockGridObject& grid, const IntVector2& coords) const
{
    if (m_objectFile.empty())
        return;
    SpawnProjectileAt(grid, coords, m_objectFile, Vector3());
}

void GrowBlocksBlockProcessor::Serialize(OutputArchive& archive) const
{
    // The casts lose nothing: type 200 is stored as -56, and the cast in Unserialize makes it 200
    // again.
    archive.WriteInt8(static_cast<int8_t>(m_growType));
    archive.WriteInt8(static_cast<int8_t>(m_partnerType));
    archive.WriteWString(m_objectFile);
    archive.WriteFloat(m_convertChance);
    archive.WriteFloat(m_spawnChance);
}

void GrowBlocksBlockProcessor::Unserialize(InputArchive& archive)
{
    m_growType = static_cast<uint8_t>(archive.ReadInt8());
    m_partnerType = static_cast<uint8_t>(archive.ReadInt8());
    archive.ReadWString(m_objectFile);
    m_convertChance = archive.ReadFloat();
    m_spawnChance = archive.ReadFloat();
}
