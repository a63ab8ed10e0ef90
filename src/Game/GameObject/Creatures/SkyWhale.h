#pragma once
// A great beast of the upper sky that swims on its own logic, without an AI object. It
// drifts in wavy horizontal lines, turns before solid blocks and at the area's edges, and
// leaves everyone alone until it is hurt. Hurt, it turns on its attacker (the two factions
// become hostile), lines up beside it and rams it at speed, again and again, until it has
// not been hurt for "goBackToIdleMaxTime" seconds. A tamed whale follows the mouse while
// the player's hook holds it. A killed whale plays its death, vanishes and leaves its hulk:
// a block-built airship that keeps the whale's velocity.
//
//   objectType = "SkyWhale"  name = "SkyWhale"  CharacterName = "SkyWhale"  faction = "SkyWhales"
//   sprites = { { name = "Whale", ... } }   -- animations 1 swim, 2 charge, 3 turn (not looping),
//                                           -- 5 brake, 6 death (not looping)
//   goBackToIdleMaxTime = 10  baseSpriteRotation = 0
//   leftCorpseFile = "..."  rightCorpseFile = "..."  angeredSound = "..."  attackSound = "..."
//
// The body never rotates by itself and ignores gravity; the whale tilts it along its
// velocity (at most 18 degrees) and mirrors its sprites while it faces left.

#include "Core/Math/Matrix44.h"
#include "Core/Math/Vector3.h"
#include "Game/Audio/AudioGUID.h"
#include "Game/GameEffects/DamageEffectInfo.h"
#include "Game/GameObject/Creatures/Creature.h"

#include <cstdint>
#include <string>

class Sprite;
class SpriteCollection;

enum SkyWhaleState : int32_t
{
    SkyWhaleState_Wander = 0,
    SkyWhaleState_Turn = 1,
    SkyWhaleState_Brake = 2,
    SkyWhaleState_Charge = 3,
    SkyWhaleState_Pursue = 4,
    SkyWhaleState_Dying = 5,
    SkyWhaleState_Dead = 6,
};

class SkyWhale : public Creature, public DamageGameEffectQueryCallback
{
public:
    // Steering: the push of wandering and turning, and that of the chase.
    static constexpr float SwimAcceleration = 20.0f;
    static constexpr float ChaseAcceleration = 60.0f;
    static constexpr float PursueSpeed = 50.0f;
    static constexpr float ChargeSpeed = 100.0f;
    // Below this speed a charge is spent.
    static constexpr float ChargeEndSpeed = 10.0f;
    // How long a charge goes on after it first struck something.
    static constexpr float ChargeAfterStrikeTime = 0.25f;
    static constexpr float BrakeTime = 0.5f;
    // A turn slows the whale along its old path for this share of the turn animation.
    static constexpr float TurnSlowShare = 0.6f;
    static constexpr float TurnSpeed = 12.5f;
    // Beside its target: this far from it besides both half widths.
    static constexpr float PursueGap = 35.0f;
    // A tamed whale turns once it drifts backwards this fast.
    static constexpr float TamedTurnSpeed = 9.375f;
    static constexpr float TamedSpeed = 50.0f;
    // The sprites' tilt: at most 18 degrees, turning by 27 degrees a second.
    static constexpr float MaxTilt = 0.31415927f;
    static constexpr float TiltRate = 0.47123894f;
    // The charge push against a target just beneath.
    static constexpr float ChargePushReach = 4.0f;
    static constexpr float ChargePushForce = 500.0f;
    // The chance of a turn at each change of swim direction.
    static constexpr float WanderTurnChance = 0.05f;

    explicit SkyWhale(ScriptTableAccessor& table);
    // A whale built in code: no sprites, no hulks, no sounds.
    explicit SkyWhale(const wchar_t* name) : Creature(name) {}
    // Every member (state, timers, target and flags) and a copy of the sprites.
    SkyWhale(const SkyWhale& other);
    ~SkyWhale() override;

