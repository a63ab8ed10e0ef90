#pragma once
// The record every catalogue entry carries and every item copies: the item's name, its
// display name, its weight per unit, and how it looks and sounds as a pickup in the world.
//
// So far it holds what the world's pickups read; prices, stacking, store and loot
// availability and the other texts come with the inventory screens and the stores.

#include "Game/Audio/AudioGUID.h"

#include <cstdint>
#include <string>

class ScriptTableAccessor;

class InventorySetupInfo
{
public:
    // The record of an item built without a definition.
    InventorySetupInfo();
    // The defaults, the name, then the keys of the table; a missing required key is
    // reported by the table reader and keeps its default.
    InventorySetupInfo(ScriptTableAccessor& table, const std::wstring& itemName);

    std::wstring name;
    std::wstring pickupIconFile;
    int32_t pickupType = 0;
    int32_t iconPrimaryColor = 0;
    int32_t iconSecondaryColor = 0;
    float weight = 0.0f;
    std::wstring itemDisplayName;
    AudioGUID pickupSound;
    std::string pickupScript;
};
