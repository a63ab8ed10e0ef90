#pragma once
// The catalogue entry of the placement item of a propeller or another propulsion
// component (item type "PlacePropulsionObjectItem"):
//   { objectType = "PlacePropulsionObjectItem", name = "Propeller", inventorySetupInfo = {...},
//     configFile = "../Data/Objects/Placeable/Propeller.lua", placeableSetupInfo = {...},
//     propulsionSetupInfo = { maxForce = 1, responsiveness = 1 } }
// Until the ship component exists its items are PlaceSingleObjectItems of the
// configuration file; the definition keeps the component's values for it.

#include "Game/Items/CreateInfos/PlaceObjectItemCreateInfo.h"

class ScriptTableAccessor;

// The values the item gives the component it places.
struct PropulsionSetupInfo
{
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

    const PropulsionSetupInfo& GetComponentSetup() const { return m_setup; }

private:
    PropulsionSetupInfo m_setup;
};
