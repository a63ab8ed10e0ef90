/*
 * Runs the network of components on one grid: it shares the engines' power among the powered parts
 * and turns steering into forces on the grid's body. Components are filed by kind as they join,
 * and the later static casts rely on that filing. Each update runs the controller, spreads the
 * power, sums weight, lift and available force, and then asks the propulsion parts for thrust; the
 * order matters because the available force depends on the power received. Steering comes from the
 * ship controller or from an AI direction, and ApplyThrust turns the two into force differently.
 */
#include "Game/GameObject/Ship/ConnectedComponentCluster.h"

#include "Box2D/PhysicsController.h"
#include "Core/Assert.h"
#include "Core/Math/MathUtils.h"
#include "Core/Memory/MemoryManager.h"
#include "Engine/Input/InputSystem.h"
#include "Game/Controllers/FakeMovementShipController.h"
#include "Game/Controllers/PlayerShipController.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/GameObject/Ship/Components/EngineShipComponent.h"
#include "Game/GameObject/Ship/Components/PoweredShipComponent.h"
#include "Game/GameObject/Ship/Components/PropulsionShipComponent.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"

#include <algorithm>
#include <cmath>

namespace
{
// At or below this an axis counts as having no thrust, which keeps ApplyThrust from dividing by
// nearly zero.
constexpr float NoThrust = 1e-6f;
constexpr float CounterSteerDamping = 0.8f;
constexpr float IdleDamping = 0.01f;

// The range test relies on the order of the enum: a state inserted between these two counts as
// dying as well.
bool IsDyingOrGone(const Character& character)
{
    const int32_t state = character.GetMovementState();
    return state >= CharacterState_Dying && state <= CharacterState_FadingOut;
}

// Removes the first occurrence, moving the last entry into its place.
void RemoveUnordered(Vector<ShipComponent*>& list, ShipComponent* component)
{
    auto found = std::find(list.begin(), list.end(), component);
    if (found == list.end())
        return;
    *found = list.back();
    list.pop_back();
}

// An unchecked cast, valid only for entries of m_poweredComponents, which AddComponent fills by
// type number. A new type filed there must derive from PoweredShipComponent.
PoweredShipComponent* AsPowered(ShipComponent* component)
{
    return static_cast<PoweredShipComponent*>(component);
}

// Likewise valid only for entries of m_propulsionComponents.
PropulsionShipComponent* AsPropulsion(ShipComponent* component)
{
    return static_cast<PropulsionShipComponent*>(component);
}

// Zero stays zero, so a part whose axis is not steered pushes nothing.
float SignOf(float value)
{
    return value > 0.0f ? 1.0f : (value < 0.0f ? -1.0f : 0.0f);
}
} // namespace

ConnectedComponentCluster::ConnectedComponentCluster(BlockGridObject* owner) : m_owner(owner)
{
    m_shipController = ENGINE_NEW PlayerShipController(owner, this);
}

ConnectedComponentCluster::ConnectedComponentCluster(ScriptTableAccessor& table, BlockGridObject* owner)
    : m_owner(owner)
{
    if (table.GetBool("simulateFakeMovement", false, true))
        m_shipController = ENGINE_NEW FakeMovementShipController(this, owner, table);
    else
        m_shipController = ENGINE_NEW PlayerShipController(owner, this);
}

// Takes over the gravity switch and the kind of controller, with the direction of a fake one.
// Components and pilot are not copied, and the new controller is bound to the new owner.
ConnectedComponentCluster::ConnectedComponentCluster(const ConnectedComponentCluster& other, BlockGridObject* owner)
    : m_gravityEnabled(other.m_gravityEnabled), m_owner(owner)
{
    if (const auto* fake = dynamic_cast<const FakeMovementShipController*>(other.m_shipController))
        m_shipController = ENGINE_NEW FakeMovementShipController(this, owner, fake->GetFakeMovementDirection());
    else
        m_shipController = ENGINE_NEW PlayerShipController(owner, this);
}

// The network owns its controller but not its components, to which it only points.
ConnectedComponentCluster::~ConnectedComponentCluster()
{
    delete m_shipController;
    m_shipController = nullptr;
}

// Null for a null placeable, for one in no cluster and for one whose cluster is of another kind.
ConnectedComponentCluster* ConnectedComponentCluster::Of(const PlaceableObject* placeable)
{
    return placeable ? dynamic_cast<ConnectedComponentCluster*>(placeable->GetCluster()) : nullptr;
}

