/*
 * Drives a creature that walks on surfaces, jumps, hangs from a web thread and bites its target,
 * as a small state machine over a physics body. Contact reports fill m_contacts, and Update turns
 * that list into OnSurface or InAir, lets the AI run, then runs the step of whichever state is
 * current. Web, Bite and Dead are left out of that choice and end by their own rules. State
 * changes go through SetState, which picks the animation and lets go of the thread. The pictures
 * get their transform last, once the step has moved the body or changed the facing.
 */
#include "Game/GameObject/Creatures/HangingCreature.h"

#include "Box2D/Box2DController.h"
#include "Box2D/Box2DManager.h"
#include "Box2D/ContactReport.h"
#include "Box2D/PhysicsController.h"
#include "Core/Assert.h"
#include "Core/Math/AABB.h"
#include "Core/Math/Matrix44.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/AI/Creatures/HangingCreatureAI.h"
#include "Game/GameObject/BodyContacts.h"
#include "Game/GameObject/ClosestObjectRayCastCallback.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/MaterialAnimController.h"
#include "Render/MaterialAnimation.h"
#include "Render/Sprite.h"
#include "Render/SpriteCollection.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <cmath>

namespace
{
// Serves two kinds of test: against a squared length it means a move direction of length 0.001 or
// less counts as none (0.001 * 0.001 = 0.000001), against m_moveDirection.x it is the plain size
// of the component.
constexpr float Epsilon = 0.000001f;
// The raster cells the ground probe stops at.
constexpr uint8_t GroundRayRasterMask = 25;
// The bit of a fixture's user data set by "disableCollisionResponse".
constexpr uintptr_t NoResponseBit = static_cast<uintptr_t>(1) << 16;
// Where the picture sits on a platform block, against the body.
const Vector3 PlatformSpriteOffset(-0.25f, 0.25f, 0.0f);

// False for a null fixture, a sensor, or one whose user data has bit 16 set. Contact begin and
// contact end both ask this of the creature's own fixture, so a contact is added and removed by
// the same rule.
bool RespondsToCollision(b2Fixture* fixture)
{
    return fixture && !fixture->IsSensor() && (fixture->GetUserData().pointer & NoResponseBit) == 0;
}

// A negative value is only reported; it is still returned and used as it stands. A missing key
// gives 0, no pull at all.
float ReadGravity(ScriptTableAccessor& table, const char* key, const std::wstring& name)
{
    const float gravity = table.GetFloat(key, 0.0f, true);
    if (gravity < 0.0f)
        LogError(L"HangingCreature %s: %S is %f; it is the pull along the down direction, so a negative one lifts it.",
                 name.c_str(), key, static_cast<double>(gravity));
    return gravity;
}
} // namespace

HangingCreature::HangingCreature(ScriptTableAccessor& table) : Creature(table)
{
    // Set ahead of the table's damage block, so the type is there even when that block is missing
    // and Load is not called.
    m_biteDamage.attackType = AttackType_Melee;

    ScriptTableAccessor sprites;
    if (table.GetTable("sprites", sprites))
    {
        m_sprites = ENGINE_NEW SpriteCollection(sprites);
        m_defaultSprite = m_sprites ? m_sprites->FindSprite(L"Default") : nullptr;
    }
    m_groundRaycastLength = table.GetFloat("groundRaycastLength", 0.0f, true);
    m_aliveGravity = ReadGravity(table, "aliveGravity", GetNameString());
    m_deadGravity = ReadGravity(table, "deadGravity", GetNameString());
    m_onGroundAccel = table.GetFloat("onGroundAccel", 0.0f, true);
    m_onGroundMaxSpeed = table.GetFloat("onGroundMaxSpeed", 0.0f, true);
    m_inAirAccel = table.GetFloat("inAirAccel", 0.0f, true);
    m_inAirMaxSpeedForControl = table.GetFloat("inAirMaxSpeedForControl", 0.0f, true);
    m_inAirMaxSpeed = table.GetFloat("inAirMaxSpeed", 0.0f, true);
    m_jumpImpulse = table.GetFloat("jumpImpulse", 0.0f, true);
    m_timeBetweenHits = table.GetFloat("timeBetweenHits", 0.0f, true);
    m_webSettings.webRayLength = table.GetFloat("webRayLength", 0.0f, true);
    m_webSettings.webMaxLength = table.GetFloat("webMaxLength", 0.0f, true);
    m_anchorOffset = table.GetVector3("anchorOffset", Vector3(), true);
    m_webSettings.hangMaxSpeed = table.GetFloat("hangMaxSpeed", 0.0f, true);

    ScriptTableAccessor damage;
    if (table.GetTable("damage", damage))
        m_biteDamage.Load(damage);
    else
        LogError(L"HangingCreature damage not defined.");

    ScriptTableAccessor ai;
    if (table.GetTable("AI", ai))
        m_ai = ENGINE_NEW HangingCreatureAI(ai, this);
    else
        LogError(L"OnGroundCreature AI not defined.");
}

