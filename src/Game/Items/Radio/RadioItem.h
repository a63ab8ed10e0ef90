#pragma once
// The radio the player calls for help with: "Radio" in the catalogue. It has no data of its
// own and is never used up.
//
//   { objectType = "Radio", name = "Radio", inventorySetupInfo = {...} }
//
// So far the radio is an item of the radio type; calling for help comes with its use.

#include "Game/Items/InventoryItem.h"

class RadioItem : public InventoryItem
{
public:
    RadioItem(const std::wstring& name, const InventorySetupInfo& setupInfo);
    ~RadioItem() override {}
};
