/*
 * Throws one pickup of a configured item, or of money, from a loot source. The constructor reads
 * all the settings, and Spawn combines three independent random draws, for velocity, count and
 * place, before it asks the world for the pickup. The draw helpers only read the settings, and
 * derived spawners reuse them with an item of their own choosing.
 */
#include "Game/Items/Loot/SingleLootSpawner.h"

#include "Core/Assert.h"
#include "Core/Math/Random.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/ItemFactory.h"
#include "Game/Items/ItemPickupFactory.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"

SingleLootSpawner::SingleLootSpawner(ScriptTableAccessor& table)
{
    // Each member is its own fallback, so a missing key keeps the class default.
    m_itemName = table.GetWString("itemName", m_itemName, false);
    m_minCount = table.GetInt("minCount", m_minCount, false);
    m_maxCount = table.GetInt("maxCount", m_maxCount, false);
    m_maxSpeedX = table.GetFloat("maxSpeedX", m_maxSpeedX, false);
    m_minSpeedY = table.GetFloat("minSpeedY", m_minSpeedY, false);
    m_maxSpeedY = table.GetFloat("maxSpeedY", m_maxSpeedY, false);
    m_positionVariance = table.GetVector3("positionVariance", m_positionVariance, false);
    if (m_maxCount < m_minCount)
    {
        // The count draw would divide by zero or less: the smaller count is what drops.
        LogError(L"Loot spawner for '%s' has maxCount %d below minCount %d: it drops %d", m_itemName, m_maxCount,
                 m_minCount, m_minCount);
        m_maxCount = m_minCount;
    }
}

// Empty because the constructor has already read every key; a derived kind overrides this to read
// more.
void SingleLootSpawner::Load(ScriptTableAccessor& /*table*/, LootSpawnerRegistry& /*registry*/,
                             ItemFactory* /*items*/)
{
}

Vector3 SingleLootSpawner::DrawVelocity() const
{
    const float x = RandomRange(-m_maxSpeedX, m_maxSpeedX);
    const float y = RandomRange(m_minSpeedY, m_maxSpeedY);
    return Vector3(x, y, 0.0f);
}

int32_t SingleLootSpawner::DrawCount() const
{
    // Relies on the constructor having raised the maximum to at least the minimum. Counts 2 and 5
    // leave a remainder of 0 to 3, so 2 to 5 drop, both ends included.
    return RandomInt(m_minCount, m_maxCount);
}

Vector3 SingleLootSpawner::DrawSpawnPoint(const Vector3& position) const
{
    // The variance is a half-width: a source at x 10 with variance 0.5 gives 9.5 to 10.5. The z of
    // both the source and the variance is ignored.
    const float x = RandomRange(-m_positionVariance.x, m_positionVariance.x);
    const float y = RandomRange(-m_positionVariance.y, m_positionVariance.y);
    return Vector3(position.x + x, position.y + y, 0.0f);
}

void SingleLootSpawner::Spawn(const Vector3& position)
{
    // The draws come before the world is looked up, so a call makes the same draws even when
    // nothing can be spawned.
    const Vector3 velocity = DrawVelocity();
    const int32_t count = DrawCount();
    const Vector3 spawnPoint = DrawSpawnPoint(position);
    GameWorld* world = ActiveWorld::Get();
    if (!world)
        return;
    // Money is handled before the item factory is needed: the count becomes the amount and no
    // inventory item is created.
    if (m_itemName == MoneyItemName)
    {
        ItemPickupFactory::CreateMoneyPickup(world, count, velocity, spawnPoint);
        return;
    }
    ItemFactory* items = world->GetItemFactory();
    if (!items)
        return;
    if (InventoryItem* item = items->CreateItem(m_itemName.c_str(), count))
        ItemPickupFactory::CreateItemPickup(world, item, velocity, spawnPoint);
}
