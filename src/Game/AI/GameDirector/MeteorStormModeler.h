#pragma once
// A storm whose intensity swells and fades over time, for areas whose game-direction file
// has a "meteorStormModeler" table. While it blows it brings meteors (and whatever else
// its spawn list names) in from its own spawner, tints the sky between two colours, and
// its intensity holds back what the exploring scenarios may bring. It may lay a barrier
// along the bottom of the area when it is made; the barrier stays in the world.
//
//   MeteorStormModeler* storm = MeteorStormModeler::Create(world, table, file);  // null: refused
//   storm->Update(dt);                     // each frame, before the scenario is chosen
//   float gate = storm->GetIntensity();
//
// Meteors come at a rate set by game time, not by frames: one pick for every 1/60 s that
// has passed (at most four in one frame).

#include "Core/Math/NoiseOverTimeGenerator.h"
#include "Core/Math/Vector4.h"
#include "Game/AI/GameDirector/EnemySpawner.h"
#include "Game/World/GameObjectId.h"

#include <string>

class GameWorld;
class ScriptTableAccessor;

class MeteorStormModeler
{
public:
    // The barrier object laid along the bottom of the area.
    static constexpr const wchar_t* BottomBarrierFile = L"../Data/Objects/BottomBarrier.lua";
    // Game time per pick, and the most picks of one frame.
    static constexpr float SpawnInterval = 1.0f / 60.0f;
    static constexpr int MaxSpawnsPerFrame = 4;

    // Reads the table: "intensityPeriod", "intensityChangeSpeed", "minIntensity",
    // "maxIntensity", "minIntensitySkyTint", "maxIntensitySkyTint" (required), "spawnList"
    // (loaded at danger 1) and "createBottomBarrier" (optional). A barrier is made only
    // when the world holds none. An "intensityPeriod" of 0 or less leaves the storm still
    // (it never blows); Create refuses such a table.
    MeteorStormModeler(GameWorld* world, ScriptTableAccessor& table);
    // Clears the spawner (its entries are deleted); the barrier stays.
    virtual ~MeteorStormModeler();

    // The storm the director builds from its table; null, with the file and the key
    // reported, when "intensityPeriod" is 0 or less.
    static MeteorStormModeler* Create(GameWorld* world, ScriptTableAccessor& table, const std::wstring& file);

    // Advances the storm: the intensity follows the noise, meteors are brought in and the
    // sky of the current area is tinted.
    void Update(float dt);

    float GetIntensity() const { return m_intensity; }
    // The intensity the storm is heading for (the noise mapped into the range).
    float GetTargetIntensity() const { return m_targetIntensity; }
    // The colour last given to the sky.
    const Vector4& GetSkyTint() const { return m_skyTint; }
    // False when "intensityPeriod" was 0 or less: the storm never blows.
    bool IsValid() const { return m_valid; }
    EnemySpawner& GetSpawner() { return m_spawner; }
    const EnemySpawner& GetSpawner() const { return m_spawner; }
    // The id of the barrier this storm made; InvalidGameObjectId when it made none (or
    // found one already there).
    GameObjectId GetBottomBarrierId() const { return m_bottomBarrierId; }

    // The intensity target for a noise value (about -1 .. 1) between the two bounds.
    static float ComputeTarget(float noise, float minIntensity, float maxIntensity);
    // Whether the world holds an object made from the barrier file.
    static bool HasBottomBarrier(const GameWorld* world);

protected:
    // The noise value after advancing it by dt (tests put a fixed curve here).
    virtual float AdvanceNoise(float dt);

private:
    MeteorStormModeler(const MeteorStormModeler&) = delete;
    MeteorStormModeler& operator=(const MeteorStormModeler&) = delete;

    // One pick: spawns the entry when it may come in a storm.
    void SpawnOne();
    void CreateBottomBarrier();

    GameWorld* m_world;
    EnemySpawner m_spawner;
    NoiseOverTimeGenerator m_intensityNoise;
    float m_intensity = 0.0f;
    float m_intensityChangeSpeed = 1.0f;
    float m_minIntensity = 0.0f;
    float m_maxIntensity = 1.0f;
    Vector4 m_minIntensitySkyTint = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
    Vector4 m_maxIntensitySkyTint = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
    float m_targetIntensity = 0.0f;
    Vector4 m_skyTint = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
    // Game time not yet spent on picks, in units of SpawnInterval.
    double m_spawnBacklog = 0.0;
    bool m_valid = true;
    GameObjectId m_bottomBarrierId = InvalidGameObjectId;
};
