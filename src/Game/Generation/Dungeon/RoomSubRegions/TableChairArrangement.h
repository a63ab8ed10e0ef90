#pragma once
// A table (8 cells wide) on a room's floor, with a chair on either side where the room is
// wide enough.

#include "Game/Generation/Dungeon/RoomSubRegions/RoomSubRegion.h"

class TableChairArrangement : public RoomSubRegion
{
public:
    using RoomSubRegion::RoomSubRegion;
    void Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid, GameWorld* world) override;

    // The items placed.
    static constexpr const wchar_t* TableItem = L"WoodTable";
    static constexpr const wchar_t* RightChairItem = L"WoodRightChair";
    static constexpr const wchar_t* LeftChairItem = L"WoodLeftChair";
};
