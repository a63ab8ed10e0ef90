#pragma once
// The scenario of exploring: a desired danger level wanders over time (a noise curve whose
// strength ramps up with the time the scenario has been active), and whenever the danger the
// scenario perceives is below it, one thing from its spawn list is spawned.
//
//   onFootExteriorScenario =
//   {
//       objectType = "ExploringScenario", name = "Exterior", maxActivateTime = 60,
//       minDangerSettings = { maxDesiredDangerLevel = 4, dangerNoisePeriod = 40,
//                             maxCreatures = 3, maxActiveShips = 0, maxOtherObjects = 2 },
//       maxDangerSettings = { ... },           -- blended by the area's danger fraction
//       dangerLevelDecreaseSpeed = 2, maxTotalShips = 2,
//       spawnList = { { spawnFile = "...", spawnType = SpawnType.Creature, ... }, ... },
//   }

#include "Core/Math/NoiseOverTimeGenerator.h"
#include "Game/AI/GameDirector/EnemySpawner.h"
#include "Game/AI/GameDirector/GameScenario.h"

#include <string>

// How much danger a scenario wants and how much it lets be about.
struct DangerSettings
{
    float maxDesiredDangerLevel = 0.0f;
    float dangerNoisePeriod = 1.0f;
    int32_t maxCreatures = 0;
    int32_t maxActiveShips = 0;
    int32_t maxOtherObjects = 0;

    // Reads the five keys, each required, each keeping the value already held.
    void Load(ScriptTableAccessor& table);
    // min + (max - min) x t for every field; the counts truncated toward zero.
    static DangerSettings Blend(const DangerSettings& min, const DangerSettings& max, float t);
};

class ExploringScenario : public GameScenario
{
public:
    ExploringScenario() {}
    // Made by the director's registry; everything is read by Load.
    explicit ExploringScenario(ScriptTableAccessor&) {}
    ~ExploringScenario() override {}

    bool Load(ScriptTableAccessor& table, const AreaInfo* area, GameWorld* world, GameDirector* director) override;
    void Activate() override { m_active = true; }
    void Deactivate() override { m_active = false; }
    void Update(float dt) override;
    int32_t GetMaxCreatures() const override { return m_settings.maxCreatures; }
    int32_t GetMaxOtherObjects() const override { return m_settings.maxOtherObjects; }
    int32_t GetMaxActiveShips() const override { return m_settings.maxActiveShips; }
    int32_t GetMaxTotalShips() const override { return m_maxTotalShips; }
    bool IsActive() const override { return m_active; }

    const std::wstring& GetName() const { return m_name; }
    const DangerSettings& GetSettings() const { return m_settings; }
    float GetActivationTime() const { return m_activationTime; }
    float GetMaxActivateTime() const { return m_maxActivateTime; }
    // The danger wanted at the last active update (0 before the first one).
    float GetDesiredDanger() const { return m_desiredDanger; }
    float GetPerceivedDanger() const { return m_perceivedDanger; }
    float GetDangerDecreaseSpeed() const { return m_dangerDecreaseSpeed; }
    EnemySpawner& GetSpawner() { return m_spawner; }
    NoiseOverTimeGenerator& GetDangerNoise() { return m_dangerNoise; }

private:
    std::wstring m_name;
    GameWorld* m_world = nullptr;
    GameDirector* m_director = nullptr;
    EnemySpawner m_spawner;
    NoiseOverTimeGenerator m_dangerNoise;
    float m_dangerDecreaseSpeed = 2.0f;
    bool m_active = false;
    float m_activationTime = 0.0f;
    float m_maxActivateTime = 0.0f;
    DangerSettings m_settings;
    int32_t m_maxTotalShips = 10;
    float m_perceivedDanger = 0.0f;
    float m_desiredDanger = 0.0f;
};
