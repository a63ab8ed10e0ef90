#pragma once
// A creature that walks, climbs and uses items: the player, crew, shopkeepers, trainers
// and other non-player characters.
//
// A character never reads input: its controller fills a command record each frame and the
// movement states, the held items and the aiming read it. The character owns its
// controller, its inventory, its two-part model and its gasping sound; a copy gets its own.
//
// Made from an object file (besides the creature's keys):
//   controller = "../Data/Objects/Characters/UserController.lua"
//   collisionHeight = 2.8  centerSegmentName = "Torso"  groundRaycastLength = 1
//   jumpImpulse = 275  legAnimHoldTime = 0.2  collisionFilterCategory = "Player"
//   runForwardStartFrame = 0 ... crouchAnimMaxSpeedMult = 1  gaspingForAirSound = "..."
//   inventory = { ... }   -- else the fixed starting kit
// and the model's keys (CharacterModel).
//
// Physics: the body has seven fixtures. 1 carries the character while standing (its feet
// contacts are the ground contacts), 5 while crouching; 0 and 1 are switched off while
// crouching, 4 and 5 while standing; 2 and 3 are left alone; 6 is the headroom sensor.
//
// The class is spread over several files: Character.cpp (construction, the frame, damage,
// clothing), CharacterAiming.cpp (aim, facing, the torso and legs animations, ship
// stations), CharacterMovement.cpp (the movement states), CharacterGround.cpp (ground
// probe, contacts, crouching, riding, surfaces and sounds, gas, taming),
// CharacterClimbing.cpp (the ladder grab and the climbing state) and
// CharacterSerialization.cpp (the saved record).

#include "Core/Math/Vector3.h"
#include "Game/GameObject/Character/Traits/CharacterTraitHandler.h"
#include "Game/GameObject/Creatures/Creature.h"
#include "Game/GameEffects/DamageFlasher.h"
#include "Game/GameObject/PickingInfo.h"
#include "Game/GameObject/Placeable/PlaceableHandle.h"
#include "Game/World/GameObjectId.h"

#include <cstdint>
#include <string>

class Airship;
class ArtilleryShipComponent;
class BlockGridObject;
class CharacterController;
class CharacterModel;
class ControlPanelShipComponent;
class GrapplingHookItem;
class Inventory;
class OrthoCamera;
class PlaceableObject;
class Sound;

enum CharacterMovementState : int32_t
{
    CharacterState_None = -1, // before Initialize
    CharacterState_OnGround = 0,
    CharacterState_Jumping = 1,
    CharacterState_FreeFlying = 2,
    CharacterState_HangingOnHook = 3,
    CharacterState_Climbing = 4,
    CharacterState_AtControlPanel = 5,
    CharacterState_AtArtillery = 6,
    CharacterState_Dying = 7,
    CharacterState_DeathAnimation = 8,
    CharacterState_Dead = 9,
    CharacterState_FadingOut = 10,
    CharacterState_UIDisplay = 11,
};

class Character : public Creature
{
public:
    // Movement constants.
    static constexpr float InputDeadZone = 1e-6f;
    static constexpr float GroundGraceTime = 0.3f;
    static constexpr float GroundSnapThreshold = 27.0f;
    // The airborne pull down (the character's own gravity) once the jump boost has run out.
    static constexpr float AirGravity = 90.0f;
    // How far above the ground the feet may rest while standing on it (the floor contact's
    // skin and the solver's slop).
    static constexpr float FootingSkin = 0.05f;
    // A standing character whose feet let go of the ground while it goes up faster than the
    // ground carried it by more than this was pushed off (a bounce, a spring, a blast); below
    // it the ground only settled under the feet or tilted.
    static constexpr float FootingPushSpeed = 1.0f;
    static constexpr float CrouchSpeedFactor = 0.1f;
    static constexpr float LadderCooldownTime = 0.5f;
    // Fixture ids of the body (see the header comment).
    static constexpr int32_t StandingFeetFixture = 1;
    static constexpr int32_t CrouchingFeetFixture = 5;
    // Taming runs this long.
    static constexpr float TameTime = 5.0f;

    // Construction from the object's table; the controller comes from the file its
    // "controller" key names, through the registered CharacterControllerSource.
    explicit Character(ScriptTableAccessor& table);
    // A character built in code: the fixed starting kit, no model and no controller.
    explicit Character(const wchar_t* name);
    // The copy gets its own model, inventory, controller and sound; handles to ship
    // components, the ladder and the picking record are not copied.
    Character(const Character& other);
    ~Character() override;

