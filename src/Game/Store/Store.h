#pragma once
// The stock and the trading rules of one shopkeeper, read from the shopkeeper's object
// table:
//
//   storeName = "Harbour Goods"
//   maxItemsToSelect = 8                 -- the random selection fills the stock to this
//   itemsToExclude = { "Radio" }         -- never picked at random
//   essentialItems = { { itemName = "Bread", count = 5 } }   -- always offered
//   itemSelectInfo = { { storeItemType = "Food", priceMin = 1, priceMax = 50, ... } }
//
// Every build or copy rolls a fresh stock: the essential items whose store timeline is
// open, then items drawn from the selection rules (StoreItemSelectInfo) until the stock
// holds maxItemsToSelect stacks or the rules run out. The stock holds one stack per item
// name: an item drawn or sold that the stock already holds joins that stack. An item is offered only while the
// narrative's current section lies between its "storeTimelineStart" and
// "storeTimelineEnd" sections. After that the stock changes only by trading.
//
// Prices are whole money, per trade: the buyer pays ceil(unit buy price x amount x its
// buy factor), the seller receives ceil(amount x unit sell price x its sell factor), each
// product in single precision (Character's trading factors; 1 without a character). The
// store pages show totals from BuyPrice and SellPrice, so what is shown is what is charged.
//
// The store is reference counted: the shopkeeper holds the first reference, the main game
// state another while the store page shows it. Its rules name prototype items of the main
// world's catalogue, so a store lives no longer than that world.

#include "Core/RefObject.h"
#include "Core/STL/STLTypes.h"

#include <cstdint>
#include <string>

class Character;
class InventoryItem;
class InventorySetupInfo;
class ItemFactory;
class ScriptTableAccessor;
class StoreItemSelectInfo;

class Store : public RefObject
{
public:
    struct EssentialItem
    {
        std::wstring itemName;
        int32_t count;
    };

    // Reads the table (items of the main world's catalogue) and rolls the stock.
    explicit Store(ScriptTableAccessor& table);
    // Excluded names, essential items, maxItemsToSelect, the name and the rules (with
    // their gathered candidates) are copied; the stock is rolled anew.
    Store(const Store& source);
    // Deletes the stock and the rules.
    ~Store() override;

    // Rolls the stock: deletes it, adds the essential items whose timeline is open, then
    // draws from the rules.
    void SelectItems();

    // The buyer takes amount of a stock item and pays its price. False, with nothing
    // changed, for an amount below 1, a buyer without an inventory, an item not in the
    // stock ("Store item not found in store"), too few in stock, too little money, or a
    // clone that cannot be made.
    bool BuyItem(Character* buyer, InventoryItem* storeItem, int32_t amount);
    // The seller hands amount of a carried item to the store and gains its price (money
    // stays at most Inventory::MaxMoney). The whole stack moves as the very object, part
    // of it as a clone; either joins the stock's stack of that name when there is one
    // (the sold object is then deleted), so the stock never lists one item twice. False,
    // with nothing changed, for an amount below 1, a seller without an inventory, an item
    // it does not carry ("Inventory item to sell not found in inventory."), too few
    // carried, or a clone that cannot be made.
    bool SellItem(Character* seller, InventoryItem* item, int32_t amount);

    // What the trade of amount units costs or earns, 0..Inventory::MaxMoney (an amount
    // below 1, or a negative unit price, gives 0).
    static int32_t BuyPrice(const InventoryItem& item, int32_t amount, const Character* buyer);
    static int32_t SellPrice(const InventoryItem& item, int32_t amount, const Character* seller);

    // Whether the store timeline of an item is open: both of its sections are in the
    // narrative timeline and the current section lies between them, ends included.
    // Closed without a quest manager.
    static bool IsTimelineOpen(const InventorySetupInfo& setup);
    // How many narrative sections stores have looked up by name since the program
    // started (two per timeline test), for measurements.
    static uint64_t GetNarrativeLookupCount() { return s_narrativeLookups; }

    const Vector<InventoryItem*>& GetStock() const { return m_stock; }
    bool IsInStock(const InventoryItem* item) const;
    const std::wstring& GetStoreName() const { return m_storeName; }
    int32_t GetMaxItemsToSelect() const { return m_maxItemsToSelect; }
    const Vector<StoreItemSelectInfo*>& GetSelectInfos() const { return m_selectInfos; }
    const Vector<std::wstring>& GetExcludedNames() const { return m_excludedNames; }
    const Vector<EssentialItem>& GetEssentialItems() const { return m_essentialItems; }
    bool IsChanged() const { return m_changed; }
    void SetChanged(bool changed) { m_changed = changed; }

private:
    Store& operator=(const Store&) = delete;

    void ReadSelectInfos(ScriptTableAccessor& table, ItemFactory* factory);
    // The rule's candidates from the catalogue's prototypes, in name order, then shuffled.
    void GatherCandidates(StoreItemSelectInfo& info, ItemFactory* factory) const;
    // Whether the player already knows the recipe set of a recipe book.
    static bool IsRecipeKnown(const InventoryItem& item);
    void DeleteStock();
    // Joins the item to the stock's stack of its name (deleting it) or appends it; the
    // stack that now holds the count.
    InventoryItem* AddToStock(InventoryItem* item);

    static uint64_t s_narrativeLookups;

    Vector<StoreItemSelectInfo*> m_selectInfos;
    Vector<std::wstring> m_excludedNames;
    Vector<EssentialItem> m_essentialItems;
    int32_t m_maxItemsToSelect = 0;
    Vector<InventoryItem*> m_stock;
    std::wstring m_storeName;
    bool m_changed = true;
};
