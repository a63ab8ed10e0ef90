#pragma once
// A room pattern: a small, short-lived object that draws one rectangle of a dungeon room
// (background, walls, platforms, windows, decorations) and places objects in it. Patterns
// nest: one may cut its rectangle and run others on the parts, built on its stack with its
// own region pointer and flags. The factory (RoomSubRegionFactory) builds a pattern from a
// pattern type; the caller runs Generate once and deletes it.
//
// The rectangle is half-open, [min.x, max.x) x [min.y, max.y), y upward. Besides the base
// this header holds the routines the patterns share: the connection tests, the ledge under a
// side door, the floor platform, and objects against a surface (travel objects, turrets).

#include "Core/Math/IntVector2.h"
#include "Core/Math/Vector2.h"
#include "Game/GameObject/Island/BlockInstance.h"

#include <cstdint>
#include <string>

class BlockGridObject;
class DungeonGenerationSettings;
class GameWorld;
class GenerationRegion;
class RegionConnection;
class RegionConnectionSet;
struct DungeonObjectSelection;

class RoomSubRegion
{
public:
    RoomSubRegion(GenerationRegion* region, const IntVector2& minimum, const IntVector2& maximum, bool allowPlatforms,
                  bool allowTurrets)
        : m_region(region), m_min(minimum), m_max(maximum), m_allowPlatforms(allowPlatforms),
          m_allowTurrets(allowTurrets)
    {
    }
    virtual ~RoomSubRegion() {}

    virtual void Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid, GameWorld* world) = 0;

    int32_t Width() const { return m_max.x - m_min.x; }
    int32_t Height() const { return m_max.y - m_min.y; }

    // Not owned: its box and its four side sets are read.
    GenerationRegion* m_region;
    IntVector2 m_min;
    IntVector2 m_max;
    bool m_allowPlatforms;
    bool m_allowTurrets;
};

// The pattern that does nothing.
class NullSubRegionPattern : public RoomSubRegion
{
public:
    using RoomSubRegion::RoomSubRegion;
    void Generate(const DungeonGenerationSettings&, BlockGridObject*, GameWorld*) override {}
};

// One cell written keeping its island bit (cells outside the grid are skipped).
void WriteRoomCell(BlockGridObject* grid, int32_t x, int32_t y, BlockInstance value);
// A revealed cell of the two types, at the hit points of its block.
BlockInstance MakeRoomCell(uint8_t foregroundType, uint8_t backgroundType);
// Concentric frames of thickness 1: the rectangle, then shrunk by step on every side, while
// the shrunk rectangle is not empty.
void DrawConcentricFrames(BlockGridObject* grid, BlockInstance value, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                          int32_t step);

// False when a connection of the set that is neither wall nor corner overlaps the rectangle
// (inclusive bounds).
bool IsRectClearOfConnectionsInSet(const RegionConnectionSet& set, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// True when at least one of the region's four sets is clear.
bool IsRectClearOfConnections(int32_t x0, int32_t y0, int32_t x1, int32_t y1, const GenerationRegion* region);
// The first door or treasure door of the set overlapping the rectangle, or null.
RegionConnection* FindDoorConnectionInSet(const RegionConnectionSet& set, int32_t x0, int32_t y0, int32_t x1,
                                          int32_t y1);
// Whether an open connection joins the region to the one above or below.
bool IsTallCompoundRegion(const GenerationRegion* region);

bool TryPlaceDoorLedge(const RoomSubRegion& pattern, const DungeonGenerationSettings& settings, BlockGridObject* grid);
float GetPlatformProbability(int32_t y, const DungeonGenerationSettings& settings, const RoomSubRegion& pattern);
bool TryPlaceFloorPlatform(BlockGridObject* grid, const DungeonGenerationSettings& settings,
                           const RoomSubRegion& pattern);
bool PlaceObjectAgainstSurface(const RoomSubRegion& pattern, const DungeonObjectSelection& selection,
                               BlockGridObject* grid, GameWorld* world, bool checkConnections, const IntVector2& margin,
                               const IntVector2& normal);
void TryPlaceTravelObject(GameWorld* world, const RoomSubRegion& pattern, const DungeonGenerationSettings& settings,
                          BlockGridObject* grid);
bool TryPlaceTurret(GameWorld* world, const RoomSubRegion& pattern, const DungeonGenerationSettings& settings,
                    BlockGridObject* grid);
// The door ledge; else a floor platform (when allowed), a turret when no platform was built
// (when allowed), and a travel object unless a turret was placed.
void FurnishRoomTail(const RoomSubRegion& pattern, const DungeonGenerationSettings& settings, BlockGridObject* grid,
                     GameWorld* world);
