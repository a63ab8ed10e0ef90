#include "Game/Generation/Dungeon/Strategies/RandomConnectionPlacer.h"

#include "Core/Assert.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Dungeon/DungeonDraws.h"
#include "Game/Generation/Dungeon/GenerationRegion.h"
#include "Game/Generation/Dungeon/RegionConnection.h"
#include "Lua/ScriptTableAccessor.h"

RandomConnectionPlacer::RandomConnectionPlacer(ScriptTableAccessor& table)
    : m_traverseAlongXProb(table.GetFloat("traverseAlongXProb", 1.0f, true))
{
}

void RandomConnectionPlacer::Apply(const DungeonGenerationSettings& settings, GenerationRegion* region,
                                   Vector<GenerationRegion*>& visited)
{
    if (!region)
        return;
    struct Frame
    {
        GenerationRegion* region;
        Vector<Candidate> candidates;
    };
    Vector<Frame> stack;
    auto enter = [&](GenerationRegion* entered) {
        visited.push_back(entered);
        Frame frame{entered, CollectCandidates(settings, entered)};
        ShuffleVector(frame.candidates);
        stack.push_back(std::move(frame));
    };
    enter(region);
    while (!stack.empty())
    {
        Frame& frame = stack.back();
        if (frame.candidates.empty())
        {
            stack.pop_back();
            continue;
        }
        const bool wantHorizontal = DungeonUnitDraw() <= 1.0f - m_traverseAlongXProb;
        size_t chosen = 0;
        for (size_t i = 0; i < frame.candidates.size(); ++i)
        {
            if (frame.candidates[i].connection->m_horizontal == wantHorizontal)
            {
                chosen = i;
                break;
            }
        }
        RegionConnection* connection = frame.candidates[chosen].connection;
        frame.candidates[chosen] = frame.candidates.back();
        frame.candidates.pop_back();
        bool attached = false;
        GenerationRegion* neighbour = connection->GetOtherRegion(frame.region, attached);
        if (!neighbour)
        {
            LogError(L"Connecting region is NULL");
            continue;
        }
        if (!IsVisited(visited, neighbour))
        {
            connection->m_type = settings.m_connectionProbabilities.Select();
            enter(neighbour); // frame is not used past this point: the stack may move
        }
    }
}
