#pragma once
// Walks the rooms like a mine: it keeps going through the side it last went through, so
// the tunnels run long and straight, and never opens into a room that already touches
// another reached room. The last side lives in the placer and carries over between the
// rooms of one walk (4: none yet).

#include "Core/Memory/MemoryManager.h"
#include "Game/Generation/Dungeon/Strategies/ConnectionPlacer.h"

class MineTunnelConnectionPlacer : public ConnectionPlacer
{
public:
    static constexpr int32_t NoSide = 4;

    MineTunnelConnectionPlacer() {}
    explicit MineTunnelConnectionPlacer(ScriptTableAccessor&) {}
    DungeonStrategy* Clone() const override { return ENGINE_NEW MineTunnelConnectionPlacer(*this); }

    int32_t m_lastSide = NoSide;

protected:
    size_t ChooseCandidate(const GenerationRegion* region, Vector<Candidate>& candidates,
                           const Vector<GenerationRegion*>& visited) override;
};
