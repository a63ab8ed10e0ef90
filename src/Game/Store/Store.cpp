/*
 * Builds a shopkeeper's stock from script rules and trades it against a character's inventory. The
 * constructor reads the exclusions and essential items, lets each rule gather its candidates from
 * the catalogue's prototypes, and then rolls the stock; a copy takes over the gathered rules and
 * rolls its own. Stock items are owned objects, whereas candidates are borrowed prototypes that
 * are cloned when drawn. Rolls and sales add through AddToStock, which may delete the object it is
 * given. A trade makes its checks and any clone or split it needs before money or stacks change
 * hands.
 */
#include "Game/Store/Store.h"

#include "Core/Assert.h"
#include "Core/Math/RandomSelector.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/Generation/GenerationUtilities.h"
#include "Game/Items/Consumables/RecipeItem.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/InventorySetupInfo.h"
#include "Game/Items/ItemFactory.h"
#include "Game/World/GameplayQueries.h"
#include "Game/Store/StoreItemSelectInfo.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"

#include <algorithm>
#include <cmath>

uint64_t Store::s_narrativeLookups = 0;

namespace
{
// A trade's price: the product in single precision taken up to the next whole number,
// held inside 0..MaxMoney.
int32_t TradePrice(int32_t unitPrice, int32_t amount, float factor)
{
    if (amount < 1)
        return 0;
    // For example, 5 units at 3 with a factor of 1.1 come to 16.5, so the price is 17.
    const float price = std::ceil(static_cast<float>(unitPrice) * static_cast<float>(amount) * factor);
    // Written so that NaN gives 0.
    if (!(price > 0.0f))
        return 0;
    // The limit is 2 to the power 31, the first float too large for int32_t; converting it would
    // be undefined behaviour.
    if (price >= 2147483648.0f)
        return Inventory::MaxMoney;
    return static_cast<int32_t>(price);
}

bool Contains(const Vector<InventoryItem*>& list, const InventoryItem* item)
{
    return item && std::find(list.begin(), list.end(), item) != list.end();
}
} // namespace

Store::Store(ScriptTableAccessor& table)
{
    m_storeName = table.GetWString("storeName", std::wstring(), true);
    // With the default of 0 nothing is drawn at random, and the stock consists of the essential
    // items alone.
    m_maxItemsToSelect = table.GetInt("maxItemsToSelect", 0, true);

    {
        ScriptTableAccessor excluded;
        if (table.GetTable("itemsToExclude", excluded))
        {
            ScriptTableIterator entry(excluded, ScriptTableIterator::ListElements);
            while (entry.Next())
            {
                std::wstring name = entry.GetWString(std::wstring(), false);
                if (!name.empty())
                    m_excludedNames.push_back(name);
            }
        }
    }
    {
        ScriptTableAccessor essentials;
        if (table.GetTable("essentialItems", essentials))
        {
            essentials.ForEachTableEntry(
                [this](ScriptTableAccessor& entry) {
                    EssentialItem item{entry.GetWString("itemName", std::wstring(), true),
                                       entry.GetInt("count", 0, true)};
                    if (!item.itemName.empty())
                        m_essentialItems.push_back(item);
                },
                [] {});
        }
    }
    // Must come after the exclusions are read, because GatherCandidates checks names against them,
    // and before the roll, which draws from the gathered candidates.
    ReadSelectInfos(table, ItemFactory::GetMain());
    SelectItems();
}

Store::Store(const Store& source)
    : RefObject(source), m_excludedNames(source.m_excludedNames), m_essentialItems(source.m_essentialItems),
      m_maxItemsToSelect(source.m_maxItemsToSelect), m_storeName(source.m_storeName)
{
    // Each store deletes its own rules, so the rules are copied as objects and not as pointers.
    for (const StoreItemSelectInfo* info : source.m_selectInfos)
    {
        StoreItemSelectInfo* copy = ENGINE_NEW StoreItemSelectInfo(*info);
        if (copy)
            m_selectInfos.push_back(copy);
    }
    // The source's stock is not copied, so two stores never own the same item.
    SelectItems();
}

Store::~Store()
{
    DeleteStock();
    for (StoreItemSelectInfo* info : m_selectInfos)
        delete info;
    m_selectInfos.clear();
}

void Store::ReadSelectInfos(ScriptTableAccessor& table, ItemFactory* factory)
{
    ScriptTableAccessor rules;
    // A table without rules is valid: the stock is then the essential items only.
    if (!table.GetTable("itemSelectInfo", rules))
        return;
    rules.ForEachTableEntry(
        [this, factory](ScriptTableAccessor& entry) {
            StoreItemSelectInfo* info = ENGINE_NEW StoreItemSelectInfo(entry);
            if (!info)
                return;
            GatherCandidates(*info, factory);
            m_selectInfos.push_back(info);
        },
        [] { LogError(L"Error getting item select info from table"); });
}

