#pragma once
// A hostile gun placed on a grid (dungeons, ruins, enemy structures). It needs no power and
// no operator: it looks for the nearest visible creature of a side hostile to its faction
// within its targeting radius, charges up for a while with a charge effect and sound, then
// fires a burst of projectiles at the creature's centre, and starts over.
//
//   objectType = "AutoTurret"
//   turretTargetingRadius = 30                     -- required: the reach of the search
//   projectile = "../Data/Objects/Projectiles/TurretBolt.lua"   -- required: a projectile script
//   faction = "Cultist"                            -- required: whose enemies it shoots
//   fireSoundType = "PerBurst"                     -- required: PerProjectile, PerBurst, Continuous
//   fireSound = "AUDIO_EVENT_SOUND_..."            -- read unless the mode is none
//   chargeEffect = { ... a game effect table ... }
//   turretInfo = { timeBetweenShots = 0.1, timeBetweenBursts = 2, shotsPerBurst = 3,
//                  projectileSpeed = 60, projectileSpeedVariance = 5, accuracyDegrees = 2,
//                  damageDesc = { ... } }
//
// Searching -> Charging (a visible hostile creature in range) -> Firing (the charge time is
// over) -> Searching (the burst is spent, or the target is gone). A charging turret gives up
// when its target leaves range or sight; a burst goes on regardless but stops when the
// target dies, and the next burst fires only the shots that one had left. A turret is
// inactive until it is placed on a grid (or loaded as active). Only that flag is saved
// (AutoTurretProps); a loaded turret starts searching with a full charge time.
//
// The muzzle sits at a fixed offset from the turret's position by its mounting; the art is
// drawn for those offsets (GetEmitterOffset).

#include "Core/Math/Vector2.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/World/Faction.h"

#include <cstdint>

class Creature;
class PositionalGameEffect;
class Projectile;
class Sound;

// The firing settings of a turret ("turretInfo").
struct TurretInfo
{
    float timeBetweenShots = 1.0f;
    float timeBetweenBursts = 1.0f;
    int32_t shotsPerBurst = 1;
    float projectileSpeed = 1.0f;
    // The speed of a shot is uniform in projectileSpeed +- this.
    float projectileSpeedVariance = 1.0f;
    // In radians ("accuracyDegrees" in the file).
    float accuracy = 0.0f;
    DamageDesc damage;

    TurretInfo() { damage.attackType = AttackType_Projectile; }
    // The keys above, all required but "damageDesc" (optional).
    void Load(ScriptTableAccessor& table);
};

// When the fire sound starts.
enum TurretFireSoundMode : int32_t
{
    TurretFireSound_None = 0,
    TurretFireSound_PerProjectile = 1,
    TurretFireSound_PerBurst = 2,
    TurretFireSound_Continuous = 3,
};

// "PerProjectile", "PerBurst" or "Continuous" without regard to case; None for any other.
int32_t TurretFireSoundModeFromName(const std::wstring& name);

enum AutoTurretState : int32_t
{
    AutoTurret_Searching = 0,
    AutoTurret_Charging = 1,
    AutoTurret_Firing = 2,
};

class AutoTurret : public PlaceableObject
{
public:
    explicit AutoTurret(ScriptTableAccessor& table);
    // Every setting and the active flag; no target; copies of the prototype, the effect and
    // the sounds.
    AutoTurret(const AutoTurret& other);
    ~AutoTurret() override;