    // GameObject.
    GameObject* Clone() const override;
    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;
    void Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation) override;
    void Uninitialize() override;
    void Deactivate() override;
    void Update(float dt) override;
    void BeginTransition() override;
    void EndTransition(int32_t transitionKind) override;

    // Saving (CharacterSerialization.cpp): State, Inventory, Interaction, CharacterTraits,
    // then the creature's.
    void PostLoad() override;
    void UnserializeProperty(InputArchive& archive, SerialProperty property) override;
    void SerializeProperty(SaveKind saveKind, OutputArchive& archive, SerialProperty property) override;
    void RegisterProperties() override;

    // Creature.
    using Creature::ApplyDamage;
    // Ignored while dying, dead, fading out or at an artillery piece; otherwise the
    // creature's damage, the flash, death at 0 and the controller's OnDamaged.
    void ApplyDamage(const DamageDesc& damage, const HitInfo& hit) override;
    // The centre segment's position raised by aimHeightOffset.
    Vector3 GetAimPoint() const override;
    // OnGround, or any state while the ground grace time runs.
    bool IsGrounded() const override;
    bool IsCrouching() const override { return m_crouching; }
    // The headroom sensor's answer while crouching.
    void SetCrouchRequest(bool free) override { SetStandUpAllowed(free); }
    bool WantsToDropThroughPlatforms() const override { return WantsDropThrough(); }
    bool IsAggressive() const override;
    bool IsCharacter() const override { return true; }
    // Gas: the creature's damage, and the gasping sound while the air is out.
    void ApplyGasExposure(float dt, bool hasAir) override;
    // The contact reports of the feet fixture keep the ground contacts.
    void OnContactBegin(const ContactReport& report) override;
    void OnContactPreSolve(const ContactReport& report) override;
    void OnContactEnd(const ContactReport& report) override;

    // False only while the character holds a control panel of that grid.
    virtual bool IsIndependentOfGrid(BlockGridObject* grid) const;
    virtual void SetStandUpAllowed(bool allowed) { m_standUpAllowed = allowed; }
    // The controller's drop-through request; false without a controller.
    virtual bool WantsDropThrough() const;
    // The cursor the character asks for while it points at something (1 to 3); 0 for
    // every character but the player.
    virtual void SetCursorOverride(int32_t cursor) { (void)cursor; }
    virtual int32_t GetCursorOverride() const { return 0; }
    // While set, placement previews stay hidden; only the player character keeps the flag
    // (always clear for other characters).
    virtual void SetPlacementBlocked(bool blocked) { (void)blocked; }
    virtual bool IsPlacementBlocked() const { return false; }
    // Kept for the game manager's cursor choice.
    int32_t GetCursorMode() const { return GetCursorOverride(); }
    // The animation that fits the aim for the held weapon (CharacterAiming.cpp);
    // wholeBody says the legs play it too.
    virtual void GetAimAnimation(const Vector3& direction, std::wstring& name, bool& wholeBody);
    // Riding bookkeeping (CharacterGround.cpp).
    virtual void SetRidingShip(Airship* ship);
    // The player character clears the flag it keeps to notice long jumps; nothing here.
    virtual void ClearAirborneFlag() {}

    // Queries.
    // The velocity of what the character stands on (the name is old).
    Vector3 GetGroundPoint() const { return m_groundVelocity; }
    Vector3 GetAimTarget() const;
    Vector3 GetBoundsCenter() const;
    // The model segment named by "centerSegmentName"; the body's position without a model.
    Vector3 GetCenterSegmentPosition() const;
    // The centre segment where the body is now: the model is posed at the character's update,
    // and a body moved since (put elsewhere by a script, shifted into the next area, a contact
    // handled before the update) takes the segment along.
    Vector3 GetCenterSegmentPositionAtBody() const;
    // From the aim point towards the aim target, corrected for aimSideOffset; z is 0.
    Vector3 GetAimDirection() const;
    // The airship whose control panel the character holds; null when none.
    Airship* GetControlledAirship() const;
    bool IsUsingShipComponent() const;
    bool IsDyingOrDead() const;
    // The largest of 0.065 and the view values of the two held items.
    float GetHeldItemMaxRange() const;

    // Movement states (CharacterMovement.cpp).
    int32_t GetMovementState() const { return m_movementState; }
    void SetMovementState(int32_t next);
    void EnterJumpingState();
    void EnterFallingState();
    void TryEnterFallingState();
    void EnterFreeFlyingState();
    void EnterFadingOutState();
    // Death as a movement state: the hook lets go, the held items stop, and unless already
    // dying the body becomes a corpse that plays its death animation.
    void Die() override;
    void Jump(const Vector3& direction, float impulse, float baseVerticalSpeed);
    // The exit action of the current state.
    void ExitState(int32_t state);

    // Ground, riding, sounds (CharacterGround.cpp).
    bool ProbeGround();
    bool ShouldFall() const;
    // Whether a character that stood on the ground last frame keeps its footing though its
    // feet touch nothing: the ground the probe finds lies no farther below the feet than
    // the character's own pull carries it in the frame (dt), and draws away from them no
    // faster than a frame of that pull, and the character goes up no faster than the ground
    // carried it last frame. Runs the ground probe.
    bool KeepsFooting(float dt);
    void SetCrouching(bool crouch, bool force);
    int32_t UpdateSurfaceType();
    void UpdateRiding(float dt);
    void UpdateGroundObject(float dt);
    void UpdateBeastTaming(float dt);
    void PlayJumpSound();
    void PlayLandingSound();
    void PlayFootstepSound();
    void PlayCrawlingSound();

    // Ladders (CharacterClimbing.cpp).
    void UpdateLadderGrab(float dt);
    PlaceableObject* GetLadder() const;
    bool IsClimbingFrontSide() const { return m_climbingFrontSide; }
    float GetLadderCooldown() const { return m_ladderCooldown; }

    // Aiming and animation (CharacterAiming.cpp).
    void SetLegAnimationOverride(const Vector3& direction, float duration, bool force);
    void UpdateLegAnimation(const Vector3& direction, bool force);
    float GetMoveAnimationSpeed() const;
    // The legs' run (or crawl) animation for the speed and the direction of motion.
    void PlayRunAnimation(float speed, bool movingRight);
    void ClearHeldItemAnimation();
    void SetModelTint(float r, float g, float b, float a);
    // Ship stations; the components call these.
    void UseControlPanel(ControlPanelShipComponent* panel);
    void UseArtillery(ArtilleryShipComponent* artillery);
    void ReleaseControlPanel();
    void ReleaseArtillery(bool restoreCollision);
    void ToggleCharacterCollision();

    // Clothing and look.
    // Sums the clothing's stats into the trait handler, recalculates and takes the new
    // maximum health.
    virtual void RefreshClothing();
    // Empties and deletes the whole inventory.
    void DestroyAllItems();
    // Replaces the model by a copy of the look and names the avatar's object file.
    void SetCharacterType(const CharacterModel& look);

    // Ownership.
    // Takes ownership (deleting the previous controller) and points it back at this
    // character; null leaves the character without one.
    void SetController(CharacterController* controller);
    CharacterController* GetController() const { return m_controller; }
    // What the character carries; null only when memory ran out.
    Inventory* GetInventory() const { return m_inventory; }
    CharacterModel* GetModel() const { return m_model; }
    // Takes ownership, deleting the previous model; the clothing worn is put on the new one.
    void SetModel(CharacterModel* model);
    CharacterTraitHandler& GetTraitHandler() { return m_traitHandler; }
    const CharacterTraitHandler& GetTraitHandler() const { return m_traitHandler; }
    OrthoCamera* GetCamera() const { return m_camera; }
    // The hook item that is out, borrowed; null when none.
    GrapplingHookItem* GetGrapplingHook() const { return m_grapplingHook; }
    void SetGrapplingHook(GrapplingHookItem* hook) { m_grapplingHook = hook; }

    // Fields others read and write.
    const Vector3& GetGroundVelocity() const { return m_groundVelocity; }
    const ContactTracker& GetGroundContacts() const { return m_groundContacts; }
    void ClearGroundContacts() { m_groundContacts.Clear(); }
    bool IsFacingLeft() const { return m_facingLeft; }
    bool IsStandUpAllowed() const { return m_standUpAllowed; }
    bool IsModelUpdateSuspended() const { return m_modelUpdateSuspended; }
    void SetModelUpdateSuspended(bool suspended) { m_modelUpdateSuspended = suspended; }
    void SetPauseModelWithWorld(bool pause) { m_pauseModelWithWorld = pause; }
    bool IsActionPoseActive() const { return m_actionPoseActive; }
    float GetActionPoseTime() const { return m_actionPoseTime; }
    // The animation set of what the character holds (WeaponType).
    int32_t GetWeaponType() const { return m_weaponType; }
    void SetWeaponType(int32_t type) { m_weaponType = type; }
    float GetAimKickAngle() const { return m_aimKickAngle; }
    void SetAimKickAngle(float angle) { m_aimKickAngle = angle; }
    float GetRecoilMult() const { return m_recoilMult; }
    void SetRecoilMult(float mult) { m_recoilMult = mult; }
    float GetCollisionHeight() const { return m_collisionHeight; }
    float GetAimHeightOffset() const { return m_aimHeightOffset; }
    float GetAimSideOffset() const { return m_aimSideOffset; }
    void SetAimSideOffset(float offset) { m_aimSideOffset = offset; }
    const std::wstring& GetCenterSegmentName() const { return m_centerSegmentName; }
    float GetFallSpeed() const { return m_fallSpeed; }
    float GetGroundGraceTime() const { return m_groundGraceTime; }
    bool CollidesWithCharacters() const { return m_collidesWithCharacters; }
    const PlaceableHandle& GetControlPanelHandle() const { return m_controlPanelHandle; }
    const PlaceableHandle& GetArtilleryHandle() const { return m_artilleryHandle; }
    GameObjectId GetRidingShipId() const { return m_ridingShipId; }
    float GetTimeAwayFromShip() const { return m_timeAwayFromShip; }
    GameObjectId GetGroundObjectId() const { return m_groundObjectId; }
    void SetGroundObjectId(GameObjectId id);
    float GetTimeAwayFromGroundObject() const { return m_timeAwayFromGroundObject; }
    int32_t GetSurfaceType() const { return m_surfaceType; }
    void SetSurfaceType(int32_t surface) { m_surfaceType = surface; }
    float GetGroundRaycastLength() const { return m_groundRaycastLength; }
    bool HasInfiniteAmmo() const { return m_infiniteAmmo; }
    void SetInfiniteAmmo(bool infinite) { m_infiniteAmmo = infinite; }
    PickingInfo& GetPickingInfo() { return m_pickingInfo; }
    int32_t GetCollisionCategory() const { return m_collisionCategory; }
    Sound* GetGaspingSound() const { return m_gaspingSound; }
    bool IsUpDashEnabled() const { return m_upDashEnabled; }
    void SetUpDashEnabled(bool enabled) { m_upDashEnabled = enabled; }
    float GetMaxRunSpeed() const { return m_maxRunSpeed; }
    void SetMaxRunSpeed(float speed) { m_maxRunSpeed = speed; }
    float GetRunAcceleration() const { return m_runAcceleration; }
    void SetRunAcceleration(float acceleration) { m_runAcceleration = acceleration; }
    float GetJumpBoostTime() const { return m_jumpBoostTime; }
    float GetJumpImpulse() const { return m_jumpImpulse; }
    void SetJumpImpulse(float impulse) { m_jumpImpulse = impulse; }
    float GetJumpBoostDuration() const { return m_jumpBoostDuration; }
    void SetJumpBoostDuration(float duration) { m_jumpBoostDuration = duration; }
    int32_t GetMaxWallJumps() const { return m_maxWallJumps; }
    int32_t GetMaxBackgroundJumps() const { return m_maxBackgroundJumps; }
    int32_t GetMaxMidAirJumps() const { return m_maxMidAirJumps; }
    // Adds to the three air-jump allowances (perks add and take away).
    void AddAirJumpAllowances(int32_t wall, int32_t background, int32_t midAir);
    int32_t GetWallJumpsLeft() const { return m_wallJumpsLeft; }
    int32_t GetBackgroundJumpsLeft() const { return m_backgroundJumpsLeft; }
    int32_t GetMidAirJumpsLeft() const { return m_midAirJumpsLeft; }
    float GetStrengthDamageMultiplier() const { return m_strengthDamageMultiplier; }
    void SetStrengthDamageMultiplier(float mult) { m_strengthDamageMultiplier = mult; }
    float GetThrowStrengthMultiplier() const { return m_throwStrengthMultiplier; }
    void SetThrowStrengthMultiplier(float mult) { m_throwStrengthMultiplier = mult; }
    bool AllowsAimAngleConstraints() const { return m_allowAimAngleConstraints; }
    void SetAllowAimAngleConstraints(bool allow) { m_allowAimAngleConstraints = allow; }
    float GetAimAngleMin() const { return m_aimAngleMin; }
    float GetAimAngleMax() const { return m_aimAngleMax; }
    bool AreAimLimitsEnabled() const { return m_aimLimitsEnabled; }
    // The held gun's aiming arc (radians either side of straight ahead).
    void SetAimAngleLimits(float minAngle, float maxAngle, bool enabled)
    {
        m_aimAngleMin = minAngle;
        m_aimAngleMax = maxAngle;
        m_aimLimitsEnabled = enabled;
    }
    float GetKnockbackMultiplier() const { return m_knockbackMultiplier; }
    void SetKnockbackMultiplier(float mult) { m_knockbackMultiplier = mult; }
    float GetMeleeRangeMultiplier() const { return m_meleeRangeMultiplier; }
    void SetMeleeRangeMultiplier(float mult) { m_meleeRangeMultiplier = mult; }
    float GetMeleeBlockDamageMultiplier() const { return m_meleeBlockDamageMultiplier; }
    void SetMeleeBlockDamageMultiplier(float mult) { m_meleeBlockDamageMultiplier = mult; }
    float GetMiningBlockDamageMultiplier() const { return m_miningBlockDamageMultiplier; }
    void SetMiningBlockDamageMultiplier(float mult) { m_miningBlockDamageMultiplier = mult; }
    float GetExtraGravity() const { return m_extraGravity; }
    void SetExtraGravity(float gravity) { m_extraGravity = gravity; }
    int32_t GetBeastTamingLevel() const { return m_beastTamingLevel; }
    void SetBeastTamingLevel(int32_t level) { m_beastTamingLevel = level; }
    float GetTameTimer() const { return m_tameTimer; }
    float GetAirBrakeDamping() const { return m_airBrakeDamping; }
    void SetAirBrakeDamping(float damping) { m_airBrakeDamping = damping; }
    float GetFoodHealthMultiplier() const { return m_foodHealthMultiplier; }
    void SetFoodHealthMultiplier(float mult) { m_foodHealthMultiplier = mult; }
    int32_t GetCraftingQuality() const { return m_craftingQuality; }
    void SetCraftingQuality(int32_t quality) { m_craftingQuality = quality; }
    // The character's skill at trading, held inside 0..1 (anything else, NaN too, is
    // taken to the nearer end; NaN to 0). Buying costs 1 - 0.25 x value times the price,
    // selling earns 1 + 0.25 x value times it.
    static constexpr float TradingFactorRange = 0.25f;
    float GetTradingValue() const { return m_tradingValue; }
    void SetTradingValue(float value);
    float GetBuyPriceFactor() const { return 1.0f - TradingFactorRange * m_tradingValue; }
    float GetSellPriceFactor() const { return 1.0f + TradingFactorRange * m_tradingValue; }
    bool UsesTraitHandler() const { return m_useTraitHandler; }

    // The carried weight above which walking over an item pickup takes nothing.
    static constexpr float DefaultMaxCarriedWeight = 100.0f;
    float GetMaxCarriedWeight() const { return m_maxCarriedWeight; }
    void SetMaxCarriedWeight(float weight) { m_maxCarriedWeight = weight; }
    // The carried weight at which the character becomes encumbered: the total pack
    // capacity of its stats.
    float GetPackCapacity() const;
    // The name of the crafting tool the character uses (set when its use starts).
    const std::wstring& GetCraftingStationName() const { return m_craftingStationName; }
    void SetCraftingStationName(const std::wstring& name) { m_craftingStationName = name; }

