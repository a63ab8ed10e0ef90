#pragma once
// Keeps a stream of creatures and airships coming while an area is played. A spawner
// waits a random time, picks one of its weighted conditions and lets it try to bring its
// object in at an edge of the current area, out of the camera's view; it keeps at most
// maxSpawnCount of its objects alive at once and retries after failedSpawnRetryTime when
// an attempt fails. Read from a spawner file (a Lua file of globals):
//
//   minInitialWaitTime = 5   maxInitialWaitTime = 10
//   minRespawnWaitTime = 20  maxRespawnWaitTime = 40
//   failedSpawnRetryTime = 2
//   maxSpawnCount = 3
//   spawnConditions = { { filename = "../Data/Objects/Spawners/Bats.lua", weight = 2 }, ... }
//
// Counted: the world holds one reference of each spawner of the current area and
// everything it spawned holds one. The world clears the spawner's world before letting it
// go, so a spawner kept alive by its creatures never spawns again.

#include "Core/RefObject.h"
#include "Core/STL/STLTypes.h"

#include <cstdint>
#include <string>
#include <utility>

class GameWorld;
class ObjectSpawnCondition;

class ObjectSpawner : public RefObject
{
public:
    // A spawner without a file: no conditions, never spawns.
    ObjectSpawner() {}
    // Reads the spawner file and builds its conditions.
    explicit ObjectSpawner(const std::wstring& fileName);
    // Deletes every condition.
    ~ObjectSpawner() override;

    GameWorld* GetWorld() const { return m_world; }
    // The world clears it before it lets the spawner go.
    void SetWorld(GameWorld* world) { m_world = world; }
    // Activation: the world, the first wait drawn between the initial wait times, and the
    // world's reference.
    void Activate(GameWorld* world);

    // Counts down; at zero picks a condition and tries it once (see the class comment).
    virtual void Update(float dt);
    // A weighted choice (one draw even when there are no conditions); null without
    // conditions, the first entry when rounding leaves none chosen.
    ObjectSpawnCondition* PickCondition();
    // The entry that the fraction r (0..1) of the weight sum selects.
    ObjectSpawnCondition* PickCondition(float r) const;

    // Spawned objects call these as they take and let go of the spawner.
    void AddLiveObject() { ++m_liveCount; }
    void RemoveLiveObject() { --m_liveCount; }
    // Moves a spawned object's spawner slot to spawner: the previous spawner, if any, loses
    // one live object and one reference (it may go with it); the new one, if any, gains
    // both. Nothing happens when the slot already holds spawner.
    static void Reassign(ObjectSpawner*& slot, ObjectSpawner* spawner);
    int32_t GetLiveCount() const { return m_liveCount; }

    // Takes ownership of the condition.
    void AddCondition(ObjectSpawnCondition* condition, float weight);
    const Vector<std::pair<ObjectSpawnCondition*, float>>& GetConditions() const { return m_spawnConditions; }

    float GetTimer() const { return m_timer; }
    void SetTimer(float timer) { m_timer = timer; }
    float GetMinInitialWaitTime() const { return m_minInitialWaitTime; }
    float GetMaxInitialWaitTime() const { return m_maxInitialWaitTime; }
    float GetMinRespawnWaitTime() const { return m_minRespawnWaitTime; }
    float GetMaxRespawnWaitTime() const { return m_maxRespawnWaitTime; }
    float GetFailedSpawnRetryTime() const { return m_failedSpawnRetryTime; }
    int32_t GetMaxSpawnCount() const { return m_maxSpawnCount; }

private:
    ObjectSpawner(const ObjectSpawner&) = delete;
    ObjectSpawner& operator=(const ObjectSpawner&) = delete;

    int32_t m_liveCount = 0;
    float m_timer = 0.0f;
    float m_minInitialWaitTime = 3.4028235e38f;
    float m_maxInitialWaitTime = 3.4028235e38f;
    float m_minRespawnWaitTime = 3.4028235e38f;
    float m_maxRespawnWaitTime = 3.4028235e38f;
    float m_failedSpawnRetryTime = 3.4028235e38f;
    int32_t m_maxSpawnCount = 0;
    Vector<std::pair<ObjectSpawnCondition*, float>> m_spawnConditions;
    GameWorld* m_world = nullptr;
};
