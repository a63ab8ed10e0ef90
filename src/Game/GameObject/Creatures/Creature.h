#pragma once
// The base of every living thing of the world: creatures, characters and the player. The
// world keeps every live creature in its creature list, and the game director of a running
// game is told about each one when it is initialised.
//
// A creature is a physical object with health, air, armour, a faction, danger levels for
// the director, creature effects, a deferred hit from damaging blocks, the crush damage of
// its block-grid contacts, beast taming, three sounds and its part of the save. Its
// subclasses answer IsGrounded and IsAggressive.
//
// Made from an object file:
//   maxHealth = 100  maxAirSupply = 3  CharacterName = "Bat"
//   idleDangerLevel = 1  aggressiveDangerLevel = 4
//   armour = { physicalMult = 0.5 }  tameSize = "SmallToMediumBeastTaming"
//
// Damage goes through ApplyDamage, which takes the armour off and may end in Die; death is
// final and happens once, but the body stays in the world until its subclass removes it.

#include "Core/Math/IntVector2.h"
#include "Core/Math/Vector3.h"
#include "Game/Audio/AudioGUID.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameEffects/DamageFlasher.h"
#include "Game/GameObject/ContactTracker.h"
#include "Game/GameObject/Creatures/CreatureEffectHandler.h"
#include "Game/World/Faction.h"
#include "Game/World/WorldCreature.h"

#include <cstdint>
#include <string>

class BlockGridObject;
class WorldArea;
class ObjectSpawner;
class ScriptedEvent;

// How big a beast a character's taming skill can hold; the object files name them.
enum BeastTamingSize : int32_t
{
    NoBeastTaming = 0,
    SmallToMediumBeastTaming = 1,
    LargeBeastTaming = 2,
};

// "NoBeastTaming", "SmallToMediumBeastTaming" or "LargeBeastTaming", matched exactly; any
// other name logs "Type not found for: %s" and gives NoBeastTaming.
BeastTamingSize BeastTamingSizeFromName(const std::wstring& name);

class Creature : public WorldCreature
{
public:
    // Seconds between two deferred hits of damaging blocks.
    static constexpr float BlockHitCooldown = 0.5f;
    // Seconds a knockback keeps the creature's own steering off.
    static constexpr float KnockbackTime = 0.2f;
    // Gas of at least this concentration takes the creature's air.
    static constexpr float GasConcentrationLimit = 0.05f;
    // Seconds without air between two gas hits, and the damage of each.
    static constexpr float GasDamageInterval = 0.5f;
    static constexpr float GasDamage = 10.0f;
    // Seconds after a pain sound before the next may play.
    static constexpr float PainSoundInterval = 1.0f;
    // The physics category of dead bodies.
    static constexpr int32_t DeadCollisionCategory = 6;

    // Reads the keys of the creature's table after the physical object's (see the header).
    explicit Creature(ScriptTableAccessor& table);
    // A creature built in code: its creature name is the object's name, the rest defaults.
    explicit Creature(const wchar_t* name);
    // Copies everything but the effects (none), the spawner (none) and the contacts (none);
    // the death event is a copy of its own.
    Creature(const Creature& other);
    // Lets the spawner go (one live object and one reference fewer), then deletes the death
    // event and the effects.
    ~Creature() override;

    GameObject* Clone() const override = 0;