protected:
    // The state handlers (CharacterMovement.cpp, CharacterClimbing.cpp, CharacterAiming.cpp).
    void UpdateOnGround(float dt);
    void UpdateJumping(float dt);
    void UpdateFreeFlying(float dt);
    void UpdateHangingOnHook(float dt);
    void UpdateClimbing(float dt);
    void UpdateAtControlPanel(float dt);
    void UpdateAtArtillery(float dt);
    void UpdateDying(float dt);
    void UpdateDeathAnimation(float dt);
    void UpdateCorpse(float dt);
    void UpdateUIDisplay(float dt);
    // How far this frame's carry by the ground leads the ground's velocity as the probe read
    // it (x only): what the ground gained over the last frame on the same ground, scaled to
    // this frame. Remembers this frame's ground for the next; forgets it off the ground.
    float LeadOfGround(bool onGround, float dt);
    void ForgetGroundLead();
    // Jump boost and the airborne extra gravity.
    void UpdateJumpBoost(float dt);
    // Fall damage at the end of the OnGround handler.
    void ApplyFallDamage();
    // Air jumps of the Jumping handler.
    void TryAirJump();
    // Whether a wall lies within reach on that side (six rays).
    bool ProbeWall(bool right) const;
    // Facing, the torso's animation and the model's aim point, each frame.
    void UpdateFacingAndTorso(const Vector3& direction, bool force);
    void UpdateModelAimPoint();
    void UpdateModel(float dt);
    // Adds the footstep and crawling events to the model's boots.
    void RegisterSoundEvents();

    // The controller's move input, zero without one; axes within the dead zone count as 0.
    Vector2 GetMoveInput() const;

    // Movement and ground helpers (CharacterMovement.cpp, CharacterGround.cpp).
    // Whether a grid has a background, furniture or ladder cell to push off near the body.
    bool HasBackgroundToJumpOff() const;
    // The fixture id of the feet: 5 while crouching, 1 standing.
    int32_t GetFeetFixtureId() const { return m_crouching ? CrouchingFeetFixture : StandingFeetFixture; }
    // Plays the surface's sound of the table at the character.
    void PlaySurfaceSound(AudioGUID (*table)(int32_t surface)) const;
    // Where the ground probe and the surface lookup start from: the body's position lowered
    // to its feet (the creature's foot offset).
    Vector3 GetFeetPosition() const;
    // Whether a touching contact of a feet fixture (either pose) is with the object.
    bool StillTouchesFeet(const GameObject* other) const;
    // The ground probe or the hook found the object: its id, and the time away from it
    // starts again.
    void RecordGroundObject(GameObjectId id);
    // The legs play the named animation (CharacterModel::PlayLegsAnimation) with the name
    // held in a string the character keeps, so that a frame allocates nothing.
    void PlayLegs(const wchar_t* name, bool force, float holdTime);

