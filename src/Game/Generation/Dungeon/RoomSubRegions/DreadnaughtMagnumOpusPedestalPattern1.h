#pragma once
// The dreadnought's pedestal room: a rose window with a great round window over it (its lower
// half walled), the magnum opus at the centre, a throne with its seated figure beside it,
// and an arrival point at the magnum opus when the world has none yet.

#include "Game/Generation/Dungeon/RoomSubRegions/RoomSubRegion.h"

class DreadnaughtMagnumOpusPedestalPattern1 : public RoomSubRegion
{
public:
    using RoomSubRegion::RoomSubRegion;
    void Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid, GameWorld* world) override;

    // The figure on the throne.
    static constexpr const wchar_t* SeatedFigure = L"SeatedFigure";
};
