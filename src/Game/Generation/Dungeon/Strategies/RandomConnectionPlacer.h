#pragma once
// Walks the rooms depth first over walls in a shuffled order, preferring vertical walls
// (travelling along x) by traverseAlongXProb, and gives each wall it opens a weighted
// pick of the settings' connection types.

#include "Core/Memory/MemoryManager.h"
#include "Game/Generation/Dungeon/Strategies/ConnectionPlacer.h"

class RandomConnectionPlacer : public ConnectionPlacer
{
public:
    RandomConnectionPlacer() {}
    explicit RandomConnectionPlacer(ScriptTableAccessor& table);
    explicit RandomConnectionPlacer(float traverseAlongXProb) : m_traverseAlongXProb(traverseAlongXProb) {}
    DungeonStrategy* Clone() const override { return ENGINE_NEW RandomConnectionPlacer(*this); }

    float m_traverseAlongXProb = 1.0f;

protected:
    size_t ChooseCandidate(const GenerationRegion* region, Vector<Candidate>& candidates,
                           const Vector<GenerationRegion*>& visited) override;
};
