#pragma once
// A beast that walks, jumps, glides or flies under a behaviour object (its "AI"). The AI
// writes the creature's wishes (a move direction, a jump with its direction, an aim
// direction, weapon use); the creature carries them out through a five-state movement
// machine, animates its sprites ("Default" the body, "Legs", "Head"), bites the creatures
// its AI targets when its front touches them, howls when it turns aggressive, and after
// death tips over, drops its loot, fades and leaves the world.
//
//   objectType = "OnGroundCreature"  name = "Basilisk"  maxHealth = 60 ...
//   physics = { objectType = "b2_dynamicBody", fixtures = { ... } }   -- fixture ids: 1 the
//       body (5 crouched), 2 the front while facing left, 3 the front while facing right
//   sprites = { { name = "Default", ... }, { name = "Legs", ... }, { name = "Head", ... } }
//   groundRaycastLength = 3  aliveGravity = -30  deadGravity = -30
//   onGroundAccel = 60  onGroundMaxSpeed = 6  inAirAccel = 30  inAirMaxSpeedForControl = 6
//   inAirMaxSpeed = 10  jumpImpulse = 900  maxJumpHoldTime = 0.3  maxJumpWindUpTime = 0
//   canFly = false  lookInAimDir = false  allowOnGround = true  reverseFlip = false
//   deathRotateSpeed = 4  allowDeathRotation = true  howlSound = "..."  jumpSound = "..."
//   colorTint = { 1, 1, 1, 1 }  damage = { melee = 10 }
//   Weapons = { { weapon = { objectType = "ProjectileCreatureWeapon", ... },
//                 weaponFireOffset = { 1.5, 0.5, 0 }, onGroundAnimationIndex = 7,
//                 inAirAnimationIndex = 6 } }
//   AI = { objectType = "BasiliskAI", ... }
//
// Units: gravity and the in-air pull are forces (mass x gravity each update), a jump is an
// impulse, so a creature falls and jumps alike whatever the update rate.
//
// Body animations: 1 standing, 2 walking, 3 in the air, 4 dying, 5 jump wind-up, 6 and 7
// the in-air and on-ground attacks. Head animations: 1 rising, 2 backwards, 3 forwards,
// 4 level or falling.

#include "Core/Math/Vector3.h"
#include "Core/Math/Vector4.h"
#include "Core/STL/STLTypes.h"
#include "Game/Audio/AudioGUID.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameObject/ContactTracker.h"
#include "Game/GameObject/Creatures/Creature.h"

#include <cstdint>

class CreatureWeapon;
class OnGroundCreatureAI;
class Sprite;
class SpriteCollection;

enum OnGroundCreatureState : int32_t
{
    OnGroundCreatureState_OnGround = 0,
    OnGroundCreatureState_JumpWindUp = 1,
    OnGroundCreatureState_InAir = 2,
    OnGroundCreatureState_Dying = 3,
    OnGroundCreatureState_Dead = 4,
};

class OnGroundCreature : public Creature
{
public:
    // Seconds between two bites.
    static constexpr float ContactAttackInterval = 0.5f;
    // Seconds without ground contact before a creature on the ground counts as in the air.
    static constexpr float OffGroundGraceTime = 0.3f;
    // Seconds of the dying phase, then of the fade of the dead body.
    static constexpr float DyingTime = 2.0f;
    static constexpr float DeadFadeTime = 1.0f;
    // Fixture ids of the physics table.
    static constexpr int32_t BodyFixtureId = 1;
    static constexpr int32_t CrouchedBodyFixtureId = 5;
    static constexpr int32_t LeftFrontFixtureId = 2;
    static constexpr int32_t RightFrontFixtureId = 3;

    struct WeaponEntry
    {
        CreatureWeapon* weapon = nullptr;
        // In the sprites' space (mirrored with the facing).
        Vector3 fireOffset;
        int32_t onGroundAnimationIndex = 7;
        int32_t inAirAnimationIndex = 6;
    };

    explicit OnGroundCreature(ScriptTableAccessor& table);
    // Settings and current state copied; sprites, AI (owned by the copy) and weapons cloned.
    OnGroundCreature(const OnGroundCreature& other);
    // Deletes the sprites, the AI and the weapons.
    ~OnGroundCreature() override;