void Store::GatherCandidates(StoreItemSelectInfo& info, ItemFactory* factory) const
{
    info.candidates.clear();
    info.picked = 0;
    // The rule stays without candidates, and SelectItems leaves such a rule out of the draw.
    if (!factory)
        return;
    const int32_t type = static_cast<int32_t>(info.storeItemType);
    // The filters run once, when the table is read. Later rolls and copies reuse the resulting
    // list without testing it again.
    for (const auto& entry : factory->GetPrototypes())
    {
        const InventoryItem* prototype = entry.second;
        if (!prototype)
            continue;
        const InventorySetupInfo& setup = prototype->GetSetupInfo();
        if (setup.storeItemType != type)
            continue;
        // Keeps a recipe book off the shelf when the player already has its recipes.
        if (IsRecipeBookType(info.storeItemType) && IsRecipeKnown(*prototype))
            continue;
        if (std::find(m_excludedNames.begin(), m_excludedNames.end(), prototype->GetName()) != m_excludedNames.end())
            continue;
        if (!IsTimelineOpen(setup))
            continue;
        if (!info.IsInPriceBand(setup.buyPrice))
            continue;
        // Borrowed from the factory: the pointer is valid only as long as the catalogue is, and
        // the store must not delete it.
        info.candidates.push_back(prototype);
    }
    ShuffleVector(info.candidates);
}

bool Store::IsRecipeKnown(const InventoryItem& item)
{
    // Only a recipe book can be offered as one: anything else counts as known.
    const RecipeItem* book = dynamic_cast<const RecipeItem*>(&item);
    return !book || !book->IsRecipeSetLocked();
}

bool Store::IsTimelineOpen(const InventorySetupInfo& setup)
{
    const GameplayQueries& queries = GameplayQueries::Get();
    // Returns before the counter is raised, as no section is looked up in this case.
    if (!queries.HasQuests())
        return false;
    // One lookup for the start section and one for the end section.
    s_narrativeLookups += 2;
    return queries.IsNarrativeSectionBetween(setup.storeTimelineStart, setup.storeTimelineEnd);
}

void Store::DeleteStock()
{
    // Stock pointers that a caller kept from before a new roll are dangling after this.
    for (InventoryItem* item : m_stock)
        delete item;
    m_stock.clear();
}

void Store::SelectItems()
{
    DeleteStock();

    ItemFactory* factory = ItemFactory::GetMain();
    for (const EssentialItem& essential : m_essentialItems)
    {
        // Essential items face only the timeline test; the exclusion list and the price bands do
        // not apply to them.
        const InventorySetupInfo* setup = factory ? factory->GetInventorySetupInfo(essential.itemName.c_str()) : nullptr;
        if (!setup || !IsTimelineOpen(*setup))
            continue;
        if (InventoryItem* item = factory->CreateItem(essential.itemName.c_str(), essential.count))
            AddToStock(item);
    }

    RandomSelector<StoreItemSelectInfo*> selector;
    for (StoreItemSelectInfo* info : m_selectInfos)
    {
        // Every roll starts the rules over with their candidates in a new order.
        info->picked = 0;
        ShuffleVector(info->candidates);
        // A rule of weight 0 is never drawn; left in, it would be the selector's fallback
        // once the others have run out.
        if (!info->candidates.empty() && info->selectWeight > 0.0f)
            selector.AddSelection(info, info->selectWeight);
    }
    selector.UpdateProbabilities();

    // Essential stacks count towards the limit: with a limit of 8 and 3 of them, up to 5 more
    // stacks are drawn. If they alone reach the limit, all stay and nothing is drawn. A draw that
    // joins an existing stack does not raise the size, so the loop goes on. The cast keeps the
    // comparison signed, so a negative limit draws nothing.
    while (selector.GetNumSelections() > 0 && static_cast<int32_t>(m_stock.size()) < m_maxItemsToSelect)
    {
        StoreItemSelectInfo* info = selector.Select();
        InventoryItem* item = nullptr;
        if (const InventoryItem* candidate = info ? info->TakeNextCandidate() : nullptr)
        {
            // The prototype is shared by the whole catalogue, so the stock gets a clone and the
            // count is set on that.
            item = candidate->Clone();
            if (item)
            {
                item->SetCount(info->DrawStackCount(item->GetSetupInfo().buyPrice));
                AddToStock(item);
            }
        }
        // Only the null test on item is allowed here, since AddToStock may have deleted the
        // object. A rule leaves the draw when it yields nothing and is exhausted; after a failed
        // clone with candidates left, it stays in.
        if (!item && (!info || info->IsExhausted()))
        {
            const Vector<RandomSelector<StoreItemSelectInfo*>::Selection>& selections = selector.GetSelections();
            for (size_t i = 0; i < selections.size(); ++i)
            {
                if (selections[i].value == info)
                {
                    // The loop must end right after the removal, because the positions in the list
                    // have shifted. Each rule was added once, so there is no second match to look
                    // for.
                    selector.RemoveSelection(static_cast<int>(i));
                    break;
                }
            }
            // The removed rule's share has to be spread over the remaining ones before the next
            // Select.
            selector.UpdateProbabilities();
        }
    }
    m_changed = true;
}

