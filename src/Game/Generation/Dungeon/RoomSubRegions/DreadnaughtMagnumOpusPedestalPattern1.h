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

    // The items placed: the magnum opus, the throne and the figure on it.
    static constexpr const wchar_t* MagnumOpusItem = L"DreadnaughtMagnumOpus";
    static constexpr const wchar_t* ThroneItem = L"Throne";
    static constexpr const wchar_t* SeatedFigure = L"SeatedFigure";
};