    // GameObject and PhysicalObject.
    // Draws the creature's effects; the creature itself has no picture here.
    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;
    // Notes the spawn position and time, registers with the running game's director and
    // measures the foot offset.
    void Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation) override;
    void Update(float dt) override;
    bool OverlapsAABB(const AABB& box) const override;
    // The aggressive danger level while IsAggressive, else the idle one.
    float GetDangerLevel() const override;
    // The world time at which the creature was initialised.
    float GetSecondaryDangerLevel() const override { return m_spawnTime; }
    // The creature's own name ("CharacterName").
    const wchar_t* GetName() const override { return m_creatureName.c_str(); }
    // A new own name (the player names its character when a game begins).
    void SetCreatureName(const std::wstring& name) { m_creatureName = name; }

    // Saving: position, gravity, velocity, the tamed flag, the spawn position, the faction,
    // the effects and the health. A record without a usable spawn position has it where the
    // creature stands once loaded.
    void PostLoad() override;
    bool ShouldSerialize(bool fullSave) override;
    void UnserializeProperty(InputArchive& archive, SerialProperty property) override;
    void SerializeProperty(SaveKind saveKind, OutputArchive& archive, SerialProperty property) override;
    void RegisterProperties() override;

    // The contact reports: impulses of block-grid contacts are summed by direction for the
    // crush damage, and the grids touching the creature are tracked.
    void OnContactEnd(const ContactReport& report) override;
    void OnContactPostSolve(const ContactReport& report) override;

    // Damage: nothing unless one of the four parts is above 0; otherwise the damage after
    // the armour comes off the health, with knockback, the attack's creature effect, the
    // hit effect, the floating number and the pain sound.
    using PhysicalObject::ApplyDamage;
    virtual void ApplyDamage(const DamageDesc& damage, const HitInfo& hit);

    // Stores the hit of a damaging block touched during the physics step; it is applied at
    // the next update. Ignored while the block-hit cooldown runs.
    virtual void RecordHit(BlockGridObject* grid, const IntVector2& cell, const DamageDesc& damage);
    // Both creatures of a collision between two creatures are told its total impulse.
    virtual void OnCreatureCollision(Creature* other, float impulse);
    // The point others aim at; the body's position here.
    virtual Vector3 GetAimPoint() const { return GetPosition(); }
    // Scales the launch speed of the projectiles this creature fires.
    virtual float GetProjectileSpeedMultiplier() const { return m_projectileSpeedMult; }
    virtual bool IsGrounded() const = 0;
    // False disables every contact of the creature with the grid.
    virtual bool CollidesWithGrid(BlockGridObject* grid) const;
    virtual bool IsCrouching() const { return false; }
    // Told whether there is room above a crouching creature to stand up.
    virtual void SetCrouchRequest(bool free);
    virtual bool WantsToDropThroughPlatforms() const { return false; }
    virtual bool IsAggressive() const = 0;
    virtual bool IsCharacter() const { return false; }
    // Called by the update when the body has left the current area's box.
    virtual void OnOutsideCurrentArea();
    // That box: the area's bounds with their border, reaching out over any travellers an
    // arrival left outside them.
    virtual AABB GetAreaBoundsToStayIn(const WorldArea& area) const;
    // Pushes the body along the direction (normalised) and starts the knockback timer;
    // nothing for a magnitude of 0 or less.
    virtual void ApplyKnockback(const Vector3& direction, float magnitude);
    // The crush damage of the two axes together: their sum.
    virtual float CombineCrushDamage(float horizontal, float vertical);
    // Without air, one gas hit for every 0.5 s spent without it.
    virtual void ApplyGasExposure(float dt, bool hasAir);

    // Health: clamped to 0..max health; an invulnerable creature can only gain. Reaching 0
    // while alive runs Die.
    void SetHealth(float health);
    // Death, once: the death event, the kill notice, the dead collision category and the
    // death sound. Characters add their movement state's death.
    virtual void Die();
    // Brings a dead creature back: full health and air, and alive again, so that a later
    // death runs its event, notice and sound once more.
    void Revive();
    // Air: refilled outside gas, used up in it.
    void UpdateAirSupply(float dt);
    // The crush damage of this update's contact impulses (an update of dt seconds); the
    // impulses start again at 0. A frame longer than CrushReferenceFrame gathers a steady
    // squeeze over more physics steps: its impulses count as over CrushReferenceFrame, so
    // what rests on a creature crushes it no sooner at a low frame rate; a single contact's
    // impulse (a blow) still counts whole.
    void ApplyCrushDamage(float dt);
    static constexpr float CrushReferenceFrame = 1.0f / 60.0f;
    // Steering for the creature AIs and the characters: a push towards the direction at the
    // acceleration over dt (an impulse of mass x acceleration x dt), held to the maximum
    // speed. Nothing when dt is 0.
    void ApplyMoveImpulse(const Vector3& direction, float acceleration, float maxSpeed, float dt);
    // The centre of the body's box.
    Vector3 GetBodyCentre() const;
    // Whether a character of the taming level can tame this creature.
    bool CanBeTamedBy(int32_t tamingLevel) const;

    // WorldCreature.
    void SetObjectSpawner(ObjectSpawner* spawner) override;
    ObjectSpawner* GetObjectSpawner() const override { return m_objectSpawner; }
    // Set on creatures put into an area by the area's own table (its "Creatures" list),
    // which rebuilds them when the area is loaded again. Clear on construction and copy.
    void SetPlacedByArea(bool placed) override { m_placedByArea = placed; }
    bool IsPlacedByArea() const override { return m_placedByArea; }
    Faction& GetFaction() override { return m_faction; }
    const Faction& GetFaction() const override { return m_faction; }

    float GetHealth() const { return m_health; }
    float GetMaxHealth() const { return m_maxHealth; }
    void SetMaxHealth(float maxHealth) { m_maxHealth = maxHealth; }
    float GetAirSupply() const { return m_airSupply; }
    void SetAirSupply(float air) { m_airSupply = air; }
    float GetMaxAirSupply() const { return m_maxAirSupply; }
    void SetMaxAirSupply(float air) { m_maxAirSupply = air; }
    float GetAirUseRate() const { return m_airUseRate; }
    void SetAirUseRate(float rate) { m_airUseRate = rate; }
    bool IsAffectedByGas() const { return m_affectedByGas; }
    bool IsInGas() const { return m_inGas; }
    float GetGasDamageAccumulator() const { return m_gasDamageAccumulator; }
    void SetGasDamageAccumulator(float seconds) { m_gasDamageAccumulator = seconds; }
    float GetRegenerationRate() const { return m_regenerationRate; }
    void SetRegenerationRate(float rate) { m_regenerationRate = rate; }
    // The rate applies while health is below cap x max health.
    float GetPerkRegenerationRate() const { return m_perkRegenerationRate; }
    float GetPerkRegenerationCap() const { return m_perkRegenerationCap; }
    void SetPerkRegeneration(float rate, float cap)
    {
        m_perkRegenerationRate = rate;
        m_perkRegenerationCap = cap;
    }
    bool IsInvulnerable() const { return m_invulnerable; }
    void SetInvulnerable(bool invulnerable) { m_invulnerable = invulnerable; }
    const ArmourDesc& GetArmour() const { return m_armour; }
    void SetArmour(const ArmourDesc& armour) { m_armour = armour; }
    const DamageGameEffects& GetDamageGameEffects() const { return m_damageFlasher.GetEffects(); }
    // The hit flash (started when a hit takes health, run by Update) and the effect files.
    DamageFlasher& GetDamageFlasher() { return m_damageFlasher; }
    const DamageFlasher& GetDamageFlasher() const { return m_damageFlasher; }
    const std::wstring& GetCreatureName() const { return m_creatureName; }
    CreatureEffectHandler& GetEffects() { return m_effects; }
    const CreatureEffectHandler& GetEffects() const { return m_effects; }
    // Where the creature was made (kept in saves); townsfolk stroll about it.
    const Vector3& GetSpawnPosition() const { return m_spawnPosition; }
    float GetSpawnTime() const override { return m_spawnTime; }
    ScriptedEvent* GetDeathEvent() const { return m_deathEvent; }
    bool IsTamed() const { return m_tamed; }
    // A tamed creature is the player's: the director no longer counts it as its own.
    void SetTamed(bool tamed)
    {
        m_tamed = tamed;
        if (tamed)
            m_directorSpawned = false;
    }
    int32_t GetTameSize() const { return m_tameSize; }
    void SetTameSize(int32_t size) { m_tameSize = size; }
    // 0 alive, 1 dead.
    int32_t GetDeathState() const { return m_deathState; }
    bool IsDead() const { return m_deathState != 0; }
    float GetIdleDangerLevel() const { return m_idleDangerLevel; }
    float GetAggressiveDangerLevel() const { return m_aggressiveDangerLevel; }
    bool UsesDeadCollisionCategory() const { return m_useDeadCollisionCategory; }
    float GetCollisionDamageSpeedMin() const { return m_collisionDamageSpeedMin; }
    float GetCollisionDamageSpeedMax() const { return m_collisionDamageSpeedMax; }
    float GetMaxCollisionDamage() const { return m_maxCollisionDamage; }
    float GetMinAmbientSoundDelay() const { return m_minAmbientSoundDelay; }
    float GetMaxAmbientSoundDelay() const { return m_maxAmbientSoundDelay; }
    float GetAmbientSoundTimer() const { return m_ambientSoundTimer; }
    float GetPainSoundTimer() const { return m_painSoundTimer; }
    const AudioGUID& GetPainSound() const { return m_painSound; }
    const AudioGUID& GetDeathSound() const { return m_deathSound; }
    const AudioGUID& GetAmbientSound() const { return m_ambientSound; }
    float GetKnockbackTimer() const { return m_knockbackTimer; }
    float GetBlockHitCooldown() const { return m_blockHitCooldown; }
    bool IsDeferredHitPending() const { return m_deferredHitPending; }
    const DamageDesc& GetDeferredDamage() const { return m_deferredDamage; }
    const HitInfo& GetDeferredHitInfo() const { return m_deferredHit; }
    // Set by the enemy spawner on the creatures it makes; the director removes only those.
    bool IsDirectorSpawned() const { return m_directorSpawned; }
    // Whether the creature's impacts may break blocks ("allowBreakingBlocks").
    bool AllowsBreakingBlocks() const { return m_allowBreakingBlocks; }
    void SetDirectorSpawned(bool spawned) { m_directorSpawned = spawned; }

    // What the contact rules read and write.
    // Characters: a floor contact puts the feet exactly on the floor.
    bool GetStepSnap() const { return m_stepSnap; }
    void SetStepSnap(bool snap) { m_stepSnap = snap; }
    // Body box bottom less the body's y, measured at initialisation.
    float GetFootOffset() const { return m_footOffset; }
    void SetFootOffset(float offset) { m_footOffset = offset; }
    // A platform block carries the creature (set during the physics step), and its value at
    // the start of the last update.
    bool IsOnPlatform() const { return m_onPlatform; }
    void SetOnPlatform(bool onPlatform) { m_onPlatform = onPlatform; }
    bool WasOnPlatform() const { return m_wasOnPlatform; }
    // A creature that ignores platforms passes through every platform block.
    bool IgnoresPlatforms() const { return m_ignoresPlatforms; }
    void SetIgnoresPlatforms(bool ignores) { m_ignoresPlatforms = ignores; }
    // A solid block carries the creature (set by the contact rules).
    bool IsStandingOnSolid() const { return m_standingOnSolid; }
    void SetStandingOnSolid(bool standing) { m_standingOnSolid = standing; }
    // Normal impulses of this step's block-grid contacts, by the direction they push.
    float GetContactImpulseUp() const { return m_contactImpulseUp; }
    float GetContactImpulseDown() const { return m_contactImpulseDown; }
    float GetContactImpulseLeft() const { return m_contactImpulseLeft; }
    float GetContactImpulseRight() const { return m_contactImpulseRight; }
    // Adds one contact's normal impulse along its normal (from the creature to the grid).
    void AddContactImpulse(float nx, float ny, float impulse);
    const ContactTracker& GetContacts() const { return m_contacts; }
    ContactTracker& GetContacts() { return m_contacts; }

