/*
 * Lua bindings that change the current world area: its sky tint, single blocks, gas, and the
 * blocks inside a rectangle. Arguments are read from the Lua stack and applied to the area from
 * GetScriptWorldArea. The two region functions look the area up first, because ReadRegion needs
 * its size to clamp the rectangle, and then walk the cells with the maximum excluded.
 */
#include "Game/ScriptFunctions/WorldAreaScriptFunctions.h"

#include "Game/GameObject/Island/BlockInstance.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/ScriptFunctions/GameScriptFunctions.h"

#include <algorithm>
#include <string>

namespace
{
// The gas ActivateGas turns on: full strength, of the second kind.
constexpr float ScriptGasStrength = 1.0f;
constexpr int32_t ScriptGasType = 2;

// Reads the rectangle ({minX, minY}, {maxX, maxY}) and holds it to the area's cells.
void ReadRegion(lua_State* state, const WorldArea& area, IntVector2& min, IntVector2& max)
{
    {
        ScriptSpace space(state);
        min = space.GetIntVector2(1, IntVector2(), true);
        max = space.GetIntVector2(2, IntVector2(), true);
    }
    // The upper limit is the width itself, not width - 1, because max is exclusive. In an area 100
    // wide, x from -5 to 140 becomes 0 to 100 and the loops visit 0 to 99. A rectangle lying
    // outside, or with min above max, ends up with no cells to visit.
    min.x = std::min(std::max(min.x, 0), area.GetWidth());
    max.x = std::min(std::max(max.x, 0), area.GetWidth());
    min.y = std::min(std::max(min.y, 0), area.GetHeight());
    max.y = std::min(std::max(max.y, 0), area.GetHeight());
}
} // namespace

int ScriptSetSkyTint(lua_State* state)
{
    Vector4 colour;
    bool enabled = false;
    {
        ScriptSpace space(state);
        colour = space.GetVector4(1, Vector4(), true);
        enabled = space.GetBool(2, false, true);
    }
    if (WorldArea* area = GetScriptWorldArea())
        area->SetSkyTint(colour, enabled);
    return 0;
}

int ScriptSetWorldAreaBlock(lua_State* state)
{
    std::string foregroundName, backgroundName;
    IntVector2 cell;
    {
        ScriptSpace space(state);
        foregroundName = space.GetString(1, std::string(), true);
        backgroundName = space.GetString(2, std::string(), true);
        cell = space.GetIntVector2(3, IntVector2(), true);
    }
    WorldArea* area = GetScriptWorldArea();
    if (!area)
        return 0;
    // Foreground and background names are looked up by different functions, so the two arguments
    // are not interchangeable.
    const uint8_t foreground = StringToBlockType(foregroundName.c_str());
    const uint8_t background = StringToBackgroundBlockType(backgroundName.c_str());
    area->SetBlockType(cell, foreground, background, true, false, false);
    return 0;
}

int ScriptActivateGas(lua_State* state)
{
    float initialLevel = 0.0f, targetLevel = 0.0f, levelRate = 0.0f;
    {
        ScriptSpace space(state);
        initialLevel = space.GetFloat(1, 0.0f, true);
        targetLevel = space.GetFloat(2, 0.0f, true);
        levelRate = space.GetFloat(3, 0.0f, true);
    }
    WorldArea* area = GetScriptWorldArea();
    if (!area)
        return 0;
    area->GetGas().SetEnabled(true);
    // The script chooses only the levels and the rate; strength and type are the constants above.
    area->CreateGasGrid(ScriptGasStrength, ScriptGasType, initialLevel, targetLevel, levelRate);
    return 0;
}

int ScriptClearPlayerBlocksInRegion(lua_State* state)
{
    WorldArea* area = GetScriptWorldArea();
    if (!area)
        return 0;
    IntVector2 min, max;
    ReadRegion(state, *area, min, max);
    // The scan reads the cells as they were: clearing a cell and removing a placeable
    // rewrite others.
    const int32_t width = area->GetWidth();
    const BlockInstance* store = area->GetCellData();
    // Cells are stored row by row, so the copy takes width * height of them and (3, 2) in an area
    // 100 wide is element 203. The cast to size_t keeps the product out of int arithmetic.
    const Vector<BlockInstance> cells(store, store + static_cast<size_t>(width) * area->GetHeight());
    for (int32_t x = min.x; x < max.x; ++x)
    {
        for (int32_t y = min.y; y < max.y; ++y)
        {
            const BlockInstance cell = cells[static_cast<size_t>(y) * width + x];
            if (!cell.IsPlayerBuilt())
                continue;
            const IntVector2 coords(x, y);
            // Taken from the live slots, not the copy, and before SetBlockType rewrites the cell,
            // as the index may not be found afterwards.
            const int32_t index = area->GetPlaceableSlots().GetIndex(coords);
            area->SetBlockType(coords, ForegroundEmptyType, 0, true, true, false);
            // Asks the copied cell, since the live one has just been overwritten. Plain blocks are
            // finished at this point.
            if (!cell.IsPlaceableOrReservedCell())
                continue;
            // A reserved cell records no placeable; a free or missing slot gives null.
            if (index >= 0 && static_cast<size_t>(index) < area->GetPlaceableSlots().GetSlots().size())
                if (PlaceableObject* placeable = area->GetPlaceableSlots().Get(index))
                    placeable->Break(PlaceableObject::BreakRemove);
        }
    }
    return 0;
}

int ScriptRepairBlocksInRegion(lua_State* state)
{
    WorldArea* area = GetScriptWorldArea();
    if (!area)
        return 0;
    IntVector2 min, max;
    ReadRegion(state, *area, min, max);
    for (int32_t x = min.x; x < max.x; ++x)
        for (int32_t y = min.y; y < max.y; ++y)
            area->GetBlockDamage().ResetBlockHitPoints(IntVector2(x, y));
    // Done once after the loops, not per cell, so the cost of the rebuild does not grow with the
    // rectangle.
    area->GetGridBody().RefillCollisionRaster();
    return 0;
}
