/*
 * Two tables indexed by PickupType turn a type name into its number and a number into the Lua file
 * of its object, so a name can lead to a file by calling the two functions in turn.
 */
#include "Game/GameObject/Pickups/PickupType.h"

#include "Core/Assert.h"

namespace
{
// A row's position is the enum value it stands for, so this table and the file table must both
// keep the enum's order.
const wchar_t* const PickupTypeNames[NumPickupTypes] = {
    L"TwoColorPickupType",  L"FullColorPickupType",     L"GibPickupType",       L"BoxPickupType",
    L"AncientTabletPickupType", L"AlbedoPickupType",    L"CintrintasPickupType", L"NigredoPickupType",
    L"RubedoPickupType",    L"LifestoneGemPickupType",  L"LifestoneFragmentPickupType",
};

const wchar_t* const PickupObjectFiles[NumPickupTypes] = {
    L"../Data/Objects/Pickups/TwoColorPickup.lua",
    L"../Data/Objects/Pickups/FullColorPickup.lua",
    L"../Data/Objects/Pickups/GibPickup.lua",
    L"../Data/Objects/Pickups/BoxPickup.lua",
    L"../Data/Objects/Pickups/AncientTabletPickup.lua",
    L"../Data/Objects/Pickups/AlbedoPickup.lua",
    L"../Data/Objects/Pickups/CintrintasPickup.lua",
    L"../Data/Objects/Pickups/NigredoPickup.lua",
    L"../Data/Objects/Pickups/RubedoPickup.lua",
    L"../Data/Objects/Pickups/LifestoneGemPickup.lua",
    L"../Data/Objects/Pickups/LifestoneFragmentPickup.lua",
};
} // namespace

int32_t PickupTypeFromName(const std::wstring& name)
{
    for (int32_t i = 0; i < NumPickupTypes; ++i)
        if (name == PickupTypeNames[i])
            return i;
    ASSERT(false, L"Type not found for: %s", name);
    return TwoColorPickupType;
}

// The range test also turns away NumPickupTypes itself: 10 gives the last file, 11 gives null.
const wchar_t* GetPickupObjectFile(int32_t type)
{
    if (type < 0 || type >= NumPickupTypes)
        return nullptr;
    return PickupObjectFiles[type];
}
