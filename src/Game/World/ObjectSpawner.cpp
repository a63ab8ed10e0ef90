/*
 * Reads wait times, a live limit and weighted conditions from a script, then counts a timer down
 * and lets one condition at a time try to bring an object in. Activate supplies the world and the
 * first wait; from then on Update takes dt off the timer and, once it runs out, adds a respawn
 * wait after a success or the retry wait otherwise. Spawned objects tie themselves to the spawner
 * through Reassign, which keeps the live count that Update tests in step with the references held.
 */
#include "Game/World/ObjectSpawner.h"

#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/World/GameWorld.h"
#include "Game/World/ObjectSpawnCondition.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

ObjectSpawner::ObjectSpawner(const std::wstring& fileName)
{
    ScriptSpace space;
    space.RunFile(fileName);
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);

    m_minInitialWaitTime = globals.GetFloat("minInitialWaitTime", 0.0f, true);
    m_maxInitialWaitTime = globals.GetFloat("maxInitialWaitTime", 0.0f, true);
    m_minRespawnWaitTime = globals.GetFloat("minRespawnWaitTime", 0.0f, true);
    m_maxRespawnWaitTime = globals.GetFloat("maxRespawnWaitTime", 0.0f, true);
    m_failedSpawnRetryTime = globals.GetFloat("failedSpawnRetryTime", 0.0f, true);
    m_maxSpawnCount = globals.GetInt("maxSpawnCount", 0, true);

    ScriptTableAccessor conditions;
    if (globals.GetTable("spawnConditions", conditions))
    {
        conditions.ForEachTableEntry(
            [this](ScriptTableAccessor& entry) {
                std::wstring conditionFile = entry.GetWString("filename", std::wstring(), true);
                float weight = entry.GetFloat("weight", 0.0f, true);
                ObjectSpawnCondition* condition = ENGINE_NEW ObjectSpawnCondition(conditionFile);
                if (condition)
                    AddCondition(condition, weight);
            },
            [] {});
    }
}

void ObjectSpawner::Reassign(ObjectSpawner*& slot, ObjectSpawner* spawner)
{
    if (spawner == slot)
        return;
    // The new spawner gains its reference and live object before the old one loses anything, and
    // the slot is switched before the release, so a deletion set off by that release never leaves
    // the slot pointing at a dead spawner.
    if (spawner)
    {
        spawner->AddReference();
        spawner->AddLiveObject();
    }
    ObjectSpawner* previous = slot;
    slot = spawner;
    if (previous)
    {
        previous->RemoveLiveObject();
        // May be the last reference: the spawner goes with it.
        previous->RemoveReference();
    }
}

ObjectSpawner::~ObjectSpawner()
{
    // The list holds plain pointers that AddCondition took over, so they must be deleted by hand.
    for (std::pair<ObjectSpawnCondition*, float>& entry : m_spawnConditions)
        delete entry.first;
    m_spawnConditions.clear();
}

void ObjectSpawner::Activate(GameWorld* world)
{
    m_world = world;
    m_timer = RandomRange(m_minInitialWaitTime, m_maxInitialWaitTime);
    if (world)
        world->AddObjectSpawner(this);
}

void ObjectSpawner::AddCondition(ObjectSpawnCondition* condition, float weight)
{
    if (condition)
        m_spawnConditions.push_back(std::make_pair(condition, weight));
}

void ObjectSpawner::Update(float dt)
{
    if (!m_world)
        return;
    m_timer -= dt;
    if (m_timer > 0.0f)
        return;
    // The pick (and its draw) is made even when the spawner is full, so the sequence of
    // draws does not depend on how many of its objects live.
    ObjectSpawnCondition* condition = PickCondition();
    // The live count is tested before TrySpawn, so a full spawner makes no attempt and waits the
    // retry time. Waits are added to the timer, not assigned, which carries the overshoot on: at
    // -0.1 a retry time of 2 gives 1.9.
    if (condition && m_liveCount < m_maxSpawnCount && condition->TrySpawn(m_world, this))
        m_timer += RandomRange(m_minRespawnWaitTime, m_maxRespawnWaitTime);
    else
        m_timer += m_failedSpawnRetryTime;
}

ObjectSpawnCondition* ObjectSpawner::PickCondition()
{
    const float r = static_cast<float>(RandomNext()) / static_cast<float>(RandomMax);
    return PickCondition(r);
}

ObjectSpawnCondition* ObjectSpawner::PickCondition(float r) const
{
    if (m_spawnConditions.empty())
        return nullptr;
    float sum = 0.0f;
    for (const std::pair<ObjectSpawnCondition*, float>& entry : m_spawnConditions)
        sum += entry.second;
    float target = sum * r;
    // Walks the weights until the target is used up. With weights 2 and 1 and r = 0.8 the target
    // is 2.4; the first entry leaves 0.4, the second -0.6, so the second is chosen.
    for (const std::pair<ObjectSpawnCondition*, float>& entry : m_spawnConditions)
    {
        target -= entry.second;
        if (target <= 0.0f)
            return entry.first;
    }
    return m_spawnConditions.front().first;
}
