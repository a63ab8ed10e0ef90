/*
 * Turns contacts of a sensor body into damage over time. The contact callbacks only add and remove
 * records in m_contacts; the damage is dealt later, when Update calls GrindContacts, which sends
 * each living record to the block or the creature routine. Both scale by the power fraction and
 * set m_isGrinding. The sensor has to follow the component, so each change of position or rotation
 * ends in PlaceSensor. Without a sensor the component still updates and spins, which is why the
 * methods test the pointer.
 */
#include "Game/GameObject/Ship/Components/GrinderShipComponent.h"

#include "Box2D/Box2DController.h"
#include "Core/Math/Matrix44.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
#include "Game/GameObject/Creatures/Creature.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Placeable/PlaceableCluster.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/MaterialAnimController.h"
#include "Render/MaterialAnimation.h"
#include "Render/Sprite.h"
#include "Render/SpriteCollection.h"

#include <cmath>

namespace
{
MaterialAnimController* SpinController(const SpriteCollection* sprites)
{
    Sprite* first = sprites && sprites->GetCount() > 0 ? sprites->GetFirstSprite() : nullptr;
    return first ? first->GetAnimationController() : nullptr;
}

// The grinder's attack for dt seconds at the power fraction.
DamageDesc GrindAttack(float fraction, float dt, float damagePerSec)
{
    DamageDesc attack;
    attack.attackType = AttackType_Grinder;
    // At half power, with dt 0.02 and 10 damage per second, one call deals 0.5 * 0.02 * 10 = 0.1,
    // so the total over a second does not depend on the frame rate.
    attack.physicalDamage = fraction * dt * damagePerSec;
    attack.creatureEffect = NoEffect;
    attack.dismantleOnDestroy = false;
    return attack;
}

} // namespace

GrinderShipComponent::GrinderShipComponent(ScriptTableAccessor& table)
    : PoweredShipComponent(table, ShipComponent_Grinder)
{
    ScriptTableAccessor sensor;
    if (!table.IsTable("damageSensor") || !table.GetTable("damageSensor", sensor))
        return;
    m_damageSensor = ENGINE_NEW Box2DController(this, this);
    if (m_damageSensor)
        m_damageSensor->Load(sensor, Vector2(0.0f, 0.0f), 0.0f);
}

GrinderShipComponent::GrinderShipComponent(const GrinderShipComponent& other)
    : PoweredShipComponent(other), ObjectContactListener(), m_setupInfo(other.m_setupInfo),
      m_contacts(other.m_contacts)
{
    if (!other.m_damageSensor)
        return;
    // The copy needs a body of its own: each component deletes its sensor in its destructor, so a
    // shared pointer would be freed twice.
    m_damageSensor = ENGINE_NEW Box2DController(this, this);
    if (m_damageSensor)
        m_damageSensor->CopyBody(other.m_damageSensor);
}

GrinderShipComponent::~GrinderShipComponent()
{
    DeleteSensor();
}

void GrinderShipComponent::DeleteSensor()
{
    if (!m_damageSensor)
        return;
    m_damageSensor->Detach();
    delete m_damageSensor;
    m_damageSensor = nullptr;
    m_contacts.Clear();
}

GameObject* GrinderShipComponent::Clone() const
{
    return ENGINE_NEW GrinderShipComponent(*this);
}

void GrinderShipComponent::Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation)
{
    PoweredShipComponent::Initialize(id, world, position, rotation);
    // The sensor was loaded at the origin with no rotation, so it is moved to its real place
    // before it is activated.
    PlaceSensor();
    if (m_damageSensor)
        m_damageSensor->Activate();
}

void GrinderShipComponent::Activate()
{
    PoweredShipComponent::Activate();
    if (!m_damageSensor)
        return;
    m_damageSensor->AddToWorld();
    PlaceSensor();
}

void GrinderShipComponent::Deactivate()
{
    PoweredShipComponent::Deactivate();
    if (m_damageSensor)
        m_damageSensor->RemoveFromWorld();
    // Cleared by hand, so that records from before do not count as touching when the component is
    // activated again.
    m_contacts.Clear();
}

void GrinderShipComponent::SetPosition(const Vector3& position)
{
    PoweredShipComponent::SetPosition(position);
    PlaceSensor();
}

