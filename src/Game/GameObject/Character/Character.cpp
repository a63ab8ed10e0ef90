/*
 * Runs a creature whose movement state decides which step it takes each frame. Update goes from
 * the controller's input to the footing test, then riding and ground objects, the state's own
 * step, and last the model and inventory. The character owns its model, inventory, controller,
 * camera and gasping sound: the copy constructor clones them and the destructor deletes them.
 * Clothing stats flow from the inventory through RefreshClothing into the trait handler, which is
 * then recalculated.
 */
#include "Game/GameObject/Character/Character.h"

#include "Box2D/CollisionFilters.h"
#include "Box2D/PhysicsController.h"
#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Audio/AudioGUIDs.h"
#include "Game/Audio/Sound.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameObject/Character/CharacterController.h"
#include "Game/GameObject/Character/CharacterControllerSource.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/Items/EquipInfo.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/Animation/Anim2DModel.h"
#include "Render/OrthoCamera.h"

#include <algorithm>
#include <cmath>

namespace
{
const wchar_t* const MaleAvatarFile = L"../Data/Objects/Characters/MaleAvatar.lua";
const wchar_t* const FemaleAvatarFile = L"../Data/Objects/Characters/FemaleAvatar.lua";
}

// Shared by the table and name constructors. The aim limits span the full circle, from -pi to pi,
// so they restrict nothing until they are narrowed. The copy constructor does not call this: it
// copies the limits and repeats the other two steps itself.
void Character::InitDefaults()
{
    m_aimAngleMin = -3.14159265f;
    m_aimAngleMax = 3.14159265f;
    m_traitHandler.SetOwner(this);
    // Characters' floor contacts put their feet exactly on the floor (the step snap).
    SetStepSnap(true);
}

Character::Character(ScriptTableAccessor& table) : Creature(table)
{
    InitDefaults();
    m_jumpImpulse = table.GetFloat("jumpImpulse", 100.0f, false);
    m_legAnimHoldTime = table.GetFloat("legAnimHoldTime", 0.0f, false);
    m_useTraitHandler = table.GetBool("useTraitHandler", true, false);
    m_traitHandler.SetEnabled(m_useTraitHandler);
    m_traitHandler.RecalculateStats();

    // The model is made before the inventory so that the RefreshClothing call below finds both and
    // can dress the model as well as sum the stats.
    m_model = ENGINE_NEW CharacterModel(table);

    ScriptTableAccessor inventory;
    if (table.GetTable("inventory", inventory))
        m_inventory = ENGINE_NEW Inventory(this, inventory);
    else
        m_inventory = ENGINE_NEW Inventory(this);
    // The clothing the inventory put on while it was being made could not be summed then
    // (the character had no inventory yet): sum it now; this recalculates the stats.
    RefreshClothing();

    m_collisionHeight = table.GetFloat("collisionHeight", 0.0f, true);
    m_centerSegmentName = table.GetWString("centerSegmentName", L"", true);
    m_characterReverseClimbingDepth = table.GetFloat("characterReverseClimbingDepth", 0.0f, true);
    m_groundRaycastLength = table.GetFloat("groundRaycastLength", 0.0f, true);
    m_infiniteAmmo = table.GetBool("infiniteAmmo", true, false);
    m_runForwardStartFrame = table.GetFloat("runForwardStartFrame", 0.0f, true);
    m_runBackwardStartFrame = table.GetFloat("runBackwardStartFrame", 0.0f, true);
    m_runAnimMaxSpeed = table.GetFloat("runAnimMaxSpeed", 60.0f, true);
    m_runAnimMinSpeedMult = table.GetFloat("runAnimMinSpeedMult", 0.1f, true);
    m_runAnimMaxSpeedMult = table.GetFloat("runAnimMaxSpeedMult", 1.0f, true);
    m_crouchForwardStartFrame = table.GetFloat("crouchForwardStartFrame", 0.0f, true);
    m_crouchBackwardStartFrame = table.GetFloat("crouchBackwardStartFrame", 0.0f, true);
    m_crouchAnimMaxSpeed = table.GetFloat("crouchAnimMaxSpeed", 30.0f, true);
    m_crouchAnimMinSpeedMult = table.GetFloat("crouchAnimMinSpeedMult", 0.1f, true);
    m_crouchAnimMaxSpeedMult = table.GetFloat("crouchAnimMaxSpeedMult", 1.0f, true);
    m_allowAimAngleConstraints = table.GetBool("allowAimAngleConstraints", true, false);

    m_collisionCategory = ParseCollisionCategory(table.GetString("collisionFilterCategory", "Character", true));
    m_recoilMult = table.GetFloat("recoilMult", 1.0f, false);

    m_gaspingSound = ENGINE_NEW Sound(GetAudioGUIDField(table, "gaspingForAirSound", false));

    // The source attaches the controller it builds to this character; an empty name
    // leaves the character without one (it stands where it is put).
    const std::wstring controllerFile = table.GetWString("controller", L"", true);
    // Without a registered source the character also stays without a controller, whatever the
    // table names. The returned controller is not stored here, because the source has already
    // attached it.
    if (CharacterControllerSource* source = CharacterControllerSource::Get())
        if (!controllerFile.empty())
            source->CreateControllerFromFile(controllerFile.c_str(), this);

    RegisterSoundEvents();
}

