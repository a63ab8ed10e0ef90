/*
 * Drives a walking, jumping or flying creature as a state machine over one physics body: on the
 * ground, winding up a jump, in the air, dying, dead. Contact callbacks collect what the body
 * fixture touches; Update settles the state from that, ticks weapons and AI, runs the handler of
 * the state, then hands tint and transform to the sprites. The handlers turn the move direction,
 * jump request and aim into velocities, impulses and animations. ChangeState does the entry and
 * exit work of a state, such as filling timers, dropping loot or taking the body out of physics.
 * The handlers use the controller unchecked, relying on Update to have tested it.
 */
#include "Game/GameObject/Creatures/OnGroundCreature.h"

#include "Box2D/Box2DController.h"
#include "Box2D/Box2DManager.h"
#include "Box2D/ContactReport.h"
#include "Box2D/PhysicsController.h"
#include "Core/Archive/InputArchive.h"
#include "Core/Assert.h"
#include "Core/Math/Matrix44.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/AI/CreatureBehaviourClasses.h"
#include "Game/AI/Creatures/OnGroundCreatureAI.h"
#include "Game/Audio/AudioManager.h"
#include "Game/GameObject/BodyContacts.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/ClosestObjectRayCastCallback.h"
#include "Game/GameObject/Creatures/Weapons/CreatureWeapon.h"
#include "Game/Items/GrapplingHook/GrapplingHookItem.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldLoot.h"
#include "Game/World/WorldPlayer.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/MaterialAnimController.h"
#include "Render/MaterialAnimation.h"
#include "Render/Sprite.h"
#include "Render/SpriteCollection.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cmath>

namespace
{
// Used for plain lengths and for a squared one: in UpdateInAir it is compared with LengthSquared,
// so there it stands for a length of 0.001.
constexpr float Epsilon = 0.000001f;
// Ten degrees: the lean of a creature flying at its top speed.
constexpr float MaxInAirTilt = 0.1745329f;
// Units a second: a creature that jumped and rises faster than this from what it touches is
// leaving the ground, not landing on it.
constexpr float LeavingSpeed = 0.5f;
// How far below a creature's feet the ground probe may meet ground that it stands on.
constexpr float FeetReach = 0.25f;
// Standing still out of view, a creature probes its ground once in this many updates.
constexpr int32_t StillGroundProbeInterval = 4;
// The raster cells the ground probe stops at.
constexpr uint8_t GroundRayRasterMask = 25;
// Seconds between two updates of the legs' lean frame.
constexpr float LegsFrameInterval = 0.25f;
// Where the picture sits on a platform block, against the body.
const Vector3 PlatformSpriteOffset(-0.25f, 0.25f, 0.0f);

// A missing or empty key gives a default AudioGUID, with no name looked up.
AudioGUID ReadSound(ScriptTableAccessor& table, const char* key)
{
    const std::string name = table.GetString(key, std::string(), false);
    return name.empty() ? AudioGUID() : AudioGuidFromName(name);
}

// The id is the low 16 bits of the fixture's user data read as signed, so 0xFFFF comes out as -1.
// A null fixture gives 0.
int32_t FixtureId(b2Fixture* fixture)
{
    return fixture ? static_cast<int16_t>(fixture->GetUserData().pointer & 0xFFFFu) : 0;
}

void PlayOneShot(const Vector3& position, const AudioGUID& sound)
{
    if (AudioManager* audio = AudioManager::Find())
        audio->PlayOneShotAtPosition(position, Vector3(0.0f, 0.0f, 0.0f), 1.0f, sound);
}

// Passes null through, so callers need one test for both a missing sprite and a sprite without
// animations.
MaterialAnimController* AnimationsOf(const Sprite* sprite)
{
    return sprite ? sprite->GetAnimationController() : nullptr;
}
} // namespace

