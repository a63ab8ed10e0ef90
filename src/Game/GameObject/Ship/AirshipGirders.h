#pragma once
// A ship's girder pruning and the connectivity tests behind it: at most one girder
// background is taken away per scan, and a scan that removed nothing is not repeated until
// a cell has changed. The ship's operations of the same names forward here (see Airship for
// what each does); the flood fill marks cells in the ship's outside mask.

#include "Core/Math/IntVector2.h"
#include "Core/STL/STLTypes.h"

#include <cstdint>
#include <utility>

class Airship;

class AirshipGirders
{
public:
    explicit AirshipGirders(Airship& ship) : m_ship(ship) {}
    AirshipGirders(const AirshipGirders&) = delete;
    AirshipGirders& operator=(const AirshipGirders&) = delete;

    bool PruneGirders();
    bool IsCellNeededForConnectivity(const IntVector2& coords);
    int64_t GetFloodFillVisits() const { return m_floodFillVisits; }

private:
    // A ship cell of the connectivity test: one the grid's census counts as a block cell.
    bool IsConnectingCell(const IntVector2& coords) const;
    // The walk of the pruning scan: the ship's parts and the cells that join them.
    void FindJoiningCells();
    // IsCellNeededForConnectivity's answer from the walk.
    bool IsNeededByWalk(const IntVector2& coords) const;

    Airship& m_ship;
    // After a pruning scan that removed nothing: the cell revision it saw.
    bool m_pruneIdle = false;
    uint32_t m_pruneRevision = 0;
    int64_t m_floodFillVisits = 0;
    Vector<int32_t> m_floodStack;
    // The pruning scan's walk: per cell its visit order (0 unvisited) and lowest reachable
    // order, whether it joins parts of the ship; and how many parts the ship has.
    Vector<int32_t> m_walkOrder;
    Vector<int32_t> m_walkLow;
    Vector<uint8_t> m_joinsParts;
    Vector<std::pair<int32_t, int32_t>> m_walkStack;
    int32_t m_shipParts = 0;
};