// ---------------------------------------------------------------------------------------
// Membership

void ConnectedComponentCluster::AddPlaceable(PlaceableObject* placeable)
{
    if (!placeable)
    {
        ASSERT(false, L"Trying to add a NULL placeable");
        return;
    }
    // The old cluster goes first: a network's RemovePlaceable clears the cluster pointer, so the
    // new link has to be set afterwards. Adding a member of this network again therefore refiles
    // it instead of listing it twice.
    if (PlaceableCluster* current = placeable->GetCluster())
        current->RemovePlaceable(placeable);
    placeable->SetCluster(this);
    if (ShipComponent* component = dynamic_cast<ShipComponent*>(placeable))
        AddComponent(component);
}

// Expects a placeable of this network, since the cluster pointer is cleared without asking whose
// it is.
void ConnectedComponentCluster::RemovePlaceable(PlaceableObject* placeable)
{
    if (!placeable)
    {
        ASSERT(false, L"Trying to remove a NULL placeable");
        return;
    }
    placeable->SetCluster(nullptr);
    if (ShipComponent* component = dynamic_cast<ShipComponent*>(placeable))
        RemoveComponent(component);
}

// Leaves the cluster pointer to the caller and does not look for duplicates, so a component must
// have left its former network first. One filed twice would count twice in the sums of power and
// force.
void ConnectedComponentCluster::AddComponent(ShipComponent* component)
{
    if (!component)
    {
        ASSERT(false, L"Trying to add a NULL component");
        return;
    }
    const int32_t type = component->GetComponentType();
    switch (type)
    {
    case ShipComponent_Engine:
        m_engines.push_back(component);
        break;
    case ShipComponent_Propeller:
    case ShipComponent_Balloon:
    case ShipComponent_Rocket:
        // Propulsion parts go into both lists: they draw power like the other powered parts and
        // are also asked for thrust.
        m_propulsionComponents.push_back(component);
        m_poweredComponents.push_back(component);
        break;
    case ShipComponent_Artillery:
    case ShipComponent_AirPurifier:
    case ShipComponent_Grinder:
        m_poweredComponents.push_back(component);
        break;
    case ShipComponent_ControlPanel:
        break;
    default:
        LogError(L"Invalid component type:  %d", type);
        break;
    }
    // Reached for an unknown type too, so m_components holds every member for Clear and
    // DropOperators.
    m_components.push_back(component);
}

// Mirrors AddComponent: a type filed in a list there must be taken out of the same list here, or a
// stale pointer stays behind for the next update.
void ConnectedComponentCluster::RemoveComponent(ShipComponent* component)
{
    if (!component)
    {
        ASSERT(false, L"Trying to remove a NULL component");
        return;
    }
    RemoveUnordered(m_components, component);
    const int32_t type = component->GetComponentType();
    switch (type)
    {
    case ShipComponent_Engine:
        RemoveUnordered(m_engines, component);
        break;
    case ShipComponent_Propeller:
    case ShipComponent_Balloon:
    case ShipComponent_Rocket:
        RemoveUnordered(m_propulsionComponents, component);
        RemoveUnordered(m_poweredComponents, component);
        break;
    case ShipComponent_Artillery:
    case ShipComponent_AirPurifier:
    case ShipComponent_Grinder:
        RemoveUnordered(m_poweredComponents, component);
        break;
    case ShipComponent_ControlPanel:
    case 6:
        break;
    default:
        LogError(L"Invalid component type:  %d", type);
        break;
    }
}

bool ConnectedComponentCluster::ContainsComponent(const PlaceableObject* placeable) const
{
    const ShipComponent* component = dynamic_cast<const ShipComponent*>(placeable);
    return component && std::find(m_components.begin(), m_components.end(), component) != m_components.end();
}

// Moves ship components only; other placeables are not in these lists and keep their cluster.
void ConnectedComponentCluster::TakeComponentsFrom(ConnectedComponentCluster& other)
{
    // A copy: leaving the other network changes its list.
    const Vector<ShipComponent*> moving = other.m_components;
    for (ShipComponent* component : moving)
    {
        if (!component)
        {
            ASSERT(false, L"Trying to add a NULL component");
            continue;
        }
        // The component leaves the network its pointer names, which need not be the other one
        // passed in.
        if (ConnectedComponentCluster* current = Of(component))
        {
            component->SetCluster(nullptr);
            current->RemoveComponent(component);
        }
        component->SetCluster(this);
        AddComponent(component);
    }
    // Drops entries not unfiled above, such as nulls or components whose pointer led to a
    // different network.
    other.m_components.clear();
}