// Each setting is read with the member's present value as its default. A missing sprites, damage
// or AI table does not stop construction, so later code tests m_sprites and m_ai before use.
OnGroundCreature::OnGroundCreature(ScriptTableAccessor& table) : Creature(table)
{
    // Set before the damage table is read, so that melee stands when there is no such table.
    m_damage.attackType = AttackType_Melee;

    ScriptTableAccessor sprites;
    if (table.GetTable("sprites", sprites))
    {
        m_sprites = ENGINE_NEW SpriteCollection(sprites);
        FindSprites();
    }
    m_groundRaycastLength = table.GetFloat("groundRaycastLength", m_groundRaycastLength, true);
    // Signed along y and added as it stands, so a negative value pulls down: -30 over a step of
    // 0.02 changes the vertical speed by -0.6.
    m_aliveGravity = table.GetFloat("aliveGravity", m_aliveGravity, true);
    m_deadGravity = table.GetFloat("deadGravity", m_deadGravity, true);
    m_onGroundAccel = table.GetFloat("onGroundAccel", m_onGroundAccel, true);
    m_onGroundMaxSpeed = table.GetFloat("onGroundMaxSpeed", m_onGroundMaxSpeed, true);
    m_inAirAccel = table.GetFloat("inAirAccel", m_inAirAccel, true);
    // The speed below which the creature may still steer itself in the air; SteersInAir compares
    // it with the speed along the wish.
    m_inAirMaxSpeedForControl = table.GetFloat("inAirMaxSpeedForControl", m_inAirMaxSpeedForControl, true);
    m_inAirMaxSpeed = table.GetFloat("inAirMaxSpeed", m_inAirMaxSpeed, true);
    m_jumpImpulse = table.GetFloat("jumpImpulse", m_jumpImpulse, true);
    // Seconds after take-off during which gravity is kept off, so a longer hold gives a higher
    // jump.
    m_maxJumpHoldTime = table.GetFloat("maxJumpHoldTime", m_maxJumpHoldTime, true);
    // Seconds spent crouching before take-off; at 0 or less UpdateOnGround jumps at once.
    m_maxJumpWindUpTime = table.GetFloat("maxJumpWindUpTime", m_maxJumpWindUpTime, true);
    // The in-air tilt is a share of this speed: a creature that cannot have one flies upright.
    if (!(m_inAirMaxSpeed > 0.0f))
    {
        // The negated test above also catches a speed that is not a number. UpdateInAir divides by
        // this speed, and does so only while the tilt is on.
        LogError(L"OnGroundCreature %s: inAirMaxSpeed must be above 0 (%f); it will not tilt in the air.",
                 GetNameString().c_str(), static_cast<double>(m_inAirMaxSpeed));
        m_tiltInAir = false;
    }
    m_canFly = table.GetBool("canFly", m_canFly, false);
    m_lookInAimDir = table.GetBool("lookInAimDir", m_lookInAimDir, false);
    m_allowOnGround = table.GetBool("allowOnGround", m_allowOnGround, false);
    m_reverseFlip = table.GetBool("reverseFlip", m_reverseFlip, false);
    m_deathRotateSpeed = table.GetFloat("deathRotateSpeed", m_deathRotateSpeed, false);
    m_allowDeathRotation = table.GetBool("allowDeathRotation", m_allowDeathRotation, false);
    m_howlSound = ReadSound(table, "howlSound");
    m_jumpSound = ReadSound(table, "jumpSound");
    m_colorTint = table.GetVector4("colorTint", m_colorTint, false);
    // The flasher owns the colour from here on: Update takes the sprites' tint from it, not from
    // m_colorTint.
    GetDamageFlasher().SetBaseTint(m_colorTint);

    ScriptTableAccessor damage;
    if (table.GetTable("damage", damage))
        m_damage.Load(damage);
    else
        LogError(L"OnGroundCreature damage not defined.");

    ScriptTableAccessor weapons;
    if (table.GetTable("Weapons", weapons))
    {
        weapons.ForEachTableEntry(
            [this](ScriptTableAccessor& entryTable) {
                WeaponEntry entry;
                ScriptTableAccessor weapon;
                if (entryTable.GetTable("weapon", weapon))
                    entry.weapon = CreatureBehaviourClasses::CreateWeapon(weapon);
                // The entry is stored even without a weapon, so that indexes passed to FireWeapon
                // keep matching the order of the entries; loops over the weapons therefore test
                // for null.
                if (!entry.weapon)
                    LogError(L"Error creating creature weapon.");
                entry.fireOffset = entryTable.GetVector3("weaponFireOffset", Vector3(), false);
                // 7 here and 6 below are also the animations used while attacking when no weapon
                // index is valid.
                entry.onGroundAnimationIndex = entryTable.GetInt("onGroundAnimationIndex", 7, false);
                entry.inAirAnimationIndex = entryTable.GetInt("inAirAnimationIndex", 6, false);
                m_weapons.push_back(entry);
            },
            []() {});
    }
    ScriptTableAccessor ai;
    if (table.GetTable("AI", ai))
        m_ai = CreatureBehaviourClasses::CreateOnGroundCreatureAI(ai);
    else
        LogError(L"OnGroundCreature AI not defined.");
    if (m_ai)
        m_ai->SetOwner(this);
}

// Copies settings and running state alike, so a clone of a creature in mid-jump is in mid-jump
// too. Sprites, AI and weapons are owned by each creature and are duplicated in the body instead
// of sharing pointers.
OnGroundCreature::OnGroundCreature(const OnGroundCreature& other)
    : Creature(other), m_colorTint(other.m_colorTint), m_facingFlipped(other.m_facingFlipped),
      m_state(other.m_state), m_groundContacts(other.m_groundContacts), m_moveDirection(other.m_moveDirection),
      m_jumpRequested(other.m_jumpRequested), m_jumped(other.m_jumped), m_groundVelocity(other.m_groundVelocity),
      m_groundUnderFeet(other.m_groundUnderFeet),
      m_contactAttackCooldown(other.m_contactAttackCooldown), m_aimDirection(other.m_aimDirection),
      m_canFly(other.m_canFly), m_lookInAimDir(other.m_lookInAimDir),
      m_groundRaycastLength(other.m_groundRaycastLength), m_aliveGravity(other.m_aliveGravity),
      m_deadGravity(other.m_deadGravity), m_onGroundAccel(other.m_onGroundAccel),
      m_onGroundMaxSpeed(other.m_onGroundMaxSpeed), m_inAirAccel(other.m_inAirAccel),
      m_inAirMaxSpeedForControl(other.m_inAirMaxSpeedForControl), m_inAirMaxSpeed(other.m_inAirMaxSpeed),
      m_jumpImpulse(other.m_jumpImpulse), m_maxJumpHoldTime(other.m_maxJumpHoldTime),
      m_maxJumpWindUpTime(other.m_maxJumpWindUpTime), m_contactAttackInterval(other.m_contactAttackInterval),
      m_damage(other.m_damage), m_offGroundGraceTimer(other.m_offGroundGraceTimer),
      m_deathTimer(other.m_deathTimer), m_tiltInAir(other.m_tiltInAir), m_allowOnGround(other.m_allowOnGround),
      m_reverseFlip(other.m_reverseFlip), m_jumpHoldTimer(other.m_jumpHoldTimer),
      m_jumpDirection(other.m_jumpDirection), m_jumpWindUpTimer(other.m_jumpWindUpTimer),
      m_facingCooldown(other.m_facingCooldown), m_legsLean(other.m_legsLean), m_legsTimer(other.m_legsTimer),
      m_deathRotateSpeed(other.m_deathRotateSpeed), m_allowDeathRotation(other.m_allowDeathRotation),
      m_currentWeaponIndex(other.m_currentWeaponIndex), m_howled(other.m_howled), m_howlSound(other.m_howlSound),
      m_jumpSound(other.m_jumpSound)
{
    if (other.m_sprites)
    {
        m_sprites = ENGINE_NEW SpriteCollection(*other.m_sprites);
        // The sprite pointers must be looked up in the new collection; taken from the source they
        // would dangle once the source deletes its own.
        FindSprites();
    }
    if (other.m_ai)
    {
        m_ai = other.m_ai->Clone();
        // Without this the cloned AI would not be tied to the creature that now updates it.
        if (m_ai)
            m_ai->SetOwner(this);
    }
    for (const WeaponEntry& source : other.m_weapons)
    {
        // This copy briefly shares the source's weapon pointer. The next line must replace it, or
        // both destructors would delete the same weapon.
        WeaponEntry entry = source;
        entry.weapon = source.weapon ? source.weapon->Clone() : nullptr;
        m_weapons.push_back(entry);
    }
    // Bears on the death spin: Initialize locks the rotation, and entering Dying may free it.
    if (PhysicsController* controller = GetController())
        controller->SetAngularDamping(10.0f);
}

