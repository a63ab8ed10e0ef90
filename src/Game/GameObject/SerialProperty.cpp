/*
 * Turns a save tag's number into its name through a table that must stay in the order of the
 * enumeration. A new tag needs its name at the same index and a higher SerialPropertyCount; a
 * missing name would leave a null pointer at the end, from which no string can be built.
 */
#include "Game/GameObject/SerialProperty.h"

#include "Core/Assert.h"

namespace
{
// Indexed by the tag's value.
const wchar_t* const PropertyNames[SerialPropertyCount] = {
    L"GameObject",
    L"GameObjectEnd",
    L"Position",
    L"Velocity",
    L"ApplyGravity",
    L"Basic",
    L"SpawnPosition",
    L"CreatureEffects",
    L"CreatureHealth",
    L"State",
    L"Inventory",
    L"InventoryItem",
    L"Money",
    L"Interaction",
    L"CharacterTraits",
    L"Achievements",
    L"Customization",
    L"PlayerRecipeBook",
    L"PlayerStash",
    L"Blocks",
    L"Placeables",
    L"IslandStamps",
    L"RoomOccluders",
    L"AreaDescriptor",
    L"GasGrid",
    L"AreaInfo",
    L"DockInfo",
    L"StartupScript",
    L"BlockProcessor",
    L"SingleIslandStampRenderObject",
    L"ShipDockId",
    L"ShipAnchored",
    L"ShipWaitingAtDock",
    L"Origin",
    L"Rotation",
    L"Scale",
    L"UpDir",
    L"Hitpoints",
    L"OffsetFromGrid",
    L"CoordExtent",
    L"BlockgridIndex",
    L"PlaceableMisc",
    L"OwnedByPlayer",
    L"HealthState",
    L"BottomLeftCoordsInGrid",
    L"ScriptedInteractEvent",
    L"AutoTurretProps",
    L"DoorProps",
    L"QuestManager",
    L"WorldMap",
    L"SpawnPoint",
    L"CrewMemberProps",
    L"ShipOwner",
    L"Faction",
    L"DockManager",
    L"AreaCacheManager",
    L"PlayerName",
};
} // namespace

// Takes a raw number because tags read from an archive can hold any value. 2 gives "Position",
// while -1 and 57 are logged and give the empty text.
std::wstring GetSerialPropertyName(int32_t property)
{
    if (property < 0 || property >= SerialPropertyCount)
    {
        LogError(L"Invalid property: %d", property);
        return std::wstring();
    }
    return PropertyNames[property];
}

std::wstring GetSerialPropertyName(SerialProperty property)
{
    return GetSerialPropertyName(static_cast<int32_t>(property));
}
