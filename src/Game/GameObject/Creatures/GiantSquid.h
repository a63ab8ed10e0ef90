#pragma once
// A great flying squid, drawn as sprites and moved by its physics body. Its body carries out
// three attacks: two tentacles (inner and outer) that strike at a point and leave an
// explosion where they land, a mouth whose tentacles chew whatever they touch, and a shell
// charge: while it jets, a creature it rams with its leading end takes impact damage that
// grows with the blow. It swims by turning its body and jets by winding its tentacles back,
// then taking one strong push along its axis. What it wants (where to swim and face, when
// to jet and strike) comes from its AI, a SquidAI built from the same file. Killed, it
// turns level and leaves its hulk, a ship of its flesh.
//
//   objectType = "GiantSquid"  name = "GiantSquid"  CharacterName = "GiantSquid"
//   corpseFile = "..."  corpseFileFlipped = "..."
//   tentacleSlapDamageDesc = { ... }  mouthTentacleDamageDesc = { ... }   -- the mouth's per second
//   shellChargeMinImpuse = 0  shellChargeMaxImpuse = 100  shellChargeMaxDamage = 100
//   shellChargePercentAlongTail = 0.9  thrustLinearDamping = 0  thrustVelocity = 100
//   maxThrustTime = 6  boundaryTurnAroundDist = 10
//   headFixtureId = 1  shellFixtureId = 2  mouthTentaclesFixtureId = 3
//   innerTentacleFixtureId = 4  outerTentacleFixtureId = 5
//   sprites = { ..., { name = "InnerTentacle", ... }, { name = "OuterTentacle", ... } }
//       -- tentacle animations: 1 rest, 2 strike and wind-up (once), 4 drawn in
//   Weapons = { { weapon = { ... }, weaponFireOffset = { x, y, 0 } } }
//   AI = { objectType = "NormalSquidAI", ... }
//
// The body's forward axis (its local x) leads with the shell; the tentacles trail. The
// facing direction the AI sets names where the tentacles should point.

#include "Core/Math/AABB.h"
#include "Core/Math/Vector3.h"
#include "Core/STL/STLTypes.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameObject/Creatures/Creature.h"

#include <cstdint>
#include <string>

class CreatureWeapon;
class Sprite;
class SpriteCollection;
class SquidAI;

enum GiantSquidMovementState : int32_t
{
    GiantSquidMovementState_Swimming = 0,
    GiantSquidMovementState_WindingUp = 1,
    GiantSquidMovementState_Thrusting = 2,
    GiantSquidMovementState_Striking = 3,
    GiantSquidMovementState_Dying = 4,
};

enum SquidStrikeState : int32_t
{
    SquidStrikeState_NoStrike = 0,
    SquidStrikeState_InnerStriking = 1,
    SquidStrikeState_OuterStriking = 2,
    SquidStrikeState_BothStriking = 3,
};

struct GiantSquidSetup
{
    std::wstring corpseFile;
    std::wstring corpseFileFlipped;
    DamageDesc tentacleSlapDamage;
    DamageDesc mouthTentacleDamage;
    float shellChargeMinImpulse = 0.0f;
    float shellChargeMaxImpulse = 100.0f;
    float shellChargeMaxDamage = 100.0f;
    float shellChargePercentAlongTail = 0.9f;
    float thrustLinearDamping = 0.0f;
    float thrustVelocity = 100.0f;
    float maxThrustTime = 6.0f;
    float boundaryTurnAroundDist = 10.0f;
};

class GiantSquid : public Creature
{
public:
    struct WeaponEntry
    {
        CreatureWeapon* weapon = nullptr;
        Vector3 fireOffset;
    };

    // Objects touching a tentacle fixture, each with the number of its contacts that still
    // touch (a grid touches cell by cell).
    struct Touch
    {
        GameObjectId id;
        int32_t contacts;
    };

    // The tentacles' strike and the mouth's chewing.
    static constexpr const wchar_t* TentacleStrikeFile = L"../Data/GameEffects/SquidTentacleStrike.lua";
    // A quarter turn a second while dying.
    static constexpr float DeathTurnRate = 1.5707964f;
    // A hit on the shell does this share of its damage.
    static constexpr float ShellDamageShare = 0.01f;

    explicit GiantSquid(ScriptTableAccessor& table);
    // The settings, a copy of the sprites, cloned weapons and a cloned AI; the state starts
    // fresh.
    GiantSquid(const GiantSquid& other);
    ~GiantSquid() override;

