#pragma once
// A random item of the catalogue of one store item type within a price range, in a count
// worth a random value. Its own keys are those of SingleLootSpawner (itemName aside: the
// item is picked) and, read at Load:
//
//   { objectType = "TypeBasedSelectSpawner", storeItemType = "Food", priceMin = 0,
//     priceMax = 50, quantityPriceMin = 10, quantityPriceMax = 40,
//     itemsToExclude = { "Meat" }, minSpeedY = 8, maxSpeedY = 12 }
//
// Load keeps the candidates: the catalogue items of that type, not excluded, with
// priceMin <= buy price < priceMax, in catalogue order. What can change during a game is
// tested when a candidate is chosen: its loot timeline must hold the current narrative
// section and, for a recipe book, its recipe set must still be locked for the player.

#include "Core/STL/STLTypes.h"
#include "Game/Items/Loot/SingleLootSpawner.h"
#include "Game/Store/StoreItemType.h"

#include <string>

class TypeBasedSelectSpawner : public SingleLootSpawner
{
public:
    // What a candidate is picked by.
    struct Candidate
    {
        std::wstring name;
        int32_t buyPrice = 0;
        std::wstring lootTimelineStart;
        std::wstring lootTimelineEnd;
        bool isRecipeBook = false;
    };

    explicit TypeBasedSelectSpawner(ScriptTableAccessor& table) : SingleLootSpawner(table) {}
    ~TypeBasedSelectSpawner() override {}

    void Load(ScriptTableAccessor& table, LootSpawnerRegistry& registry, ItemFactory* items) override;
    // Shuffles the candidates and takes the first that may drop now; the count is the
    // drawn value over its buy price, at least 1. Nothing without such a candidate.
    void Spawn(const Vector3& position) override;

    const Vector<Candidate>& GetCandidates() const { return m_candidates; }
    StoreItemType GetStoreItemType() const { return m_storeItemType; }

    // Whether a store item type is one of the recipe books'.
    static bool IsRecipeBookType(StoreItemType type);

private:
    // The loot timeline, and for a recipe book the lock of its set.
    bool MayDrop(const Candidate& candidate, ItemFactory& items) const;

    StoreItemType m_storeItemType = StoreItemType::NotForSale;
    float m_priceMin = 0.0f;
    float m_priceMax = 0.0f;
    float m_quantityPriceMin = 1.0f;
    float m_quantityPriceMax = 1.0f;
    Vector<std::wstring> m_itemsToExclude;
    Vector<Candidate> m_candidates;
};
