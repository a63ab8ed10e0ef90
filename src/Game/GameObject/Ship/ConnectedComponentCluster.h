#pragma once
// The power and flight network of one connected group of cells: every airship owns one,
// and so will every building. It knows which ship components stand in the group, shares
// the engines' power among the consumers, weighs the group against its lift and the
// propulsion's thrust, and pushes the owner grid's body accordingly every update. It also
// holds the steering: a ship controller, the character at the controls, and the direction
// through which the enemy ship AI flies the group instead.
//
//   ConnectedComponentCluster cluster(table, airship);   // "simulateFakeMovement" picks the controller
//   cluster.AddPlaceable(engine);                        // links it; components join the lists
//   cluster.Update(dt);                                  // power, lift, thrust, forces
//
// Every placeable of the group is linked to the network; only ship components are kept in
// its lists. The pilot is held by id: a pilot that left the world counts as none. Nothing
// of the network is saved; membership is rebuilt as the placeables attach.

#include "Core/Math/Vector2.h"
#include "Core/Math/Vector3.h"
#include "Core/STL/STLTypes.h"
#include "Game/GameObject/Placeable/PlaceableCluster.h"
#include "Game/World/GameObjectId.h"

class BlockGridObject;
class Character;
class PlaceableObject;
class PropulsionShipComponent;
class ScriptTableAccessor;
class ShipComponent;
class ShipController;

class ConnectedComponentCluster : public PlaceableCluster
{
public:
    // The weight of one unit of mass.
    static constexpr float GravityFactor = -70.0f;
    // The game action that switches the weight force (bound to no key).
    static constexpr int32_t ActionToggleGravity = 51;
    static constexpr float MaxForce = 1000000.0f;
    static constexpr float MaxSpeed = 500000.0f;
    static constexpr float MaxAISpeed = 15.0f;

    // Steered by a PlayerShipController (a building's network).
    explicit ConnectedComponentCluster(BlockGridObject* owner);
    // "simulateFakeMovement" (a boolean; anything else, a missing key included, reports
    // "Error getting bool" and counts as false) picks a FakeMovementShipController over a
    // PlayerShipController.
    ConnectedComponentCluster(ScriptTableAccessor& table, BlockGridObject* owner);
    // An empty network for another owner, steered by the same kind of controller.
    ConnectedComponentCluster(const ConnectedComponentCluster& other, BlockGridObject* owner);
    // Frees the lists and deletes the controller.
    ~ConnectedComponentCluster() override;

    // Operators still alive fall off their components, and every listed component's link
    // is cleared and the lists are emptied (the pilot stays).
    void Clear() override;
    // Power, then lift and thrust, then the forces, the speed limit and the damping.
    void Update(float dt) override;

    // The network of the placeable's link; null off a network.
    static ConnectedComponentCluster* Of(const PlaceableObject* placeable);

    // Membership.
    // Leaves any network it is linked to first (this one included), links it here, and a
    // ship component joins the lists. Null reports "Trying to add a NULL placeable".
    void AddPlaceable(PlaceableObject* placeable) override;
    // Clears the link; a ship component leaves the lists. Null reports "Trying to remove a
    // NULL placeable".
    void RemovePlaceable(PlaceableObject* placeable) override;
    // Files the component by its type ("Invalid component type:  %d" for a type no list
    // takes); it always joins the member list. The link is not touched.
    void AddComponent(ShipComponent* component);
    // The reverse of AddComponent (a removal moves the last entry into the gap).
    void RemoveComponent(ShipComponent* component);
    bool ContainsComponent(const PlaceableObject* placeable) const override;
    // Every member of the other network moves here, in order.
    void TakeComponentsFrom(ConnectedComponentCluster& other);
    // The same for a network met through the world's interface.
    void TakeComponentsFrom(PlaceableCluster& other) override;
    Vector2 GetControllerMoveDirection() const override;
    void SetControllerMoveDirection(const Vector2& direction) override;

    // Steering.
    // Releases the controls, then the character takes them (an airship then decides
    // whether its AI flies for a hostile pilot).
    void SetController(Character* character);
    // A living pilot falls off unless dying or dead; the controller loses it; an airship
    // drops its enemy ship AI and the AI flag whether or not there was a pilot.
    void ReleaseController();
    // The AI's direction while it flies the network; otherwise the controller's, each
    // component within [-1, 1] and z 0.
    Vector3 GetMoveDirection() const;
    // The pilot while it is alive in the owner's world; null otherwise.
    Character* GetPilot() const;
    GameObject* GetPilotObject() const override;

    // The thrust the network can deliver now (horizontal, vertical).
    Vector2 GetTotalThrust() const;

    // The results of the last update and the steering state.
    BlockGridObject* GetOwner() const { return m_owner; }
    ShipController* GetShipController() const { return m_shipController; }
    const Vector<ShipComponent*>& GetComponents() const { return m_components; }
    const Vector<ShipComponent*>& GetEngines() const { return m_engines; }
    const Vector<ShipComponent*>& GetPropulsionComponents() const { return m_propulsionComponents; }
    const Vector<ShipComponent*>& GetPoweredComponents() const { return m_poweredComponents; }
    float GetLift() const { return m_lift; }
    float GetWeight() const { return m_weight; }
    float GetHorizontalAvailableForce() const { return m_horizontalAvailableForce; }
    float GetVerticalAvailableForce() const { return m_verticalAvailableForce; }
    // The vertical force of the parts that push: the vertical sum without the balloons,
    // which only lift (their lift is in GetLift).
    float GetVerticalPushingForce() const { return m_verticalPushingForce; }
    float GetProducedPower() const { return m_producedPower; }
    float GetRequiredPower() const { return m_requiredPower; }
    bool IsGravityEnabled() const { return m_gravityEnabled; }
    void SetGravityEnabled(bool enabled) { m_gravityEnabled = enabled; }
    const Vector3& GetAIMoveDirection() const { return m_aiMoveDirection; }
    void SetAIMoveDirection(const Vector3& direction) { m_aiMoveDirection = direction; }
    bool IsAIControlled() const { return m_aiControlled; }
    void SetAIControlled(bool controlled) { m_aiControlled = controlled; }

private:
    ConnectedComponentCluster(const ConnectedComponentCluster&) = delete;
    ConnectedComponentCluster& operator=(const ConnectedComponentCluster&) = delete;

    // Shares the engines' power among the powered components.
    void ComputePowerRatio();
    // The steering's force: what the parts push along the steering (pushed, per axis); under
    // the AI its direction scaled per axis by the parts' thrust (thrust, per axis).
    void ApplyThrust(const Vector3& move, const Vector2& thrust, const Vector2& pushed);
    // Living operators of the members fall off.
    void DropOperators();

    bool m_gravityEnabled = true;
    BlockGridObject* m_owner;
    Vector<ShipComponent*> m_components;
    Vector<ShipComponent*> m_engines;
    Vector<ShipComponent*> m_propulsionComponents;
    Vector<ShipComponent*> m_poweredComponents;
    ObjectReference m_pilot;
    // Owned.
    ShipController* m_shipController = nullptr;
    float m_lift = 0.0f;
    float m_weight = 0.0f;
    float m_horizontalAvailableForce = 0.0f;
    float m_verticalAvailableForce = 0.0f;
    float m_verticalPushingForce = 0.0f;
    float m_producedPower = 0.0f;
    float m_requiredPower = 0.0f;
    Vector3 m_aiMoveDirection;
    bool m_aiControlled = false;
};
