#pragma once
// A treasure room: plain background in a fancy frame, the treasure on a walled dais at the
// side away from the entrance, reached by a ramp, with a column rising from the dais's
// inner edge. A room under 19 cells wide has no dais: the treasure stands on the floor.

#include "Game/Generation/Dungeon/RoomSubRegions/RoomSubRegion.h"

class RuinTreasureRoomPattern1 : public RoomSubRegion
{
public:
    using RoomSubRegion::RoomSubRegion;
    void Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid, GameWorld* world) override;

protected:
    void GenerateWith(const DungeonGenerationSettings& settings, BlockGridObject* grid, GameWorld* world,
                      const std::wstring& treasure, bool isPlaceable);
};
