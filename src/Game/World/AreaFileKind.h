#pragma once
// How an area's file is read, as the world map stores it for each area (AreaInfo's
// areaType, saved as a 32-bit number: the values never change).

#include <cstdint>

enum class AreaFileKind : int32_t
{
    // An area descriptor: the area is generated.
    Generated = 0,
    // A Lua area file listing blocks and objects.
    LuaText = 1,
    // A world archive (a cached area or a save).
    Archive = 2,
};
