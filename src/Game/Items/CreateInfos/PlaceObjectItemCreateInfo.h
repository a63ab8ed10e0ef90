#pragma once
// The catalogue entry of an item that places an object (item type "PlaceObjectItem"):
//   { objectType = "PlaceObjectItem", name = "Lantern", inventorySetupInfo = {...},
//     configFile = "../Data/Objects/Placeable/Lantern.lua", placeableSetupInfo = {...} }
// Its items are PlaceSingleObjectItems that make the configuration file's placeable.

#include "Game/GameObject/Placeable/SharedPlaceableInfo.h"
#include "Game/Items/ItemCreateInfo.h"

#include <string>

class PlaceObjectItemCreateInfo : public ItemCreateInfo
{
public:
    // Reads "configFile" (required) and checks for the table "placeableSetupInfo"
    // ("Could not get placeableSetupInfo for: %s" without it).
    explicit PlaceObjectItemCreateInfo(ScriptTableAccessor& entry);

    InventoryItem* CreateItem() override;

    // The record of "placeableSetupInfo" that the item's placeables take.
    const SharedPlaceableInfo& GetPlaceableInfo() const { return m_placeableInfo; }

    const std::wstring& GetConfigFile() const { return m_configFile; }

private:
    std::wstring m_configFile;
    SharedPlaceableInfo m_placeableInfo;
};
