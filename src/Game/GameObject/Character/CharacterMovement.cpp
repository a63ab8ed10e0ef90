// The movement states: standing and running, jumping and air jumps, free flight, hanging
// on the hook, dying and the corpse.

#include "Game/GameObject/Character/Character.h"

#include "Box2D/Box2DManager.h"
#include "Box2D/PhysicsController.h"
#include "Core/Assert.h"
#include "Core/Math/MathUtils.h"
#include "Game/Audio/AudioManager.h"
#include "Game/GameObject/Character/CharacterController.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/GameObject/ClosestObjectRayCastCallback.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockInstance.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/Items/GrapplingHook/GrapplingHookItem.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/World/GameWorld.h"
#include "Render/Animation/Anim2DModel.h"

#include <algorithm>
#include <cmath>

namespace
{
const Vector3 Up(0.0f, 1.0f, 0.0f);
const Vector3 Down(0.0f, -1.0f, 0.0f);

// Braking on the ground: the speed relative to the ground loses this fraction a second.
const float GroundBraking = 20.0f;
// The most the ground's speed may change in a frame, and the most the carry may lead it by,
// for the change to be taken as the ground speeding up: more is a knock (a collision, a
// shove), which the carry does not follow.
const float MaxGroundLead = 2.0f;
// Relative speeds below this may be turned round at once.
const float TurnSpeed = 1.0f;
// Airborne steering.
const float AirSpeedGate = 25.0f;
const float AirAcceleration = 50.0f;
const float AirMaxSpeed = 500.0f;
// Free flight.
const float FlyAcceleration = 200.0f;
const float FlyMaxSpeed = 100.0f;
const float FlyBrakeDamping = 20.0f;
// On the hook.
const float HookAcceleration = 25.0f;
const float HookMaxSpeed = 100.0f;
const float HookWallPush = 25.0f;
const float HookSlackDamping = 0.2f;
const float HookTightDamping = 10.2f;
const float HookSlackRope = 2.0f;
// Air jumps.
const float WallJumpLean = 0.3f;
const float AirJumpLegHold = 0.3f;
const float BackgroundJumpBox = 2.0f;
// Wall probe: six rays of this length, a unit apart upwards.
const int WallProbeRays = 6;
const float WallProbeLength = 3.0f;
const uint8_t WallRasterMask = 0x11;
// Fall damage.
const float SafeLandingSpeed = 75.0f;
const float MaxFallDamage = 200.0f;

// The attack poses that keep the legs from going back to idle until they end.
const wchar_t* const AttackAnimations[] = {
    L"Slash_up",        L"Slash_diag_up",        L"Slash_forward",        L"Slash_diag_down",        L"Slash_down",
    L"Punch_attack_up", L"Punch_attack_diag_up", L"Punch_attack_forward", L"Punch_attack_diag_down", L"Punch_attack_down"};

bool IsAttackAnimation(const std::wstring& name)
{
    for (const wchar_t* attack : AttackAnimations)
        if (name == attack)
            return true;
    return false;
}

// A cell a background jump may push off: a background, furniture, a ladder, or bit 30.
bool IsBackgroundJumpCell(BlockInstance cell)
{
    const uint8_t foreground = cell.GetForegroundType();
    return cell.HasBackground() || foreground == FurnitureLayerPlaceableType || foreground == LadderPlaceableType ||
           (cell.GetValue() & (1u << 30)) != 0;
}

Vector3 Normalised(const Vector3& v)
{
    const float length = v.Length();
    return length > 0.0f ? v * (1.0f / length) : Vector3();
}
} // namespace

// ---------------------------------------------------------------------------------------
// Transitions

void Character::ExitState(int32_t state)
{
    switch (state)
    {
    case CharacterState_Climbing:
        m_ladderCooldown = LadderCooldownTime;
        if (m_model)
            m_model->SetDepth(m_ladderFrontDepth);
        break;
    case CharacterState_AtControlPanel:
        ReleaseControlPanel();
        break;
    case CharacterState_AtArtillery:
        ReleaseArtillery(true);
        break;
    case CharacterState_Dead:
        if (PhysicsController* controller = PhysicalObject::GetController())
            controller->SetCollisionCategory(m_collisionCategory);
        break;
    case CharacterState_OnGround:
        ForgetGroundLead();
        break;
    case CharacterState_None:
    case CharacterState_Jumping:
    case CharacterState_FreeFlying:
    case CharacterState_HangingOnHook:
    case CharacterState_Dying:
    case CharacterState_DeathAnimation:
    case CharacterState_FadingOut:
        break;
    default:
        LogError(L"Unknown state encounterd: %d", state);
        break;
    }
}