// Makes a character with an inventory but without a model, controller or gasping sound, so the
// other methods have to test those pointers before they use them. SetCharacterType can give it a
// model later.
Character::Character(const wchar_t* name) : Creature(name)
{
    InitDefaults();
    m_inventory = ENGINE_NEW Inventory(this);
}

// Plain values are copied in the list, while owned objects are cloned in the body. Copying those
// pointers instead would make both characters delete the same objects. A new owned member needs a
// clone here and a delete in the destructor.
Character::Character(const Character& other)
    : Creature(other), m_movementState(other.m_movementState), m_groundVelocity(other.m_groundVelocity),
      m_modelUpdateSuspended(other.m_modelUpdateSuspended), m_pauseModelWithWorld(other.m_pauseModelWithWorld),
      m_crouching(other.m_crouching), m_standUpAllowed(other.m_standUpAllowed), m_facingLeft(other.m_facingLeft),
      m_legAnimHoldTime(other.m_legAnimHoldTime), m_actionPoseActive(other.m_actionPoseActive),
      m_actionPoseTime(other.m_actionPoseTime), m_weaponType(other.m_weaponType),
      m_aimKickAngle(other.m_aimKickAngle), m_recoilMult(other.m_recoilMult),
      m_collisionHeight(other.m_collisionHeight), m_aimHeightOffset(other.m_aimHeightOffset),
      m_aimSideOffset(other.m_aimSideOffset), m_centerSegmentName(other.m_centerSegmentName),
      m_fallSpeed(other.m_fallSpeed), m_groundGraceTime(other.m_groundGraceTime),
      m_collidesWithCharacters(other.m_collidesWithCharacters), m_ridingShipId(other.m_ridingShipId),
      m_groundObjectId(other.m_groundObjectId), m_timeAwayFromShip(other.m_timeAwayFromShip),
      m_timeAwayFromGroundObject(other.m_timeAwayFromGroundObject), m_surfaceType(other.m_surfaceType),
      m_groundRaycastLength(other.m_groundRaycastLength), m_infiniteAmmo(other.m_infiniteAmmo),
      m_collisionCategory(other.m_collisionCategory), m_runForwardStartFrame(other.m_runForwardStartFrame),
      m_runBackwardStartFrame(other.m_runBackwardStartFrame), m_runAnimMaxSpeed(other.m_runAnimMaxSpeed),
      m_runAnimMinSpeedMult(other.m_runAnimMinSpeedMult), m_runAnimMaxSpeedMult(other.m_runAnimMaxSpeedMult),
      m_crouchForwardStartFrame(other.m_crouchForwardStartFrame),
      m_crouchBackwardStartFrame(other.m_crouchBackwardStartFrame), m_crouchAnimMaxSpeed(other.m_crouchAnimMaxSpeed),
      m_crouchAnimMinSpeedMult(other.m_crouchAnimMinSpeedMult),
      m_crouchAnimMaxSpeedMult(other.m_crouchAnimMaxSpeedMult), m_ladderFrontDepth(other.m_ladderFrontDepth),
      m_characterReverseClimbingDepth(other.m_characterReverseClimbingDepth),
      m_climbingFrontSide(other.m_climbingFrontSide), m_ladderCooldown(other.m_ladderCooldown),
      m_upDashEnabled(other.m_upDashEnabled), m_maxRunSpeed(other.m_maxRunSpeed),
      m_runAcceleration(other.m_runAcceleration), m_jumpBoostTime(other.m_jumpBoostTime),
      m_jumpBaseVerticalSpeed(other.m_jumpBaseVerticalSpeed), m_jumpImpulse(other.m_jumpImpulse),
      m_jumpBoostDuration(other.m_jumpBoostDuration), m_wallJumpsLeft(other.m_wallJumpsLeft),
      m_backgroundJumpsLeft(other.m_backgroundJumpsLeft), m_midAirJumpsLeft(other.m_midAirJumpsLeft),
      m_strengthDamageMultiplier(other.m_strengthDamageMultiplier),
      m_throwStrengthMultiplier(other.m_throwStrengthMultiplier),
      m_allowAimAngleConstraints(other.m_allowAimAngleConstraints), m_aimAngleMin(other.m_aimAngleMin),
      m_aimAngleMax(other.m_aimAngleMax), m_aimLimitsEnabled(other.m_aimLimitsEnabled),
      m_knockbackMultiplier(other.m_knockbackMultiplier), m_meleeRangeMultiplier(other.m_meleeRangeMultiplier),
      m_meleeBlockDamageMultiplier(other.m_meleeBlockDamageMultiplier),
      m_miningBlockDamageMultiplier(other.m_miningBlockDamageMultiplier), m_extraGravity(other.m_extraGravity),
      m_beastTamingLevel(other.m_beastTamingLevel), m_tameTimer(other.m_tameTimer),
      m_airBrakeDamping(other.m_airBrakeDamping), m_foodHealthMultiplier(other.m_foodHealthMultiplier),
      m_craftingQuality(other.m_craftingQuality), m_tradingValue(other.m_tradingValue), m_traitHandler(other.m_traitHandler),
      m_useTraitHandler(other.m_useTraitHandler), m_maxCarriedWeight(other.m_maxCarriedWeight),
      m_craftingStationName(other.m_craftingStationName)
{
    // The handler was copied from the source character, so it is pointed at this one before the
    // first recalculation, which writes results into its owner.
    m_traitHandler.SetOwner(this);
    SetStepSnap(true);
    m_aimWholeBodyAnimation = other.m_aimWholeBodyAnimation;
    // The air-jump allowances are what the perks grant (there is no base value in data):
    // the copy's perks grant them again in its recalculation. Copying the source's totals
    // as well would count every perk's jumps twice.
    m_maxWallJumps = 0;
    m_maxBackgroundJumps = 0;
    m_maxMidAirJumps = 0;
    m_traitHandler.RecalculateStats();

    if (other.m_camera)
    {
        Camera* camera = other.m_camera->Clone();
        m_camera = dynamic_cast<OrthoCamera*>(camera);
        // A clone of another camera type leaves m_camera null and is deleted here, because nothing
        // else holds it. A null clone passes the check, as there is nothing to delete.
        if (!CHECK(m_camera != nullptr || camera == nullptr, L"Cloned character camera is not an OrthoCamera."))
            delete camera;
    }
    if (other.m_model)
        m_model = ENGINE_NEW CharacterModel(*other.m_model);
    if (other.m_controller)
        SetController(other.m_controller->Clone(this));
    if (other.m_inventory)
        m_inventory = ENGINE_NEW Inventory(*other.m_inventory, this);
    if (other.m_gaspingSound)
        m_gaspingSound = other.m_gaspingSound->Clone();
    // The first recalculation ran before the inventory and controller were cloned; this one runs
    // with the copy's parts in place.
    m_traitHandler.RecalculateStats();
    RegisterSoundEvents();
}

