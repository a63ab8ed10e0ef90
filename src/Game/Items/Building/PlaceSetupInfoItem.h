#pragma once
// The placement item of a ship component that takes a setup record from its catalogue
// entry: its placeable is the component of the item's object file, given the item's record
// and the setup values.
//
//   PlaceSetupInfoItem<EngineSetupInfo, EngineShipComponent>   ("PlaceEngineObjectItem")
//   PlaceSetupInfoItem<PropulsionSetupInfo, PropulsionShipComponent>   ("PlacePropulsionObjectItem")
//   PlaceSetupInfoItem<GrinderSetupInfo, GrinderShipComponent>   ("PlaceGrinderObjectItem")
//
// The component class provides SetSetupInfo(const SetupInfo&).

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/Items/Building/PlaceSingleObjectItem.h"

template <typename SetupInfo, typename Component>
class PlaceSetupInfoItem : public PlaceSingleObjectItem
{
public:
    PlaceSetupInfoItem(const std::wstring& name, const InventorySetupInfo& setupInfo, const std::wstring& objectFile,
                       const SharedPlaceableInfo& placeableInfo, const SetupInfo& componentSetup)
        : PlaceSingleObjectItem(name, setupInfo, objectFile, placeableInfo), m_componentSetup(componentSetup)
    {
    }
    PlaceSetupInfoItem(const PlaceSetupInfoItem& other) = default;
    ~PlaceSetupInfoItem() override {}

    // The object file's component, named after the item, with the item's record and setup
    // values. Null when the file gives nothing ("Could not create object:  %s") or another
    // kind of object ("Could convert object to specified type:  %s"; it is discarded).
    PlaceableObject* CreatePlaceable(GameWorld* world, bool rightFacing) override
    {
        (void)rightFacing;
        PlaceableObject* placeable = CreatePlaceableFromFile(world, GetObjectFile(), GetName(), GetPlaceableInfo());
        if (!placeable)
            return nullptr;
        Component* component = dynamic_cast<Component*>(placeable);
        if (!component)
        {
            LogError(L"Could convert object to specified type:  %s", GetObjectFile().c_str());
            placeable->Uninitialize();
            delete placeable;
            return nullptr;
        }
        component->SetSetupInfo(m_componentSetup);
        return component;
    }

    const SetupInfo& GetComponentSetup() const { return m_componentSetup; }

private:
    PlaceSetupInfoItem& operator=(const PlaceSetupInfoItem&) = delete;

    SetupInfo m_componentSetup;
};