void ConnectedComponentCluster::TakeComponentsFrom(PlaceableCluster& other)
{
    if (ConnectedComponentCluster* network = dynamic_cast<ConnectedComponentCluster*>(&other))
        TakeComponentsFrom(*network);
}

// ---------------------------------------------------------------------------------------
// Steering

Vector2 ConnectedComponentCluster::GetControllerMoveDirection() const
{
    return m_shipController ? m_shipController->GetMoveDirection() : Vector2();
}

void ConnectedComponentCluster::SetControllerMoveDirection(const Vector2& direction)
{
    if (m_shipController)
        m_shipController->SetMoveDirection(direction);
}

// The reference is checked against the world before use, so a pilot who is gone reads as none. The
// static cast relies on m_pilot holding a Character, as SetController stores it.
Character* ConnectedComponentCluster::GetPilot() const
{
    if (!m_pilot.object)
        return nullptr;
    GameWorld* world = m_owner ? m_owner->GetWorld() : nullptr;
    if (!world || !world->IsObjectAlive(m_pilot))
        return nullptr;
    return static_cast<Character*>(m_pilot.object);
}

GameObject* ConnectedComponentCluster::GetPilotObject() const
{
    return GetPilot();
}

// Releasing first lets the former pilot fall and removes the enemy AI. The Airship is told last,
// when pilot and controller are already set; with a null character the network is left without a
// pilot.
void ConnectedComponentCluster::SetController(Character* character)
{
    ReleaseController();
    m_pilot = character ? ObjectReference(character->GetId(), character) : ObjectReference();
    if (m_shipController)
        m_shipController->SetPilot(character);
    if (Airship* airship = dynamic_cast<Airship*>(m_owner))
        airship->UpdatePilotAI(character);
}

void ConnectedComponentCluster::ReleaseController()
{
    if (Character* pilot = GetPilot())
    {
        // The reference goes first: falling lets go of the panel, which releases again.
        m_pilot = ObjectReference();
        // Falling would pull a dying character out of its state.
        if (!IsDyingOrGone(*pilot))
            pilot->EnterFallingState();
    }
    // Also clears a stale reference, for which GetPilot answered null.
    m_pilot = ObjectReference();
    if (m_shipController)
        m_shipController->SetPilot(nullptr);
    if (Airship* airship = dynamic_cast<Airship*>(m_owner))
        airship->DeleteEnemyShipAI();
    // The flag drops with every release, including the one that opens SetController, so AI control
    // has to be switched on after that.
    m_aiControlled = false;
}

// The AI direction wins and is passed on unclamped. The controller's is clamped on each axis
// separately, so a full diagonal (1, 1) stays as it is.
Vector3 ConnectedComponentCluster::GetMoveDirection() const
{
    if (m_aiControlled)
        return m_aiMoveDirection;
    const Vector2 direction = m_shipController ? m_shipController->GetMoveDirection() : Vector2();
    return Vector3(Clamp(direction.x, -1.0f, 1.0f), Clamp(direction.y, -1.0f, 1.0f), 0.0f);
}

// ---------------------------------------------------------------------------------------
// Queries

Vector2 ConnectedComponentCluster::GetTotalThrust() const
{
    // Sums what the parts could deliver at full steering with the power they have; the current
    // steering plays no part. A part with maximum force 100, power fraction 0.5 and obstruction
    // 0.2 adds 100 * 0.5 * 0.8 = 40.
    Vector2 total;
    for (ShipComponent* member : m_propulsionComponents)
    {
        PropulsionShipComponent* component = AsPropulsion(member);
        if (component->GetHealthState() != PlaceableObject::Intact)
            continue;
        float force = component->GetPowerFraction() * component->GetMaxForce();
        const float obstruction = component->GetObstruction();
        if (obstruction > 0.0f)
            force *= 1.0f - obstruction;
        if (component->GetAxis().x != 0.0f)
            total.x += force;
        if (component->GetAxis().y != 0.0f)
            total.y += force;
    }
    return total;
}

// ---------------------------------------------------------------------------------------
// Update

