/*
 * Fills the setup record of an item, either with placeholder icons and white colours or from a Lua
 * table. The table constructor converts names such as the pickup type, store type and icon colours
 * into their values while reading, so users of the record need no lookups for them. A missing key
 * falls back to the default passed with the read.
 */
#include "Game/Items/InventorySetupInfo.h"

#include "Game/Audio/AudioGUIDs.h"
#include "Game/GameObject/Pickups/PickupType.h"
#include "Game/Items/EquipColours.h"
#include "Game/Store/StoreItemType.h"
#include "Lua/ScriptTableAccessor.h"

namespace
{
const wchar_t* const TestBoxIcon = L"../Data/Textures/TestBox.tga";

// An icon has no wearer: the wearer's colours become white.
int32_t IconColour(const std::string& name)
{
    // Only the skin and hair colours are replaced; any other result of the lookup passes through
    // unchanged.
    const int32_t colour = EquipColourFromName(name);
    if (colour == EquipColourSkin || colour == EquipColourHair)
        return EquipColourWhite;
    return colour;
}
} // namespace

InventorySetupInfo::InventorySetupInfo()
    : inventoryIconFile(TestBoxIcon), pickupIconFile(TestBoxIcon), iconPrimaryColor(EquipColourWhite),
      iconSecondaryColor(EquipColourWhite)
{
}

InventorySetupInfo::InventorySetupInfo(ScriptTableAccessor& table, const std::wstring& itemName) : name(itemName)
{
    // The order of the reads is the order of the reports a broken entry leaves in the log.
    inventoryIconFile = table.GetWString("inventoryIconFile", std::wstring(), true);
    // The last argument marks a key as required. A missing icon key leaves an empty path here, not
    // the test box icon of the default constructor.
    pickupIconFile = table.GetWString("pickupIconFile", std::wstring(), true);
    pickupType = PickupTypeFromName(table.GetWString("pickupType", std::wstring(), true));
    maxStackAmount = table.GetInt("maxStackAmount", 999, true);
    iconPrimaryColor = IconColour(table.GetString("iconPrimaryColor", std::string(), true));
    iconSecondaryColor = IconColour(table.GetString("iconSecondaryColor", std::string(), true));
    buyPrice = table.GetInt("buyPrice", 0, true);
    sellPrice = table.GetInt("sellPrice", 0, true);
    weight = table.GetFloat("weight", 0.0f, true);
    ingredientName = table.GetWString("ingredientName", std::wstring(), true);
    // The fallback is a name, not a value, so it goes through the same conversion as a name from
    // the table.
    storeItemType = static_cast<int32_t>(StoreItemTypeFromName(table.GetWString("storeItemType", L"NotForSale", true)));
    itemDisplayName = table.GetWString("itemDisplayName", std::wstring(), true);
    itemDescription = table.GetWString("itemDescription", std::wstring(), true);
    pickupSound = GetAudioGUIDField(table, "pickupSound", true);
    // 0 (all) and below are no tab of their own: the item stays under the default one.
    const int32_t filter = table.GetInt("InventoryFilter", -1, false);
    // A missing key reads as -1 and fails this test like 0 does, so the member keeps its initial
    // value; 3 would be stored as 3.
    if (filter >= 1)
        inventoryFilter = filter;
    pickupScript = table.GetString("pickupScript", std::string(), true);
    // Passing the member as its own default keeps its initial value when the key is missing.
    storeTimelineStart = table.GetWString("storeTimelineStart", storeTimelineStart, false);
    storeTimelineEnd = table.GetWString("storeTimelineEnd", storeTimelineEnd, false);
    lootTimelineStart = table.GetWString("lootTimelineStart", lootTimelineStart, false);
    lootTimelineEnd = table.GetWString("lootTimelineEnd", lootTimelineEnd, false);
    // Unlike the timeline keys this one is required, yet a missing key still keeps the member's
    // initial zoom.
    zoomLevel = table.GetFloat("zoomLevel", zoomLevel, true);
}