// Only frees the owned parts. Leaving a control panel, an artillery piece or a ship is the work of
// Uninitialize, which can still reach the world.
Character::~Character()
{
    delete m_inventory;
    m_inventory = nullptr;
    delete m_model;
    m_model = nullptr;
    delete m_controller;
    m_controller = nullptr;
    delete m_camera;
    m_camera = nullptr;
    delete m_gaspingSound;
    m_gaspingSound = nullptr;
}

GameObject* Character::Clone() const
{
    return ENGINE_NEW Character(*this);
}

void Character::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    Creature::AddToRenderQueue(frustum, queue);
    // The operator of an artillery piece is hidden inside the turret.
    if (m_model && m_movementState != CharacterState_AtArtillery)
        m_model->AddToRenderQueue(frustum, queue);
    if (m_inventory)
    {
        if (InventoryItem* primary = m_inventory->GetPrimaryItem())
            primary->Render(frustum, queue);
        if (InventoryItem* secondary = m_inventory->GetSecondaryItem())
            secondary->Render(frustum, queue);
    }
    if (m_controller)
        m_controller->AddToRenderQueue(frustum, queue);
}

// Elements 12 to 14 of the matrix hold the translation. The offset is added along the world's
// axes, so the body's rotation does not turn it: a body at (10, 4, 0) with an offset of (0, -1, 0)
// puts the model at (10, 3, 0).
void Character::PlaceModel()
{
    if (!m_model)
        return;
    Matrix44 world = GetTransform();
    const Vector3 offset = m_model->GetModelOffset();
    world.m[12] += offset.x;
    world.m[13] += offset.y;
    world.m[14] += offset.z;
    m_model->SetWorldMatrix(world);
}