OnGroundCreature::~OnGroundCreature()
{
    // The body, legs and head pointers are not deleted, as they only point into this collection.
    delete m_sprites;
    delete m_ai;
    for (WeaponEntry& entry : m_weapons)
        delete entry.weapon;
}

// Each of the three may stay null when the collection lacks that name. Call it again whenever
// m_sprites is replaced.
void OnGroundCreature::FindSprites()
{
    if (!m_sprites)
        return;
    m_bodySprite = m_sprites->FindSprite(L"Default");
    m_legsSprite = m_sprites->FindSprite(L"Legs");
    m_headSprite = m_sprites->FindSprite(L"Head");
}

GameObject* OnGroundCreature::Clone() const
{
    return ENGINE_NEW OnGroundCreature(*this);
}

void OnGroundCreature::Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation)
{
    Creature::Initialize(id, world, position, rotation);
    // Collisions must not topple the creature; its angle is set by the state handlers until a
    // death spin is allowed.
    if (PhysicsController* controller = GetController())
        controller->SetAllowRotation(false);
    // It starts in the air even when placed on ground; the first updates with a body contact bring
    // it to OnGround if allowOnGround is set.
    ChangeState(OnGroundCreatureState_InAir);
    // A creature saved dead has dropped its loot already: it only fades away.
    if (IsDead())
    {
        m_loadedDead = true;
        ChangeState(OnGroundCreatureState_Dead);
    }
    // Places the picture before the first Update, which would otherwise be the first to set it.
    if (m_sprites)
        m_sprites->transform = GetFacingTransform();
}

// Only notes the death here. The state changes later, in PostLoad, or in Update if that comes
// first.
void OnGroundCreature::UnserializeProperty(InputArchive& archive, SerialProperty property)
{
    Creature::UnserializeProperty(archive, property);
    if (property == SerialProperty::CreatureHealth && IsDead())
        m_loadedDead = true;
}

void OnGroundCreature::PostLoad()
{
    Creature::PostLoad();
    // One already Dying is left to finish its fall rather than being cut short.
    if (m_loadedDead && m_state != OnGroundCreatureState_Dying && m_state != OnGroundCreatureState_Dead)
        ChangeState(OnGroundCreatureState_Dead);
}

void OnGroundCreature::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    Creature::AddToRenderQueue(frustum, queue);
    if (m_sprites)
        m_sprites->AddToRenderQueue(frustum, queue);
    if (m_ai)
        m_ai->Render(frustum, queue);
    for (WeaponEntry& entry : m_weapons)
        if (entry.weapon)
            entry.weapon->Render(frustum, queue);
}

// The body's world matrix, mirrored when flipped by negating the local x axis. With an unrotated
// body at (10, 5), the local point (0.5, 0) lands at (10.5, 5), or at (9.5, 5) when flipped.
Matrix44 OnGroundCreature::GetFacingTransform() const
{
    Matrix44 transform;
    if (PhysicsController* controller = GetController())
        transform = controller->GetWorldMatrix();
    if (m_facingFlipped)
    {
        // Row vectors: the local x axis is the first row.
        transform.m[0] = -transform.m[0];
        transform.m[1] = -transform.m[1];
        transform.m[2] = -transform.m[2];
    }
    return transform;
}

Vector3 OnGroundCreature::LocalToWorld(const Vector3& point) const
{
    return Matrix44::TransformPoint(GetFacingTransform(), point);
}

// The inverse of LocalToWorld, mirroring included. A matrix that cannot be inverted gives the
// point back unchanged.
Vector3 OnGroundCreature::WorldToLocal(const Vector3& point) const
{
    Matrix44 inverse = GetFacingTransform();
    if (!Matrix44::Invert(inverse))
        return point;
    return Matrix44::TransformPoint(inverse, point);
}

// Runs the exit work of the old state, then the entry work of the new one, and stores the state
// last, so m_state still names the old state during both.
void OnGroundCreature::ChangeState(int32_t state)
{
    // Update asks for InAir or OnGround again and again; without this test each request would
    // restart the animation or refill the timers.
    if (state == m_state)
        return;
    if (state < OnGroundCreatureState_OnGround || state > OnGroundCreatureState_Dead)
    {
        LogError(L"Unknown OnGroundCreature state '%d'", state);
        return;
    }
    // The walk may have been playing backwards, see PlayBodyAnimation, and that direction must not
    // carry over into the next state.
    if (m_state == OnGroundCreatureState_OnGround && m_sprites)
        m_sprites->PlayAnimationsForward();
    else if (m_state == OnGroundCreatureState_JumpWindUp)
        m_jumpWindUpTimer = 0.0f;

    PhysicsController* controller = GetController();
    switch (state)
    {
    case OnGroundCreatureState_OnGround:
        // Landing is what permits the next jump, as UpdateOnGround refuses one while m_jumped is
        // set.
        m_jumped = false;
        m_offGroundGraceTimer = OffGroundGraceTime;
        m_jumpHoldTimer = 0.0f;
        break;
    case OnGroundCreatureState_JumpWindUp:
        m_jumpWindUpTimer = m_maxJumpWindUpTime;
        break;
    case OnGroundCreatureState_InAir:
        SelectAnimation(3, true);
        SetOnPlatform(false);
        break;
    case OnGroundCreatureState_Dying:
        SelectAnimation(4, true);
        // Loot belongs to the entry of Dying alone, so a creature that goes straight to Dead
        // because it was loaded dead drops nothing.
        SpawnLoot(GetNameString().c_str(), GetPosition());
        if (m_allowDeathRotation && controller)
        {
            // The rotation must be freed before the impulse, since a body with locked rotation
            // does not respond to one. Scaling by mass makes heavier creatures get a larger push.
            controller->SetAllowRotation(true);
            controller->ApplyAngularImpulse(controller->GetMass() * m_deathRotateSpeed);
        }
        m_deathTimer = DyingTime;
        break;
    case OnGroundCreatureState_Dead:
        // From here the corpse neither collides nor falls; only its picture remains.
        if (controller)
            controller->RemoveFromWorld();
        // The same timer now counts the fade, and Update uses it as the sprites' opacity.
        m_deathTimer = DeadFadeTime;
        break;
    default:
        break;
    }
    m_state = state;
}

