#pragma once
// The base of the definitions whose items read a configuration file of their own (the
// weapons and clothing): the entry's "configFile" is run through
// InventoryItem::LoadConfigFile, so the item's LoadSetup reads its type, its equipment and
// its looks from the file, and then the kind's record from the catalogue is handed to it.
//
// A configuration file defines plain values and draws no random numbers, so every item it
// configures reads the same. The first item built is kept, and every later item is a copy
// of it: a copy costs a fraction of a Lua state opened, run and closed for each item.

#include "Core/Memory/MemoryManager.h"
#include "Game/Items/ItemCreateInfo.h"

#include <string>

class ConfiguredItemCreateInfo : public ItemCreateInfo
{
public:
    // Reads "configFile" (required).
    explicit ConfiguredItemCreateInfo(ScriptTableAccessor& entry);
    ~ConfiguredItemCreateInfo() override;

    // A copy of the configured item; the first call configures it (BuildConfiguredItem).
    InventoryItem* CreateItem() final;
    // A new item configured from its file: constructed, the file run in a script space of
    // its own, the kind's record handed over. Null when the item could not be allocated.
    InventoryItem* BuildConfiguredItem();

    const std::wstring& GetConfigFile() const { return m_configFile; }

protected:
    // A new item of the kind, not yet configured.
    virtual InventoryItem* NewItem() = 0;
    // Hands the kind's record from the catalogue to a configured item.
    virtual void ApplySetup(InventoryItem& item) = 0;
    // A copy of an item of the kind (one that NewItem made).
    virtual InventoryItem* CopyItem(const InventoryItem& item) = 0;

    // The usual CopyItem of an item class with a copy constructor.
    template <typename Item>
    static InventoryItem* CopyAs(const InventoryItem& item);

private:
    std::wstring m_configFile;
    // The first configured item, the original of every later one; owned.
    InventoryItem* m_configured = nullptr;
};

template <typename Item>
InventoryItem* ConfiguredItemCreateInfo::CopyAs(const InventoryItem& item)
{
    return ENGINE_NEW Item(static_cast<const Item&>(item));
}
