/*
 * ProcessCell filters the cell and leaves the spreading itself to RuinSpreadRules, which gets the
 * two types and two chances held here. Unlike the growing and spike processors, it returns true
 * for a block only when the block was really written, so an unlucky draw leaves the cell
 * unhandled.
 */
#include "Game/GameObject/Island/Processors/RuinToDirtBlockProcessor.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/Processors/RuinSpreadRules.h"

bool RuinToDirtBlockProcessor::ProcessCell(BlockGridObject& grid, const IntVector2& coords)
{
    const BlockInstance cell = grid.GetBlockInstance(coords);
    if (cell.IsPlaceableCell())
        return RuinSpreadRules::ApplyToRuinPlaceable(grid, coords, m_growType, m_partnerType);
    const uint8_t foreground = cell.GetForegroundType();
    if (cell.IsPlayerBuilt() || foreground == ForegroundEmptyType)
        return false;
    // The last two tests matter when a spread type is 64 or above and no ruin type, as the others
    // would then reject it. Partner cells can thus turn into m_growType as well.
    const bool candidate = IsRuinBlockType(foreground) || foreground < 64 || foreground == m_growType ||
                           foreground == m_partnerType;
    if (!candidate)
        return false;
    return RuinSpreadRules::TryConvert(grid, coords, m_growType, m_partnerType, m_isolatedChance, m_spreadChance);
}

void RuinToDirtBlockProcessor::Serialize(OutputArchive& archive) const
{
    archive.WriteInt8(static_cast<int8_t>(m_growType));
    archive.WriteInt8(static_cast<int8_t>(m_partnerType));
    archive.WriteFloat(m_isolatedChance);
    archive.WriteFloat(m_spreadChance);
}

void RuinToDirtBlockProcessor::Unserialize(InputArchive& archive)
{
    // The reads must keep the order of Serialize, since the values carry no names or tags.
    m_growType = static_cast<uint8_t>(archive.ReadInt8());
    m_partnerType = static_cast<uint8_t>(archive.ReadInt8());
    m_isolatedChance = archive.ReadFloat();
    m_spreadChance = archive.ReadFloat();
}