// The sprites and the AI are owned, so the copy gets its own of each. m_web and m_destroyRequested
// are not in the list and start at their defaults: a copy takes over neither the other's thread
// nor its request to be destroyed.
HangingCreature::HangingCreature(const HangingCreature& other)
    : Creature(other), m_facingLeft(other.m_facingLeft), m_state(other.m_state), m_contacts(other.m_contacts),
      m_moveDirection(other.m_moveDirection), m_jumpWish(other.m_jumpWish), m_groundVelocity(other.m_groundVelocity),
      m_biteCooldown(other.m_biteCooldown), m_groundRaycastLength(other.m_groundRaycastLength),
      m_aliveGravity(other.m_aliveGravity), m_deadGravity(other.m_deadGravity), m_onGroundAccel(other.m_onGroundAccel),
      m_onGroundMaxSpeed(other.m_onGroundMaxSpeed), m_inAirAccel(other.m_inAirAccel),
      m_inAirMaxSpeedForControl(other.m_inAirMaxSpeedForControl), m_inAirMaxSpeed(other.m_inAirMaxSpeed),
      m_jumpImpulse(other.m_jumpImpulse), m_timeBetweenHits(other.m_timeBetweenHits),
      m_biteDamage(other.m_biteDamage), m_airDelay(other.m_airDelay), m_webSettings(other.m_webSettings),
      m_anchorOffset(other.m_anchorOffset), m_rotation(other.m_rotation)
{
    if (other.m_sprites)
    {
        m_sprites = ENGINE_NEW SpriteCollection(*other.m_sprites);
        // Looked up again in the new collection; the other creature's pointer would lead into
        // sprites that it deletes.
        m_defaultSprite = m_sprites ? m_sprites->FindSprite(L"Default") : nullptr;
    }
    if (other.m_ai)
        m_ai = other.m_ai->Clone(this);
}

HangingCreature::~HangingCreature()
{
    delete m_sprites;
    delete m_ai;
}

GameObject* HangingCreature::Clone() const
{
    return ENGINE_NEW HangingCreature(*this);
}

void HangingCreature::Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation)
{
    // The creature's part first: the director learns of it and counts it against its limits.
    Creature::Initialize(id, world, position, rotation);
    // The body stays upright; the turn onto walls and ceilings comes from m_rotation, which
    // GetSpriteTransform applies to the picture only.
    if (PhysicsController* controller = GetController())
        controller->SetAllowRotation(false);
    // InAir is the starting guess: the first Update corrects it from the contacts. The dead check
    // comes second so that Dead has the last word.
    SetState(HangingCreatureState_InAir);
    if (IsDead())
        SetState(HangingCreatureState_Dead);
    // Update is what moves the pictures later, so this puts them in place for a draw that comes
    // before the first Update.
    if (m_sprites)
        m_sprites->transform = GetSpriteTransform();
}

void HangingCreature::PostLoad()
{
    Creature::PostLoad();
    // Saved dead: it died before the save and only leaves.
    if (IsDead())
        SetState(HangingCreatureState_Dead);
}

void HangingCreature::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    Creature::AddToRenderQueue(frustum, queue);
    m_web.AddToRenderQueue(frustum, queue);
    if (m_sprites)
        m_sprites->AddToRenderQueue(frustum, queue);
}