void OnGroundCreature::Update(float dt)
{
    Creature::Update(dt);
    GameWorld* world = GetWorld();
    PhysicsController* controller = GetController();
    // The creature may have left the world in the creature's update (off the area).
    if (IsDestroyed() || !m_sprites || !controller || (world && world->IsPaused()))
        return;

    const bool dying = m_state == OnGroundCreatureState_Dying || m_state == OnGroundCreatureState_Dead;
    // Death by another road than a hit (a script) still plays the death; one loaded dead
    // only fades.
    if (IsDead() && !dying)
        ChangeState(m_loadedDead ? OnGroundCreatureState_Dead : OnGroundCreatureState_Dying);

    if (m_state != OnGroundCreatureState_Dying && m_state != OnGroundCreatureState_Dead)
    {
        if (world)
            m_groundContacts.RemoveGone(*world);
        // Without allowOnGround contacts do not count, so such a creature goes to InAir once its
        // grace has run out and stays there while alive.
        const bool touching = m_allowOnGround && !m_groundContacts.GetContacts().empty();
        if (!touching)
        {
            // The grace bridges short gaps between contacts. With 0.05 left and steps of 0.02 it
            // goes to 0.03, 0.01 and -0.01, and the fourth update without a touch switches to
            // InAir. This also ends a wind-up whose ground has gone, without a jump.
            if (m_offGroundGraceTimer <= 0.0f)
                ChangeState(OnGroundCreatureState_InAir);
            else
                m_offGroundGraceTimer -= dt;
        }
        else
        {
            // Each touch gives the full grace again: separate short bumps do not add up.
            m_offGroundGraceTimer = OffGroundGraceTime;
            // A jump still touches the ground it leaves for a step or more (more of them the
            // higher the update rate): it has not landed while it rises away from it.
            const bool leaving = m_jumped && controller->GetLinearVelocity().y > m_groundVelocity.y + LeavingSpeed;
            // A wind-up touches the ground all along and would be cancelled at once without the
            // first test. For the last: after a jump from a lift rising at 2.6, a speed of 3
            // counts as landed, being below 3.1, while 4 counts as leaving.
            if (m_state != OnGroundCreatureState_JumpWindUp && m_jumpHoldTimer <= 0.0f && !leaving)
                ChangeState(OnGroundCreatureState_OnGround);
        }
    }

    for (WeaponEntry& entry : m_weapons)
        if (entry.weapon)
            entry.weapon->Update(dt);
    if (m_contactAttackCooldown > 0.0f)
        m_contactAttackCooldown -= dt;
    // Runs after the state is settled and before its handler, so wishes the AI sets now take
    // effect in this same step.
    if (m_ai)
        m_ai->Update(dt);
    // May run below zero; UpdateFacing accepts zero or less as expired.
    if (m_facingCooldown != 0.0f)
        m_facingCooldown -= dt;

    switch (m_state)
    {
    case OnGroundCreatureState_OnGround:
        UpdateOnGround(dt);
        break;
    case OnGroundCreatureState_JumpWindUp:
        UpdateJumpWindUp(dt);
        break;
    case OnGroundCreatureState_InAir:
        UpdateInAir(dt);
        break;
    case OnGroundCreatureState_Dying:
        UpdateDying(dt);
        break;
    case OnGroundCreatureState_Dead:
        UpdateDead(dt);
        break;
    default:
        LogError(L"Unknown OnGroundCreature state '%d'", m_state);
        break;
    }
    // The AI or UpdateDead may have had the creature destroyed during this step.
    if (IsDestroyed())
        return;

    // The colour is passed on only when it changed, or when none has been applied yet.
    const Vector4 tint = GetDamageFlasher().GetCurrentTint();
    if (!m_tintApplied || tint.x != m_appliedTint.x || tint.y != m_appliedTint.y || tint.z != m_appliedTint.z ||
        tint.w != m_appliedTint.w)
    {
        m_sprites->SetColor(tint);
        m_appliedTint = tint;
        m_tintApplied = true;
    }
    // Seconds left serve as opacity: 0.4 seconds gives 0.4, and a timer that ran below zero is
    // held at 0. It follows SetColor so that the fade has the last word.
    if (m_state == OnGroundCreatureState_Dead)
        m_sprites->SetAlpha(std::max(0.0f, m_deathTimer));
    // Taken after the handler, so the picture shows the facing chosen in this step.
    Matrix44 transform = GetFacingTransform();
    if (IsOnPlatform())
    {
        // Elements 12 and 13 are the translation. Only the picture moves, not the body, but
        // GetWeaponFirePosition reads the sprites' transform and so shifts with it.
        transform.m[12] += PlatformSpriteOffset.x;
        transform.m[13] += PlatformSpriteOffset.y;
    }
    m_sprites->transform = transform;
    m_sprites->Update(dt);

    if (m_state != OnGroundCreatureState_Dying && m_state != OnGroundCreatureState_Dead)
    {
        // One howl for each spell of aggression: the flag is cleared when the creature calms down,
        // and the next anger sounds again.
        if (IsAggressive())
        {
            if (!m_howled)
            {
                PlayOneShot(GetPosition(), m_howlSound);
                m_howled = true;
            }
        }
        else
        {
            m_howled = false;
        }
    }
}

