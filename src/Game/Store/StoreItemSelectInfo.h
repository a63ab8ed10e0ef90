#pragma once
// One selection rule of a store: which catalogue items it may offer (a store item type and
// a price band), how often the store picks it, and how large a stack it hands out (a budget
// between two prices, divided by the item's unit price). Read from one entry of a
// shopkeeper's "itemSelectInfo" list:
//
//   { storeItemType = "Food", priceMin = 10, priceMax = 100, selectWeight = 2,
//     quantityPriceMin = 50, quantityPriceMax = 200 }
//
// The store gathers the rule's candidates (prototype items of the catalogue, not owned)
// once, and offers them in a shuffled order, each at most once per roll of its stock.

#include "Core/STL/STLTypes.h"
#include "Game/Store/StoreItemType.h"

#include <cstdint>

class InventoryItem;
class ScriptTableAccessor;

class StoreItemSelectInfo
{
public:
    StoreItemSelectInfo() {}
    // Every key is required: a missing one is reported and keeps its default.
    explicit StoreItemSelectInfo(ScriptTableAccessor& table);
    // The candidate list is copied: both rules name the same prototypes.
    StoreItemSelectInfo(const StoreItemSelectInfo& other) = default;
    virtual ~StoreItemSelectInfo() {}

    // Whether a buy price lies in the rule's band: priceMin <= price < priceMax.
    bool IsInPriceBand(int32_t buyPrice) const;
    // The next candidate in the shuffled order (picked grows), null when all have been
    // offered.
    const InventoryItem* TakeNextCandidate();
    bool IsExhausted() const { return picked >= static_cast<int32_t>(candidates.size()); }
    // The stack count of an item of that unit price: a budget drawn between the two
    // quantity prices (one draw), divided by the price and truncated, at least 1; a unit
    // price of 0 or less gives 1.
    int32_t DrawStackCount(int32_t unitPrice) const;

    StoreItemType storeItemType = StoreItemType::NotForSale;
    float priceMin = 0.0f;
    float priceMax = 0.0f;
    float selectWeight = 1.0f;
    float quantityPriceMin = 0.0f;
    float quantityPriceMax = 0.0f;
    // Prototypes of the item factory, which owns them.
    Vector<const InventoryItem*> candidates;
    // The position of the next candidate to offer.
    int32_t picked = 0;

private:
    StoreItemSelectInfo& operator=(const StoreItemSelectInfo&) = delete;
};