InventoryItem* Store::AddToStock(InventoryItem* item)
{
    if (!item)
        return nullptr;
    // Keeps one stack per name, which also makes the stock's size equal to the number of different
    // items.
    for (InventoryItem* held : m_stock)
    {
        if (held && held->GetName() == item->GetName())
        {
            // The incoming object is deleted once its count is added, so callers must go on with
            // the returned stack.
            held->SetCount(Inventory::AddCapped(held->GetCount(), item->GetCount()));
            delete item;
            return held;
        }
    }
    m_stock.push_back(item);
    return item;
}

bool Store::IsInStock(const InventoryItem* item) const
{
    return Contains(m_stock, item);
}

int32_t Store::BuyPrice(const InventoryItem& item, int32_t amount, const Character* buyer)
{
    // Rounding is done once per trade: at a unit price of 7 and a factor of 0.5, two units cost 7
    // together but 4 + 4 = 8 when bought singly.
    return TradePrice(item.GetSetupInfo().buyPrice, amount, buyer ? buyer->GetBuyPriceFactor() : 1.0f);
}

int32_t Store::SellPrice(const InventoryItem& item, int32_t amount, const Character* seller)
{
    return TradePrice(item.GetSetupInfo().sellPrice, amount, seller ? seller->GetSellPriceFactor() : 1.0f);
}

bool Store::BuyItem(Character* buyer, InventoryItem* storeItem, int32_t amount)
{
    Inventory* inventory = buyer ? buyer->GetInventory() : nullptr;
    if (amount < 1 || !inventory || !storeItem)
        return false;
    // Compared by address only, so storeItem is not read before it is known to be in the stock.
    auto found = std::find(m_stock.begin(), m_stock.end(), storeItem);
    if (found == m_stock.end())
    {
        LogError(L"Store item not found in store");
        return false;
    }
    // An amount above the stack is refused, not cut down to what is there.
    if (storeItem->GetCount() < amount)
        return false;
    // Worked out while storeItem is still whole and owned by the store; later the object may have
    // been merged into the buyer's inventory.
    const int32_t price = BuyPrice(*storeItem, amount, buyer);
    if (inventory->GetMoney() < price)
        return false;

    InventoryItem* bought = storeItem;
    if (amount < storeItem->GetCount())
    {
        // The last step that can fail, so it comes before the money is taken.
        bought = storeItem->SplitOff(amount);
        if (!bought)
            return false;
    }
    else
    {
        *found = m_stock.back();
        // The last stack has just taken the sold one's place, so dropping the end removes no other
        // item. The order of the stock is not kept.
        m_stock.pop_back();
    }
    inventory->SetMoney(inventory->GetMoney() - price);
    inventory->AddItem(bought);
    m_changed = true;
    return true;
}

bool Store::SellItem(Character* seller, InventoryItem* item, int32_t amount)
{
    Inventory* inventory = seller ? seller->GetInventory() : nullptr;
    if (amount < 1 || !inventory || !item)
        return false;
    if (!Contains(inventory->GetItems(), item))
    {
        LogError(L"Inventory item to sell not found in inventory.");
        return false;
    }
    if (item->GetCount() < amount)
        return false;

    InventoryItem* sold = item;
    if (amount < item->GetCount())
    {
        // Cloned before anything changes, so a failure leaves both the stack and the money as they
        // were.
        sold = item->Clone();
        if (!sold)
            return false;
        sold->SetCount(amount);
    }
    const int32_t price = SellPrice(*item, amount, seller);
    // The sum is capped, so a seller close to the maximum receives only what still fits.
    inventory->SetMoney(Inventory::AddCapped(inventory->GetMoney(), price));
    if (sold == item)
    {
        // The removal must leave the object alive, because AddToStock takes it over below.
        inventory->RemoveItem(item, false);
    }
    else
    {
        // Selling 4 of 10 leaves 6 here and gives the store a clone of 4. No removal runs in this
        // case, so the change mark and the stats are updated by hand.
        item->SetCount(item->GetCount() - amount);
        inventory->MarkChanged();
        seller->GetTraitHandler().RecalculateStats();
    }
    // From here on the store owns sold and may already have deleted it, so after a whole-stack
    // sale item must not be used either.
    AddToStock(sold);
    m_changed = true;
    return true;
}