protected:
    // Crush damage for one axis: the impulse per unit mass mapped between the collision
    // damage speeds onto 0..max collision damage.
    float CrushCurve(float impulsePerMass) const;

private:
    Creature& operator=(const Creature&) = delete;

    // The setup shared by both constructors.
    void InitDefaults();
    // Sets the effect handler's owner and each effect's.
    void RelinkEffects();
    // Whether a contact of the creature is with a grid that is a whale-shaped ship.
    bool IsCrushedAgainstWhaleShip() const;
    // Plays a one-shot at the creature at full volume.
    void PlaySound(const AudioGUID& sound) const;
    // After a load: a creature saved without health is dead, without its death's effects.
    void SetDeadAfterLoad();
    // The object id of the world's first player character, InvalidGameObjectId without one.
    GameObjectId GetPlayerId() const;

    float m_knockbackTimer = 0.0f;
    CreatureEffectHandler m_effects;
    bool m_stepSnap = false;
    ArmourDesc m_armour;
    float m_airUseRate = 1.0f;
    float m_maxAirSupply = 1.0f;
    float m_airSupply = 1.0f;
    float m_health = 100.0f;
    float m_maxHealth = 100.0f;
    float m_regenerationRate = 0.0f;
    float m_perkRegenerationRate = 0.0f;
    float m_perkRegenerationCap = 0.0f;
    bool m_invulnerable = false;
    std::wstring m_creatureName = L"creature";
    float m_gasDamageAccumulator = 0.0f;
    DamageFlasher m_damageFlasher;
    ObjectSpawner* m_objectSpawner = nullptr;
    Faction m_faction;
    Vector3 m_spawnPosition;
    // A record being loaded gave the spawn position.
    bool m_spawnPositionLoaded = false;
    bool m_affectedByGas = true;
    float m_projectileSpeedMult = 1.0f;
    ScriptedEvent* m_deathEvent = nullptr;
    bool m_onPlatform = false;
    bool m_wasOnPlatform = false;
    bool m_ignoresPlatforms = false;
    bool m_standingOnSolid = false;
    int32_t m_deathState = 0;
    float m_contactImpulseUp = 0.0f;
    float m_contactImpulseDown = 0.0f;
    float m_contactImpulseLeft = 0.0f;
    float m_contactImpulseRight = 0.0f;
    // The largest single contact's impulse of the update, by direction (up, down, left, right).
    float m_contactImpulsePeak[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    ContactTracker m_contacts;
    float m_collisionDamageSpeedMin = 160.0f;
    float m_collisionDamageSpeedMax = 400.0f;
    float m_maxCollisionDamage = 50.0f;
    float m_spawnTime = 0.0f;
    float m_idleDangerLevel = 0.0f;
    float m_aggressiveDangerLevel = 0.0f;
    bool m_inGas = false;
    bool m_useDeadCollisionCategory = true;
    float m_blockHitCooldown = 0.0f;
    bool m_deferredHitPending = false;
    DamageDesc m_deferredDamage;
    HitInfo m_deferredHit;
    bool m_placedByArea = false;
    int32_t m_tameSize = NoBeastTaming;
    bool m_tamed = false;
    float m_minAmbientSoundDelay = 2.0f;
    float m_maxAmbientSoundDelay = 10.0f;
    float m_painSoundTimer = 0.0f;
    float m_ambientSoundTimer = 0.0f;
    AudioGUID m_painSound;
    AudioGUID m_deathSound;
    AudioGUID m_ambientSound;
    float m_footOffset = 0.0f;
    bool m_directorSpawned = false;
    bool m_allowBreakingBlocks = true;
};
