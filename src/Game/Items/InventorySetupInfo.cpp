#include "Game/Items/InventorySetupInfo.h"

#include "Game/Audio/AudioGUIDs.h"
#include "Game/GameObject/Pickups/PickupType.h"
#include "Game/Items/EquipColours.h"
#include "Lua/ScriptTableAccessor.h"

namespace
{
// An icon has no wearer: the wearer's colours become white.
int32_t IconColour(const std::string& name)
{
    const int32_t colour = EquipColourFromName(name);
    if (colour == EquipColourSkin || colour == EquipColourHair)
        return EquipColourWhite;
    return colour;
}
} // namespace

InventorySetupInfo::InventorySetupInfo()
    : inventoryIconFile(L"../Data/Textures/TestBox.tga"), pickupIconFile(L"../Data/Textures/TestBox.tga"),
      iconPrimaryColor(EquipColourWhite),
      iconSecondaryColor(EquipColourWhite)
{
}

InventorySetupInfo::InventorySetupInfo(ScriptTableAccessor& table, const std::wstring& itemName) : name(itemName)
{
    pickupIconFile = table.GetWString("pickupIconFile", std::wstring(), true);
    pickupType = PickupTypeFromName(table.GetWString("pickupType", std::wstring(), true));
    iconPrimaryColor = IconColour(table.GetString("iconPrimaryColor", std::string(), true));
    iconSecondaryColor = IconColour(table.GetString("iconSecondaryColor", std::string(), true));
    weight = table.GetFloat("weight", 0.0f, true);
    itemDisplayName = table.GetWString("itemDisplayName", std::wstring(), true);
    pickupSound = GetAudioGUIDField(table, "pickupSound", true);
    pickupScript = table.GetString("pickupScript", std::string(), true);
}
