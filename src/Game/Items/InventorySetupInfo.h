#pragma once
// The record every catalogue entry carries and every item copies: icons and their colours,
// prices, weight, stacking, store and loot availability, texts, and the pickup's sound and
// script.
//
//   inventorySetupInfo = {
//       inventoryIconFile = "../Data/Textures/Icons/Wood.tga",
//       pickupIconFile = "../Data/Materials/Textures/Pickups/Pickup_log.tga",
//       pickupType = "FullColorPickupType", maxStackAmount = 999,
//       iconPrimaryColor = "IconWood1", iconSecondaryColor = "IconWood2",
//       buyPrice = 4, sellPrice = 2, weight = 1, ingredientName = "",
//       storeItemType = "CraftIngredient", itemDisplayName = "Wood", itemDescription = "...",
//       pickupSound = "AUDIO_EVENT_SOUND_BLOCKSANDOBJECTS_WOOD_PICKUP", pickupScript = "",
//       InventoryFilter = 5, zoomLevel = 0.065,
//   }

#include "Game/Audio/AudioGUID.h"

#include <cstdint>
#include <string>

class ScriptTableAccessor;

class InventorySetupInfo
{
public:
    // The record of an item built without a definition: the test box icons, white icon
    // colours and store item type 0; otherwise the defaults below.
    InventorySetupInfo();
    // The defaults, the name, then the keys of the table; a missing required key is
    // reported by the table reader and keeps its default.
    InventorySetupInfo(ScriptTableAccessor& table, const std::wstring& itemName);

    std::wstring name;
    // A second name under which recipes may ask for the item.
    std::wstring ingredientName;
    std::wstring inventoryIconFile;
    std::wstring pickupIconFile;
    int32_t pickupType = 0;
    // Equipment colours (EquipColour); the wearer's colours become white on an icon.
    int32_t iconPrimaryColor = -1;
    int32_t iconSecondaryColor = -1;
    // The largest count one stack is meant to hold (the screens and quest rewards read it).
    int32_t maxStackAmount = 999;
    int32_t buyPrice = 0;
    int32_t sellPrice = 0;
    // The weight of one unit.
    float weight = 0.0f;
    // StoreItemType: how stores sell the item.
    int32_t storeItemType = 0;
    // The inventory screen's filter tab: 1 clothes, 2 weapons, 3 food, 4 building, 5 quest.
    int32_t inventoryFilter = 5;
    std::wstring itemDisplayName;
    std::wstring itemDescription;
    AudioGUID pickupSound;
    std::string pickupScript;
    // The narrative sections between which stores offer the item and loot may drop it.
    std::wstring storeTimelineStart = L"Start";
    std::wstring storeTimelineEnd = L"End";
    std::wstring lootTimelineStart = L"Start";
    std::wstring lootTimelineEnd = L"End";
    float zoomLevel = 0.065f;
};
