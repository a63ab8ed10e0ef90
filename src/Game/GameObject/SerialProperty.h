#pragma once
// The tags of the save format. Every saved object is a run of tagged properties, and the
// world archive's sections for the managers open with a tag of their own. The values are
// written to disk: they never change.

#include <cstdint>
#include <string>

enum class SerialProperty : int32_t
{
    GameObject = 0,
    GameObjectEnd = 1,
    Position = 2,
    Velocity = 3,
    ApplyGravity = 4,
    Basic = 5,
    SpawnPosition = 6,
    CreatureEffects = 7,
    CreatureHealth = 8,
    State = 9,
    Inventory = 10,
    InventoryItem = 11,
    Money = 12,
    Interaction = 13,
    CharacterTraits = 14,
    Achievements = 15,
    Customization = 16,
    PlayerRecipeBook = 17,
    PlayerStash = 18,
    Blocks = 19,
    Placeables = 20,
    IslandStamps = 21,
    RoomOccluders = 22,
    AreaDescriptor = 23,
    GasGrid = 24,
    AreaInfo = 25,
    DockInfo = 26,
    StartupScript = 27,
    BlockProcessor = 28,
    SingleIslandStampRenderObject = 29,
    ShipDockId = 30,
    ShipAnchored = 31,
    ShipWaitingAtDock = 32,
    Origin = 33,
    Rotation = 34,
    Scale = 35,
    UpDir = 36,
    Hitpoints = 37,
    OffsetFromGrid = 38,
    CoordExtent = 39,
    BlockgridIndex = 40,
    PlaceableMisc = 41,
    OwnedByPlayer = 42,
    HealthState = 43,
    BottomLeftCoordsInGrid = 44,
    ScriptedInteractEvent = 45,
    AutoTurretProps = 46,
    DoorProps = 47,
    QuestManager = 48,
    WorldMap = 49,
    SpawnPoint = 50,
    CrewMemberProps = 51,
    ShipOwner = 52,
    Faction = 53,
    DockManager = 54,
    AreaCacheManager = 55,
    PlayerName = 56,
};

// The number of tags; every value from 0 below it has a name.
constexpr int32_t SerialPropertyCount = 57;

// The tag's name as the save format knows it ("Position"); for a value outside the
// enumeration, logs "Invalid property: %d" and gives the empty text.
std::wstring GetSerialPropertyName(SerialProperty property);
std::wstring GetSerialPropertyName(int32_t property);

// What an object is being written into, handed to every SerializeProperty: the cache of an
// area left behind (0), a full save (1) or the docks' cache of a stored ship (2).
enum SaveKind : int32_t
{
    SaveKind_AreaCache = 0,
    SaveKind_FullSave = 1,
    SaveKind_ShipCache = 2,
};
