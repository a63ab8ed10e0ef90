/*
 * Reads one noise table and sets all six values of the descriptor, so nothing from an earlier Load
 * remains.
 */
#include "Game/Generation/Descriptors/AreaNoiseDescriptor.h"

#include "Lua/ScriptTableAccessor.h"

void AreaNoiseDescriptor::Load(ScriptTableAccessor& table)
{
    m_islandPlacementCutoffMin = table.GetFloat("islandPlacementCutoffMin", 0.0f, true);
    m_islandPlacementCutoffMax = table.GetFloat("islandPlacementCutoffMax", FLT_MAX, false);
    m_islandTilePower = table.GetFloat("islandTilePower", 0.0f, true);
    m_islandBlurAmountX = table.GetFloat("islandBlurAmountX", 0.3f, true);
    // Has to follow the x amount, its fallback: a table with only x at 0.5 gives y 0.5.
    m_islandBlurAmountY = table.GetFloat("islandBlurAmountY", m_islandBlurAmountX, true);
    m_invert = table.GetBool("invert", false, false);
}