    GameObject* Clone() const override;
    // The effects, the sprites, the AI's and the weapons' pictures.
    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;
    // The creature's part, the body's rotation locked, then InAir (or Dead for a creature
    // loaded dead).
    void Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation) override;
    void Update(float dt) override;
    // Through the body's angle and position, mirrored in x while facing left.
    Vector3 WorldToLocal(const Vector3& point) const override;
    Vector3 LocalToWorld(const Vector3& point) const override;
    // Nothing while dying or dead; a hit that takes health flashes the creature, and one
    // that leaves none starts the dying phase.
    using Creature::ApplyDamage;
    void ApplyDamage(const DamageDesc& damage, const HitInfo& hit) override;
    // Asks the AI (projectiles glance off where it says so).
    void OnProjectileHit(GameObject* projectile, const Vector3& a, const Vector3& b, const Vector3& c,
                         bool* continueDefault, bool* result) override;
    bool IsGrounded() const override { return m_state == OnGroundCreatureState_OnGround; }
    bool IsAggressive() const override;
    // Leaves the world (without dying) once out of view, unless the player holds it on the
    // hook for taming.
    void OnOutsideCurrentArea() override;
    // Saving: the creature's part; a creature loaded dead goes straight to Dead (its loot
    // was dropped before the save).
    void PostLoad() override;
    void UnserializeProperty(InputArchive& archive, SerialProperty property) override;

    // Contacts: body contacts are the ground contacts; the front bites targeted creatures.
    void OnContactBegin(const ContactReport& report) override;
    void OnContactEnd(const ContactReport& report) override;

    // The entry's fire offset carried by the sprites' transform; the zero vector for an
    // index outside the list.
    virtual void GetWeaponFirePosition(Vector3& out, int32_t index) const;

    // What the AIs ask.
    // y is dropped unless the creature can fly.
    void SetMoveDirection(const Vector3& direction);
    const Vector3& GetMoveDirection() const { return m_moveDirection; }
    // A jump request is carried out on the ground (after the wind-up, if any) along the
    // jump direction; the AI clears it.
    void SetJumpRequested(bool requested) { m_jumpRequested = requested; }
    bool IsJumpRequested() const { return m_jumpRequested; }
    void SetJumpDirection(const Vector3& direction) { m_jumpDirection = direction; }
    const Vector3& GetJumpDirection() const { return m_jumpDirection; }
    const Vector3& GetAimDirection() const { return m_aimDirection; }
    void SetAimDirection(const Vector3& direction) { m_aimDirection = direction; }
    // The entry's weapon asked to fire from its fire position along the aim direction; it
    // becomes the current weapon. Nothing for an index outside the list.
    void FireWeapon(int32_t index);
    bool IsAnyWeaponActive() const;

    // The jump itself: an impulse along the jump direction, the hold time starts, InAir.
    void Jump();
    // A bite: the creature's damage to the target at most every 0.5 s, not while dying.
    void ContactAttack(Creature* target, const Vector3& point, const Vector3& normal, int32_t fixtureId);
    // Runs the exit of the current state and the entry of the new one; nothing when equal.
    void ChangeState(int32_t state);

    // State.
    int32_t GetState() const { return m_state; }
    bool IsDying() const { return m_state == OnGroundCreatureState_Dying; }
    // Set by a jump, cleared on landing.
    bool HasJumped() const { return m_jumped; }
    // True while facing left (right with "reverseFlip").
    bool IsFacingFlipped() const { return m_facingFlipped; }
    void SetFacingFlipped(bool flipped) { m_facingFlipped = flipped; }
    bool HasHowled() const { return m_howled; }
    // The velocity of what the creature stands on.
    const Vector3& GetGroundVelocity() const { return m_groundVelocity; }
    const ContactTracker& GetGroundContacts() const { return m_groundContacts; }
    float GetJumpHoldTimer() const { return m_jumpHoldTimer; }
    float GetJumpWindUpTimer() const { return m_jumpWindUpTimer; }
    float GetOffGroundGraceTimer() const { return m_offGroundGraceTimer; }
    float GetDeathTimer() const { return m_deathTimer; }
    float GetContactAttackCooldown() const { return m_contactAttackCooldown; }
    float GetFacingCooldown() const { return m_facingCooldown; }
    float GetLegsLean() const { return m_legsLean; }
    bool IsTiltInAir() const { return m_tiltInAir; }

    // Settings.
    bool CanFly() const { return m_canFly; }
    bool LooksInAimDirection() const { return m_lookInAimDir; }
    bool AllowsOnGround() const { return m_allowOnGround; }
    bool HasReverseFlip() const { return m_reverseFlip; }
    float GetGroundRaycastLength() const { return m_groundRaycastLength; }
    float GetAliveGravity() const { return m_aliveGravity; }
    float GetDeadGravity() const { return m_deadGravity; }
    float GetOnGroundAcceleration() const { return m_onGroundAccel; }
    float GetOnGroundMaxSpeed() const { return m_onGroundMaxSpeed; }
    float GetInAirAcceleration() const { return m_inAirAccel; }
    float GetInAirMaxSpeedForControl() const { return m_inAirMaxSpeedForControl; }
    float GetInAirMaxSpeed() const { return m_inAirMaxSpeed; }
    float GetJumpImpulse() const { return m_jumpImpulse; }
    float GetMaxJumpHoldTime() const { return m_maxJumpHoldTime; }
    float GetMaxJumpWindUpTime() const { return m_maxJumpWindUpTime; }
    float GetDeathRotateSpeed() const { return m_deathRotateSpeed; }
    bool AllowsDeathRotation() const { return m_allowDeathRotation; }
    const DamageDesc& GetDamage() const { return m_damage; }
    const Vector4& GetColorTint() const { return m_colorTint; }
    const AudioGUID& GetHowlSound() const { return m_howlSound; }
    const AudioGUID& GetJumpSound() const { return m_jumpSound; }

    OnGroundCreatureAI* GetAI() const { return m_ai; }
    const Vector<WeaponEntry>& GetWeapons() const { return m_weapons; }
    int32_t GetCurrentWeaponIndex() const { return m_currentWeaponIndex; }
    SpriteCollection* GetSprites() const { return m_sprites; }
    Sprite* GetBodySprite() const { return m_bodySprite; }
    Sprite* GetLegsSprite() const { return m_legsSprite; }
    Sprite* GetHeadSprite() const { return m_headSprite; }