void Character::Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation)
{
    Creature::Initialize(id, world, position, rotation);
    EnterFallingState();
    // A character made in code may have no body, and then no fixtures to switch.
    if (PhysicsController* body = PhysicalObject::GetController())
    {
        // With rotation allowed, contacts could tip the upright body over.
        body->SetAllowRotation(false);
        // The member already holds this value; the call is made for the fixtures of the body,
        // which have to match it.
        SetCrouching(m_crouching, true);
    }
    PlaceModel();
    // A new model stands idle until the movement states choose what it plays.
    if (m_model && m_model->GetLegsAnimation().empty())
        m_model->PlayAnimation(L"Idle", 0, false, 1.0f, m_facingLeft);
}

// The ties to other objects are undone before the base class's part, while the world and this
// object's id are still at hand. The cast gives null both when the id finds nothing and when it
// finds something other than an airship, and then there is no rider to remove.
void Character::Uninitialize()
{
    ReleaseControlPanel();
    ReleaseArtillery(false);
    if (GameWorld* world = GetWorld())
        if (Airship* ship = dynamic_cast<Airship*>(world->FindObjectById(m_ridingShipId)))
            ship->RemoveRider(GetId());
    Creature::Uninitialize();
}

// Contacts noted before the deactivation would otherwise still be listed when the character
// becomes active again.
void Character::Deactivate()
{
    Creature::Deactivate();
    m_groundContacts.Clear();
}

void Character::ShowStandingStill(float dt)
{
    if (m_model)
    {
        // Idle on both parts as one body, unmirrored and not aiming, a little slower.
        m_model->PlayAnimation(L"Idle", 0, false, 0.6f, false);
        m_model->SetAnimationPaused(false);
        PlaceModel();
        m_model->Update(dt);
    }
    SetRotation(0.0f);
}