// Applies the index to each sprite that has an animation controller. UpdateOnSurface calls this
// every update, so without restart a repeated call must not disturb what is playing.
void HangingCreature::SelectAnimation(int32_t index, bool restart)
{
    if (!m_sprites)
        return;
    // Selecting an animation looks its pictures up by name: one already playing is left
    // alone unless it is to start again.
    for (const SpriteCollection::Entry& entry : m_sprites->GetEntries())
    {
        MaterialAnimController* animations = entry.sprite ? entry.sprite->GetAnimationController() : nullptr;
        if (!animations)
            continue;
        // A matching index is not enough: when the controller has no current animation, the index
        // is selected anyway.
        if (!restart && animations->GetCurrentIndex() == index && animations->GetCurrentAnimation())
            continue;
        animations->SetAnimation(index, restart);
    }
}

// Does nothing when the state is already current, so callers may repeat it every update. An
// unknown state is reported and returns before the thread, the state or the animation is touched.
void HangingCreature::SetState(int32_t state)
{
    if (state == m_state)
        return;
    int32_t animation = 0;
    bool restart = false;
    switch (state)
    {
    // Animation 0 means none is chosen: the pictures go on with what they were playing.
    case HangingCreatureState_None:
        break;
    case HangingCreatureState_Recover:
        animation = 1;
        break;
    case HangingCreatureState_Web:
        animation = 2;
        break;
    case HangingCreatureState_OnSurface:
        animation = 3;
        break;
    case HangingCreatureState_InAir:
        animation = 4;
        break;
    case HangingCreatureState_Bite:
        animation = 5;
        // UpdateBite ends the bite once the animation stops playing. Without a restart, an
        // animation 5 that is still current but has run out would end the new bite at once.
        restart = true;
        break;
    case HangingCreatureState_Unused:
        animation = 6;
        break;
    case HangingCreatureState_Dead:
        animation = 7;
        break;
    default:
        LogError(L"Unknown Hanging Creature state '%d'", state);
        return;
    }
    // Leaving Web lets go of the thread.
    if (m_state == HangingCreatureState_Web)
    {
        m_web.Clear();
        m_web.SetState(WebState_None);
    }
    m_state = state;
    if (animation > 0)
        SelectAnimation(animation, restart);
}

// When the creature already hangs, SetState returns early and Start runs again without a Clear
// before it. The thread ends through SetState, when any other state is entered.
void HangingCreature::StartWeb()
{
    SetState(HangingCreatureState_Web);
    if (m_state == HangingCreatureState_Web)
        m_web.Start(this, GetAnchor());
}

// Snaps m_rotation, in radians, to one of four directions, each covering a quarter turn. A
// rotation of 1.57 lies between 0.785 and 2.356 and gives (1, 0, 0): the creature's feet point
// right, against a wall. The angle is expected within -pi to pi, as nothing here wraps it.
Vector3 HangingCreature::GetDownDirection() const
{
    const float r = m_rotation;
    const float quarter = 0.785398163f;
    const float threeQuarters = 2.35619449f;
    if (r >= -quarter && r < quarter)
        return Vector3(0.0f, -1.0f, 0.0f);
    if (r >= quarter && r < threeQuarters)
        return Vector3(1.0f, 0.0f, 0.0f);
    if (r >= threeQuarters || r <= -threeQuarters)
        return Vector3(0.0f, 1.0f, 0.0f);
    if (r > -threeQuarters && r < -quarter)
        return Vector3(-1.0f, 0.0f, 0.0f);
    // The ranges above cover every ordinary number, so only a NaN rotation, for which each
    // comparison is false, gets here.
    LogError(L"Should never actually get here, something went wrong with the rotation");
    return Vector3(0.0f, -1.0f, 0.0f);
}

// With rotation 0 and a gravity of 10 this is (0, -10, 0). The surface and web steps use it;
// UpdateInAir and UpdateDead pull along the world's negative y instead, whatever the rotation.
Vector3 HangingCreature::GetGravityVector() const
{
    return GetDownDirection() * (m_state == HangingCreatureState_Dead ? m_deadGravity : m_aliveGravity);
}

