#pragma once
// An interesting room: crawlers walk the room from its centre, painting the background they
// follow in the fancy one, turning every few steps and branching off to the side, until
// none has room left. With fullFill the room is first filled with the followed block inside
// a fancy frame.

#include "Core/STL/STLTypes.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RoomSubRegion.h"

class RuinInterestingPattern1 : public RoomSubRegion
{
public:
    RuinInterestingPattern1(GenerationRegion* region, const IntVector2& minimum, const IntVector2& maximum,
                            bool allowPlatforms, bool allowTurrets, bool fullFill, BlockInstance followBlock)
        : RoomSubRegion(region, minimum, maximum, allowPlatforms, allowTurrets), m_fullFill(fullFill),
          m_followBlock(followBlock)
    {
    }
    void Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid, GameWorld* world) override;

    bool m_fullFill;
    BlockInstance m_followBlock;

private:
    struct Crawler
    {
        IntVector2 cell;
        IntVector2 direction;
        bool turnSide;
        uint8_t follow;
        uint8_t paint;
        int32_t turnCountdown;
        int32_t branchCountdown;
    };
    // Whether the way from p along d is free: p, the cell after it and their side
    // neighbours have the followed background (cells outside the grid do not).
    static bool IsFree(const BlockGridObject* grid, const IntVector2& p, const IntVector2& d, uint8_t follow);
    // One step of crawler index; false when it dies. May append a branch.
    static bool Step(BlockGridObject* grid, Vector<Crawler>& crawlers, size_t index);
};