// Casts a ray straight down to find the speed of the ground and whether it lies under the feet. It
// also changes the body: outside a jump hold, ground that is hit sets the vertical speed.
void OnGroundCreature::ProbeGround()
{
    // Cleared first, so that a ray that meets nothing leaves no speed from ground it has already
    // left.
    m_groundVelocity = Vector3();
    m_groundUnderFeet = false;
    PhysicsController* controller = GetController();
    Box2DManager* physics = Box2DManager::Find();
    if (!controller || !physics)
        return;
    const Vector3 from = GetPosition();
    ClosestObjectRayCastCallback callback(controller, 0);
    physics->RayCast(Vector2(from.x, from.y), Vector2(from.x, from.y - m_groundRaycastLength), &callback,
                     GroundRayRasterMask, false);
    if (!callback.hitFixture)
        return;
    // With the creature at height 10 and a foot offset of -1, the limit is 10 - 1 - 0.25 = 8.75:
    // ground met at 8.9 is under the feet, ground met at 8.5 is not.
    m_groundUnderFeet = callback.hitPoint.y >= from.y + GetFootOffset() - FeetReach;
    // Ground that is no PhysicalObject keeps the zero speed set above and counts as still.
    if (PhysicalObject* ground = dynamic_cast<PhysicalObject*>(PhysicalObject::GetObjectOfFixture(callback.hitFixture)))
        m_groundVelocity = ground->GetVelocity();
    // Taking the ground's vertical speed lets the creature ride a lift and keeps falling speed
    // from piling up. During a jump hold this would wipe out the jump.
    if (m_jumpHoldTimer <= 0.0f)
    {
        const Vector3 velocity = controller->GetLinearVelocity();
        controller->SetLinearVelocity(Vector3(velocity.x, m_groundVelocity.y, 0.0f));
    }
}

// Keeps a creature that does not walk in place relative to its ground by giving it the ground's
// sideways speed. It relies on the ground speed and the feet flag that ProbeGround left.
void OnGroundCreature::HoldToGround(float dt)
{
    PhysicsController* controller = GetController();
    const Vector3 velocity = controller->GetLinearVelocity();
    float x = m_groundVelocity.x;
    // A knockback must survive this: without its own sideways speed added, the push would vanish
    // in the next update.
    if (GetKnockbackTimer() > 0.0f)
        x += velocity.x;
    // Held only by a wall (its body touches something, but nothing is under its feet), it
    // falls under its own gravity as it does while walking, rather than hanging where the
    // wall stopped it.
    float y = velocity.y;
    if (!m_groundUnderFeet && m_jumpHoldTimer <= 0.0f)
        y += m_aliveGravity * dt;
    controller->SetLinearVelocity(Vector3(x, y, 0.0f));
}

// Finds the ground, sets the walking or standing velocity, then looks at the jump wish, and only
// then picks an animation.
void OnGroundCreature::UpdateOnGround(float dt)
{
    PhysicsController* controller = GetController();
    const bool attacking = IsAnyWeaponActive();
    // Standing still where nobody sees it (asleep, mostly), it looks for its ground every
    // few updates and keeps the ground's speed found last in between.
    const bool still = std::fabs(m_moveDirection.x) < Epsilon && !m_jumpRequested && GetKnockbackTimer() <= 0.0f;
    // After a probe the wait is 3; the next three still updates count it down to 0 and skip the
    // ray, and the fourth probes. Movement, a jump wish, a knockback or coming into view probes at
    // once.
    if (still && m_groundProbeWait > 0 && !IsInView())
        --m_groundProbeWait;
    else
    {
        m_groundProbeWait = StillGroundProbeInterval - 1;
        ProbeGround();
    }
    // An active weapon also stops the walk, so the creature stands while it attacks.
    if (std::fabs(m_moveDirection.x) < Epsilon || attacking)
    {
        HoldToGround(dt);
    }
    else if (m_jumpHoldTimer <= 0.0f)
    {
        Vector3 acceleration = m_moveDirection * m_onGroundAccel;
        acceleration.y += m_aliveGravity;
        // Works in speed relative to the ground, so the top speed means the same on a moving
        // platform; the ground's speed is added back at the end.
        Vector3 w = (controller->GetLinearVelocity() - m_groundVelocity) + acceleration * dt;
        // The share is taken from the whole length but applied to x alone. With a top speed of 4,
        // (6, 0) becomes (4, 0), while (4, -3) has length 5 and becomes (3.2, -3).
        const float length = w.Length();
        // Held to the top speed along the ground; the fall is left alone.
        if (length > m_onGroundMaxSpeed && length > 0.0f)
            w.x *= m_onGroundMaxSpeed / length;
        w.z = 0.0f;
        controller->SetLinearVelocity(w + m_groundVelocity);
    }

    // Must come after the velocities are set above, as SetLinearVelocity would overwrite the
    // jump's impulse.
    if (m_jumpRequested && !m_jumped)
    {
        if (m_maxJumpWindUpTime <= 0.0f)
            Jump();
        else if (m_jumpWindUpTimer <= 0.0f)
            ChangeState(OnGroundCreatureState_JumpWindUp);
    }
    controller->SetAngle(0.0f);
    // The jump or wind-up may just have changed the state, and the ground animation must not
    // replace theirs.
    if (m_state == OnGroundCreatureState_OnGround)
        UpdateGroundAnimation(attacking);
}

