/*
 * Converts item types to names and back through one table, whose index is the type plus 1.
 */
#include "Game/Items/ItemType.h"

#include "Core/Assert.h"

namespace
{
// Indexed by type + 1; the type 0 has no name.
const char* const TypeNames[] = {
    "Invalid", "", "Ingredient", "Weapon", "Clothing", "Usable", "Consumable", "Ammunition", "CraftingTool",
    "Money",   "Radio", "QuestItem",
};
constexpr int32_t NameCount = static_cast<int32_t>(sizeof(TypeNames) / sizeof(TypeNames[0]));
} // namespace

ItemType ItemTypeFromName(const std::string& name)
{
    // Index 1 is passed over so that the nameless type 0 cannot be matched. "Weapon" is found at
    // index 3 and gives type 2.
    for (int32_t index = 0; index < NameCount; ++index)
        if (index != 1 && name == TypeNames[index])
            return static_cast<ItemType>(index - 1);
    LogError(L"ItemType type not found for: %S", name.c_str());
    return ItemType_Invalid;
}

const char* ItemTypeToName(int32_t type)
{
    // Keeps the index inside the table, so a type added after ItemType_QuestItem needs a new row
    // and a new upper bound.
    if (type < ItemType_Invalid || type > ItemType_QuestItem)
        return "";
    return TypeNames[type + 1];
}
