#pragma once
// A lurker of cave roofs and island undersides: it crawls on surfaces, drops through the
// air, spins a thread up to a ceiling and hangs from it, climbing and sinking along it. It
// bites the creature its AI targets by touch. Its own HangingCreatureAI decides where to
// crawl, when to spin and when to drop; the creature carries out the movement of its state.
//
//   objectType = "HangingCreature"  name = "HangingMantis"  maxHealth = 30 ...
//   physics = { objectType = "b2_dynamicBody", fixtures = { ... } }
//   sprites = { { name = "Default", ... } }
//   groundRaycastLength = 1.5  aliveGravity = 30  deadGravity = 30
//   onGroundAccel = 30  onGroundMaxSpeed = 4  inAirAccel = 10  inAirMaxSpeedForControl = 3
//   inAirMaxSpeed = 6  jumpImpulse = 0  timeBetweenHits = 1
//   webRayLength = 14  webMaxLength = 10  anchorOffset = { 0, 0.4, 0 }  hangMaxSpeed = 3
//   damage = { attackType = "Melee", physicalDamage = 8 }
//   AI = { changeMoveMinTime = 1, ... }
//
// Units: "aliveGravity" and "deadGravity" are sizes along the down direction (positive
// pulls down); the in-air, hanging and dead pulls are forces (mass x gravity), so it falls
// alike whatever the update rate.
//
// Animations: 1 recovering (and standing still), 2 spinning or hanging, 3 crawling, 4 in
// the air, 5 the bite (played once), 6 unused, 7 dead.

#include "Core/Math/Vector3.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameObject/ContactTracker.h"
#include "Game/GameObject/Creatures/Creature.h"
#include "Game/GameObject/Creatures/WebStrand.h"

#include <cstdint>

class HangingCreatureAI;
class Sprite;
class SpriteCollection;

enum HangingCreatureState : int32_t
{
    HangingCreatureState_None = -1,
    HangingCreatureState_Recover = 0,
    HangingCreatureState_Web = 1,
    HangingCreatureState_OnSurface = 2,
    HangingCreatureState_InAir = 3,
    HangingCreatureState_Bite = 4,
    HangingCreatureState_Unused = 5,
    HangingCreatureState_Dead = 6,
};

class HangingCreature : public Creature
{
public:
    // Seconds before the first fall of a creature that touches nothing.
    static constexpr float FirstAirDelay = 1.0f;

    explicit HangingCreature(ScriptTableAccessor& table);
    // Every setting and the current state; the AI cloned for the copy, the sprites copied,
    // the thread empty.
    HangingCreature(const HangingCreature& other);
    ~HangingCreature() override;

    GameObject* Clone() const override;
    // The creature's, the thread's segments while it is out, then the sprites.
    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;
    // The creature's part (so the director counts it), the body's rotation locked, then
    // InAir, or Dead for a creature saved dead.
    void Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation) override;
    void Update(float dt) override;
    // Nothing once dead; a hit that leaves no health makes it Dead.
    using Creature::ApplyDamage;
    void ApplyDamage(const DamageDesc& damage, const HitInfo& hit) override;
    bool IsGrounded() const override { return m_state == HangingCreatureState_OnSurface; }
    bool IsAggressive() const override { return true; }
    // Out of view it leaves the world without dying: no death event, kill or sound.
    void OnOutsideCurrentArea() override;
    // A creature loaded without health goes to Dead.
    void PostLoad() override;

    // Any solid fixture of another object touching it is a surface; a bite lands on a
    // targeted creature's solid fixture.
    void OnContactBegin(const ContactReport& report) override;
    void OnContactEnd(const ContactReport& report) override;

    // Runs the exit of the current state and the entry of the new one; nothing when equal.
    // Leaving Web drops the thread. An unknown state is reported and ignored.
    void SetState(int32_t state);
    int32_t GetState() const { return m_state; }

    // What its AI steers.
    const Vector3& GetMoveDirection() const { return m_moveDirection; }
    void SetMoveDirection(const Vector3& direction) { m_moveDirection = direction; }
    bool GetJumpWish() const { return m_jumpWish; }
    void SetJumpWish(bool wish) { m_jumpWish = wish; }
    // Web, then the tip flies straight up from the anchor.
    void StartWeb();
    int32_t GetWebState() const { return m_web.GetState(); }
    float GetRestLength() const { return m_web.GetRestLength(); }
    void SetRestLength(float length) { m_web.SetRestLength(length); }
    const WebStrand& GetWeb() const { return m_web; }
    // Where the thread leaves the body.
    Vector3 GetAnchor() const { return GetPosition() + m_anchorOffset; }

    // The down direction of the surface it crawls on, and its pull.
    Vector3 GetDownDirection() const;
    Vector3 GetGravityVector() const;

    HangingCreatureAI* GetAI() const { return m_ai; }
    SpriteCollection* GetSprites() const { return m_sprites; }
    const ContactTracker& GetContacts() const { return m_contacts; }
    const Vector3& GetGroundVelocity() const { return m_groundVelocity; }
    float GetBiteCooldown() const { return m_biteCooldown; }
    float GetAirDelay() const { return m_airDelay; }
    bool IsFacingLeft() const { return m_facingLeft; }
    float GetRotation() const override { return m_rotation; }
    void SetRotation(float rotation) override { m_rotation = rotation; }
    const DamageDesc& GetBiteDamage() const { return m_biteDamage; }
    float GetTimeBetweenHits() const { return m_timeBetweenHits; }
    float GetAliveGravity() const { return m_aliveGravity; }
    float GetDeadGravity() const { return m_deadGravity; }
    const WebStrandSettings& GetWebSettings() const { return m_webSettings; }
    float GetWebRayLength() const { return m_webSettings.webRayLength; }
    float GetWebMaxLength() const { return m_webSettings.webMaxLength; }

private:
    HangingCreature& operator=(const HangingCreature&) = delete;

    void UpdateOnSurface(float dt);
    void UpdateInAir(float dt);
    void UpdateWeb(float dt, bool seen);
    void UpdateBite();
    void UpdateDead();
    void Bite(Creature* target, const ContactReport& report);
    void SelectAnimation(int32_t index, bool restart);
    Matrix44 GetSpriteTransform() const;

    SpriteCollection* m_sprites = nullptr;
    Sprite* m_defaultSprite = nullptr;
    bool m_facingLeft = false;
    int32_t m_state = HangingCreatureState_None;
    ContactTracker m_contacts;
    Vector3 m_moveDirection;
    bool m_jumpWish = false;
    Vector3 m_groundVelocity;
    float m_biteCooldown = 0.0f;
    HangingCreatureAI* m_ai = nullptr;
    float m_groundRaycastLength = 0.0f;
    float m_aliveGravity = 0.0f;
    float m_deadGravity = 0.0f;
    float m_onGroundAccel = 0.0f;
    float m_onGroundMaxSpeed = 0.0f;
    float m_inAirAccel = 0.0f;
    float m_inAirMaxSpeedForControl = 0.0f;
    float m_inAirMaxSpeed = 0.0f;
    float m_jumpImpulse = 0.0f;
    float m_timeBetweenHits = 0.0f;
    DamageDesc m_biteDamage;
    float m_airDelay = FirstAirDelay;
    WebStrand m_web;
    WebStrandSettings m_webSettings;
    Vector3 m_anchorOffset;
    float m_rotation = 0.0f;
    bool m_destroyRequested = false;
};
