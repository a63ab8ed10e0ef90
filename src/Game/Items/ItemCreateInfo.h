#pragma once
// The definition of one item of the catalogue: its name and what it builds. Each item
// type name of the catalogue selects a subclass, which reads the entry's own keys.

#include "Game/Items/InventorySetupInfo.h"

#include <string>

class InventoryItem;
class ScriptTableAccessor;

class ItemCreateInfo
{
public:
    // Reads "name" (required) and the table "inventorySetupInfo" ("Could not get
    // inventorySetupInfo for: %s" without it: the record keeps its defaults).
    explicit ItemCreateInfo(ScriptTableAccessor& entry);
    virtual ~ItemCreateInfo() {}

    // A new item of this definition with count 1, owned by the caller.
    virtual InventoryItem* CreateItem() = 0;

    const std::wstring& GetName() const { return m_name; }
    const InventorySetupInfo& GetSetupInfo() const { return m_setupInfo; }

private:
    ItemCreateInfo(const ItemCreateInfo&) = delete;
    ItemCreateInfo& operator=(const ItemCreateInfo&) = delete;

    std::wstring m_name;
    InventorySetupInfo m_setupInfo;
};
