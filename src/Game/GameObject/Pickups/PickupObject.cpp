/*
 * Gives pickups their shared behaviour: a tracer effect that follows the body, a record that lets
 * the picking pass find the object, riding on airships, and the rules for when a pickup may be
 * collected. Derived classes supply PickUp and the merging; TryPickUp wraps PickUp with the state
 * checks and destroys the pickup once everything is taken. A pickup dropped by the player moves
 * from dropped to touched to released through the contact callbacks, and can be collected only
 * after the last step.
 */
#include "Game/GameObject/Pickups/PickupObject.h"

#include "Box2D/ContactReport.h"
#include "Box2D/PhysicsController.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameEffects/PositionalGameEffect.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldPlayer.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/Quad.h"
#include "Render/Sprite.h"

PickupObject::PickupObject(ScriptTableAccessor& table) : RaycastCollisionObject(table)
{
    if (table.IsTable("particles"))
    {
        m_tracerEffect = ENGINE_NEW PositionalGameEffect(table);
        // The pickup deletes the effect in its destructor, so the effect must not destroy itself
        // when it finishes.
        if (m_tracerEffect)
            m_tracerEffect->SetDestroyWhenFinished(false);
    }
    m_showTracerEffectWhenMoving = table.GetBool("showTracerEffectWhenMoving", true, false);
    SetApplyGravity(true);
    if (PhysicsController* controller = GetController())
        controller->SetAllowRotation(false);
}

// The effect is cloned because each pickup deletes its own. The picking record is not taken over;
// Initialize fills it with the copy's own id. The drop state is copied, so a clone of a dropped
// pickup waits in the same way.
PickupObject::PickupObject(const PickupObject& other)
    : RaycastCollisionObject(other), m_waitForPlayerExit(other.m_waitForPlayerExit), m_state(other.m_state),
      m_showTracerEffectWhenMoving(other.m_showTracerEffectWhenMoving), m_tracerActive(other.m_tracerActive)
{
    if (other.m_tracerEffect)
    {
        m_tracerEffect = static_cast<PositionalGameEffect*>(other.m_tracerEffect->Clone());
        if (m_tracerEffect)
            m_tracerEffect->SetDestroyWhenFinished(false);
    }
    if (PhysicsController* controller = GetController())
        controller->SetAllowRotation(false);
}

PickupObject::~PickupObject()
{
    // The drawn quad may outlive the object in a render queue: it must not point back.
    if (Sprite* sprite = GetSprite())
        if (Quad* quad = sprite->GetQuad())
            if (quad->GetRenderObjectData() == &m_renderObjectData)
                quad->SetRenderObjectData(nullptr);
    delete m_tracerEffect;
    m_tracerEffect = nullptr;
}

void PickupObject::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    RaycastCollisionObject::AddToRenderQueue(frustum, queue);
    if (m_tracerEffect)
        m_tracerEffect->AddToRenderQueue(frustum, queue);
}

void PickupObject::Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation)
{
    RaycastCollisionObject::Initialize(id, world, position, rotation);
    if (m_tracerEffect)
    {
        // The effect is not an object of the world in its own right: it gets the invalid id and is
        // updated, drawn and deleted by this pickup.
        m_tracerEffect->Initialize(InvalidGameObjectId, world, position, rotation);
        m_tracerEffect->Activate();
    }
    if (Sprite* sprite = GetSprite())
    {
        m_renderObjectData.id = id;
        // The quad keeps the address of a member, which is why the destructor has to clear it.
        if (Quad* quad = sprite->GetQuad())
            quad->SetRenderObjectData(&m_renderObjectData);
    }
}

void PickupObject::Update(float dt)
{
    if (m_tracerEffect)
    {
        if (!m_showTracerEffectWhenMoving)
        {
            const Vector3 moved = GetPosition() - GetLastPosition();
            // The threshold applies to the squared distance, so it stands for 0.1 units: a move of
            // 0.2 gives 0.04 and counts, a move of 0.05 gives 0.0025 and does not.
            const bool moving = moved.x * moved.x + moved.y * moved.y + moved.z * moved.z > 0.01f;
            if (moving && !m_tracerActive)
            {
                m_tracerEffect->Activate();
                m_tracerActive = true;
            }
            else if (!moving && m_tracerActive)
            {
                m_tracerActive = false;
                m_tracerEffect->StopControllers();
            }
        }
        m_tracerEffect->SetPosition(GetPosition());
        m_tracerEffect->Update(dt);
    }
    RaycastCollisionObject::Update(dt);
}

void PickupObject::OnGridHit(BlockGridObject* grid, const Vector2& hitPoint, const Vector2& hitNormal, float dt)
{
    // Read before the base call, which may anchor the pickup, so that the rider is added only when
    // the anchoring is new and not on each further hit.
    const bool wasRiding = GetAnchoredGrid() == grid;
    RaycastCollisionObject::OnGridHit(grid, hitPoint, hitNormal, dt);
    // A pickup resting on a ship travels with it between areas.
    if (!wasRiding && GetAnchoredGrid() == grid)
        if (grid && grid->IsAirship())
            grid->AddRider(GetId());
}

void PickupObject::ClearAnchor()
{
    // The grid is fetched before the base call drops the anchor; afterwards the airship could no
    // longer be told to forget this rider.
    BlockGridObject* grid = GetAnchoredGrid();
    if (grid && grid->IsAirship())
        grid->RemoveRider(GetId());
    RaycastCollisionObject::ClearAnchor();
}

bool PickupObject::IsPlayerContact(const ContactReport& report)
{
    if (!report.otherController)
        return false;
    return dynamic_cast<WorldPlayer*>(SerializeObject::OwnerOf(report.otherController)) != nullptr;
}

// Only the first player contact after a drop counts. The matching OnContactEnd then releases the
// pickup, so an item dropped at the player's feet is not collected again at once.
void PickupObject::OnContactBegin(const ContactReport& report)
{
    if (m_waitForPlayerExit && m_state == PickupStateDropped && IsPlayerContact(report))
        m_state = PickupStateDroppedTouched;
}

void PickupObject::OnContactEnd(const ContactReport& report)
{
    if (m_waitForPlayerExit && m_state == PickupStateDroppedTouched && IsPlayerContact(report))
        m_state = PickupStateDroppedReleased;
}

// Restarts the wait: the player has to touch the pickup and leave it again before TryPickUp
// accepts it.
void PickupObject::SetDroppedByPlayer()
{
    m_waitForPlayerExit = true;
    m_state = PickupStateDropped;
}

// Does nothing for a null or already collected pickup, or for one still waiting for the player to
// leave; the manual flag does not bypass that wait. A partial pickup keeps its state and stays in
// the world with what is left.
void PickupObject::TryPickUp(PickupObject* pickup, Character* character, bool manual)
{
    if (!pickup || pickup->m_state == PickupStateCollected)
        return;
    if (pickup->m_waitForPlayerExit && pickup->m_state != PickupStateDroppedReleased)
        return;
    if (pickup->PickUp(character, manual) != PickedUpAll)
        return;
    // The state first: while the world is being emptied, destroying deletes at once.
    pickup->m_state = PickupStateCollected;
    if (GameWorld* world = pickup->GetWorld())
        world->DestroyObject(pickup);
}