    GameObject* Clone() const override;
    // The placeable's, then the charge effect (inactive) at the turret.
    void Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation) override;
    // The placeable's, then the charge effect while intact.
    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;
    // The placeable's update; then, while the world runs, the muzzle follows the turret
    // and an active, intact turret takes its state's step.
    void Update(float dt) override;
    void UnserializeProperty(InputArchive& archive, SerialProperty property) override;
    void SerializeProperty(SaveKind saveKind, OutputArchive& archive, SerialProperty property) override;
    void RegisterProperties() override;
    // The placement, then the turret comes alive.
    void PlaceOnGrid(const IntVector2& coords, const Vector2& normal, BlockGridObject* grid, float depth,
                     bool allowResize) override;

    // The muzzle's offset from the turret's position for a mounting normal; the floor's,
    // with "Invalid normal (%f, %f) for AutoTurret while trying to determine projectile
    // emitter position.", for a normal that is none of the four.
    static Vector2 GetEmitterOffset(const Vector2& normal);
    // |centre - point|^2 <= radius^2.
    static bool IsInRange(const Vector3& point, const Vector3& centre, float radius);
    // Whether the turret of the faction shoots at the creature: either side holds the other
    // hostile (the presets settle inherited relations); never its own faction. Dead
    // creatures are no targets.
    bool IsHostile(const Creature& creature) const;
    // In range of the muzzle and the first thing the ray from the muzzle to its centre meets.
    bool IsVisibleInRange(const Creature& creature) const;

    int32_t GetState() const { return m_state; }
    void SetState(int32_t state) { m_state = state; }
    GameObjectId GetTargetId() const { return m_targetId; }
    bool IsActive() const { return m_isActive; }
    void SetActive(bool active) { m_isActive = active; }
    const Vector3& GetEmitterPosition() const { return m_emitterPosition; }
    float GetTargetingRadius() const { return m_targetingRadius; }
    float GetChargeTimer() const { return m_chargeTimer; }
    float GetShotTimer() const { return m_shotTimer; }
    void SetShotTimer(float seconds) { m_shotTimer = seconds; }
    int32_t GetShotsLeft() const { return m_shotsLeft; }
    const TurretInfo& GetTurretInfo() const { return m_turretInfo; }
    FactionType GetFaction() const { return m_faction; }
    int32_t GetFireSoundMode() const { return m_fireSoundMode; }
    Sound* GetFireSound() const { return m_fireSound; }
    Sound* GetChargeSound() const { return m_chargeSound; }
    PositionalGameEffect* GetChargeEffect() const { return m_chargeEffect; }
    Projectile* GetProjectilePrototype() const { return m_projectilePrototype; }
    // Projectiles fired so far, and fire sounds started (for measurement and tests).
    int32_t GetShotsFired() const { return m_shotsFired; }
    int32_t GetFireSoundStarts() const { return m_fireSoundStarts; }

    // The state steps (Update runs them).
    void UpdateSearching();
    void UpdateCharging(float dt);
    void UpdateFiring(float dt);

    // One closest-hit ray cast: the first object the world's ray from the muzzle to the
    // point meets (solid cells stop it); null when nothing does.
    GameObject* FirstHitTowards(const Vector3& point) const;

private:
    AutoTurret& operator=(const AutoTurret&) = delete;

    void ResetToSearching();
    void FireProjectile(const Vector3& position, float angle, const Vector3& velocity);
    void StartFireSound();
    Creature* FindTarget() const;
    static Projectile* LoadProjectilePrototype(const std::wstring& file);

    // Owned; null without a "chargeEffect" table.
    PositionalGameEffect* m_chargeEffect = nullptr;
    int32_t m_state = AutoTurret_Searching;
    Vector3 m_emitterPosition;
    float m_targetingRadius = 0.0f;
    GameObjectId m_targetId = InvalidGameObjectId;
    float m_chargeTimer = 1.0f;
    // Owned; null without a projectile file.
    Projectile* m_projectilePrototype = nullptr;
    TurretInfo m_turretInfo;
    float m_shotTimer = 0.0f;
    int32_t m_shotsLeft = 1;
    FactionType m_faction = FactionType::Neutral;
    bool m_isActive = false;
    // Owned.
    Sound* m_chargeSound = nullptr;
    int32_t m_fireSoundMode = TurretFireSound_None;
    // Owned; null without a fire sound.
    Sound* m_fireSound = nullptr;
    int32_t m_shotsFired = 0;
    int32_t m_fireSoundStarts = 0;
};