void Character::SetMovementState(int32_t next)
{
    const int32_t old = m_movementState;
    if (next == old)
        return;
    ExitState(old);
    switch (next)
    {
    case CharacterState_OnGround:
        if ((old == CharacterState_Jumping || old == CharacterState_HangingOnHook) && m_groundGraceTime <= 0.0f)
            PlayLandingSound();
        m_jumpBoostTime = 0.0f;
        m_groundGraceTime = GroundGraceTime;
        break;
    case CharacterState_Jumping:
        m_wallJumpsLeft = m_maxWallJumps;
        m_backgroundJumpsLeft = m_maxBackgroundJumps;
        m_midAirJumpsLeft = m_maxMidAirJumps;
        break;
    case CharacterState_FreeFlying:
        m_jumpBoostTime = 0.0f;
        break;
    case CharacterState_Climbing:
        m_jumpBoostTime = 0.0f;
        if (PhysicsController* controller = PhysicalObject::GetController())
            controller->SetLinearVelocity(Vector3());
        break;
    case CharacterState_AtControlPanel:
        if (AudioManager* audio = AudioManager::Find())
            audio->PlayOneShotAtPosition(GetPosition(), Vector3(), 1.0f,
                                         AudioGuidFromName("AUDIO_EVENT_SOUND_SHIPSANDBUILDINGS_START_SHIP_ENGINES"));
        break;
    case CharacterState_Dying:
        if (PhysicsController* controller = PhysicalObject::GetController())
            controller->SetCollisionCategory(DeadCollisionCategory);
        break;
    case CharacterState_HangingOnHook:
    case CharacterState_AtArtillery:
    case CharacterState_DeathAnimation:
    case CharacterState_Dead:
    case CharacterState_FadingOut:
    // Shown on a page: the figure only stands there.
    case CharacterState_UIDisplay:
        break;
    default:
        LogError(L"Invalid state encounterd: %d", next);
        break;
    }
    m_movementState = next;
    if (next != CharacterState_Jumping)
        ClearAirborneFlag();
}

void Character::EnterJumpingState()
{
    if (m_movementState == CharacterState_Jumping)
        return;
    ExitState(m_movementState);
    m_wallJumpsLeft = m_maxWallJumps;
    m_backgroundJumpsLeft = m_maxBackgroundJumps;
    m_midAirJumpsLeft = m_maxMidAirJumps;
    m_movementState = CharacterState_Jumping;
}

void Character::EnterFallingState()
{
    if (IsDyingOrDead())
        return;
    if (m_grapplingHook && m_grapplingHook->IsLatched())
    {
        if (m_movementState == CharacterState_HangingOnHook)
            return;
        ExitState(m_movementState);
        m_movementState = CharacterState_HangingOnHook;
        ClearAirborneFlag();
        return;
    }
    SetMovementState(CharacterState_Jumping);
}

void Character::TryEnterFallingState()
{
    if (!IsDyingOrDead())
        EnterFallingState();
}

void Character::EnterFreeFlyingState()
{
    if (m_movementState == CharacterState_FreeFlying)
        return;
    ExitState(m_movementState);
    m_jumpBoostTime = 0.0f;
    m_movementState = CharacterState_FreeFlying;
    ClearAirborneFlag();
}

void Character::EnterFadingOutState()
{
    if (m_movementState == CharacterState_FadingOut)
        return;
    ExitState(m_movementState);
    m_movementState = CharacterState_FadingOut;
    ClearAirborneFlag();
}

void Character::Die()
{
    // The creature's death happens once (its event, the kill notice, the sound).
    Creature::Die();
    if (m_grapplingHook)
        m_grapplingHook->Reset();
    if (m_inventory)
    {
        GameWorld* world = GetWorld();
        if (InventoryItem* primary = m_inventory->GetPrimaryItem())
            primary->StopUse(m_inventory->GetOwner(), world);
        if (InventoryItem* secondary = m_inventory->GetSecondaryItem())
            secondary->StopUse(m_inventory->GetOwner(), world);
    }
    // A body that is dying, dead or fading out stays so: dying again would restart the
    // death animation of a corpse.
    if (IsDyingOrDead())
        return;
    ExitState(m_movementState);
    if (PhysicsController* controller = PhysicalObject::GetController())
        controller->SetCollisionCategory(DeadCollisionCategory);
    m_movementState = CharacterState_Dying;
    ClearAirborneFlag();
}

