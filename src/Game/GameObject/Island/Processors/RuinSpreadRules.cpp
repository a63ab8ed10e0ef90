/*
 * These functions build on one another: Matches tests a single cell, AnyNeighbourMatches applies
 * it to the four sides, and the two rules for placeables and blocks choose their action from that
 * answer. They keep no state, so callers pass the types and chances on each call.
 */
#include "Game/GameObject/Island/Processors/RuinSpreadRules.h"

#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/Processors/BlockProcessor.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"

namespace RuinSpreadRules
{
bool Matches(const BlockGridObject& grid, const IntVector2& coords, uint8_t growType, uint8_t partnerType)
{
    // The bounds test must come before the read, which lets callers pass neighbours of border
    // cells unchecked.
    if (!grid.IsValidCellCoords(coords))
        return false;
    const uint8_t foreground = grid.GetBlockInstance(coords).GetForegroundType();
    return foreground == growType || foreground == partnerType;
}

bool AnyNeighbourMatches(const BlockGridObject& grid, const IntVector2& coords, uint8_t growType,
                         uint8_t partnerType)
{
    return Matches(grid, IntVector2(coords.x, coords.y + 1), growType, partnerType) ||
           Matches(grid, IntVector2(coords.x, coords.y - 1), growType, partnerType) ||
           Matches(grid, IntVector2(coords.x - 1, coords.y), growType, partnerType) ||
           Matches(grid, IntVector2(coords.x + 1, coords.y), growType, partnerType);
}

bool ApplyToRuinPlaceable(BlockGridObject& grid, const IntVector2& coords, uint8_t growType, uint8_t partnerType)
{
    // The slot may hold nothing even though the caller saw a placeable cell, hence the null test.
    const PlaceableObject* placeable = grid.GetPlaceableSlots().GetAt(coords);
    if (!placeable || !placeable->IsPartOfRuin())
        return false;
    if (AnyNeighbourMatches(grid, coords, growType, partnerType))
        BlockProcessor::DamagePlaceableAt(grid, coords);
    return true;
}

bool TryConvert(BlockGridObject& grid, const IntVector2& coords, uint8_t growType, uint8_t partnerType,
                float isolatedChance, float spreadChance)
{
    // A single draw is made against one chance, however many neighbours match: with 0.01 isolated
    // and 0.2 spread, one match or four both give 0.2.
    const float chance = AnyNeighbourMatches(grid, coords, growType, partnerType) ? spreadChance : isolatedChance;
    if (!(BlockProcessor::Draw() < chance))
        return false;
    // The old type is not compared, so a cell that already is growType is written again and
    // reported as converted.
    grid.SetBlockType(coords, growType, 0, true, false, false);
    return true;
}
} // namespace RuinSpreadRules