void ConnectedComponentCluster::ComputePowerRatio()
{
    m_producedPower = 0.0f;
    for (ShipComponent* engine : m_engines)
        m_producedPower += static_cast<EngineShipComponent*>(engine)->GetProducedPower();
    m_requiredPower = 0.0f;
    for (ShipComponent* component : m_poweredComponents)
        m_requiredPower += component->GetRequiredPower();
    // Every powered part gets the same share of its need: 150 produced against 200 required gives
    // 0.75, so a part that needs 40 receives 30. With a surplus the ratio goes above 1 and is not
    // capped here.
    float ratio = 0.0f;
    if (m_producedPower <= 0.0f)
        ratio = 0.0f;
    else if (m_requiredPower <= 0.0f)
        ratio = m_requiredPower;
    else
        ratio = m_producedPower / m_requiredPower;
    for (ShipComponent* component : m_poweredComponents)
        AsPowered(component)->SetPowerReceived(component->GetRequiredPower() * ratio);
}

void ConnectedComponentCluster::Update(float dt)
{
    InputSystem* input = ShipController::GetInput();
    if (input && input->FindActiveEvent(ActionToggleGravity))
        m_gravityEnabled = !m_gravityEnabled;
    // The controller runs before GetMoveDirection, which reads the direction it holds.
    if (m_shipController)
        m_shipController->Update(dt);
    // Has to come before both loops: the force a part has available, here and inside UpdateThrust,
    // follows from the power it received.
    ComputePowerRatio();

    Vector2 thrust;
    const Vector3 move = GetMoveDirection();
    m_horizontalAvailableForce = 0.0f;
    m_verticalAvailableForce = 0.0f;
    m_verticalPushingForce = 0.0f;
    m_weight = m_owner ? std::fabs(m_owner->GetMassSum() * GravityFactor) : 0.0f;
    m_lift = m_owner ? m_owner->GetBuoyancySum() : 0.0f;
    // A first pass of its own, because the support below needs the lift of all parts before any
    // thrust is applied.
    for (ShipComponent* member : m_propulsionComponents)
    {
        PropulsionShipComponent* component = AsPropulsion(member);
        if (component->GetAxis().y != 0.0f)
        {
            m_verticalAvailableForce += component->GetAvailableForce();
            if (component->GetComponentType() != ShipComponent_Balloon)
                m_verticalPushingForce += component->GetAvailableForce();
        }
        else if (component->GetAxis().x != 0.0f)
            m_horizontalAvailableForce += component->GetAvailableForce();
        m_lift += component->GetLift();
    }
    // The weight left after lift: 1000 against a lift of 700 leaves 300. Lift beyond the weight
    // gives 0, so a surplus does not push the ship up here.
    const float support = std::max(m_weight - m_lift, 0.0f);
    Vector2 pushed;
    for (ShipComponent* member : m_propulsionComponents)
    {
        PropulsionShipComponent* component = AsPropulsion(member);
        const Vector2& axis = component->GetAxis();
        // Called without steering too, since the call also brings the part's own state up to date,
        // such as putting out a rocket's flame.
        const float delivered = component->UpdateThrust(dt, Vector2(move.x, move.y));
        // What the steering asks of the part on its axis: it pushes that way, with what it
        // delivers but never more than it is asked for (a propeller still spinning fast
        // when the steering eases off pushes only what is asked).
        const float input = axis.x != 0.0f ? move.x : (axis.y != 0.0f ? move.y : 0.0f);
        const float asked = std::fabs(input) * component->GetAvailableForce();
        // With 100 available, steering -0.5 and 80 still delivered, 50 is asked and the push is
        // -50.
        const float push = SignOf(input) * std::min(delivered, asked);
        if (axis.x != 0.0f)
        {
            // The unsigned sum serves the AI's way through ApplyThrust, the signed one beside it
            // the pilot's.
            thrust.x += delivered;
            pushed.x += push;
        }
        if (axis.y != 0.0f)
        {
            thrust.y += delivered;
            pushed.y += push;
        }
    }

    PhysicsController* body = m_owner ? m_owner->GetController() : nullptr;
    // Under the AI the weight is left out while the vertical thrust could carry it.
    const bool hold = m_aiControlled && support <= m_verticalAvailableForce;
    // Only the weight that lift does not carry pulls down; applying the full weight would undo the
    // lift counted above.
    if (body && m_gravityEnabled && !hold)
        body->ApplyForce(Vector3(0.0f, -support, 0.0f), body->GetPosition());
    ApplyThrust(move, thrust, pushed);
    if (!body)
        return;
    // Shortens a velocity that is too long but keeps its direction.
    const Vector3 velocity = ClampLength(body->GetLinearVelocity(), 0.0f, m_aiControlled ? MaxAISpeed : MaxSpeed);
    body->SetLinearVelocity(velocity);
    float damping = IdleDamping;
    // A ship the computer holds in place (its captain stops to bombard or to fight off a
    // boarder) brakes as a pilot steering against its way does: with no steering and no
    // brake it coasted on at full speed, past the player and out of its area.
    const bool aiHolding = m_aiControlled && m_aiMoveDirection.x == 0.0f && m_aiMoveDirection.y == 0.0f;
    if (aiHolding || (m_shipController && m_shipController->IsCounterSteering()))
    {
        Character* pilot = GetPilot();
        // A pilot brings a brake strength of his own; a ship held by the AI with no pilot aboard
        // falls back on the constant.
        damping = pilot ? pilot->GetAirBrakeDamping() : CounterSteerDamping;
    }
    // Set on every update, so braking ends by itself once its condition no longer holds.
    body->SetLinearDamping(damping);
}