// Stands on the ground, moving with it, until the timer runs out. The timer is tested before it is
// lowered, so the jump comes in the update after the one that brought it to zero or below.
void OnGroundCreature::UpdateJumpWindUp(float dt)
{
    PhysicsController* controller = GetController();
    ProbeGround();
    HoldToGround(dt);
    if (m_jumpWindUpTimer <= 0.0f)
        Jump();
    else
        m_jumpWindUpTimer -= dt;
    controller->SetAngle(0.0f);
    // Jump has moved on to InAir, whose animation and facing are not to be overwritten here.
    if (m_state != OnGroundCreatureState_JumpWindUp)
        return;
    SelectAnimation(5, false);
    // Faces the way it will jump, ignoring the walk, the aim and the facing cooldown.
    m_facingFlipped = m_reverseFlip ? m_jumpDirection.x >= 0.0f : m_jumpDirection.x < 0.0f;
}

// Reached from OnGround when there is no wind-up, otherwise from JumpWindUp. The speed gained is
// the impulse divided by the mass: 6 on a mass of 2 adds 3 along a direction of length 1.
void OnGroundCreature::Jump()
{
    m_jumped = true;
    if (PhysicsController* controller = GetController())
        controller->ApplyLinearImpulse(m_jumpDirection * m_jumpImpulse, controller->GetPosition());
    // While this runs, UpdateInAir holds gravity back and Update does not let the creature land.
    m_jumpHoldTimer = m_maxJumpHoldTime;
    ChangeState(OnGroundCreatureState_InAir);
    PlayOneShot(GetPosition(), m_jumpSound);
}

// The force is scaled by the mass, so creatures of different weight fall alike. A negative value
// pulls down.
void OnGroundCreature::ApplyGravity(float gravity)
{
    PhysicsController* controller = GetController();
    controller->ApplyForce(Vector3(0.0f, controller->GetMass() * gravity, 0.0f), controller->GetPosition());
}

// Turns towards the aim or the movement. The result does more than mirror the picture: it decides
// which front fixture bites and where local points such as weapon offsets lie.
void OnGroundCreature::UpdateFacing()
{
    const Vector3& d = m_lookInAimDir ? m_aimDirection : m_moveDirection;
    // A direction with almost no sideways part keeps the present facing. The cooldown binds only
    // those that look where they aim, so that an aim crossing from side to side does not make them
    // flicker.
    if (std::fabs(d.x) >= Epsilon && (m_facingCooldown <= 0.0f || !m_lookInAimDir))
    {
        m_facingFlipped = m_reverseFlip ? d.x >= 0.0f : d.x < 0.0f;
        // Restarted even when the facing came out the same, so an aiming creature reconsiders
        // about once a second.
        m_facingCooldown = 1.0f;
    }
}

void OnGroundCreature::UpdateInAir(float dt)
{
    PhysicsController* controller = GetController();
    // The pull set now acts over the coming step. A held jump keeps it off until the hold
    // ends, and only for the part of the step still inside the hold, so that a jump rises
    // as high whatever the update rate.
    if (m_jumpHoldTimer > 0.0f)
        m_jumpHoldTimer -= dt;
    // With 0.03 of hold left and a step of 0.02, 0.01 remains after the countdown: half of the
    // coming step lies past the hold, so half the pull is applied. The next update applies it in
    // full.
    if (m_jumpHoldTimer <= 0.0f)
        ApplyGravity(m_aliveGravity);
    else if (m_jumpHoldTimer < dt)
        ApplyGravity(m_aliveGravity * (dt - m_jumpHoldTimer) / dt);
    Vector3 velocity = controller->GetLinearVelocity();
    // Once it falls, for instance after hitting a ceiling, the rest of the hold is given up, so
    // gravity returns and it may land again.
    if (velocity.y < 0.0f)
        m_jumpHoldTimer = 0.0f;

    // A flyer without a wish stops dead and hovers; others keep their momentum.
    if (m_moveDirection.LengthSquared() < Epsilon && m_canFly)
    {
        controller->SetLinearVelocity(Vector3());
        velocity = Vector3();
    }
    else if (SteersInAir(velocity))
    {
        ApplyMoveImpulse(m_moveDirection, m_inAirAccel, m_inAirMaxSpeed, dt);
    }

    UpdateFacing();
    if (m_tiltInAir)
    {
        // The lean grows with sideways speed: at 3 with a top speed of 6 it is half of ten
        // degrees, with its sign turned for a flipped creature. It is not capped, so a speed above
        // the top leans further.
        float angle = -MaxInAirTilt * std::fabs(controller->GetLinearVelocity().x) / m_inAirMaxSpeed;
        if (m_facingFlipped)
            angle = -angle;
        controller->SetAngle(angle);
    }
    UpdateInAirAnimation(IsAnyWeaponActive(), dt);
}

bool OnGroundCreature::SteersInAir(const Vector3& velocity) const
{
    // A flyer's wish may point straight up or down, with nothing sideways to steer by: then
    // it steers while it goes slower than the control speed that way.
    if (m_canFly && std::fabs(m_moveDirection.x) < Epsilon)
        return (m_moveDirection.y > 0.0f && velocity.y < m_inAirMaxSpeedForControl) ||
               (m_moveDirection.y < 0.0f && -velocity.y < m_inAirMaxSpeedForControl);
    // The speed is measured along the wish. With a control speed of 3 and a flight to the right at
    // 5, a wish to the right is refused, but one to the left gives -5 and is accepted, so braking
    // stays possible.
    return (m_moveDirection.x > 0.0f && velocity.x < m_inAirMaxSpeedForControl) ||
           (m_moveDirection.x < 0.0f && -velocity.x < m_inAirMaxSpeedForControl);
}

// The body is still in the physics world and falls under the dead gravity until the timer hands
// over to Dead.
void OnGroundCreature::UpdateDying(float dt)
{
    ApplyGravity(m_deadGravity);
    if (m_deathTimer > 0.0f)
        m_deathTimer -= dt;
    if (m_deathTimer <= 0.0f)
        ChangeState(OnGroundCreatureState_Dead);
}

