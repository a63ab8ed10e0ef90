/*
 * Picks a random catalogue item of one store type and price range and drops as many as a drawn
 * value pays for. Load filters the catalogue once by what is fixed, keeping names and prices
 * rather than pointers to catalogue entries. Spawn then applies the tests that depend on the state
 * of the game, through MayDrop, and finds the item again by name in the world's factory. Velocity
 * and spawn point come from the base class, whose constructor has read their keys; its item name
 * and count range play no part here.
 */
#include "Game/Items/Loot/TypeBasedSelectSpawner.h"

#include "Core/Math/Random.h"
#include "Game/Generation/GenerationUtilities.h"
#include "Game/Items/Consumables/RecipeItem.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/ItemCreateInfo.h"
#include "Game/Items/ItemFactory.h"
#include "Game/Items/ItemPickupFactory.h"
#include "Game/Items/Loot/LootSpawnCriteria.h"
#include "Game/World/GameplayQueries.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"

#include <algorithm>

namespace
{
// Far above any stack, and inside an int32.
constexpr float MaxDropCount = 1.0e9f;
} // namespace

void TypeBasedSelectSpawner::Load(ScriptTableAccessor& table, LootSpawnerRegistry& /*registry*/, ItemFactory* items)
{
    m_storeItemType = StoreItemTypeFromName(table.GetWString("storeItemType", L"NotForSale", true));
    m_priceMin = table.GetFloat("priceMin", m_priceMin, true);
    m_priceMax = table.GetFloat("priceMax", m_priceMax, true);
    m_quantityPriceMin = table.GetFloat("quantityPriceMin", m_quantityPriceMin, false);
    m_quantityPriceMax = table.GetFloat("quantityPriceMax", m_quantityPriceMax, false);
    {
        ScriptTableAccessor excluded;
        if (table.GetTable("itemsToExclude", excluded))
        {
            ScriptTableIterator name(excluded, ScriptTableIterator::ListElements);
            while (name.Next())
                m_itemsToExclude.push_back(name.GetWString(std::wstring(), true));
        }
    }
    // The settings above are read even without a catalogue; the candidate list then stays empty
    // and Spawn does nothing.
    if (!items)
        return;
    // The type is the same for every candidate, so this is worked out once and copied into each.
    const bool recipeBooks = IsRecipeBookType(m_storeItemType);
    for (const auto& entry : items->GetCreateInfos())
    {
        const InventorySetupInfo& setup = entry.second->GetSetupInfo();
        if (setup.storeItemType != static_cast<int32_t>(m_storeItemType))
            continue;
        if (std::find(m_itemsToExclude.begin(), m_itemsToExclude.end(), entry.first) != m_itemsToExclude.end())
            continue;
        const float price = static_cast<float>(setup.buyPrice);
        // The upper bound is excluded: with a range of 0 to 50, an item at 49 is kept and one at
        // 50 is not. Equal bounds, as in the defaults of 0 and 0, therefore let nothing through.
        if (price < m_priceMin || price >= m_priceMax)
            continue;
        Candidate candidate;
        candidate.name = entry.first;
        candidate.buyPrice = setup.buyPrice;
        candidate.lootTimelineStart = setup.lootTimelineStart;
        candidate.lootTimelineEnd = setup.lootTimelineEnd;
        candidate.isRecipeBook = recipeBooks;
        m_candidates.push_back(candidate);
    }
}

bool TypeBasedSelectSpawner::MayDrop(const Candidate& candidate, ItemFactory& items) const
{
    if (!GameplayQueries::Get().IsNarrativeSectionBetween(candidate.lootTimelineStart, candidate.lootTimelineEnd))
        return false;
    if (!candidate.isRecipeBook)
        return true;
    // A book whose set the player knows would only be read to no use.
    const RecipeItem* book = dynamic_cast<const RecipeItem*>(items.GetItemPrototype(candidate.name.c_str()));
    // The cast gives null when there is no prototype or it is not a RecipeItem; such a candidate
    // has no set to test and may drop.
    return !book || book->IsRecipeSetLocked();
}

void TypeBasedSelectSpawner::Spawn(const Vector3& position)
{
    if (m_candidates.empty())
        return;
    GameWorld* world = ActiveWorld::Get();
    ItemFactory* items = world ? world->GetItemFactory() : nullptr;
    if (!items)
        return;
    // Shuffling and taking the first allowed candidate gives a random pick without a second list.
    // It reorders the member itself, so catalogue order holds only until the first shuffle. The
    // pointer kept below stays valid because the list is not changed again in this call.
    ShuffleVector(m_candidates);
    const Candidate* chosen = nullptr;
    for (const Candidate& candidate : m_candidates)
    {
        if (MayDrop(candidate, *items))
        {
            chosen = &candidate;
            break;
        }
    }
    if (!chosen)
        return;
    const float value = RandomRange(m_quantityPriceMin, m_quantityPriceMax);
    int32_t count = 1;
    // A free item drops once; a value below the price still drops one.
    if (chosen->buyPrice > 0)
    {
        // The cap comes before the cast because converting a float outside the int32 range is
        // undefined. A value of 40 at price 12 gives 3.33 and drops 3; a value of 5 gives 0.42,
        // cut to 0 and raised to 1.
        const float units = std::min(value / static_cast<float>(chosen->buyPrice), MaxDropCount);
        count = std::max(1, static_cast<int32_t>(units));
    }
    const Vector3 velocity = DrawVelocity();
    const Vector3 spawnPoint = DrawSpawnPoint(position);
    if (InventoryItem* item = items->CreateItem(chosen->name.c_str(), count))
        ItemPickupFactory::CreateItemPickup(world, item, velocity, spawnPoint);
}
