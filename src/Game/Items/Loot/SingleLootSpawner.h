#pragma once
// One pickup of one item in a random count, thrown up from the source; "Money" makes a
// money pickup of that amount. The keys are read when the spawner is created:
//
//   { objectType = "SingleLootSpawner", itemName = "Wood", minCount = 2, maxCount = 5,
//     maxSpeedX = 4, minSpeedY = 8, maxSpeedY = 12, positionVariance = { 0.5, 0.5, 0 } }
//
// Defaults: no item, counts 1 and 1, speeds 0, 20 and 20, no variance. A maxCount below
// minCount is reported when the spawner is read and minCount drops.

#include "Game/Items/Loot/LootSpawner.h"

#include <cstdint>
#include <string>

class SingleLootSpawner : public LootSpawner
{
public:
    static constexpr const wchar_t* MoneyItemName = L"Money";

    explicit SingleLootSpawner(ScriptTableAccessor& table);
    ~SingleLootSpawner() override {}

    void Load(ScriptTableAccessor& table, LootSpawnerRegistry& registry, ItemFactory* items) override;
    // Draws the velocity (x, then y), the count and the spawn point (x, then y), then makes
    // the pickup; nothing when the world cannot make the item.
    void Spawn(const Vector3& position) override;

    const std::wstring& GetItemName() const { return m_itemName; }
    int32_t GetMinCount() const { return m_minCount; }
    int32_t GetMaxCount() const { return m_maxCount; }

protected:
    // Uniform in [-maxSpeedX, maxSpeedX] and [minSpeedY, maxSpeedY], z 0.
    Vector3 DrawVelocity() const;
    // minCount, or minCount + rand() mod (maxCount - minCount + 1) when they differ.
    int32_t DrawCount() const;
    // The position moved by up to the variance on x and y, z 0.
    Vector3 DrawSpawnPoint(const Vector3& position) const;

private:
    std::wstring m_itemName;
    int32_t m_minCount = 1;
    int32_t m_maxCount = 1;
    float m_maxSpeedX = 0.0f;
    float m_minSpeedY = 20.0f;
    float m_maxSpeedY = 20.0f;
    Vector3 m_positionVariance;
};
