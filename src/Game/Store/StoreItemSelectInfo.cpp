/*
 * Loads one stock rule from its script entry, then answers for it: whether a price fits, which
 * candidate comes next and how many units to stack. Only the candidate step changes the rule, by
 * moving picked forward.
 */
#include "Game/Store/StoreItemSelectInfo.h"

#include "Core/Math/Random.h"
#include "Lua/ScriptTableAccessor.h"

#include <limits>

StoreItemSelectInfo::StoreItemSelectInfo(ScriptTableAccessor& table)
{
    storeItemType = StoreItemTypeFromName(table.GetWString("storeItemType", L"NotForSale", true));
    priceMin = table.GetFloat("priceMin", 0.0f, true);
    priceMax = table.GetFloat("priceMax", 0.0f, true);
    selectWeight = table.GetFloat("selectWeight", 1.0f, true);
    quantityPriceMin = table.GetFloat("quantityPriceMin", 0.0f, true);
    quantityPriceMax = table.GetFloat("quantityPriceMax", 0.0f, true);
}

bool StoreItemSelectInfo::IsInPriceBand(int32_t buyPrice) const
{
    const float price = static_cast<float>(buyPrice);
    return priceMin <= price && price < priceMax;
}

const InventoryItem* StoreItemSelectInfo::TakeNextCandidate()
{
    if (IsExhausted())
        return nullptr;
    return candidates[static_cast<size_t>(picked++)];
}

int32_t StoreItemSelectInfo::DrawStackCount(int32_t unitPrice) const
{
    // Drawn before the price check, so a call uses up one draw whatever the price.
    const float budget = RandomRange(quantityPriceMin, quantityPriceMax);
    if (unitPrice <= 0)
        return 1;
    const float count = budget / static_cast<float>(unitPrice);
    // Written so that NaN gives 1; a count beyond the int32 range is held at its top.
    if (!(count >= 1.0f))
        return 1;
    if (count >= 2147483648.0f)
        return std::numeric_limits<int32_t>::max();
    // A budget of 130 at a unit price of 40 is 3.25, which truncates to 3.
    return static_cast<int32_t>(count);
}