void Character::Update(float dt)
{
    Creature::Update(dt);

    // A character shown on a page stands still; nothing else of the frame runs.
    if (m_movementState == CharacterState_UIDisplay)
    {
        UpdateUIDisplay(dt);
        return;
    }

    if (!m_firstUpdateDone)
    {
        // A loaded character takes up the component it was using again.
        m_firstUpdateDone = true;
        GameWorld* world = GetWorld();
        // At most one interaction is taken up again, and the artillery piece wins if both handles
        // are valid.
        if (m_artilleryHandle.IsValid(world))
            m_artilleryHandle.placeable->StartInteraction(this);
        else if (m_controlPanelHandle.IsValid(world))
            m_controlPanelHandle.placeable->StartInteraction(this);
    }

    // While the world is paused the controller, the movement state and the timers in this block
    // stand still. The model further down goes on moving unless m_pauseModelWithWorld ties it to
    // the pause, and the inventory is updated either way.
    const bool paused = IsWorldPaused();
    if (!paused)
    {
        UpdateLadderGrab(dt);

        // The controller runs before the footing test and the state's step, so both work with this
        // frame's input.
        if (m_controller && m_movementState != CharacterState_DeathAnimation &&
            m_movementState != CharacterState_Dead)
        {
            m_controller->Update(dt);
            UpdateModelAimPoint();
        }

        // Footing has three outcomes. Ground underneath gives the on-ground state, which also ends
        // a jump or a hang on a hook. If ShouldFall says yes but KeepsFooting tolerates the gap,
        // the state stays as it is and only the flag is raised. Otherwise the character starts to
        // fall. Climbing, free flying and operating a component are left out, because those states
        // do not depend on a floor.
        if ((m_movementState == CharacterState_OnGround || m_movementState == CharacterState_Jumping ||
             m_movementState == CharacterState_HangingOnHook) &&
            !IsDyingOrDead())
        {
            m_footingWithoutContact = false;
            if (!ShouldFall())
                SetMovementState(CharacterState_OnGround);
            else if (KeepsFooting(dt))
                m_footingWithoutContact = true;
            else
                EnterFallingState();
        }

        if (GetWorld())
        {
            UpdateRiding(dt);
            UpdateGroundObject(dt);
        }

        // The state may have changed above, so a character that has just landed takes its
        // on-ground step in the same frame.
        switch (m_movementState)
        {
        case CharacterState_OnGround: UpdateOnGround(dt); break;
        case CharacterState_Jumping: UpdateJumping(dt); break;
        case CharacterState_FreeFlying: UpdateFreeFlying(dt); break;
        case CharacterState_HangingOnHook: UpdateHangingOnHook(dt); break;
        case CharacterState_Climbing: UpdateClimbing(dt); break;
        case CharacterState_AtControlPanel: UpdateAtControlPanel(dt); break;
        case CharacterState_AtArtillery: UpdateAtArtillery(dt); break;
        case CharacterState_Dying: UpdateDying(dt); break;
        case CharacterState_DeathAnimation: UpdateDeathAnimation(dt); break;
        case CharacterState_Dead: UpdateCorpse(dt); break;
        case CharacterState_FadingOut: UpdateCorpse(dt); break;
        default: LogError(L"Invalid state encounterd: %d", m_movementState); break;
        }

        // Only the sign of the timer is tested here. With 0.05 seconds left and frames of 0.03,
        // the pose survives the first frame (0.02 left) and ends in the second (-0.01).
        m_actionPoseTime -= dt;
        if (m_actionPoseTime <= 0.0f)
            m_actionPoseActive = false;

        const Vector3 velocity = GetVelocity();
        // The squared speed is compared, so 1e-6 stands for a speed of 0.001 and no square root is
        // needed. The flag is only raised here; standing still does not lower it again.
        if (velocity.x * velocity.x + velocity.y * velocity.y + velocity.z * velocity.z > 1e-6f)
            m_standUpAllowed = true;
    }

    if (!m_modelUpdateSuspended && !(paused && m_pauseModelWithWorld))
    {
        // The flash runs in the creature's update; the model shows its tint.
        if (m_model)
        {
            const Vector4& tint = GetDamageFlasher().GetCurrentTint();
            if (Anim2DModel* torso = m_model->GetTorso())
                torso->SetColor(tint);
            if (Anim2DModel* legs = m_model->GetLegs())
                legs->SetColor(tint);
        }
        // Facing and torso follow the state's step and come before the model's update, so the pose
        // can show where the character aims in this frame.
        UpdateFacingAndTorso(CurrentAimDirection(), false);
        UpdateModel(dt);
    }
    // Set again by the platform contacts of the next physics step.
    SetOnPlatform(false);
    if (m_inventory)
        m_inventory->Update(dt);
}

void Character::BeginTransition()
{
    if (!m_inventory)
        return;
    if (InventoryItem* primary = m_inventory->GetPrimaryItem())
        primary->OnTransitionBegin();
    if (InventoryItem* secondary = m_inventory->GetSecondaryItem())
        secondary->OnTransitionBegin();
}

// The model is moved and posed before the held items are told, so an item that reads the model's
// segments finds them at the new place. The step of 0.01 is there to compute the pose and hardly
// advances the animation.
void Character::EndTransition(int32_t)
{
    if (m_model)
    {
        PlaceModel();
        m_model->Update(0.01f);
    }
    if (!m_inventory)
        return;
    if (InventoryItem* primary = m_inventory->GetPrimaryItem())
        primary->OnTransitionEnd();
    if (InventoryItem* secondary = m_inventory->GetSecondaryItem())
        secondary->OnTransitionEnd();
}