// ---------------------------------------------------------------------------------------
// Jumps

void Character::Jump(const Vector3& direction, float impulse, float baseVerticalSpeed)
{
    // A higher extra gravity lengthens the boost, up to four times at 0 and above.
    const float lightness = 1.0f - Clamp(std::fabs((m_extraGravity - AirGravity) / -AirGravity), 0.0f, 1.0f);
    m_jumpBoostTime = m_jumpBoostDuration * (lightness * 3.0f + 1.0f);
    m_jumpBaseVerticalSpeed = baseVerticalSpeed;
    if (PhysicsController* controller = PhysicalObject::GetController())
    {
        const Vector3 velocity = controller->GetLinearVelocity();
        controller->SetLinearVelocity(Vector3(velocity.x, baseVerticalSpeed, 0.0f));
        controller->ApplyLinearImpulse(direction * impulse, controller->GetPosition());
    }
    m_groundGraceTime = 0.0f;
    PlayJumpSound();
}

void Character::UpdateJumpBoost(float dt)
{
    PhysicsController* controller = PhysicalObject::GetController();
    if (!controller)
        return;
    if (m_jumpBoostTime > 0.0f)
    {
        m_jumpBoostTime -= dt;
        const bool held = m_controller && m_controller->GetJumpHeld();
        if (m_jumpBoostTime < 0.0f || !held || controller->GetLinearVelocity().y <= m_jumpBaseVerticalSpeed)
            m_jumpBoostTime = 0.0f;
    }
    // The pull is one frame's: while the physics is held (a cutscene's first updates run the
    // world with the physics paused) it would pile up on the body and act all at once in the
    // first step, throwing a person standing on a ship's deck into it.
    const Box2DManager* physics = Box2DManager::Find();
    if (physics && physics->IsPaused())
        return;
    // Light at take-off, the full pull once the boost has run out.
    const float t = m_jumpBoostDuration > 0.0f ? Clamp(1.0f - m_jumpBoostTime / m_jumpBoostDuration, 0.0f, 1.0f) : 1.0f;
    const float pull = controller->GetMass() * (m_extraGravity - AirGravity * std::sqrt(t));
    controller->ApplyForce(Vector3(0.0f, pull, 0.0f), controller->GetPosition());
}

bool Character::ProbeWall(bool right) const
{
    PhysicsController* controller = PhysicalObject::GetController();
    Box2DManager* physics = Box2DManager::Find();
    if (!controller || !physics)
        return false;
    const Vector3 position = controller->GetPosition();
    const float side = right ? 1.0f : -1.0f;
    for (int k = 0; k < WallProbeRays; ++k)
    {
        const Vector2 from(position.x, position.y + static_cast<float>(k));
        const Vector2 to(from.x + side * WallProbeLength, from.y);
        ClosestObjectRayCastCallback callback(controller);
        physics->RayCast(from, to, &callback, WallRasterMask, false);
        if (callback.hitFixture)
            return PhysicalObject::GetObjectOfFixture(callback.hitFixture) != nullptr;
    }
    return false;
}

void Character::TryAirJump()
{
    if (!m_controller || !m_controller->GetJumpPressed() || m_controller->GetDropThroughRequest())
        return;
    const bool wallRight = ProbeWall(true);
    const bool wallLeft = ProbeWall(false);
    Vector3 direction;
    if (m_wallJumpsLeft >= 1 && (wallRight || wallLeft))
    {
        Vector3 away = Up;
        if (wallRight && !wallLeft)
            away = Vector3(-1.0f, 0.0f, 0.0f);
        else if (wallLeft && !wallRight)
            away = Vector3(1.0f, 0.0f, 0.0f);
        direction = Normalised(Up + (away - Up) * WallJumpLean);
        --m_wallJumpsLeft;
    }
    else if (m_backgroundJumpsLeft >= 1 && HasBackgroundToJumpOff())
    {
        direction = Up;
        --m_backgroundJumpsLeft;
    }
    else if (m_midAirJumpsLeft >= 1)
    {
        direction = Up;
        --m_midAirJumpsLeft;
    }
    else
    {
        return;
    }
    Jump(direction, m_jumpImpulse, m_groundVelocity.y);
    PlayLegs(L"Idle", true, AirJumpLegHold);
}

