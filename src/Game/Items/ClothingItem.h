#pragma once
// A worn item (a shirt, boots, a hat): its EquipInfo says at which equipment locations it
// is worn and which segments of the wearer's model it changes. The EquipInfo comes from
// the item's configuration file, its colours from the catalogue entry.
//
// Configuration file:
//   itemType = "Clothing"
//   equipInfo = { locations = {"Shirt"}, segments = {...}, textureBaseDir = "..." }

#include "Game/Items/InventoryItem.h"

#include <string>

class EquipInfo;
class ScriptTableAccessor;

class ClothingItem : public InventoryItem
{
public:
    ClothingItem(const std::wstring& name, const InventorySetupInfo& setupInfo);
    // The EquipInfo is copied with the item.
    ClothingItem(const ClothingItem& other);
    ~ClothingItem() override;

    // A copy: the same name, count, record and EquipInfo the catalogue would build, made
    // without asking the world for it.
    InventoryItem* Clone() const override;

    // The configuration file's globals: "equipInfo" replaces the item's EquipInfo; without
    // it "Could not find equipInfo table for clothing item: %s" is logged.
    void LoadSetup(ScriptTableAccessor& table);
    // Runs the configuration file in a script space of its own and reads its globals.
    void LoadConfigFile(const std::wstring& path);

    // Null until a configuration file gave one.
    EquipInfo* GetEquipInfo() const { return m_equipInfo; }

private:
    ClothingItem& operator=(const ClothingItem&) = delete;

    EquipInfo* m_equipInfo = nullptr;
};
