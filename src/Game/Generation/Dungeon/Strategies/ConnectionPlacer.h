#pragma once
// The family of connection placers: from the entrance region they open one wall into
// each region reached for the first time, so that the rooms form a tree. Built by class
// name from the dungeon settings; see DungeonStrategyClasses. The walks keep their own
// stack (one frame per room on the way), in the order and with the draws of a walk that
// would call itself for every room it enters.

#include "Core/STL/STLTypes.h"
#include "Game/Generation/Descriptors/DungeonStrategy.h"

#include <cstdint>

class DungeonGenerationSettings;
class GenerationRegion;
class RegionConnection;
class ScriptTableAccessor;

class ConnectionPlacer : public DungeonStrategy
{
public:
    // A wall that may be opened, with the side of its region that holds it.
    struct Candidate
    {
        RegionConnection* connection;
        int32_t side;
    };

    // What ChooseCandidate answers when the room has no wall left to open.
    static constexpr size_t NoCandidate = static_cast<size_t>(-1);

    ~ConnectionPlacer() override {}
    // Connects outward from region; visited gathers every region reached. Each wall
    // opened into a region not yet reached gets a weighted pick of the settings'
    // connection types, and the walk goes on from that region.
    void Apply(const DungeonGenerationSettings& settings, GenerationRegion* region, Vector<GenerationRegion*>& visited);

    // The candidate walls of the region, sides in the order left, right, top, bottom:
    // walls not yet opened (types 1, 2, 5, 8), wide enough to pass, with a region across.
    static Vector<Candidate> CollectCandidates(const DungeonGenerationSettings& settings,
                                               const GenerationRegion* region);
    static bool IsVisited(const Vector<GenerationRegion*>& visited, const GenerationRegion* region);

protected:
    // The index of the wall of region to open next among candidates (the walls of the
    // shuffled list not yet tried, which it may thin out), or NoCandidate when none is
    // left.
    virtual size_t ChooseCandidate(const GenerationRegion* region, Vector<Candidate>& candidates,
                                   const Vector<GenerationRegion*>& visited) = 0;
};
