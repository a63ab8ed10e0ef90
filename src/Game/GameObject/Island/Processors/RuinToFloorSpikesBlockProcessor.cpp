/*
 * Cells that pass the filters split into two cases: an empty cell may sprout spikes from the block
 * below it, and a solid one goes through the shared conversion rule. As converted blocks become
 * ground for new spikes, the two cases feed each other over repeated visits. Both end in true,
 * whatever the draw gave.
 */
#include "Game/GameObject/Island/Processors/RuinToFloorSpikesBlockProcessor.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/Processors/RuinSpreadRules.h"

bool RuinToFloorSpikesBlockProcessor::ProcessCell(BlockGridObject& grid, const IntVector2& coords)
{
    const BlockInstance cell = grid.GetBlockInstance(coords);
    if (cell.IsPlaceableCell())
        return RuinSpreadRules::ApplyToRuinPlaceable(grid, coords, m_growType, m_partnerType);
    if (cell.IsPlayerBuilt())
        return false;
    const uint8_t foreground = cell.GetForegroundType();
    // Spikes are refused here because their type could otherwise pass as an ordinary placed block
    // and be converted.
    if (!IsRuinBlockType(foreground) && (foreground >= 64 || foreground == IronSpikesType))
        return false;
    if (foreground == ForegroundEmptyType)
    {
        // Only the cell directly below counts, not walls or ceilings, and Draw runs only once that
        // ground is found.
        if (RuinSpreadRules::Matches(grid, IntVector2(coords.x, coords.y - 1), m_growType, m_partnerType) &&
            Draw() < m_spikeChance)
            grid.SetBlockType(coords, IronSpikesType, 0, true, false, false);
    }
    else
        RuinSpreadRules::TryConvert(grid, coords, m_growType, m_partnerType, m_isolatedChance, m_spreadChance);
    // The result of TryConvert is dropped on purpose of this return: a solid cell that stayed as
    // it was still counts as handled.
    return true;
}

void RuinToFloorSpikesBlockProcessor::Serialize(OutputArchive& archive) const
{
    archive.WriteInt8(static_cast<int8_t>(m_growType));
    archive.WriteInt8(static_cast<int8_t>(m_partnerType));
    archive.WriteFloat(m_isolatedChance);
    archive.WriteFloat(m_spreadChance);
    // The spike chance comes last, and Unserialize reads it last too.
    archive.WriteFloat(m_spikeChance);
}

void RuinToFloorSpikesBlockProcessor::Unserialize(InputArchive& archive)
{
    m_growType = static_cast<uint8_t>(archive.ReadInt8());
    m_partnerType = static_cast<uint8_t>(archive.ReadInt8());
    m_isolatedChance = archive.ReadFloat();
    m_spreadChance = archive.ReadFloat();
    m_spikeChance = archive.ReadFloat();
}
