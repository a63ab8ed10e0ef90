#pragma once
// A run of surface cells side by side, on which scenery and characters are placed: one
// spot per cell, left to right. Placing an object takes a window of spots out of the run,
// which may shrink it, split it in two or use it up.
//
//   FlatPlacementSection* split = nullptr;
//   switch (section->PlaceObject(info, world, 1.0f, split)) { ... }

#include "Core/Math/Vector3.h"
#include "Core/STL/STLTypes.h"
#include "Game/GameObject/Island/BlockInstance.h"
#include "Game/Generation/GenerationUtilities.h"

#include <cstdint>

class GameWorld;
struct ObjectPlacementInfo;

// One surface cell of a section.
struct PlacementSpot
{
    // The cell's centre (grid minimum + (x + 0.5, y + 0.5), without the collision offset).
    Vector3 position;
    float cellEdge = 1.0f;
    BlockInstance cell;
    // The free height next to the surface; the largest float when it is open to the edge.
    float clearance = 0.0f;
};
static_assert(sizeof(PlacementSpot) == 24, "PlacementSpot must be 24 bytes");

class FlatPlacementSection
{
public:
    // What PlaceObject and RemoveSpots did.
    enum Result : int32_t
    {
        NothingPlaced = 0,
        Shrunk = 1,
        Split = 2,
        Emptied = 3
    };

    FlatPlacementSection() {}
    virtual ~FlatPlacementSection() {}

    void AddSpot(const PlacementSpot& spot) { m_spots.push_back(spot); }
    const Vector<PlacementSpot>& GetSpots() const { return m_spots; }
    size_t GetSpotCount() const { return m_spots.size(); }

    // Every maximal run of consecutive spots whose clearance is at least minClearance and
    // which holds at least minCount spots, as half-open index ranges in order.
    IntRangeList FindRanges(int32_t minCount, float minClearance) const;
    // Places one object of the entry on a window of spots with the normal (0, direction)
    // and takes the window out of the section (a placement that fails still takes it).
    // Split receives the right part when the section splits. A window that does not lie
    // in the section places nothing.
    Result PlaceObject(const ObjectPlacementInfo& info, GameWorld* world, float direction,
                       FlatPlacementSection*& split);
    // Removes the spots [start, end): the whole list gives Emptied; the front or the back
    // Shrunk; the middle Split, the spots after end going to a new section in split. A
    // range outside the list removes nothing ("Invalid placement range").
    Result RemoveSpots(int32_t start, int32_t end, FlatPlacementSection*& split);

private:
    FlatPlacementSection(const FlatPlacementSection&) = delete;
    FlatPlacementSection& operator=(const FlatPlacementSection&) = delete;

    bool IsValidRange(int32_t start, int32_t end) const
    {
        return start >= 0 && start < end && static_cast<size_t>(end) <= m_spots.size();
    }

    Vector<PlacementSpot> m_spots;
};