void ConnectedComponentCluster::ApplyThrust(const Vector3& move, const Vector2& thrust, const Vector2& pushed)
{
    PhysicsController* body = m_owner ? m_owner->GetController() : nullptr;
    if (!m_aiControlled)
    {
        // The steering's direction is not applied again: the parts' thrust already follows
        // it (a propeller spins up to its share, a rocket delivers its share), and scaled
        // by it again the hover assist's brake and weight compensation would get the square
        // of what they ask for.
        const Vector3 force = ClampLength(Vector3(pushed.x, pushed.y, move.z), 0.0f, MaxForce);
        // GetMoveDirection gives z = 0 without the AI, so only the push counts here.
        if (body && std::fabs(force.x) + std::fabs(force.y) + std::fabs(force.z) > 0.0f)
            body->ApplyForce(force, body->GetPosition());
        return;
    }
    Vector3 direction = m_aiMoveDirection;
    // Dividing by the thrust here and multiplying by it after normalising keeps the force in the
    // wanted direction when the axes differ in strength. Direction (1, 1) with thrust (100, 50)
    // becomes (0.01, 0.02), then about (0.45, 0.89), and the force is about (45, 45). Direction
    // (1, 0) gets the full 100.
    direction.x = thrust.x > NoThrust ? direction.x / thrust.x : 0.0f;
    direction.y = thrust.y > NoThrust ? direction.y / thrust.y : 0.0f;
    // No thrust lies along the wanted direction; leaving here also avoids normalising a zero
    // vector.
    if (std::fabs(direction.x) < NoThrust && std::fabs(direction.y) < NoThrust)
        return;
    direction.Normalise();
    if (!body)
        return;
    const Vector3 force =
        ClampLength(Vector3(direction.x * thrust.x, direction.y * thrust.y, direction.z), 0.0f, MaxForce);
    body->ApplyForce(force, body->GetPosition());
}

// ---------------------------------------------------------------------------------------
// Teardown

void ConnectedComponentCluster::DropOperators()
{
    // Whether an operator is alive can only be asked of the world, so without one nobody is
    // dropped.
    GameWorld* world = m_owner ? m_owner->GetWorld() : nullptr;
    if (!world)
        return;
    for (ShipComponent* component : m_components)
    {
        const ObjectReference& interactor = component->GetInteractor();
        // Checked before the cast, which would otherwise read an object that may be gone.
        if (!world->IsObjectAlive(interactor))
            continue;
        Character* character = dynamic_cast<Character*>(interactor.object);
        if (character && !IsDyingOrGone(*character))
            character->EnterFallingState();
    }
}

// Detaches the components without deleting them. Operators are dropped first, while the components
// still point here, so that letting go can still find this network.
void ConnectedComponentCluster::Clear()
{
    DropOperators();
    for (ShipComponent* component : m_propulsionComponents)
        component->SetCluster(nullptr);
    for (ShipComponent* component : m_engines)
        component->SetCluster(nullptr);
    for (ShipComponent* component : m_components)
        component->SetCluster(nullptr);
    // Unlinked components no longer tell the network when they go (the grid deletes them
    // next): kept entries would be read after they are freed.
    m_components.clear();
    m_engines.clear();
    m_propulsionComponents.clear();
    m_poweredComponents.clear();
}