bool Character::HasBackgroundToJumpOff() const
{
    GameWorld* world = GetWorld();
    if (!world)
        return false;
    const Vector3 position = GetPosition();
    Vector<BlockGridObject*> grids;
    FindBlockGridsInRect(world, position, position + Vector3(BackgroundJumpBox, BackgroundJumpBox, 0.0f),
                         &IsBackgroundJumpCell, grids);
    return !grids.empty();
}

void Character::PlayLegs(const wchar_t* name, bool force, float holdTime)
{
    if (!m_model)
        return;
    m_legsRequest = name;
    m_model->PlayLegsAnimation(m_legsRequest, 0, force, holdTime, 1.0f, m_facingLeft);
}

// ---------------------------------------------------------------------------------------
// State handlers

void Character::UpdateOnGround(float dt)
{
    PhysicsController* controller = PhysicalObject::GetController();
    const Vector2 input = GetMoveInput();
    const int32_t surface = UpdateSurfaceType();
    if (surface != 0)
        m_surfaceType = surface;

    // Crouch while the input points down; stand up when there is room.
    const bool down = input.y < 0.0f;
    const bool up = input.y > 0.0f;
    if (down)
    {
        if (!m_crouching)
            SetCrouching(true, false);
    }
    else if (m_standUpAllowed && m_crouching)
    {
        SetCrouching(false, false);
    }

    if (m_grapplingHook && m_grapplingHook->IsLatched())
    {
        if (up && !down)
            m_grapplingHook->ReelRope(-1.0f, dt);
        else if (down)
            m_grapplingHook->ReelRope(1.0f, dt);
    }

    if (!controller)
        return;
    Vector3 velocity = controller->GetLinearVelocity();
    // This frame's support check alone says whether the footing is held without a contact.
    const bool footingWithoutContact = m_footingWithoutContact;
    m_footingWithoutContact = false;
    // That check probed the ground this frame and found it, and nothing has moved since:
    // its findings stand.
    const bool ground = footingWithoutContact || ProbeGround();
    if (ground && footingWithoutContact && dt > 0.0f)
    {
        // Footing held without a contact (the ground dropped away a little): go with the
        // ground, and down onto it by what the frame left between them. Nothing pulls a
        // standing character, so nothing lands on the ground with a frame's pull.
        velocity.y = m_groundVelocity.y - std::max(m_groundGap - FootingSkin, 0.0f) / dt;
        controller->SetLinearVelocity(velocity);
    }
    // Falling much faster than the ground: stick to it.
    else if (ground && m_jumpBoostTime <= 0.0f && velocity.y < 0.0f &&
             velocity.y < m_groundVelocity.y - GroundSnapThreshold)
    {
        velocity.y = m_groundVelocity.y;
        controller->SetLinearVelocity(velocity);
    }

    // Running, measured against the ground.
    const bool left = input.x < 0.0f;
    const bool right = input.x > 0.0f;
    const Vector3 wanted = left != right ? Vector3(input.x, 0.0f, 0.0f) : Vector3();
    const bool hasWanted = left != right;
    const Vector3 relative = velocity - m_groundVelocity;
    // The ground's velocity was read before the step that moves both: ground that speeds up
    // would leave a character carried at that velocity behind (by its gain over the frame,
    // braked at GroundBraking, a lag of acceleration / GroundBraking), sliding back along it.
    const float lead = LeadOfGround(ground, dt);
    controller->SetLinearDamping(0.0f);
    if (hasWanted && (std::fabs(relative.x) < TurnSpeed || relative.x * wanted.x > 0.0f))
    {
        Vector3 next = relative + wanted * (m_runAcceleration * dt);
        const float limit = m_maxRunSpeed * (m_crouching ? CrouchSpeedFactor : 1.0f);
        const float length = next.Length();
        if (length > limit && length > 0.0f)
            next = next * (limit / length);
        next.y = relative.y;
        velocity = next + m_groundVelocity;
        velocity.x += lead;
    }
    else
    {
        // Brake first: turning round waits until the character has (nearly) stopped.
        if (GetKnockbackTimer() <= 0.0f)
            velocity.x = m_groundVelocity.x + lead + relative.x * Clamp(1.0f - GroundBraking * dt, 0.0f, 1.0f);
        velocity.z = 0.0f;
    }
    controller->SetLinearVelocity(velocity);

    if (m_controller)
    {
        if (m_controller->GetDropThroughRequest())
            Jump(Down, m_jumpImpulse, m_groundVelocity.y);
        else if (m_controller->GetJumpPressed())
            Jump(Up, m_controller->GetDashUpRequest() && m_upDashEnabled ? 2.0f * m_jumpImpulse : m_jumpImpulse,
                 m_groundVelocity.y);
    }

    if (hasWanted)
    {
        PlayRunAnimation(GetMoveAnimationSpeed(), wanted.x > 0.0f);
    }
    else if (m_model)
    {
        const bool attacking = IsAttackAnimation(m_model->GetLegsAnimation()) &&
                               !((!m_model->GetTorso() || m_model->GetTorso()->IsAnimationFinished()) &&
                                 (!m_model->GetLegs() || m_model->GetLegs()->IsAnimationFinished()));
        if (!attacking)
            PlayLegs(m_crouching ? L"Crawl_idle" : L"Idle", false, 0.0f);
    }

    ApplyFallDamage();
    UpdateBeastTaming(dt);
}