    GameObject* Clone() const override;
    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;
    void Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation) override;
    void Update(float dt) override;
    // Its own hits are ignored; the AI hears of every other first. A hit on the shell does
    // 1 % and does not flash.
    using Creature::ApplyDamage;
    void ApplyDamage(const DamageDesc& damage, const HitInfo& hit) override;
    // The shell charge while jetting, then the AI.
    void OnCreatureCollision(Creature* other, float impulse) override;
    bool IsGrounded() const override { return false; }
    bool IsAggressive() const override;
    // A squid the director sent leaves the world once it is out of view; any other (a
    // boss, one placed by its area) is turned back by its AI.
    void OnOutsideCurrentArea() override;
    // The tentacle fixtures' touch lists; other fixtures' contacts go to the AI.
    void OnContactBegin(const ContactReport& report) override;
    void OnContactEnd(const ContactReport& report) override;

    // What the AI calls.
    void SetMoveDirection(const Vector3& direction) { m_moveDirection = direction; }
    const Vector3& GetMoveDirection() const { return m_moveDirection; }
    void SetFacingDirection(const Vector3& direction) { m_facingDirection = direction; }
    const Vector3& GetFacingDirection() const { return m_facingDirection; }
    void SetStrikePoint(const Vector3& point) { m_strikePoint = point; }
    const Vector3& GetStrikePoint() const { return m_strikePoint; }
    // Nothing when equal to the current state. Leaving a jet empties the charge list; the
    // entry actions need both tentacle sprites. A dying squid stays dying.
    void SetMovementState(int32_t state);
    // A wind-up when no jet is running (not while dying).
    void TryThrust();
    // The body's forward axis, the shell's end.
    Vector3 GetForward() const;
    bool TentaclesTouchBox(const AABB& box) const;
    // The first weapon's fire offset through the sprites' transform; zero without weapons.
    Vector3 GetFirePosition() const;

    int32_t GetMovementState() const { return m_movementState; }
    int32_t GetStrikeState() const { return m_strikeState; }
    float GetThrustTimer() const { return m_thrustTimer; }
    float GetDeathAngle() const { return m_deathAngle; }
    float GetInnerTentacleReach() const { return m_innerTentacleReach; }
    float GetOuterTentacleReach() const { return m_outerTentacleReach; }
    int32_t GetHeadFixtureId() const { return m_headFixtureId; }
    int32_t GetShellFixtureId() const { return m_shellFixtureId; }
    int32_t GetMouthTentaclesFixtureId() const { return m_mouthFixtureId; }
    int32_t GetInnerTentacleFixtureId() const { return m_innerFixtureId; }
    int32_t GetOuterTentacleFixtureId() const { return m_outerFixtureId; }
    const Vector<Touch>& GetMouthTouches() const { return m_mouthTouches; }
    const Vector<Touch>& GetInnerTouches() const { return m_innerTouches; }
    const Vector<Touch>& GetOuterTouches() const { return m_outerTouches; }
    const Vector<GameObjectId>& GetChargeHits() const { return m_chargeHits; }
    const GiantSquidSetup& GetSetup() const { return m_setup; }
    const Vector<WeaponEntry>& GetWeapons() const { return m_weapons; }
    SquidAI* GetAI() const { return m_ai; }
    SpriteCollection* GetSprites() const { return m_sprites; }
    Sprite* GetInnerTentacleSprite() const { return m_innerSprite; }
    Sprite* GetOuterTentacleSprite() const { return m_outerSprite; }

    // The shell charge of a collision with another creature while jetting.
    void ShellCharge(Creature* other, float impulse);
    // Wraps the angle into [limit - 2 pi, limit].
    static float WrapAngle(float angle, float limit);

private:
    GiantSquid& operator=(const GiantSquid&) = delete;

    void FindSprites();
    bool HasTentacleAnimations() const;
    void SwimStep(float dt);
    void WindUpStep(float dt);
    void StrikeStep(float dt);
    void DyingStep(float dt);
    void MouthDamageStep(float dt);
    void TentacleHit(int32_t fixtureId);
    bool TentaclesBlocked() const;
    static void ChooseTentacleAnimation(Sprite* sprite, bool blocked);
    void SpawnCorpse();
    void PlaySound(const wchar_t* eventName) const;
    // The touch list of a tentacle fixture id, null for other fixtures.
    Vector<Touch>* TouchListOf(int32_t fixtureId);

    GiantSquidSetup m_setup;
    SpriteCollection* m_sprites = nullptr;
    Sprite* m_outerSprite = nullptr;
    Sprite* m_innerSprite = nullptr;
    int32_t m_movementState = GiantSquidMovementState_Swimming;
    Vector3 m_moveDirection;
    Vector3 m_facingDirection;
    int32_t m_strikeState = SquidStrikeState_NoStrike;
    float m_outerTentacleReach = 0.0f;
    float m_innerTentacleReach = 1.0f;
    int32_t m_headFixtureId = 0;
    int32_t m_shellFixtureId = 0;
    int32_t m_mouthFixtureId = 0;
    Vector<Touch> m_mouthTouches;
    int32_t m_innerFixtureId = 0;
    Vector<Touch> m_innerTouches;
    int32_t m_outerFixtureId = 0;
    Vector<Touch> m_outerTouches;
    Vector<GameObjectId> m_chargeHits;
    float m_deathAngle = 0.0f;
    SquidAI* m_ai = nullptr;
    float m_thrustTimer = 0.0f;
    Vector3 m_strikePoint;
    Vector<WeaponEntry> m_weapons;
};
