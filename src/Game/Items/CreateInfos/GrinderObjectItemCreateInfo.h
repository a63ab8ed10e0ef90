#pragma once
// The catalogue entry of the placement item of a grinder component (item type
// "PlaceGrinderObjectItem"):
//   { objectType = "PlaceGrinderObjectItem", name = "Grinder", inventorySetupInfo = {...},
//     configFile = "../Data/Objects/Placeable/Grinder.lua", placeableSetupInfo = {...},
//     grinderSetupInfo = { damagePerSec = 1, forceAmount = 1 } }
// Its items are PlaceSetupInfoItems that make the configuration file's grinder with the
// entry's damage and push.

#include "Game/Items/CreateInfos/PlaceObjectItemCreateInfo.h"

class ScriptTableAccessor;

// The values the item gives the component it places.
struct GrinderSetupInfo
{
    virtual ~GrinderSetupInfo() {}

    // The damage it deals per second.
    float damagePerSec = 1.0f;
    // The force it pushes with.
    float forceAmount = 1.0f;

    // "damagePerSec", "forceAmount" (expected: a missing one is reported and keeps its default).
    void Load(ScriptTableAccessor& table);
};

class GrinderObjectItemCreateInfo : public PlaceObjectItemCreateInfo
{
public:
    // The keys of a placement item, then "grinderSetupInfo" ("Could not get
    // grinderSetupInfo for: %s" without it: the values keep their defaults).
    explicit GrinderObjectItemCreateInfo(ScriptTableAccessor& entry);

    InventoryItem* CreateItem() override;

    const GrinderSetupInfo& GetComponentSetup() const { return m_setup; }

private:
    GrinderSetupInfo m_setup;
};
