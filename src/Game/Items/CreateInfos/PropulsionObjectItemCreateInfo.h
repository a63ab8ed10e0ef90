#pragma once
// The catalogue entry of the placement item of a propeller or another propulsion
// component (item type "PlacePropulsionObjectItem"):
//   { objectType = "PlacePropulsionObjectItem", name = "ShipPropeller", inventorySetupInfo = {...},
//     configFile = "../Data/Objects/Placeable/Ships/ShipPropeller.lua", placeableSetupInfo = {...},
//     propulsionSetupInfo = { maxForce = 1, responsiveness = 1 } }
// Its items are PlaceSetupInfoItems that make the configuration file's propeller, balloon
// or rocket with the entry's force and responsiveness.

#include "Game/Items/CreateInfos/PlaceObjectItemCreateInfo.h"

class ScriptTableAccessor;

// The values the item gives the component it places.
struct PropulsionSetupInfo
{
    virtual ~PropulsionSetupInfo() {}

    // The largest force the component gives.
    float maxForce = 1.0f;
    // How quickly it answers the controls.
    float responsiveness = 1.0f;

    // "maxForce", "responsiveness" (expected: a missing one is reported and keeps its default).
    void Load(ScriptTableAccessor& table);
};

class PropulsionObjectItemCreateInfo : public PlaceObjectItemCreateInfo
{
public:
    // The keys of a placement item, then "propulsionSetupInfo" ("Could not get
    // propsulsionSetupInfo for: %s" without it: the values keep their defaults).
    explicit PropulsionObjectItemCreateInfo(ScriptTableAccessor& entry);

    InventoryItem* CreateItem() override;

    const PropulsionSetupInfo& GetComponentSetup() const { return m_setup; }

private:
    PropulsionSetupInfo m_setup;
};
