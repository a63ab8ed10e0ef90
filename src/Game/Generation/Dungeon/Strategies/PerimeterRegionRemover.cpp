/*
 * Holds what the removers share: a removal loop that runs in passes with a random draw for each
 * candidate, and a reader that holds a table value inside the unit range. Derived classes supply
 * the candidate test.
 */
#include "Game/Generation/Dungeon/Strategies/PerimeterRegionRemover.h"

#include "Core/Assert.h"
#include "Game/Generation/Dungeon/DungeonDraws.h"
#include "Game/Generation/Dungeon/DungeonLayout.h"
#include "Lua/ScriptTableAccessor.h"

#include <algorithm>

void PerimeterRegionRemover::RemoveInPasses(DungeonLayout& layout, int32_t maxPasses, float probability,
                                            const std::function<bool(const GenerationRegion&)>& isCandidate)
{
    // Spared regions are remembered by pointer across passes; they are not removed here, so each
    // region gets at most one draw.
    GenerationRegionList spared;
    bool removedOne = true;
    for (int32_t pass = 0; pass < maxPasses && removedOne; ++pass)
    {
        // A pass without a removal ends the loop, since every leaf left was then spared or no
        // candidate.
        removedOne = false;
        size_t index = 0;
        while (index < layout.leaves.size())
        {
            GenerationRegion* region = layout.leaves[index];
            const bool isSpared = std::find(spared.begin(), spared.end(), region) != spared.end();
            if (isSpared || !isCandidate(*region))
            {
                ++index;
                continue;
            }
            if (probability >= DungeonUnitDraw())
            {
                layout.RemoveLeafAt(index);
                removedOne = true;
            }
            else
            {
                spared.push_back(region);
                ++index;
            }
        }
    }
}

float PerimeterRegionRemover::ReadPercent(ScriptTableAccessor& table, const char* key, float fallback)
{
    const float value = table.GetFloat(key, fallback, true);
    if (value >= 0.0f && value <= 1.0f)
        return value;
    // So 1.5 becomes 1, -0.2 becomes 0, and a NaN, which fails both range tests, also becomes 0.
    const float held = value > 1.0f ? 1.0f : 0.0f;
    LogError(L"%S %f lies outside [0, 1]: %f is used", key, value, held);
    return held;
}