private:
    OnGroundCreature& operator=(const OnGroundCreature&) = delete;

    void FindSprites();
    // The transform of the sprites: the body's, mirrored in x while facing left.
    Matrix44 GetFacingTransform() const;
    // Looks down for the ground under the creature; it rides what it stands on.
    void ProbeGround();
    // Turns the creature towards the aim (or move) direction, at most once a second when
    // it looks where it aims.
    void UpdateFacing();
    void UpdateOnGround(float dt);
    void UpdateJumpWindUp(float dt);
    void UpdateInAir(float dt);
    // Whether the air steering acts at this velocity: while the creature goes slower than
    // the in-air control speed sideways towards its wish (a flyer wishing straight up or
    // down: that way).
    bool SteersInAir(const Vector3& velocity) const;
    void UpdateDying(float dt);
    void UpdateDead(float dt);
    void UpdateGroundAnimation(bool attacking);
    void UpdateInAirAnimation(bool attacking, float dt);
    // The creature's own pull (a force of mass x gravity).
    void ApplyGravity(float gravity);
    // The body's velocity with x taken from the ground (plus its own while knocked back),
    // falling under its own gravity when nothing is under its feet.
    void HoldToGround(float dt);
    void PlayBodyAnimation(int32_t index, bool forward);
    // Every sprite that has the animation selects it (the body's is required).
    void SelectAnimation(int32_t index, bool restart);

    SpriteCollection* m_sprites = nullptr;
    Sprite* m_bodySprite = nullptr;
    Sprite* m_legsSprite = nullptr;
    Sprite* m_headSprite = nullptr;
    // The tint last handed to the sprites: setting it looks the colour up by name in every
    // sprite's effects, so it is set again only when it changes.
    Vector4 m_appliedTint;
    bool m_tintApplied = false;
    // Updates on the ground left before the next ground probe while it stands still out of
    // view.
    int32_t m_groundProbeWait = 0;
    Vector4 m_colorTint = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
    bool m_facingFlipped = false;
    int32_t m_state = -1;
    ContactTracker m_groundContacts;
    Vector3 m_moveDirection;
    bool m_jumpRequested = false;
    bool m_jumped = false;
    Vector3 m_groundVelocity;
    // Whether the last ground probe found ground at the creature's feet: touching only a
    // wall, it still falls.
    bool m_groundUnderFeet = true;
    float m_contactAttackCooldown = 0.0f;
    OnGroundCreatureAI* m_ai = nullptr;
    Vector3 m_aimDirection = Vector3(1.0f, 0.0f, 0.0f);
    bool m_canFly = false;
    bool m_lookInAimDir = false;
    float m_groundRaycastLength = 3.0f;
    float m_aliveGravity = 0.0f;
    float m_deadGravity = 0.0f;
    float m_onGroundAccel = 1.0f;
    float m_onGroundMaxSpeed = 1.0f;
    float m_inAirAccel = 1.0f;
    float m_inAirMaxSpeedForControl = 1.0f;
    float m_inAirMaxSpeed = 1.0f;
    float m_jumpImpulse = 1.0f;
    float m_maxJumpHoldTime = 0.3f;
    float m_maxJumpWindUpTime = 0.0f;
    float m_contactAttackInterval = ContactAttackInterval;
    DamageDesc m_damage;
    float m_offGroundGraceTimer = OffGroundGraceTime;
    float m_deathTimer = DyingTime;
    bool m_tiltInAir = true;
    bool m_allowOnGround = true;
    bool m_reverseFlip = false;
    float m_jumpHoldTimer = 0.0f;
    Vector3 m_jumpDirection = Vector3(0.0f, 1.0f, 0.0f);
    float m_jumpWindUpTimer = 0.0f;
    float m_facingCooldown = 0.0f;
    float m_legsLean = 0.5f;
    float m_legsTimer = 0.0f;
    float m_deathRotateSpeed = 0.0f;
    bool m_allowDeathRotation = false;
    Vector<WeaponEntry> m_weapons;
    int32_t m_currentWeaponIndex = 0;
    bool m_howled = false;
    AudioGUID m_howlSound;
    AudioGUID m_jumpSound;
    // Set when the creature was destroyed: the Dead step destroys it only once.
    bool m_destroyRequested = false;
    // Loaded without health: it died before the save.
    bool m_loadedDead = false;
};