void HangingCreature::Update(float dt)
{
    Creature::Update(dt);
    GameWorld* world = GetWorld();
    // A creature without sprites or a body stops here as well, so it gets no AI, movement or
    // cooldown. In a paused world only the base class's update runs.
    PhysicsController* controller = GetController();
    // The creature may have left the world in the creature's update (off the area).
    if (IsDestroyed() || !m_sprites || !controller || (world && world->IsPaused()))
        return;
    // Killed by another road than a hit (a script): it still dies.
    if (IsDead())
        SetState(HangingCreatureState_Dead);

    // Web, Bite and Dead may touch things without becoming OnSurface. A bite comes back through
    // Recover, which is not excluded, so the next Update sorts it into surface or air.
    if (m_state != HangingCreatureState_Web && m_state != HangingCreatureState_Bite &&
        m_state != HangingCreatureState_Dead)
    {
        if (world)
            m_contacts.RemoveGone(*world);
        // The delay keeps the current state for a while after the last contact is gone. With 0.1
        // left and a dt of 0.04, three updates lower it to 0.06, 0.02 and -0.02, and the fourth
        // switches to InAir.
        if (!m_contacts.GetContacts().empty())
            SetState(HangingCreatureState_OnSurface);
        else if (m_airDelay <= 0.0f)
            SetState(HangingCreatureState_InAir);
        else
            m_airDelay -= dt;
    }
    if (m_biteCooldown > 0.0f)
        m_biteCooldown -= dt;
    // Runs after the contact check and before the switch: the AI sees this update's surface or air
    // state, and a state it sets gets its step in the same update.
    if (m_ai)
        m_ai->Update(dt);
    // Out of view nothing of it is drawn: its pictures follow it again once it is seen.
    const bool seen = IsInView();

    switch (m_state)
    {
    case HangingCreatureState_None:
    case HangingCreatureState_Recover:
        break;
    case HangingCreatureState_Web:
        UpdateWeb(dt, seen);
        break;
    case HangingCreatureState_OnSurface:
        UpdateOnSurface(dt);
        break;
    case HangingCreatureState_InAir:
        UpdateInAir(dt);
        break;
    case HangingCreatureState_Bite:
        UpdateBite();
        break;
    case HangingCreatureState_Dead:
        UpdateDead();
        break;
    default:
        LogError(L"Unknown Hanging Creature state '%d'", m_state);
        break;
    }
    // (A bite waits for its animation to end, so that one runs on out of view.)
    if (IsDestroyed() || (!seen && m_state != HangingCreatureState_Bite))
        return;

    m_sprites->transform = GetSpriteTransform();
    m_sprites->Update(dt);
}

// Starts from the body's matrix, mirrors it when facing left, applies the turn, then shifts it on
// a platform.
Matrix44 HangingCreature::GetSpriteTransform() const
{
    Matrix44 transform;
    if (PhysicsController* controller = GetController())
        transform = controller->GetWorldMatrix();
    if (m_facingLeft)
    {
        // Row vectors: the local x axis is the first row.
        transform.m[0] = -transform.m[0];
        transform.m[1] = -transform.m[1];
        transform.m[2] = -transform.m[2];
    }
    if (m_rotation != 0.0f)
    {
        Matrix44 turn;
        const float c = std::cos(m_rotation);
        const float s = std::sin(m_rotation);
        turn.m[0] = c;
        turn.m[1] = s;
        turn.m[4] = -s;
        turn.m[5] = c;
        Matrix44::Multiply(transform, turn);
    }
    // Elements 12 and 13 are the translation. Added after the mirror and the turn, the offset
    // stays in world axes and is the same for either facing.
    if (IsOnPlatform())
    {
        transform.m[12] += PlatformSpriteOffset.x;
        transform.m[13] += PlatformSpriteOffset.y;
    }
    return transform;
}

