#pragma once
// One stack of one kind of item: its catalogue name, its copy of the item's setup record,
// its kind, how it is worn or held (its EquipInfo, if any) and the number of units it
// stands for. Items live in inventories, stashes, stores and the world's item pickups, are
// made by name through the world's item factory, and are used, equipped and drawn through
// the virtual operations below, which the item kinds override.
//
// A configuration file (weapons, clothing) defines its keys as globals:
//   itemType = "Clothing"
//   equipInfo = { locations = {"Shirt"}, segments = {...} }

#include "Game/Items/InventorySetupInfo.h"
#include "Game/Items/ItemType.h"

#include <cstdint>
#include <string>

class Character;
class EquipInfo;
class Frustum;
class GameWorld;
class InputArchive;
class ItemFactory;
class OutputArchive;
class RenderQueue;
class ScriptTableAccessor;

class InventoryItem
{
public:
    // Type -1, count 1, not equipped, no EquipInfo.
    InventoryItem(const std::wstring& name, const InventorySetupInfo& setupInfo);
    // As above with the type; -1 is reported ("Invalid type %S specified for inventory
    // item") and kept.
    InventoryItem(const std::wstring& name, const InventorySetupInfo& setupInfo, ItemType type);
    // Copies everything; the EquipInfo is copied deeply.
    InventoryItem(const InventoryItem& other);
    virtual ~InventoryItem();

    // A new item of the same name and count from the main game world's item factory; null
    // when there is no main world or the name is no longer in its catalogue.
    virtual InventoryItem* Clone() const;
    // Part of the stack as a clone of amount units, this stack keeping the rest; null, with
    // this stack unchanged, when the clone cannot be made.
    InventoryItem* SplitOff(int32_t amount);
    virtual void Reset() {}
    virtual void Update(float /*dt*/) {}
    // An item that draws something of its own adds it to the queue.
    virtual void Render(const Frustum& /*frustum*/, RenderQueue* /*queue*/) {}
    // Sets the equipped flag; with a character and an EquipInfo, puts the equipment on
    // the character's model, refreshes its clothing and hands it the weapon type (unless
    // the EquipInfo gives none).
    virtual void Equip(Character* character);
    // Clears the equipped flag; clothing and weapons take their equipment off the model
    // again (the weapon type goes back to None); other kinds leave it on.
    virtual void Unequip(Character* character);
    // Called while the user holds the use action, with the user's world.
    virtual void Use(Character* /*user*/, GameWorld* /*world*/) {}
    // Called when the use action ends.
    virtual void StopUse(Character* /*user*/, GameWorld* /*world*/) {}
    // True when the stack is used up (the inventory then removes and deletes it).
    virtual bool QuickUse(Character* /*user*/) { return false; }
    virtual bool IsInUse() const { return false; }
    virtual bool CanAimAtBackground() const { return false; }
    virtual float GetRange() const { return 0.0f; }
    virtual int32_t GetAvailableCount() const { return m_count; }
    // True for the tools that repair blocks (they show destroyed built blocks that are
    // marked for repair).
    virtual bool IsRepairItem() const { return false; }
    // True for the tool that takes built things apart.
    virtual bool IsDismantling() const { return false; }
    virtual void OnTransitionBegin() {}
    virtual void OnTransitionEnd() {}
    // "%s (%d)": the display name and the count, also for a count of 1.
    virtual std::wstring GetDisplayName() const;
    // Appends the price, sell price and weight lines.
    virtual void AppendTooltip(std::wstring& text) const;
    // Reads "itemType" (required) from a configuration file's globals.
    virtual void LoadSetup(ScriptTableAccessor& table);

    // Runs an item's configuration file in a script space of its own and hands its globals
    // to the item's LoadSetup. A file that cannot be run is reported; the item keeps its
    // defaults.
    static void LoadConfigFile(const std::wstring& path, InventoryItem* item);

    // The item's name and int32 count.
    static void SaveToArchive(OutputArchive& archive, const InventoryItem& item);
    // A new item made through the factory (the main game world's when null) from a saved
    // name and count; null when the archive is short, the count negative or the name
    // unknown (the count is read all the same, so the archive stays aligned).
    static InventoryItem* LoadFromArchive(InputArchive& archive, ItemFactory* factory = nullptr);

    const std::wstring& GetName() const { return m_name; }
    const InventorySetupInfo& GetSetupInfo() const { return m_setupInfo; }
    // The filter tab the inventory screen lists the item under; some kinds fix it.
    void SetInventoryFilter(int32_t filter) { m_setupInfo.inventoryFilter = filter; }
    // The name the player sees: the setup's display name, or the catalogue name when the
    // setup has none.
    const std::wstring& GetShownName() const;
    ItemType GetItemType() const { return m_itemType; }
    void SetItemType(ItemType type) { m_itemType = type; }
    // Null when the item is neither worn nor held.
    EquipInfo* GetEquipInfo() const { return m_equipInfo; }
    // Takes ownership; the previous one is deleted.
    void SetEquipInfo(EquipInfo* equipInfo);
    bool IsEquipped() const { return m_equipped; }
    int32_t GetCount() const { return m_count; }
    void SetCount(int32_t count) { m_count = count; }
    // The weight of one unit.
    float GetWeight() const { return m_setupInfo.weight; }
    // The weight of the whole stack.
    float GetTotalWeight() const { return m_setupInfo.weight * static_cast<float>(m_count); }

protected:
    void SetEquipped(bool equipped) { m_equipped = equipped; }

private:
    InventoryItem& operator=(const InventoryItem&) = delete;

    std::wstring m_name;
    bool m_equipped = false;
    InventorySetupInfo m_setupInfo;
    ItemType m_itemType = ItemType_Invalid;
    EquipInfo* m_equipInfo = nullptr;
    int32_t m_count = 1;
};
