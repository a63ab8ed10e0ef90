#include "Game/Items/Radio/RadioItem.h"

RadioItem::RadioItem(const std::wstring& name, const InventorySetupInfo& setupInfo)
    : InventoryItem(name, setupInfo, ItemType_Radio)
{
}
