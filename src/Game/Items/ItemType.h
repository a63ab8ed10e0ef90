#pragma once
// The kind of an item, read by name from the "itemType" key of an item's configuration
// data.

#include <cstdint>
#include <string>

enum ItemType : int32_t
{
    ItemType_Invalid = -1,
    ItemType_None = 0,
    ItemType_Ingredient = 1,
    ItemType_Weapon = 2,
    ItemType_Clothing = 3,
    ItemType_Usable = 4,
    ItemType_Consumable = 5,
    ItemType_Ammunition = 6,
    ItemType_CraftingTool = 7,
    ItemType_Money = 8,
    ItemType_Radio = 9,
    ItemType_QuestItem = 10,
};

// Exact, case-sensitive names; "Invalid" gives -1 quietly, any other unknown text is
// reported and gives -1.
ItemType ItemTypeFromName(const std::string& name);
// The name of a type; 0 and every value outside -1..10 give the empty text.
const char* ItemTypeToName(int32_t type);