void GrinderShipComponent::SetRotation(float rotation)
{
    PoweredShipComponent::SetRotation(rotation);
    PlaceSensor();
}

void GrinderShipComponent::PlaceSensor()
{
    SpriteCollection* sprites = GetCurrentSprites();
    if (!m_damageSensor || !sprites || sprites->GetCount() == 0)
        return;
    // Where the drawn set's first sprite is this frame: the set's transform (as the
    // placeable's update builds it) after the sprite's offset.
    Matrix44 world;
    world.SetScaleRotationTranslation(GetScale(), GetPosition() + GetSpriteOffset(), Vector3(0.0f, 0.0f, 1.0f),
                                      GetRotation());
    Matrix44::Multiply(world, sprites->GetSpriteOffset(0));
    const Vector3 centre = Matrix44::GetTranslation(world);
    // Only x and y are taken over; the drawing depth of the sprite means nothing to the flat
    // physics world.
    m_damageSensor->SetPosition(Vector3(centre.x, centre.y, 0.0f));
    const Vector2& normal = GetNormal();
    // The angle is measured from the normal (0, -1), which gives 0; (1, 0) gives a quarter turn
    // and (0, 1) half a turn. A zero normal is caught first, because atan2(0, -0) would yield half
    // a turn instead of 0.
    const float angle = (normal.x == 0.0f && normal.y == 0.0f) ? 0.0f : std::atan2(normal.x, -normal.y);
    m_damageSensor->SetAngle(angle);
}

void GrinderShipComponent::Update(float dt)
{
    GameWorld* world = GetWorld();
    const bool paused = world && world->IsPaused();
    if (!paused)
    {
        UpdatePowerIndicator(dt);
        // Called on PlaceableObject by name, so an Update in a class between the two does not run
        // here. The power indicator is therefore updated separately above.
        PlaceableObject::Update(dt);
        GrindContacts(dt);
    }
    UpdateSpin();
}

void GrinderShipComponent::GrindContacts(float dt)
{
    // Reset before the early returns, so a broken or detached grinder does not keep reporting the
    // result of an earlier pass.
    m_isGrinding = false;
    GameWorld* world = GetWorld();
    if (!GetGrid() || GetHealthState() != Intact || !world)
        return;
    // Grinding may destroy what it touches: the records are checked against the world first.
    m_contacts.RemoveGone(*world);
    // A copy, because dealing damage can end contacts and so change m_contacts while the loop is
    // running.
    const Vector<TrackedContact> contacts = m_contacts.GetContacts();
    for (const TrackedContact& contact : contacts)
    {
        // Checked again for each record: an object that was alive when the pass began may have
        // been destroyed by the damage to an earlier one.
        if (!world->IsObjectAlive(contact.other))
            continue;
        if (BlockGridObject* grid = dynamic_cast<BlockGridObject*>(contact.other.object))
            GrindBlockGrid(dt, grid);
        else if (Creature* creature = dynamic_cast<Creature*>(contact.other.object))
            GrindCreature(dt, creature);
    }
}

void GrinderShipComponent::GrindBlockGrid(float dt, BlockGridObject* grid)
{
    if (!m_damageSensor)
    {
        ASSERT(false, L"The damage sensor shouldn't be NULL here.");
        return;
    }
    BlockGridObject* own = GetGrid();
    if (!grid || grid == own)
        return;
    // Without power the method leaves before m_isGrinding is set, so touching alone does not count
    // as grinding.
    const float fraction = GetPowerFraction();
    if (fraction <= 0.0f)
        return;
    const DamageDesc attack = GrindAttack(fraction, dt, m_setupInfo.damagePerSec);
    // The sensor's box in the other grid's cell frame: each grid's cells are found without
    // its collision offset, so the own grid's offset comes off (ships keep it at zero).
    AABB area = m_damageSensor->GetBoundingBox();
    if (own)
    {
        // With an own offset of (2, 0), a box from x 10 to 12 becomes one from 8 to 10.
        area.min -= own->GetCollisionOffset();
        area.max -= own->GetCollisionOffset();
    }
    HitInfo hit;
    if (GameObject* responsible = GetResponsibleObject())
        hit.attackerId = responsible->GetId();
    hit.hitPosition = area.GetCentre();
    // A new unit direction is drawn on every call, so the impact has no fixed direction, unlike
    // the one for creatures.
    const Vector2 direction = RandomUnitVector2();
    hit.impactVelocity = Vector3(direction.x, direction.y, 0.0f);
    grid->DamageBlocksInArea(area, attack, hit, nullptr);
    m_isGrinding = true;
}