float Character::LeadOfGround(bool onGround, float dt)
{
    if (!onGround || !(dt > 0.0f))
    {
        ForgetGroundLead();
        return 0.0f;
    }
    float lead = 0.0f;
    const GameObjectId id = GetGroundObjectId();
    // Only a grid's deck is led (a ship, a moving island): its speed is its own. A beast
    // ridden is pushed about by its rider, and leading its changes of speed would feed the
    // rider's own push back into it.
    // The ground is looked up only when it is the same as the last frame's: a lead needs
    // two frames on one ground.
    GameWorld* world = GetWorld();
    if (world && id != InvalidGameObjectId && m_lastGroundId == id && m_lastGroundDt > 0.0f &&
        dynamic_cast<BlockGridObject*>(world->FindObjectById(id)) != nullptr)
    {
        // The ground's gain over the last frame, at this frame's length: the gain over the
        // step to come while the ground keeps speeding up as it did.
        const float gain = m_groundVelocity.x - m_lastGroundVelocity.x;
        const float scaled = gain * (dt / m_lastGroundDt);
        if (std::fabs(gain) <= MaxGroundLead && std::fabs(scaled) <= MaxGroundLead)
            lead = scaled;
    }
    m_lastGroundId = id;
    m_lastGroundVelocity = m_groundVelocity;
    m_lastGroundDt = dt;
    return lead;
}

void Character::ForgetGroundLead()
{
    m_lastGroundId = InvalidGameObjectId;
    m_lastGroundVelocity = Vector3();
    m_lastGroundDt = 0.0f;
}

void Character::UpdateJumping(float dt)
{
    PhysicsController* controller = PhysicalObject::GetController();
    if (!controller)
        return;
    controller->SetLinearDamping(0.0f);
    const Vector2 input = GetMoveInput();
    const bool left = input.x < -InputDeadZone;
    const bool right = input.x > InputDeadZone;
    const Vector3 velocity = controller->GetLinearVelocity();
    m_fallSpeed = velocity.y;

    UpdateJumpBoost(dt);
    ProbeGround();

    Vector3 wanted;
    if (right && !left && velocity.x <= AirSpeedGate)
        wanted = Vector3(1.0f, 0.0f, 0.0f);
    else if (left && !right && velocity.x >= -AirSpeedGate)
        wanted = Vector3(-1.0f, 0.0f, 0.0f);

    if (m_groundGraceTime > 0.0f)
    {
        // Just off an edge: a jump still counts as one from the ground.
        m_groundGraceTime -= dt;
        if (m_controller && m_controller->GetJumpPressed())
            Jump(Up, m_jumpImpulse, m_groundVelocity.y);
    }
    else
    {
        PlayLegs(L"Running_Jump", false, 0.0f);
        TryAirJump();
    }
    ApplyMoveImpulse(wanted, AirAcceleration, AirMaxSpeed, dt);
}

void Character::UpdateFreeFlying(float dt)
{
    PhysicsController* controller = PhysicalObject::GetController();
    if (!controller)
        return;
    const Vector2 input = GetMoveInput();
    const Vector3 wanted = Normalised(Vector3(input.x, input.y, 0.0f));
    if (input.x != 0.0f || input.y != 0.0f)
    {
        controller->SetLinearDamping(0.0f);
        ApplyMoveImpulse(wanted, FlyAcceleration, FlyMaxSpeed, dt);
    }
    else
    {
        controller->SetLinearDamping(FlyBrakeDamping);
    }
    PlayLegs(L"Idle", false, 0.0f);
}