// The first test keeps later hits from calling Die again during the death sequence, and spares the
// operator of an artillery piece. Health is taken by the base class before it is compared with
// zero. The controller hears of the hit last, and also when that hit was the deadly one.
void Character::ApplyDamage(const DamageDesc& damage, const HitInfo& hit)
{
    if (IsDyingOrDead() || m_movementState == CharacterState_AtArtillery)
        return;
    // A hit that takes health starts the flash there.
    Creature::ApplyDamage(damage, hit);
    if (GetHealth() <= 0.0f)
        Die();
    if (m_controller)
        m_controller->OnDamaged(hit);
}

Vector3 Character::GetAimPoint() const
{
    Vector3 point = GetCenterSegmentPosition();
    point.y += m_aimHeightOffset;
    return point;
}

// A positive grace time counts as ground even when the movement state is another one.
bool Character::IsGrounded() const
{
    return m_movementState == CharacterState_OnGround || m_groundGraceTime > 0.0f;
}

bool Character::IsAggressive() const
{
    return m_controller && m_controller->IsAggressive();
}

// A character at a control panel depends on the grid that panel belongs to. Towards other grids,
// or without a valid panel, it is independent.
bool Character::IsIndependentOfGrid(BlockGridObject* grid) const
{
    return !(m_controlPanelHandle.IsValid(GetWorld()) && m_controlPanelHandle.grid == grid);
}

bool Character::WantsDropThrough() const
{
    return m_controller && m_controller->GetDropThroughRequest();
}

Vector3 Character::GetAimTarget() const
{
    return m_controller ? m_controller->GetAimTarget() : Vector3();
}

Vector3 Character::GetBoundsCenter() const
{
    const AABB box = GetAABB();
    return (box.min + box.max) * 0.5f;
}

// Reads the pose the model was last given, so the result lags behind a body that has moved since.
// Without a model or a segment name the object's own position stands in.
Vector3 Character::GetCenterSegmentPosition() const
{
    if (!m_model || m_centerSegmentName.empty())
        return GetPosition();
    const Matrix44 segment = m_model->GetSegmentTransform(m_centerSegmentName);
    return Vector3(segment.m[12], segment.m[13], segment.m[14]);
}

// Keeps the segment's distance from the posed model and carries it over to where the body is now.
// With the model posed at x = 10, no offset, the segment at 10.5 and the body now at 12, the
// result is 10.5 - 10 + 12 = 12.5. Only the translation is corrected; a rotation since the last
// pose is not.
Vector3 Character::GetCenterSegmentPositionAtBody() const
{
    const Vector3 segment = GetCenterSegmentPosition();
    if (!m_model || m_centerSegmentName.empty())
        return segment;
    // The model was posed at the body's place then, plus its offset.
    const Matrix44& posed = m_model->GetWorldMatrix();
    const Matrix44 body = GetTransform();
    const Vector3 offset = m_model->GetModelOffset();
    return Vector3(segment.x - posed.m[12] + body.m[12] + offset.x, segment.y - posed.m[13] + body.m[13] + offset.y,
                   segment.z - posed.m[14] + body.m[14] + offset.z);
}

// Covers the death sequence from the first moment to the fading corpse. Update uses it to leave
// such a character out of the footing test, and ApplyDamage to ignore further hits.
bool Character::IsDyingOrDead() const
{
    return m_movementState == CharacterState_Dying || m_movementState == CharacterState_DeathAnimation ||
           m_movementState == CharacterState_Dead || m_movementState == CharacterState_FadingOut;
}

void Character::SetGroundObjectId(GameObjectId id)
{
    m_groundObjectId = id;
}

// Adds to the totals instead of setting them, so several grants stack: 1 and then 2 wall jumps
// allow 3. A negative count takes an allowance back.
void Character::AddAirJumpAllowances(int32_t wall, int32_t background, int32_t midAir)
{
    m_maxWallJumps += wall;
    m_maxBackgroundJumps += background;
    m_maxMidAirJumps += midAir;
}

// Keeps the value within 0 to 1: 1.5 becomes 1, while -0.2 and NaN become 0.
void Character::SetTradingValue(float value)
{
    // Written so that NaN fails the first test.
    if (!(value >= 0.0f))
        value = 0.0f;
    m_tradingValue = value > 1.0f ? 1.0f : value;
}

