#pragma once
// A part of an airship or building that is more than a block: engines, propulsion, guns,
// control panels, purifiers and grinders. It only records its kind, by which the ship's
// network (ConnectedComponentCluster) files it while it stands on a grid.

#include "Game/GameObject/Placeable/PlaceableObject.h"

#include <cstdint>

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

class ShipComponent : public PlaceableObject
{
public:
    ~ShipComponent() override {}

    int32_t GetComponentType() const { return m_componentType; }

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

private:
    ShipComponent& operator=(const ShipComponent&) = delete;

    int32_t m_componentType;
};
