#pragma once
// One objective row of a quest (an item or creature, how many there are and how many are
// needed), kept up to date by the quest kinds that have rows.

#include "Core/Math/Vector4.h"
#include "Game/Items/EquipColours.h"

#include <cstdint>
#include <string>

struct QuestProgressEntry
{
    std::wstring name;
    std::wstring icon;
    int32_t entryKind = 0;
    Vector4 primaryColour = GetCustomEquipColour();
    Vector4 secondaryColour = GetCustomEquipColour();
    int32_t current = 0;
    int32_t required = 0;
};
