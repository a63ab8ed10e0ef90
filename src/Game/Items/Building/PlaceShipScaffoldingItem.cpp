#include "Game/Items/Building/PlaceShipScaffoldingItem.h"

PlaceShipScaffoldingItem::PlaceShipScaffoldingItem(const std::wstring& name, const InventorySetupInfo& setupInfo)
    : UsableItem(name, setupInfo, ItemType_Usable)
{
    SetInventoryFilter(4);
}
