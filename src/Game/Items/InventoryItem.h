#pragma once
// One stack of one kind of item: its catalogue name, its copy of the item's setup record
// and the number of units it stands for. Items live in inventories and in the world's
// item pickups and are made by name through the world's item factory.
//
// So far the plain item: naming, counting, weighing, copying and saving; using, equipping
// and drawing come with the item kinds that need them.

#include "Game/Items/InventorySetupInfo.h"

#include <cstdint>
#include <string>

class InputArchive;
class ItemFactory;
class OutputArchive;

class InventoryItem
{
public:
    InventoryItem(const std::wstring& name, const InventorySetupInfo& setupInfo);
    InventoryItem(const InventoryItem& other);
    virtual ~InventoryItem() {}

    // A new item of the same name and count from the main game world's item factory (null,
    // reported by the factory, for a name it lacks); a plain copy where no main game world
    // exists.
    virtual InventoryItem* Clone() const;
    // "%s (%d)": the display name and the count.
    virtual std::wstring GetDisplayName() const;
    // The name the player sees: the setup's display name, or the catalogue name when the
    // setup has none.
    const std::wstring& GetShownName() const;
    // True for the tools that repair blocks (they show destroyed built blocks that are
    // marked for repair).
    virtual bool IsRepairItem() const { return false; }

    // The item's name and int32 count.
    static void SaveToArchive(OutputArchive& archive, const InventoryItem& item);
    // A new item made through the factory (the main game world's when null) from a saved
    // name and count; null when the archive is short, the count negative or the name
    // unknown.
    static InventoryItem* LoadFromArchive(InputArchive& archive, ItemFactory* factory = nullptr);

    const std::wstring& GetName() const { return m_name; }
    const InventorySetupInfo& GetSetupInfo() const { return m_setupInfo; }
    int32_t GetCount() const { return m_count; }
    void SetCount(int32_t count) { m_count = count; }
    // The weight of one unit.
    float GetWeight() const { return m_setupInfo.weight; }
    // The weight of the whole stack.
    float GetTotalWeight() const { return m_setupInfo.weight * static_cast<float>(m_count); }

private:
    InventoryItem& operator=(const InventoryItem&) = delete;

    std::wstring m_name;
    InventorySetupInfo m_setupInfo;
    int32_t m_count = 1;
};
