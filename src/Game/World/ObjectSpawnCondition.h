#pragma once
// One kind of object an object spawner can bring in: a creature object file or an
// airship's ship file, the room it needs, the edges of the area it may come in at and an
// optional faction. Read from a condition file (a Lua file of globals):
//
//   spawnObjectFilename = "../Data/Objects/Creatures/Bat.lua"
//   spawnObjectType = "Creature"              -- or "AirShip"
//   sizeRequirements = { 2, 2 }
//   minCount = 1  maxCount = 3                -- kept, not used for spawning
//   spawnFaction = "Aggressive"               -- optional
//   validSpawnLocations = { "OutsideArea_Left", "OutsideArea_Right", "OutsideArea_Top" }

#include "Core/Math/AABB.h"
#include "Core/Math/Vector2.h"
#include "Core/Math/Vector3.h"
#include "Core/STL/STLTypes.h"
#include "Game/World/Faction.h"

#include <cstdint>
#include <string>

class GameWorld;
class ObjectSpawner;

enum ObjectSpawnLocations : int32_t
{
    ObjectSpawnLocation_Invalid = -1,
    OutsideArea_Left = 0,
    OutsideArea_Right = 1,
    OutsideArea_Top = 2,
};

enum ObjectSpawnTypes : int32_t
{
    ObjectSpawnType_Invalid = -1,
    ObjectSpawnType_Creature = 0,
    ObjectSpawnType_AirShip = 1,
};

// Exact names. "Invalid" gives Invalid silently; an unknown name logs and gives Invalid.
ObjectSpawnLocations ObjectSpawnLocationsFromName(const std::string& name);
ObjectSpawnTypes ObjectSpawnTypesFromName(const std::string& name);

class ObjectSpawnCondition
{
public:
    // Runs the condition file in a script space of its own and reads its globals; a file
    // that does not run leaves every required value at its default (with its report).
    explicit ObjectSpawnCondition(const std::wstring& fileName);
    virtual ~ObjectSpawnCondition() {}

    // One attempt to bring the object in at one of the valid edges, out of the camera's
    // view. True when the attempt counts as a spawn (the spawner then waits its respawn
    // time); false when nothing could be placed or created (it retries sooner).
    bool TrySpawn(GameWorld* world, ObjectSpawner* spawner);

    // Where an object of this condition would come in at that edge of the box, for one
    // draw r in 0..1; false when the box is empty.
    bool ComputeEdgePosition(ObjectSpawnLocations location, const AABB& bounds, float r, Vector3& out) const;

    const std::wstring& GetFileName() const { return m_fileName; }
    const std::wstring& GetSpawnObjectFilename() const { return m_spawnObjectFilename; }
    ObjectSpawnTypes GetSpawnObjectType() const { return m_spawnObjectType; }
    FactionType GetSpawnFaction() const { return m_spawnFaction; }
    const Vector2& GetSizeRequirements() const { return m_sizeRequirements; }
    int32_t GetMinCount() const { return m_minCount; }
    int32_t GetMaxCount() const { return m_maxCount; }
    const Vector<ObjectSpawnLocations>& GetValidSpawnLocations() const { return m_validSpawnLocations; }

private:
    ObjectSpawnCondition(const ObjectSpawnCondition&) = delete;
    ObjectSpawnCondition& operator=(const ObjectSpawnCondition&) = delete;

    // Picks the edge and a place on it that the camera does not see; false when the
    // current area has no extent or the place is in view.
    bool FindSpawnPosition(GameWorld* world, ObjectSpawnLocations location, Vector3& out) const;
    bool SpawnCreature(GameWorld* world, ObjectSpawner* spawner, const Vector3& position);
    bool SpawnAirship(GameWorld* world, ObjectSpawner* spawner, const Vector3& position);
    // Logs a failed creation once per object file and cause.
    void ReportFailure(int cause);

    std::wstring m_fileName;
    std::wstring m_spawnObjectFilename;
    ObjectSpawnTypes m_spawnObjectType = ObjectSpawnType_Invalid;
    FactionType m_spawnFaction = FactionType::NumFactions;
    Vector2 m_sizeRequirements;
    int32_t m_minCount = 1;
    int32_t m_maxCount = 1;
    Vector<ObjectSpawnLocations> m_validSpawnLocations;
    // Causes already logged (bit per cause).
    uint32_t m_reportedFailures = 0;
};
