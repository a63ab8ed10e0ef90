#pragma once
// The pickup object file an item appears as when it lies in the world; the world maps
// each value to its file.

#include <cstdint>
#include <string>

enum PickupType : int32_t
{
    TwoColorPickupType = 0,
    FullColorPickupType = 1,
    GibPickupType = 2,
    BoxPickupType = 3,
    AncientTabletPickupType = 4,
    AlbedoPickupType = 5,
    CintrintasPickupType = 6,
    NigredoPickupType = 7,
    RubedoPickupType = 8,
    LifestoneGemPickupType = 9,
    LifestoneFragmentPickupType = 10,
    NumPickupTypes = 11,
};

// Exact comparison with the type names ("TwoColorPickupType", ...); any other name reports
// "Type not found for: %s" and gives TwoColorPickupType.
int32_t PickupTypeFromName(const std::wstring& name);
// The object file of a type; null for a value outside the table.
const wchar_t* GetPickupObjectFile(int32_t type);
