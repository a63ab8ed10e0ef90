#pragma once
// One noise field of an area's island shaping: where noise becomes island, how sharp the
// noise is and how much it is blurred. An area file holds one or two of them.

#include <cfloat>

class ScriptTableAccessor;

class AreaNoiseDescriptor
{
public:
    AreaNoiseDescriptor() {}
    virtual ~AreaNoiseDescriptor() {}

    // Reads a noise table. Its own fallbacks differ from the record's: a table that leaves
    // out "islandPlacementCutoffMin" or "islandTilePower" gets 0 (reported, both are
    // required), and "islandBlurAmountY" falls back to the x amount just read.
    void Load(ScriptTableAccessor& table);

    // A tile becomes island where its value lies strictly between the two cut-offs.
    float m_islandPlacementCutoffMin = 0.2f;
    float m_islandPlacementCutoffMax = FLT_MAX;
    float m_islandTilePower = 6.0f;
    float m_islandBlurAmountX = 0.3f;
    float m_islandBlurAmountY = 0.3f;
    // Value v becomes 1 - v at the end.
    bool m_invert = false;
};