// Sets the velocity outright instead of pushing, measured against whatever the ground ray hits, so
// the creature rides along with moving ground. The ray runs from the body's position along
// GetDownDirection; if it hits nothing, the ground counts as standing still.
void HangingCreature::UpdateOnSurface(float dt)
{
    PhysicsController* controller = GetController();
    m_groundVelocity = Vector3();
    if (Box2DManager* physics = Box2DManager::Find())
    {
        const Vector3 from = GetPosition();
        const Vector3 to = from + GetDownDirection() * m_groundRaycastLength;
        ClosestObjectRayCastCallback callback(controller, 0);
        physics->RayCast(Vector2(from.x, from.y), Vector2(to.x, to.y), &callback, GroundRayRasterMask, false);
        PhysicalObject* ground =
            callback.hitFixture ? dynamic_cast<PhysicalObject*>(PhysicalObject::GetObjectOfFixture(callback.hitFixture))
                                : nullptr;
        if (ground)
            m_groundVelocity = ground->GetVelocity();
    }
    const Vector3 g = GetGravityVector();
    const Vector3 v = controller->GetLinearVelocity();
    Vector3 velocity;
    // Standing still, it takes the ground's x speed at once: running at 5 on ground moving at 2,
    // it drops to 2 in one update. Its own y speed is kept and gains gravity. Sideways gravity
    // counts only during a knockback.
    if (m_moveDirection.LengthSquared() <= Epsilon)
    {
        float x = m_groundVelocity.x;
        if (GetKnockbackTimer() > 0.0f)
            x += g.x * dt;
        velocity = Vector3(x, v.y + g.y * dt, 0.0f);
    }
    else
    {
        // The velocity relative to the ground, after this step's push and gravity. The speed limit
        // applies to it, not to the world velocity: with a limit of 3 and a length of 4 it is
        // scaled by 0.75, and ground moving at 2 the same way makes 5 in the world.
        Vector3 u = (v - m_groundVelocity) + m_moveDirection * (m_onGroundAccel * dt) + g * dt;
        const float length = u.Length();
        if (length > m_onGroundMaxSpeed && length > 0.0f)
            u = u * (m_onGroundMaxSpeed / length);
        velocity = u + m_groundVelocity;
        velocity.z = 0.0f;
    }
    controller->SetLinearVelocity(velocity);
    // SetState already chose animation 3 on landing; this swaps it for 1 while there is no
    // sideways move. The facing is kept then, so it stops looking the way it last went.
    if (std::fabs(m_moveDirection.x) < Epsilon)
        SelectAnimation(1, false);
    else
    {
        SelectAnimation(3, false);
        m_facingLeft = m_moveDirection.x < 0.0f;
    }
}

void HangingCreature::UpdateInAir(float dt)
{
    PhysicsController* controller = GetController();
    // Multiplied by the mass so that the setting acts as an acceleration, the same for a light or
    // heavy body.
    controller->ApplyForce(Vector3(0.0f, -controller->GetMass() * m_aliveGravity, 0.0f), controller->GetPosition());
    const Vector3 v = controller->GetLinearVelocity();
    // Only the speed in the wished direction counts. With a control limit of 5 and a wish to go
    // right, a creature flying right at 6 gets no push, while one flying left at 6 does and can
    // turn back.
    if ((m_moveDirection.x > 0.0f && v.x < m_inAirMaxSpeedForControl) ||
        (m_moveDirection.x < 0.0f && -v.x < m_inAirMaxSpeedForControl))
        ApplyMoveImpulse(Vector3(m_moveDirection.x, 0.0f, 0.0f), m_inAirAccel, m_inAirMaxSpeed, dt);
    if (std::fabs(m_moveDirection.x) >= Epsilon)
        m_facingLeft = m_moveDirection.x < 0.0f;
}

// A false result from the web's update ends the hanging; SetState then clears the thread on the
// way to InAir.
void HangingCreature::UpdateWeb(float dt, bool seen)
{
    if (!m_web.Update(dt, this, GetAnchor(), GetGravityVector(), m_webSettings, seen))
        SetState(HangingCreatureState_InAir);
}

// Watches the first sprite alone, though SelectAnimation starts the animation on all of them, so
// that sprite's animation sets the length of the bite.
void HangingCreature::UpdateBite()
{
    // Without a bite animation to wait for, it recovers at once.
    const Sprite* first = m_sprites && m_sprites->GetCount() > 0 ? m_sprites->GetFirstSprite() : nullptr;
    const MaterialAnimController* animations = first ? first->GetAnimationController() : nullptr;
    const MaterialAnimation* current = animations ? animations->GetCurrentAnimation() : nullptr;
    if (!current || !current->playing)
        SetState(HangingCreatureState_Recover);
}

