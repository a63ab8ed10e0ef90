#pragma once
// The catalogue entry of the placement item of an engine component (item type
// "PlaceEngineObjectItem"):
//   { objectType = "PlaceEngineObjectItem", name = "Engine", inventorySetupInfo = {...},
//     configFile = "../Data/Objects/Placeable/Engine.lua", placeableSetupInfo = {...},
//     engineSetupInfo = { availableEnergy = 1 } }
// Its items are PlaceSetupInfoItems that make the configuration file's engine with the
// entry's energy.

#include "Game/Items/CreateInfos/PlaceObjectItemCreateInfo.h"

class ScriptTableAccessor;

// The values the item gives the component it places.
struct EngineSetupInfo
{
    virtual ~EngineSetupInfo() {}

    // The energy it makes available to the ship.
    float availableEnergy = 1.0f;

    // "availableEnergy" (expected: a missing one is reported and keeps its default).
    void Load(ScriptTableAccessor& table);
};

class EngineObjectItemCreateInfo : public PlaceObjectItemCreateInfo
{
public:
    // The keys of a placement item, then "engineSetupInfo" ("Could not get
    // engineSetupInfo for: %s" without it: the values keep their defaults).
    explicit EngineObjectItemCreateInfo(ScriptTableAccessor& entry);

    InventoryItem* CreateItem() override;

    const EngineSetupInfo& GetComponentSetup() const { return m_setup; }

private:
    EngineSetupInfo m_setup;
};
