#pragma once
// Carves one dungeon (a ruin of rooms joined by walls, doors, hatches, openings and
// columns) into the grid of an area being generated. The world generator calls it once
// at most per new area, with the area's settings, the world, the area and the
// world-space box of the island chosen to hold it. Everything it does follows from the
// settings and the program's generator, in a fixed order of draws.
//
//   DungeonGenerator generator;
//   generator.Generate(settings, world, area, islandBox);
//
// The pipeline: place the box; the root region and its perimeter walls; split into
// leaves; the remover before connecting; keep the largest connected group, choose the
// entrance and connect the rooms; the remover after connecting; the boss region and the
// extra doors in the outer walls; the other rooms' roles; the connection adjuster; the
// ornate boss hall; drop orphaned corners; cut the connections (corners last, then the
// doors, hatches and trap doors go in); make the rooms; dig the entrance tunnel; damage
// the blocks by a noise field; put roofs on.
// The generator works on its own copy of the settings, so strategy state (the mine
// placer's direction) starts afresh in every dungeon.

#include "Core/Math/AABB.h"
#include "Game/Generation/Dungeon/DungeonFinishingPasses.h"
#include "Game/Generation/Dungeon/DungeonLayout.h"
#include "Game/Generation/GenerationUtilities.h"

#include <cstdint>

class DungeonGenerationSettings;
class GameWorld;
class BlockGridObject;

class DungeonGenerator
{
public:
    // The steps of Generate, for the report.
    enum Step
    {
        StepBox = 0,
        StepSplit,
        StepRemoveBefore,
        StepConnect,
        StepRemoveAfter,
        StepRoles,
        StepAdjust,
        StepCorners,
        StepCut,
        StepRooms,
        StepTunnel,
        StepDamage,
        StepRoofs,
        StepCount
    };

    // What one run did, for tools and measurements.
    struct Report
    {
        double stepMilliseconds[StepCount] = {};
        int32_t leaves = 0;
        int32_t connections = 0;
        int32_t occluders = 0;
        // Objects that stood in the box before it was carved, taken away.
        int32_t removedPlaceables = 0;
        bool carved = false;
        // The finishing passes' counts, and the box after the tunnel widened it.
        DungeonFinishingPasses::Counts passes;
        CellRect box;
        // The rooms (leaf regions) and the walls between them (connections) as they were
        // cut, for drawing: each one's cells (half-open) and its type, a DungeonRegionType
        // for a room and a RegionConnectionType for a wall.
        struct Part
        {
            CellRect box;
            int32_t type = 0;
            // A wall's whole strip, in which a door, hatch or opening narrowed the box to its
            // hole; for a room, its box.
            CellRect strip;
            bool horizontal = false;
        };
        Vector<Part> rooms;
        Vector<Part> walls;
    };

    virtual ~DungeonGenerator() {}

    void Generate(const DungeonGenerationSettings& settings, GameWorld* world, BlockGridObject* area,
                  const AABB& islandBox);
    const Report& GetReport() const { return m_report; }

    // The dungeon box in cells (half-open): sized from the island box and the settings,
    // placed by the placement type, held inside the grid margin, and with
    // clampWidthToSolidIsland moved down onto solid island.
    static CellRect PlaceDungeonBox(const DungeonGenerationSettings& settings, const BlockGridObject* area,
                                    const AABB& islandBox);
    // The leaves in connected groups (walls wide enough to pass, whatever their type),
    // each in the order a depth-first flood visits them.
    static Vector<GenerationRegionList> GroupLeaves(const DungeonGenerationSettings& settings,
                                                    const GenerationRegionList& leaves);
    // Keeps the largest group, chooses the entrance and connects the rooms; the regions of
    // the other groups are removed. The entrance region and wall (null for none) are
    // given back.
    static void ConnectLargestGroup(const DungeonGenerationSettings& settings, DungeonLayout& layout,
                                    GenerationRegion*& entrance, RegionConnection*& entranceWall);
    // Deletes every corner piece that lies in no widened non-outside leaf, taking it out
    // of every side set first.
    static void RemoveOrphanedCorners(const DungeonGenerationSettings& settings, DungeonLayout& layout);
    // Takes every placeable that covers a cell of the box off the grid and deletes it (the
    // carving would overwrite its cells); the number taken.
    static int32_t RemovePlaceablesInBox(GameWorld* world, BlockGridObject* area, const CellRect& box);

private:
    Report m_report;
};
