#pragma once
// A weighted list of things the game may bring into the world (a spawn list read from
// Lua), and the placing and making of one of them: an airship, a projectile, a creature or
// another physical object, off screen, inside a placement zone, on the ground, in the air
// or along the bottom of the area.
//
//   EnemySpawner spawner;
//   ScriptTableAccessor list;
//   if (scenario.GetTable("spawnList", list))
//       spawner.Load(list, dangerFraction, world);   // keeps the entries that suit
//   spawner.TrySpawn(true, world, false, true, 0.0f); // picks one, places and adds it
//
// The spawner owns its entries. An entry whose weight is 0 or less is never picked, and a
// list whose weights are all 0 or less picks nothing.

#include "Core/Math/AABB.h"
#include "Core/Math/RandomSelector.h"
#include "Core/Math/Vector2.h"
#include "Core/Math/Vector3.h"
#include "Game/World/Faction.h"

#include <cstdint>
#include <string>

class GameObject;
class GameWorld;
class ScriptTableAccessor;

// What an entry makes. Published to Lua as the table "SpawnType" (Ship .. PhysicalObject).
enum class SpawnType : int32_t
{
    Invalid = 0,
    Ship = 1,
    Projectile = 2,
    Creature = 3,
    PhysicalObject = 4,
    MaxSpawnTypes = 5,
};

// "Invalid" .. "MaxSpawnTypes"; any other value logs "Invalid mode: %d" and gives null.
const char* SpawnTypeToName(int32_t type);

// One element of a spawn list.
struct SpawnListEntry
{
    // The object file of what is made; for a ship, its block-grid Lua file. Empty: a
    // weighted "nothing".
    std::wstring spawnFile;
    // The entry is kept only for a loader's danger value within these.
    float minDangerPercent = 0.0f;
    float maxDangerPercent = 1.0f;
    // The selector weight at storm intensity 0 and 1 (linear between and beyond).
    float weightAtIntensity0 = 1.0f;
    float weightAtIntensity1 = 1.0f;
    // The free room needed; half of it is the placement half-size.
    Vector3 minPlaceSize;
    bool allowInAir = false;
    bool allowOnGround = false;
    bool allowInCave = false;
    bool allowInExterior = false;
    bool allowInBuilding = false;
    bool allowInRuin = false;
    SpawnType spawnType = SpawnType::Invalid;
    // Given to the made creature or ship unless Invalid.
    FactionType faction = FactionType::Invalid;
    // Projectile launch: direction (normalised), spread (radians) and speed range.
    Vector3 direction;
    float directionVariance = 0.0f;
    float minSpeed = 0.0f;
    float maxSpeed = 0.0f;
    // Not made while the meteor storm is stronger than this.
    float maxMeteorStormIntensity = 1.0f;
    // A clearance ray from the placed point; none at a distance of 0 or less.
    Vector2 obstructionTestDir = Vector2(0.0f, 1.0f);
    float obstructionTestDist = 0.0f;
    // Points are drawn inside it when it is valid (minimum below maximum on x and y),
    // off screen otherwise.
    AABB placementZone;
    // A made projectile's range.
    float maxTravelRange = 200.0f;
    // The first and last narrative sections in which the entry is used.
    std::wstring narrativeTimeLineStart = L"Begin";
    std::wstring narrativeTimeLineEnd = L"End";
    bool allowSpawnInGas = false;
    // Placed on the bottom edge of the area, below the view.
    bool alwaysSpawnFromAreaBottom = false;

    // The selector weight at that storm intensity (not clamped).
    float GetWeight(float intensity) const
    {
        return weightAtIntensity0 + intensity * (weightAtIntensity1 - weightAtIntensity0);
    }
};

class EnemySpawner
{
public:
    // The file every spawned airship is made of; its blocks come from the entry's file.
    static constexpr const wchar_t* AirshipObjectFile = L"../Data/Objects/Airship.lua";
    // How far beyond the view off-screen points and bottom points may lie.
    static constexpr float OffScreenMargin = 50.0f;
    // The ground ray's length, and the raster masks of the ground and clearance rays.
    static constexpr float GroundRayLength = 20.0f;
    static constexpr uint8_t GroundRayMask = 25;
    static constexpr uint8_t ObstructionRayMask = 255;
    // Overlap tries, each one cell higher than the last.
    static constexpr int MaxOverlapTries = 5;

    EnemySpawner();
    virtual ~EnemySpawner();

    // Clears the spawner, reads every element of the list and keeps those whose danger
    // range holds dangerValue, whose narrative sections hold the current one and that may
    // come in gas when the world's current area has gas (no gas test without a world);
    // then the probabilities are updated. An element that is not a table logs "Error
    // getting scenario desc".
    void Load(ScriptTableAccessor& spawnList, float dangerValue, GameWorld* world = nullptr);

    // Picks one entry and makes it when its kind is allowed. True for a made object and
    // for a picked entry without a file; false when nothing is allowed, nothing can be
    // picked, the storm is too strong for the entry, the kind is refused or making failed.
    bool TrySpawn(bool creaturesAllowed, GameWorld* world, bool shipsAllowed, bool otherObjectsAllowed,
                  float meteorIntensity);

    // Places and makes the entry's object and adds it to the world; null when no place was
    // found or making failed (nothing is left behind then).
    GameObject* Spawn(const SpawnListEntry& entry, GameWorld* world);

    // Every entry's weight becomes its weight at the intensity; then the probabilities are
    // updated.
    void SetIntensity(float intensity);

    // Deletes every entry and empties the selector.
    void ClearSpawnList();

    // Reads one entry from its table (quests read theirs this way). Missing required keys
    // are reported and their defaults kept.
    static void LoadSpawnList(ScriptTableAccessor& table, SpawnListEntry& entry);

    // Takes over an entry and adds it at its weight at intensity 0; the caller updates the
    // probabilities (UpdateProbabilities) after the last one.
    void AddEntry(SpawnListEntry* entry);
    void UpdateProbabilities() { m_selector.UpdateProbabilities(); }

    // One entry by weight; null when the list is empty or no weight is above 0.
    const SpawnListEntry* SelectEntry() const;

    int GetNumEntries() const { return m_selector.GetNumSelections(); }
    bool IsEmpty() const { return m_selector.GetNumSelections() == 0; }
    const RandomSelector<SpawnListEntry*>& GetSelector() const { return m_selector; }

    // Whether some entry can be picked (a weight above 0).
    bool HasSelectableEntry() const;

    // The point an entry would be placed at, without making anything; false when no place
    // is found. Spawn uses it before making the object.
    bool FindSpawnPoint(const SpawnListEntry& entry, GameWorld* world, Vector3& point) const;

    // A point just outside the view (the view widened by halfSize, then by the margin), on
    // a side chosen at random; the origin without a player character.
    static Vector3 GetOffScreenPoint(GameWorld* world, const Vector3& halfSize);
    // Whether the current area's cell at the point may take the entry.
    static bool PassesCellTest(GameWorld* world, const Vector3& point, const SpawnListEntry& entry);

private:
    EnemySpawner(const EnemySpawner&) = delete;
    EnemySpawner& operator=(const EnemySpawner&) = delete;

    // Whether the entry may be used now (danger, narrative, gas).
    static bool IsEntrySuitable(const SpawnListEntry& entry, GameWorld* world, float dangerValue);
    // Makes, places and adds the object of the entry's kind at the point.
    GameObject* Create(const SpawnListEntry& entry, GameWorld* world, const Vector3& point) const;

    RandomSelector<SpawnListEntry*> m_selector;
};
