#pragma once
// A part of an airship or building that is more than a block: engines, propulsion, guns,
// control panels, purifiers and grinders. It only records its kind, by which the ship's
// network (ConnectedComponentCluster) files it while it stands on a grid.

#include "Core/Assert.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"

#include <cstdint>

class ItemCreateInfo;

// The kinds of ship components. 6 belongs to no component.
enum ShipComponentType : int32_t
{
    ShipComponent_Engine = 1,
    ShipComponent_Propeller = 2,
    ShipComponent_Balloon = 3,
    ShipComponent_Rocket = 4,
    ShipComponent_ControlPanel = 5,
    ShipComponent_Artillery = 7,
    ShipComponent_AirPurifier = 8,
    ShipComponent_Grinder = 9,
};

class Creature;

class ShipComponent : public PlaceableObject
{
public:
    ~ShipComponent() override {}

    int32_t GetComponentType() const { return m_componentType; }

    // Whether the component's blades or grinder may harm the creature it reaches. The
    // player's own ship, waiting at its dock or left hanging with nobody at its controls,
    // spares those of its own side (a walker under the ship at rest was chopped or ground,
    // and his push back drove the ship on along with him); any other ship, or one being
    // steered, spares nobody.
    bool MayHarm(const Creature& creature) const;

protected:
    // The concrete kinds fix their type.
    ShipComponent(ScriptTableAccessor& table, int32_t componentType)
        : PlaceableObject(table), m_componentType(componentType)
    {
    }
    ShipComponent(const wchar_t* name, int32_t componentType) : PlaceableObject(name), m_componentType(componentType)
    {
    }
    ShipComponent(const ShipComponent& other) = default;

    // The examine operation of the kinds that can be examined: asks the game's flow to show
    // this component on the examine screen; outside the main game state that is reported
    // and nothing opens.
    void RequestExamine();

    // The catalogue entry of the item whose name is the component's name, when it is of the
    // kind the component is placed by; null, with "Could not convert the item: '%s' to the
    // proper type", for any other (a world without a catalogue answers null silently).
    template <typename CreateInfo>
    const CreateInfo* FindItemCreateInfo() const
    {
        bool hasCatalogue = false;
        const CreateInfo* item = dynamic_cast<const CreateInfo*>(FindAnyItemCreateInfo(hasCatalogue));
        if (!item && hasCatalogue)
            LogError(L"Could not convert the item: '%s' to the proper type", GetNameString().c_str());
        return item;
    }

private:
    ShipComponent& operator=(const ShipComponent&) = delete;

    const ItemCreateInfo* FindAnyItemCreateInfo(bool& hasCatalogue) const;

    int32_t m_componentType;
};