void HangingCreature::UpdateDead()
{
    PhysicsController* controller = GetController();
    controller->ApplyForce(Vector3(0.0f, -controller->GetMass() * m_deadGravity, 0.0f), controller->GetPosition());
    // This step can run again before the creature is gone; the flag keeps the request to the world
    // to a single one.
    if (m_destroyRequested)
        return;
    m_destroyRequested = true;
    if (GameWorld* world = GetWorld())
        world->DestroyObject(this);
}

// Hits on a creature already in Dead are dropped before the base class sees them.
void HangingCreature::ApplyDamage(const DamageDesc& damage, const HitInfo& hit)
{
    if (m_state == HangingCreatureState_Dead)
        return;
    Creature::ApplyDamage(damage, hit);
    if (GetHealth() <= 0.0f)
        SetState(HangingCreatureState_Dead);
}

void HangingCreature::OnOutsideCurrentArea()
{
    if (IsDestroyed() || IsInView())
        return;
    // It only wandered off: it leaves without dying, so no death event, kill or sound.
    if (GameWorld* world = GetWorld())
        world->DestroyObject(this);
}

void HangingCreature::OnContactBegin(const ContactReport& report)
{
    Creature::OnContactBegin(report);
    // The creature's own fixture must respond to collisions and the other must not be a sensor;
    // otherwise a trigger zone would count as ground.
    if (!RespondsToCollision(report.thisFixture) || !report.otherFixture || report.otherFixture->IsSensor())
        return;
    GameObject* other = SerializeObject::OwnerOf(report.otherController);
    if (!other || other == this)
        return;
    // Added before the target check, so another creature is a surface too, whether or not it gets
    // bitten.
    m_contacts.AddContact(ContactTracker::FromReport(report));
    Creature* target = dynamic_cast<Creature*>(other);
    if (target && m_ai && m_ai->IsTargeting(target))
        Bite(target, report);
}

// Refused while the cooldown runs or when dead. A bite during the Bite state still does damage,
// but SetState then returns early and the running animation is not started over.
void HangingCreature::Bite(Creature* target, const ContactReport& report)
{
    if (m_biteCooldown > 0.0f || m_state == HangingCreatureState_Dead)
        return;
    // Two contact points are averaged: (2, 1) and (4, 1) give a hit at (3, 1). The physics is
    // flat, so the depth comes from the middle of the body's bounding box.
    Vector3 point(report.points[0].x, report.points[0].y, 0.0f);
    if (report.pointCount > 1)
    {
        point.x = (report.points[0].x + report.points[1].x) * 0.5f;
        point.y = (report.points[0].y + report.points[1].y) * 0.5f;
    }
    if (PhysicsController* controller = GetController())
    {
        const AABB box = controller->GetBoundingBox();
        point.z = (box.min.z + box.max.z) * 0.5f;
    }
    // Set before the damage is dealt, so a further contact reported during ApplyDamage already
    // finds the cooldown running.
    m_biteCooldown = m_timeBetweenHits;
    HitInfo hit;
    hit.impactVelocity = GetVelocity();
    hit.hitPosition = point;
    hit.hitNormal = Vector3(report.normal.x, report.normal.y, 0.0f);
    hit.hitFixtureId = 1;
    target->ApplyDamage(m_biteDamage, hit);
    SetState(HangingCreatureState_Bite);
}

void HangingCreature::OnContactEnd(const ContactReport& report)
{
    Creature::OnContactEnd(report);
    const GameObject* other = SerializeObject::OwnerOf(report.otherController);
    // A grid touches cell by cell: it stays a surface while another of its contacts
    // still touches the body.
    if (other && !BodyContacts::StillTouches(*this, other, [](b2Contact*, b2Fixture* mine, b2Fixture* theirs) {
            // The same conditions as in OnContactBegin. If sensors counted here, an object could
            // stay in the list as a surface after its last solid contact had ended.
            return RespondsToCollision(mine) && !theirs->IsSensor();
        }))
        m_contacts.RemoveContact(other);
}
