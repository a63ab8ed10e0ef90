#pragma once
// Rules shared by the processors that spread a block type through ruins (ruin to dirt, ruin
// to floor spikes, growing blocks). They spread growType; a second type, partnerType,
// counts as already spread. The four neighbours of a cell are tested in the order above,
// below, left, right.

#include "Core/Math/IntVector2.h"

#include <cstdint>

class BlockGridObject;

namespace RuinSpreadRules
{
// The cell lies inside the grid and its foreground is growType or partnerType.
bool Matches(const BlockGridObject& grid, const IntVector2& coords, uint8_t growType, uint8_t partnerType);
// One of the four neighbours matches.
bool AnyNeighbourMatches(const BlockGridObject& grid, const IntVector2& coords, uint8_t growType,
                         uint8_t partnerType);
// For a placeable cell: a placeable that is part of a ruin is worn down (a melee hit of 100)
// when a neighbour matches, and the cell counts as handled (true) either way. Any other
// placeable, or none: false.
bool ApplyToRuinPlaceable(BlockGridObject& grid, const IntVector2& coords, uint8_t growType, uint8_t partnerType);
// The conversion of a candidate cell: with isolatedChance when no neighbour matches, with
// spreadChance when one does, the foreground becomes growType (background kept). True when
// it converted.
bool TryConvert(BlockGridObject& grid, const IntVector2& coords, uint8_t growType, uint8_t partnerType,
                float isolatedChance, float spreadChance);
} // namespace RuinSpreadRules