void OnGroundCreature::UpdateDead(float dt)
{
    // The body has left the physics world: nothing pushes it any more.
    if (m_deathTimer > 0.0f)
        m_deathTimer -= dt;
    // The flag makes sure the world is asked once, however many updates follow.
    if (m_deathTimer <= 0.0f && !m_destroyRequested)
    {
        m_destroyRequested = true;
        if (GameWorld* world = GetWorld())
            world->DestroyObject(this);
    }
}

// Sets one animation on all sprites together. With restart it begins anew; without it, a sprite
// already on that animation is left running.
void OnGroundCreature::SelectAnimation(int32_t index, bool restart)
{
    if (!m_sprites)
        return;
    // The body must have every animation of the machine (a missing one is reported); the
    // legs and head have only their own, and keep theirs where they lack this one.
    for (const SpriteCollection::Entry& entry : m_sprites->GetEntries())
    {
        MaterialAnimController* animations = AnimationsOf(entry.sprite);
        if (!animations || (entry.sprite != m_bodySprite && !animations->GetAnimation(index)))
            continue;
        if (!restart && animations->GetCurrentIndex() == index && animations->GetCurrentAnimation())
            continue;
        animations->SetAnimation(index, restart);
    }
}

// Plays an animation on the body sprite alone, without restarting one already current, and sets
// its direction each time.
void OnGroundCreature::PlayBodyAnimation(int32_t index, bool forward)
{
    MaterialAnimController* animations = AnimationsOf(m_bodySprite);
    if (!animations)
        return;
    MaterialAnimation* current = animations->GetCurrentAnimation();
    if (!current || animations->GetCurrentIndex() != index)
    {
        animations->SetAnimation(index, false);
        // If the body lacks the animation, another may still be current; null keeps its direction
        // from being changed below.
        current = animations->GetCurrentIndex() == index ? animations->GetCurrentAnimation() : nullptr;
    }
    if (current)
        current->reverse = !forward;
}

void OnGroundCreature::UpdateGroundAnimation(bool attacking)
{
    // The facing turns the front that bites, so it follows the walk even without a picture.
    if (!attacking && std::fabs(m_moveDirection.x) >= Epsilon)
        UpdateFacing();
    if (!m_bodySprite)
        return;
    if (attacking)
    {
        int32_t index = 7;
        // The index may be out of range, for instance before any weapon has fired; then the
        // default above stands.
        if (m_currentWeaponIndex >= 0 && static_cast<size_t>(m_currentWeaponIndex) < m_weapons.size())
            index = m_weapons[static_cast<size_t>(m_currentWeaponIndex)].onGroundAnimationIndex;
        PlayBodyAnimation(index, true);
        return;
    }
    if (std::fabs(m_moveDirection.x) < Epsilon)
    {
        PlayBodyAnimation(1, true);
        return;
    }
    // Without lookInAimDir both directions are the same and the walk plays forwards. Aiming left
    // while walking right plays it in reverse.
    const Vector3& d = m_lookInAimDir ? m_aimDirection : m_moveDirection;
    // Walking away from where it looks plays the walk backwards.
    const bool backwards = (d.x < 0.0f && m_moveDirection.x > 0.0f) || (d.x > 0.0f && m_moveDirection.x < 0.0f);
    PlayBodyAnimation(2, !backwards);
}

void OnGroundCreature::UpdateInAirAnimation(bool attacking, float dt)
{
    int32_t index = 3;
    if (attacking)
    {
        index = 6;
        if (m_currentWeaponIndex >= 0 && static_cast<size_t>(m_currentWeaponIndex) < m_weapons.size())
            index = m_weapons[static_cast<size_t>(m_currentWeaponIndex)].inAirAnimationIndex;
    }
    if (m_bodySprite)
        PlayBodyAnimation(index, true);

    Vector3 velocity = GetController()->GetLinearVelocity();
    // Mirrored with the creature, so that the leg and head poses below hold for either facing.
    if (m_facingFlipped)
        velocity.x = -velocity.x;

    // Maps sideways speed from 30 down to -30 onto 0 to 1: standing gives 0.5, 15 gives 0.25, and
    // anything beyond the ends is clamped.
    const float target = std::max(0.0f, std::min(1.0f, (-velocity.x + 30.0f) / 60.0f));
    // Closes a share of the remaining gap each step, a fifth of it at a step of 0.02, so the legs
    // swing over smoothly.
    m_legsLean += (target - m_legsLean) * 10.0f * dt;
    m_legsTimer -= dt;
    // The lean sets the position within the legs' current animation, and is shown in steps rather
    // than every update.
    if (m_legsTimer <= 0.0f)
    {
        m_legsTimer = LegsFrameInterval;
        MaterialAnimController* legs = AnimationsOf(m_legsSprite);
        if (legs && legs->GetCurrentAnimation())
            legs->SetAnimationProgress(legs->GetCurrentIndex(), m_legsLean);
    }

    if (MaterialAnimController* head = AnimationsOf(m_headSprite))
    {
        // The stronger axis picks the head pose. (2, 1) gives 3, (2, 3) gives 1, (-2, 0) gives 2,
        // and (2, -3) gives 4. Where neither speed exceeds 1 it stays at 4.
        int32_t headIndex = 4;
        float threshold = 1.0f;
        if (std::fabs(velocity.x) > 1.0f)
        {
            headIndex = velocity.x > 0.0f ? 3 : 2;
            threshold = std::fabs(velocity.x);
        }
        if (std::fabs(velocity.y) > threshold)
            headIndex = velocity.y > 0.0f ? 1 : 4;
        if (head->GetCurrentIndex() != headIndex || !head->GetCurrentAnimation())
            head->SetAnimation(headIndex, false);
    }
}

void OnGroundCreature::ApplyDamage(const DamageDesc& damage, const HitInfo& hit)
{
    // A second hit on a dying creature must not start the death, and with it the loot, again.
    if (m_state == OnGroundCreatureState_Dying || m_state == OnGroundCreatureState_Dead)
        return;
    // The creature's part flashes the creature when the hit takes health.
    Creature::ApplyDamage(damage, hit);
    if (GetHealth() <= 0.0f)
        ChangeState(OnGroundCreatureState_Dying);
}