void GrinderShipComponent::GrindCreature(float dt, Creature* creature)
{
    if (!m_damageSensor)
    {
        ASSERT(false, L"The damage sensor shouldn't be NULL here.");
        return;
    }
    const float fraction = GetPowerFraction();
    if (!creature || fraction <= 0.0f || !MayHarm(*creature))
        return;
    const DamageDesc attack = GrindAttack(fraction, dt, m_setupInfo.damagePerSec);
    const Vector3 creatureCentre = creature->GetAABB().GetCentre();
    Vector3 direction = creatureCentre - m_damageSensor->GetBoundingBox().GetCentre();
    // Flattened before the length is taken; otherwise a difference in depth would shorten the
    // direction within the plane.
    direction.z = 0.0f;
    const float length = direction.Length();
    // When both centres coincide the direction stays zero, which avoids a division by zero: the
    // creature is still damaged, but the ship gets no push.
    if (length > 0.0f)
        direction = direction * (1.0f / length);
    HitInfo hit;
    hit.impactVelocity = direction;
    hit.hitPosition = creatureCentre;
    hit.hitNormal = direction;
    hit.attackerId = InvalidGameObjectId;
    creature->ApplyDamage(attack, hit);
    // The push runs against the direction to the creature: with a forceAmount of 10 at half power
    // and the creature at (1, 0, 0), the force is (-5, 0, 0). It is not multiplied by dt, as the
    // damage is. Without a grid the cast gives null and the push is left out.
    if (PhysicalObject* ship = dynamic_cast<PhysicalObject*>(GetGrid()))
        ship->ApplyForce(direction * (-m_setupInfo.forceAmount * fraction), ship->GetPosition());
    m_isGrinding = true;
}

void GrinderShipComponent::UpdateSpin()
{
    MaterialAnimController* controller = SpinController(GetCurrentSprites());
    if (!controller)
        return;
    const float fraction = GetPowerFraction();
    MaterialAnimation* current = controller->GetCurrentAnimation();
    if (fraction > 0.0f && GetGrid() && GetHealthState() == Intact)
    {
        // A stopped spin is still the current animation, so the playing flag has to be tested as
        // well, or the wheel would not start again when power returns.
        if (!current || !current->playing)
            controller->SetAnimation(SpinAnimation, false);
        // Set on every update, so the wheel follows changes in power: a quarter of the power gives
        // 0.25 * 4 = 1.
        controller->SetSpeed(fraction * FullPowerSpinSpeed);
        return;
    }
    if (current)
        current->playing = false;
}

void GrinderShipComponent::ApplyItemSetupInfo()
{
    const GrinderObjectItemCreateInfo* item = FindItemCreateInfo<GrinderObjectItemCreateInfo>();
    if (!item)
        return;
    SetSharedInfo(GetNameString(), item->GetPlaceableInfo());
    // The numbers are copied one by one, so a new field in GrinderSetupInfo needs its own line
    // here to come from the item.
    m_setupInfo.damagePerSec = item->GetComponentSetup().damagePerSec;
    m_setupInfo.forceAmount = item->GetComponentSetup().forceAmount;
}

void GrinderShipComponent::AppendExamineText(std::wstring& text) const
{
    PoweredShipComponent::AppendExamineText(text);
    // The cast cuts off the fraction: a force of 5 at half power is 2.5 and shows as 2.
    text += FormatWide(L"Grinding Force:  %d\n", static_cast<int>(GetPowerFraction() * m_setupInfo.forceAmount));
}

void GrinderShipComponent::OnContactBegin(const ContactReport& report)
{
    const TrackedContact contact = ContactTracker::FromReport(report);
    // Reports that yield no game object are dropped, since GrindContacts could do nothing with
    // them.
    if (contact.other.object)
        m_contacts.AddContact(contact);
}

void GrinderShipComponent::OnContactPreSolve(const ContactReport& report)
{
    OnContactBegin(report);
}

void GrinderShipComponent::OnContactEnd(const ContactReport& report)
{
    const TrackedContact contact = ContactTracker::FromReport(report);
    if (contact.other.object)
        m_contacts.RemoveContact(contact.other.object);
}
