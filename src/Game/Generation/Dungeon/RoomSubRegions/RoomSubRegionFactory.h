#pragma once
// Builds the room pattern of a pattern type (SubRegionPatternType) over a rectangle of a
// region. The caller runs the pattern's Generate and deletes it.
//
//   if (RoomSubRegion* pattern = RoomSubRegionFactory::CreateRoomSubRegion(region, lo, hi, type, settings,
//                                                                          true, true))
//   {
//       pattern->Generate(settings, grid, world);
//       delete pattern;
//   }

#include "Core/Math/IntVector2.h"
#include "Core/STL/STLTypes.h"

#include <cstdint>
#include <string>

class DungeonGenerationSettings;
class GenerationRegion;
class RoomSubRegion;

class RoomSubRegionFactory
{
public:
    // A new pattern, or null with "Invalid type: %d" for a type no class is built for (the
    // section of a split room, which only the splitter builds, and values outside the table).
    static RoomSubRegion* CreateRoomSubRegion(GenerationRegion* region, const IntVector2& minimum,
                                              const IntVector2& maximum, int32_t type,
                                              const DungeonGenerationSettings& settings, bool allowPlatforms,
                                              bool allowTurrets);
    // Whether the pattern of the type splits its rectangle into split sections (the split
    // patterns and the storage room): such a type cannot stand for a section.
    static bool SplitsAgain(int32_t type);
    // Appends the object files and item names that the patterns and connections place
    // whatever the settings say (furniture, the dreadnought's halls, traps, the cultist of the
    // stained-glass hall, the arrival point); the settings' own are theirs
    // (DungeonGenerationSettings::AppendPlacedNames).
    static void AppendFixedPlacements(Vector<std::wstring>& objectFiles, Vector<std::wstring>& itemNames);
};