void OnGroundCreature::OnProjectileHit(GameObject* projectile, const Vector3& a, const Vector3& b, const Vector3& c,
                                       bool* continueDefault, bool* result)
{
    // Without an AI both flags are left as the caller set them.
    if (m_ai)
        m_ai->OnProjectileHit(projectile, a, b, c, continueDefault, result);
}

bool OnGroundCreature::IsAggressive() const
{
    return m_ai && m_ai->IsAggressive();
}

void OnGroundCreature::OnOutsideCurrentArea()
{
    // Still in view it stays, so that it does not vanish before the player's eyes.
    if (IsDestroyed() || IsInView())
        return;
    GameWorld* world = GetWorld();
    if (!world)
        return;
    // The beast being tamed goes where the player takes it.
    if (!world->GetPlayers().empty())
    {
        // Only the first player's hook is looked at. A missing character or hook counts as not
        // holding the creature.
        const Character* player = dynamic_cast<const Character*>(world->GetPlayers().front()->GetPlayerObject());
        const GrapplingHookItem* hook = player ? player->GetGrapplingHook() : nullptr;
        if (hook && hook->IsLatched() && hook->GetLatchedObject() == this)
            return;
    }
    // It only wandered off: it leaves without dying, so no death event, kill or sound.
    world->DestroyObject(this);
}

void OnGroundCreature::OnContactBegin(const ContactReport& report)
{
    Creature::OnContactBegin(report);
    if (!report.thisFixture || !report.otherFixture || report.thisFixture->IsSensor() ||
        report.otherFixture->IsSensor())
        return;
    const int32_t fixtureId = FixtureId(report.thisFixture);
    const TrackedContact contact = ContactTracker::FromReport(report);
    // The body fixture differs while crouching, and OnContactEnd must choose it in the same way.
    const int32_t bodyId = IsCrouching() ? CrouchedBodyFixtureId : BodyFixtureId;
    // Walls count here as well as floors; ProbeGround later tells whether anything is under the
    // feet.
    if (fixtureId == bodyId)
        m_groundContacts.AddContact(contact);

    // Only the front on the side it faces can bite, and only what the AI is targeting; a touch
    // from behind does nothing.
    const int32_t frontId = m_facingFlipped ? LeftFrontFixtureId : RightFrontFixtureId;
    if (fixtureId != frontId || !m_ai)
        return;
    Creature* target = dynamic_cast<Creature*>(SerializeObject::OwnerOf(report.otherController));
    if (!target || target == this || !m_ai->IsTargeting(target))
        return;
    const Vector3 point(report.points[0].x, report.points[0].y, 0.0f);
    const Vector3 normal(report.normal.x, report.normal.y, 0.0f);
    ContactAttack(target, point, normal, FixtureId(report.otherFixture));
}

void OnGroundCreature::OnContactEnd(const ContactReport& report)
{
    Creature::OnContactEnd(report);
    const GameObject* other = SerializeObject::OwnerOf(report.otherController);
    // A grid touches the body cell by cell: the grid stays under the creature while
    // another of its contacts still touches the body fixture.
    const int32_t bodyId = IsCrouching() ? CrouchedBodyFixtureId : BodyFixtureId;
    // The test has to match the one that added the contact, body fixture and no sensors, or the
    // ground would be dropped too early or kept too long.
    if (other && !BodyContacts::StillTouches(*this, other, [bodyId](b2Contact*, b2Fixture* mine, b2Fixture* theirs) {
            return FixtureId(mine) == bodyId && !theirs->IsSensor();
        }))
        m_groundContacts.RemoveContact(other);
}

void OnGroundCreature::ContactAttack(Creature* target, const Vector3& point, const Vector3& normal, int32_t fixtureId)
{
    if (!target || m_contactAttackCooldown > 0.0f || m_state == OnGroundCreatureState_Dying)
        return;
    m_contactAttackCooldown = m_contactAttackInterval;
    HitInfo hit;
    hit.impactVelocity = GetVelocity();
    hit.hitPosition = point;
    hit.hitNormal = normal;
    hit.hitFixtureId = fixtureId;
    hit.attackerId = GetId();
    target->ApplyDamage(m_damage, hit);
}

// Walkers lose the vertical part and the rest is not stretched back: (0.6, 0.8) becomes (0.6, 0),
// which walks with 60 percent of the acceleration.
void OnGroundCreature::SetMoveDirection(const Vector3& direction)
{
    m_moveDirection = direction;
    if (!m_canFly)
        m_moveDirection.y = 0.0f;
    m_moveDirection.z = 0.0f;
}

// Uses the transform given to the sprites at the end of the last Update, so the point matches the
// picture on screen. An invalid index gives a default vector.
void OnGroundCreature::GetWeaponFirePosition(Vector3& out, int32_t index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_weapons.size())
    {
        out = Vector3();
        return;
    }
    const Matrix44 transform = m_sprites ? m_sprites->transform : GetFacingTransform();
    out = Matrix44::TransformPoint(transform, m_weapons[static_cast<size_t>(index)].fireOffset);
}

void OnGroundCreature::FireWeapon(int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_weapons.size())
        return;
    // Remembered even if the entry has no weapon, since the attack animations are chosen by this
    // index. An index out of range changes nothing.
    m_currentWeaponIndex = index;
    WeaponEntry& entry = m_weapons[static_cast<size_t>(index)];
    if (!entry.weapon)
        return;
    Vector3 position;
    GetWeaponFirePosition(position, index);
    entry.weapon->Fire(this, position, m_aimDirection);
}

// While this is true a creature on the ground stands still and the attack animation replaces the
// usual one.
bool OnGroundCreature::IsAnyWeaponActive() const
{
    for (const WeaponEntry& entry : m_weapons)
        if (entry.weapon && entry.weapon->IsActive())
            return true;
    return false;
}