    GameObject* Clone() const override;
    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;
    // The creature's part; the body keeps its angle and ignores gravity. A whale loaded dead
    // (it was saved while dying) goes on dying.
    void Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation) override;
    void Update(float dt) override;
    Vector3 WorldToLocal(const Vector3& point) const override;
    Vector3 LocalToWorld(const Vector3& point) const override;

    // Ignored while dying or dead. A hit that takes health flashes the whale and angers it
    // at the attacker; one that leaves none starts its death.
    using Creature::ApplyDamage;
    void ApplyDamage(const DamageDesc& damage, const HitInfo& hit) override;
    // Charging, it rams the creature (impact damage from the impulse); pursuing, it turns
    // away and brakes.
    void OnCreatureCollision(Creature* other, float impulse) override;
    void OnContactBegin(const ContactReport& report) override;
    // The effect of a charge's blow on the creature it is striking (the hit's effect
    // override is the whale while it rams).
    std::wstring GetEffectFile(const DamageDesc* damage, bool destroyed) const override;
    bool IsGrounded() const override { return false; }
    bool IsAggressive() const override { return m_target != InvalidGameObjectId; }
    // A whale never leaves the world by itself: it turns at the edges.
    void OnOutsideCurrentArea() override {}

    // Runs the entry action of the state, then stores it; the state time starts again.
    void SetState(int32_t state);
    // Remembers the state to enter after the turn, then enters Turn.
    void StartTurn(int32_t stateAfterTurn);
    // Whether solid, whole foreground blocks of the grid fill at least a tenth of the strip
    // just ahead of the whale's front (and at least one cell).
    bool IsBlockedAhead(const BlockGridObject* grid) const;
    // The tamed whale's steering towards the direction (the mouse's, while the hook holds
    // it): it turns once it drifts backwards at TamedTurnSpeed.
    void SteerTowards(const Vector3& direction, float dt);
    // The new target: the two factions become hostile, and a new attacker hears the roar.
    void AngerAt(GameObjectId attacker);

    int32_t GetState() const { return m_state; }
    float GetStateTime() const { return m_stateTime; }
    int32_t GetStateAfterTurn() const { return m_stateAfterTurn; }
    bool IsFacingLeft() const { return m_facingLeft; }
    void SetFacingLeft(bool left) { m_facingLeft = left; }
    const Vector3& GetSwimDirection() const { return m_swimDirection; }
    float GetSwimSpeed() const { return m_swimSpeed; }
    float GetSwimChangeTimer() const { return m_swimChangeTimer; }
    float GetTurnCheckDelay() const { return m_turnCheckDelay; }
    float GetBrakeTimer() const { return m_brakeTimer; }
    bool IsTurnFlipped() const { return m_turnFlipped; }
    bool HasChargeHit() const { return m_chargeHit; }
    float GetChargeTime() const { return m_chargeTime; }
    bool IsChargePushPending() const { return m_chargePushPending; }
    GameObjectId GetTarget() const { return m_target; }
    float GetTilt() const { return m_tilt; }
    float GetGoBackTime() const { return m_goBackTime; }
    float GetGoBackTimer() const { return m_goBackTimer; }
    const std::wstring& GetLeftCorpseFile() const { return m_leftCorpseFile; }
    const std::wstring& GetRightCorpseFile() const { return m_rightCorpseFile; }
    const AudioGUID& GetAngeredSound() const { return m_angeredSound; }
    const AudioGUID& GetAttackSound() const { return m_attackSound; }
    SpriteCollection* GetSprites() const { return m_sprites; }
    Sprite* GetWhaleSprite() const { return m_whaleSprite; }

private:
    SkyWhale& operator=(const SkyWhale&) = delete;

    void UntamedStep(float dt);
    void TamedStep(float dt);
    void SteerByMouse(float dt);
    // A new swim direction ahead, a little up or down, and a new speed; with the chance, a
    // turn now and then.
    void ChooseSwimDirection(bool chanceToTurn);
    void UpdateWander(float dt);
    void UpdateTurn(float dt);
    void UpdateBrake(float dt);
    void UpdateCharge(float dt);
    void UpdatePursue(float dt);
    void UpdateDying();
    void UpdateDead();
    void ChargePush();
    void UpdateSprites(float dt);
    void SpawnCorpse();
    // The live creature named by the target id, null without one.
    Creature* FindTarget() const;
    // The grid of the world's current area, null without one.
    BlockGridObject* GetAreaGrid() const;
    Matrix44 GetFacingTransform() const;
    void ReportUnknownState() const;

protected:
    // A one-shot at the whale, at full volume.
    virtual void PlaySound(const AudioGUID& sound) const;

private:

    int32_t m_state = SkyWhaleState_Wander;
    float m_stateTime = 0.0f;
    SpriteCollection* m_sprites = nullptr;
    Sprite* m_whaleSprite = nullptr;
    float m_baseSpriteRotation = 0.0f;
    bool m_facingLeft = false;
    Vector3 m_swimDirection = Vector3(1.0f, 0.0f, 0.0f);
    float m_turnCheckDelay = 0.0f;
    float m_swimChangeTimer = 2.0f;
    float m_brakeTimer = 0.0f;
    bool m_turnFlipped = false;
    bool m_chargeHit = false;
    float m_chargeTime = 0.0f;
    GameObjectId m_target = InvalidGameObjectId;
    int32_t m_stateAfterTurn = SkyWhaleState_Wander;
    Vector3 m_velocityAtTurnStart;
    float m_tilt = 0.0f;
    float m_swimSpeed = 0.0f;
    float m_goBackTime = 10.0f;
    float m_goBackTimer = 10.0f;
    std::wstring m_leftCorpseFile;
    std::wstring m_rightCorpseFile;
    AudioGUID m_angeredSound;
    AudioGUID m_attackSound;
    bool m_chargePushPending = false;
    // The creature a charge is striking, during its damage.
    const Creature* m_struck = nullptr;
    // The tamed whale's milestone is told once.
    bool m_befriendReported = false;
};