void Character::UpdateHangingOnHook(float dt)
{
    GrapplingHookItem* hook = m_grapplingHook;
    PhysicsController* controller = PhysicalObject::GetController();
    if (!hook || !controller)
        return;
    const bool jump = m_controller && m_controller->GetJumpPressed();
    if (jump && !hook->IsReleaseLocked())
    {
        Jump(Up, m_jumpImpulse, m_groundVelocity.y);
        hook->ReleaseWithSound();
        return;
    }
    const Vector2 input = GetMoveInput();
    if (input.y > 0.0f)
        hook->ReelRope(-1.0f, dt);
    else if (input.y < 0.0f)
        hook->ReelRope(1.0f, dt);
    controller->SetLinearDamping(hook->GetRopeLength() > HookSlackRope ? HookSlackDamping : HookTightDamping);

    const bool left = input.x < -InputDeadZone;
    const bool right = input.x > InputDeadZone;
    Vector3 wanted;
    if (right && !left)
        wanted = Vector3(1.0f, 0.0f, 0.0f);
    else if (left && !right)
        wanted = Vector3(-1.0f, 0.0f, 0.0f);
    if (wanted.x != 0.0f)
    {
        if (!IsGrounded() && (ProbeWall(true) || ProbeWall(false)))
            controller->ApplyLinearImpulse(wanted * HookWallPush, controller->GetPosition());
        controller->SetLinearDamping(0.0f);
        ApplyMoveImpulse(wanted, HookAcceleration, HookMaxSpeed, dt);
    }

    UpdateJumpBoost(dt);

    if (GameObject* latched = hook->GetLatchedObject())
    {
        RecordGroundObject(hook->GetLatchedObjectId());
        if (Airship* ship = dynamic_cast<Airship*>(latched))
            SetRidingShip(ship);
    }

    if (jump && (hook->IsLatched() || m_groundGraceTime > 0.0f))
        Jump(Up, m_jumpImpulse, m_groundVelocity.y);

    if (m_groundGraceTime > 0.0f)
        m_groundGraceTime -= dt;
    else
        PlayLegs(L"Running_Jump", false, 0.0f);
}

void Character::UpdateDying(float dt)
{
    if (m_model)
        m_model->PlayAnimation(L"Death_1", 0, true, 1.0f, m_facingLeft);
    m_movementState = CharacterState_DeathAnimation;
    UpdateCorpse(dt);
}

void Character::UpdateDeathAnimation(float dt)
{
    if (!m_model || m_model->IsFullBodyAnimationDone())
    {
        m_movementState = CharacterState_Dead;
        ClearAirborneFlag();
    }
    UpdateCorpse(dt);
}

void Character::UpdateCorpse(float)
{
    PhysicsController* controller = PhysicalObject::GetController();
    if (!controller)
        return;
    if (ProbeGround())
    {
        const Vector3 velocity = controller->GetLinearVelocity();
        if (velocity.y >= m_groundVelocity.y - GroundSnapThreshold)
            controller->SetLinearVelocity(Vector3(m_groundVelocity.x, velocity.y, m_groundVelocity.z));
        else
            controller->SetLinearVelocity(m_groundVelocity);
    }
    controller->ApplyForce(Vector3(0.0f, controller->GetMass() * (m_extraGravity - AirGravity), 0.0f),
                           controller->GetPosition());
}

void Character::UpdateUIDisplay(float dt)
{
    // Shown on a page: standing still, no physics.
    ShowStandingStill(dt);
}

// ---------------------------------------------------------------------------------------
// Fall damage

void Character::ApplyFallDamage()
{
    const Vector<TrackedContact>& contacts = m_groundContacts.GetContacts();
    if (contacts.empty())
        return;
    GameWorld* world = GetWorld();
    float sum = 0.0f;
    for (const TrackedContact& contact : contacts)
    {
        if (world && !world->IsObjectAlive(contact.other))
            continue;
        if (const PhysicalObject* object = dynamic_cast<const PhysicalObject*>(contact.other.object))
            sum += object->GetVelocity().y;
    }
    const float average = sum / static_cast<float>(contacts.size());
    const float speed = -(m_fallSpeed - average) - SafeLandingSpeed;
    m_fallSpeed = 0.0f;
    if (speed <= 0.0f)
        return;
    const float t = Clamp(speed / SafeLandingSpeed, 0.0f, 1.0f);
    const float damage = MaxFallDamage * t * t;
    if (damage < 1.0f)
        return;
    DamageDesc desc;
    desc.attackType = AttackType_Falling;
    desc.fallingDamage = damage;
    HitInfo hit;
    hit.hitPosition = GetPosition();
    ApplyDamage(desc, hit);
}
