#pragma once
// An area's reveal state: one byte per cell (hidden, next to revealed, revealed) and the
// hierarchy over it that the drawing asks. The area's operations of the same names forward
// here (see WorldArea).

#include "Core/Math/IntVector2.h"

#include <cstdint>

class WorldArea;

class WorldAreaReveal
{
public:
    explicit WorldAreaReveal(WorldArea& area) : m_area(area) {}
    WorldAreaReveal(const WorldAreaReveal&) = delete;
    WorldAreaReveal& operator=(const WorldAreaReveal&) = delete;

    void RebuildRevealState();
    void RevealCell(const IntVector2& cell);
    uint8_t GetRevealStateAt(const IntVector2& cell) const;

private:
    WorldArea& m_area;
};