float Character::GetPackCapacity() const
{
    return m_traitHandler.GetTotalStats().packCapacity;
}

// Takes ownership of the model and deletes the old one. Passing the current model returns early,
// since deleting it would leave the member pointing at freed memory. Null is allowed and leaves
// the character without a model; a new model is dressed with what is worn.
void Character::SetModel(CharacterModel* model)
{
    if (model == m_model)
        return;
    delete m_model;
    m_model = model;
    if (m_model)
        RefreshClothing();
}

void Character::RefreshClothing()
{
    // The inventory is not there yet while it is being built with the character.
    if (!m_inventory)
        return;
    // The worn clothing's stats; the head is not summed.
    static const int32_t Worn[] = {EquipLocation_Helmet, EquipLocation_Shirt, EquipLocation_Pants,
                                   EquipLocation_Hands, EquipLocation_Feet};
    // The sum starts afresh on each call, so clothing that was taken off drops out simply by not
    // being added.
    CharacterStats clothing;
    for (int32_t location : Worn)
    {
        const InventoryItem* item = m_inventory->GetEquippedAt(location);
        const EquipInfo* equip = item ? item->GetEquipInfo() : nullptr;
        if (equip)
            clothing.Accumulate(equip->GetSetup().traits);
    }
    m_traitHandler.SetClothingStats(clothing);
    // The recalculation also sets the creature's maximum health from the new total.
    m_traitHandler.RecalculateStats();

    // What is worn is put on the model (an item worn at two locations once).
    if (!m_model)
        return;
    Vector<const EquipInfo*> applied;
    for (const auto& worn : m_inventory->GetEquipment())
    {
        const EquipInfo* equip = worn.second ? worn.second->GetEquipInfo() : nullptr;
        if (!equip || std::find(applied.begin(), applied.end(), equip) != applied.end())
            continue;
        applied.push_back(equip);
        // This only adds to the model; equipment that is no longer worn is not taken off it here.
        m_model->AddEquipment(equip);
    }
}

void Character::DestroyAllItems()
{
    if (!m_inventory)
        return;
    // The front item is fetched anew each time because RemoveItem changes the list, which could
    // invalidate an iterator. The loop ends because each call takes its item out.
    while (!m_inventory->GetItems().empty())
    {
        InventoryItem* item = m_inventory->GetItems().front();
        if (const EquipInfo* equip = item ? item->GetEquipInfo() : nullptr)
        {
            if (m_model)
                m_model->RemoveEquipment(equip);
            if (equip->GetWeaponType() != WeaponType_None)
                m_weaponType = WeaponType_None;
            RefreshClothing();
        }
        // Takes it out of the list, the quick slots and the equipment, and deletes it.
        m_inventory->RemoveItem(item, true);
        m_traitHandler.RecalculateStats();
    }
    // With the items gone this sums nothing, which clears the last clothing stats from the totals.
    RefreshClothing();
}

// The look is copied, so the caller keeps its own model. The new model has to be in place first,
// because its type then chooses the object file.
void Character::SetCharacterType(const CharacterModel& look)
{
    // The new model wears what the character wears and sounds its steps.
    SetModel(ENGINE_NEW CharacterModel(look));
    RegisterSoundEvents();
    const bool male = m_model && m_model->GetCharacterType() == CharacterType_MaleAvatar;
    SetObjectFile(male ? MaleAvatarFile : FemaleAvatarFile);
}

// Takes ownership and deletes the previous controller, so a controller must not replace itself
// from one of its own methods and then go on using its members. Passing the current one changes
// nothing, and null leaves the character uncontrolled.
void Character::SetController(CharacterController* controller)
{
    if (controller == m_controller)
        return;
    delete m_controller;
    m_controller = controller;
    if (m_controller)
        m_controller->SetCharacter(this);
}

// Each axis is tested on its own, and a value outside the dead zone is passed on unscaled. With a
// zone of 0.2, for example, an input of (0.1, 0.9) gives (0, 0.9). Without a controller there is
// no movement.
Vector2 Character::GetMoveInput() const
{
    if (!m_controller)
        return Vector2();
    Vector2 move = m_controller->GetMoveInput();
    if (std::fabs(move.x) < InputDeadZone)
        move.x = 0.0f;
    if (std::fabs(move.y) < InputDeadZone)
        move.y = 0.0f;
    return move;
}