private:
    Character& operator=(const Character&) = delete;

    void InitDefaults();

    // Loading (CharacterSerialization.cpp): a living character goes into the air, one
    // saved without health lies dead.
    void EnterLoadedState();

    // Added with the frame (Character.cpp, CharacterAiming.cpp).
    // The body transform, moved by the model offset, into the model.
    void PlaceModel();
    // The frame of a character shown on a page: standing still, nothing else runs.
    void ShowStandingStill(float dt);
    // The hook's pull while it is latched, else the aim direction.
    Vector3 CurrentAimDirection() const;
    // Holds the character at the station's anchor while the station lasts.
    void StandAtStation(const PlaceableHandle& station);
    // The full-body animation the aim choice itself started last; any other one that is
    // still playing (a death, the control panel) keeps the aim choice out.
    std::wstring m_aimWholeBodyAnimation;
    // The aim choice's answer, kept so that a frame allocates nothing.
    std::wstring m_aimAnimationName;
    // The model plays an unfinished full-body animation that the aim choice did not start.
    bool PlaysOtherFullBodyAnimation() const;
    // The model plays an unfinished punch or slash on the whole body.
    bool PlaysWholeBodyAttack() const;

    OrthoCamera* m_camera = nullptr;
    int32_t m_movementState = CharacterState_None;
    ContactTracker m_groundContacts;
    Vector3 m_groundVelocity;
    // The ground the last frame on the ground stood on, its velocity as the probe read it and
    // that frame's length; no ground while the character is off it. Not copied: a new
    // character's first frame has no last frame.
    GameObjectId m_lastGroundId = InvalidGameObjectId;
    Vector3 m_lastGroundVelocity;
    float m_lastGroundDt = 0.0f;
    // How far below the feet the ground probe found ground (the probe's length when it
    // found none), and whether this frame's footing is held by the probe alone.
    float m_groundGap = 0.0f;
    bool m_footingWithoutContact = false;
    bool m_modelUpdateSuspended = false;
    bool m_pauseModelWithWorld = true;
    bool m_crouching = false;
    bool m_standUpAllowed = true;
    bool m_facingLeft = false;
    Inventory* m_inventory = nullptr;
    GrapplingHookItem* m_grapplingHook = nullptr;
    CharacterModel* m_model = nullptr;
    float m_legAnimHoldTime = 0.0f;
    bool m_actionPoseActive = false;
    float m_actionPoseTime = 0.0f;
    int32_t m_weaponType = 0;
    float m_aimKickAngle = 0.0f;
    float m_recoilMult = 1.0f;
    float m_collisionHeight = 0.0f;
    float m_aimHeightOffset = 0.0f;
    float m_aimSideOffset = 0.0f;
    std::wstring m_centerSegmentName;
    float m_fallSpeed = 0.0f;
    float m_groundGraceTime = 0.0f;
    bool m_collidesWithCharacters = true;
    PlaceableHandle m_controlPanelHandle;
    PlaceableHandle m_artilleryHandle;
    GameObjectId m_ridingShipId = InvalidGameObjectId;
    GameObjectId m_groundObjectId = InvalidGameObjectId;
    float m_timeAwayFromShip = 0.0f;
    float m_timeAwayFromGroundObject = 0.0f;
    int32_t m_surfaceType = 0;
    float m_groundRaycastLength = 0.0f;
    CharacterController* m_controller = nullptr;
    bool m_infiniteAmmo = true;
    PickingInfo m_pickingInfo;
    int32_t m_collisionCategory = 1;
    Sound* m_gaspingSound = nullptr;
    float m_runForwardStartFrame = 0.0f;
    float m_runBackwardStartFrame = 0.0f;
    float m_runAnimMaxSpeed = 60.0f;
    float m_runAnimMinSpeedMult = 0.1f;
    float m_runAnimMaxSpeedMult = 1.0f;
    float m_crouchForwardStartFrame = 0.0f;
    float m_crouchBackwardStartFrame = 0.0f;
    float m_crouchAnimMaxSpeed = 30.0f;
    float m_crouchAnimMinSpeedMult = 0.1f;
    float m_crouchAnimMaxSpeedMult = 1.0f;
    float m_ladderFrontDepth = 0.0f;
    float m_characterReverseClimbingDepth = 0.0f;
    // The ladder being climbed, held so that a removed ladder is noticed.
    PlaceableHandle m_ladder;
    bool m_climbingFrontSide = false;
    float m_ladderCooldown = 0.0f;
    bool m_upDashEnabled = false;
    float m_maxRunSpeed = 25.0f;
    float m_runAcceleration = 25.0f;
    float m_jumpBoostTime = 0.0f;
    float m_jumpBaseVerticalSpeed = 0.0f;
    float m_jumpImpulse = 100.0f;
    float m_jumpBoostDuration = 0.3f;
    int32_t m_maxWallJumps = 0;
    int32_t m_maxBackgroundJumps = 0;
    int32_t m_maxMidAirJumps = 0;
    int32_t m_wallJumpsLeft = 0;
    int32_t m_backgroundJumpsLeft = 0;
    int32_t m_midAirJumpsLeft = 0;
    float m_strengthDamageMultiplier = 1.0f;
    float m_throwStrengthMultiplier = 1.0f;
    bool m_allowAimAngleConstraints = true;
    float m_aimAngleMin;
    float m_aimAngleMax;
    bool m_aimLimitsEnabled = false;
    float m_knockbackMultiplier = 1.0f;
    float m_meleeRangeMultiplier = 1.0f;
    float m_meleeBlockDamageMultiplier = 1.0f;
    float m_miningBlockDamageMultiplier = 1.0f;
    float m_extraGravity = 0.0f;
    int32_t m_beastTamingLevel = 0;
    float m_tameTimer = TameTime;
    float m_airBrakeDamping = 0.6f;
    float m_foodHealthMultiplier = 1.0f;
    int32_t m_craftingQuality = 0;
    float m_tradingValue = 0.0f;
    CharacterTraitHandler m_traitHandler;
    bool m_useTraitHandler = true;
    bool m_firstUpdateDone = false;

    // The name of the legs' animation the movement states ask for (see PlayLegs).
    std::wstring m_legsRequest;

    // Not of the movement: pickups and crafting stations.
    float m_maxCarriedWeight = DefaultMaxCarriedWeight;
    std::wstring m_craftingStationName;
};
