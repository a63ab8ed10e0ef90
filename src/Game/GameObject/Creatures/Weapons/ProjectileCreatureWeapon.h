#pragma once
// Fires bursts of projectiles, each burst after a wait and, with a charge time, after a
// charge-up during which a glow (the charge effect) brightens and a charge sound plays.
// Fire's position is where the shots start and its target is the aim direction.
//
//   weapon = { objectType = "ProjectileCreatureWeapon", timeBetweenProjectiles = 0.1,
//              timeBetweenBursts = 2, chargeTime = 1, numProjectilesPerBurst = 5,
//              projectileSpeed = 40, projectileSpeedVariance = 2, accuracyDegs = 3,
//              damageDesc = { attackType = "Projectile", physicalDamage = 4 },
//              projectileFile = "../Data/Objects/Projectiles/CreatureShot.lua",
//              chargeEffect = { ... }, chargeSound = "AUDIO_EVENT_...", fireSound = "AUDIO_EVENT_...",
//              onlyOneSoundPerBurst = true }
//
// Idle (waiting out the time between bursts, then for a request) -> Charging (only with a
// charge time; a request withdrawn goes back to Idle) -> Firing (the burst) -> Idle.

#include "Core/Math/Vector3.h"
#include "Game/Audio/AudioGUID.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameObject/Creatures/Weapons/CreatureWeapon.h"

#include <cstdint>

class PositionalGameEffect;
class ScriptTableAccessor;
class Sound;

class ProjectileCreatureWeapon : public CreatureWeapon
{
public:
    enum State : int32_t
    {
        Idle = 1,
        Charging = 2,
        Firing = 3,
    };
    // A burst holds at most this many projectiles: more would be launched in one update.
    static constexpr int32_t MaxProjectilesPerBurst = 100;

    explicit ProjectileCreatureWeapon(ScriptTableAccessor& table);
    ~ProjectileCreatureWeapon() override;

    CreatureWeapon* Clone() const override;
    void Render(const Frustum& frustum, RenderQueue* queue) override;
    void Update(float dt) override;
    void Fire(Creature* owner, const Vector3& position, const Vector3& target) override;
    bool IsActive() const override { return m_state != Idle; }

    int32_t GetState() const { return m_state; }
    void SetState(int32_t state);
    float GetBurstTimer() const { return m_burstTimer; }
    float GetChargeTimer() const { return m_chargeTimer; }
    int32_t GetShotsLeft() const { return m_shotsLeft; }
    int32_t GetProjectilesPerBurst() const { return m_projectilesPerBurst; }
    float GetChargeTime() const { return m_chargeTime; }
    const DamageDesc& GetDamage() const { return m_damage; }
    Projectile* GetProjectilePrototype() const { return m_projectilePrototype; }
    PositionalGameEffect* GetChargeEffect() const { return m_chargeEffect; }
    Sound* GetChargeSound() const { return m_chargeSound; }
    const AudioGUID& GetFireSound() const { return m_fireSound; }

protected:
    ProjectileCreatureWeapon(const ProjectileCreatureWeapon& other);

    // One projectile with this velocity from the fire position.
    virtual void LaunchShot(const Vector3& velocity);
    // The fire sound once at the shooter.
    virtual void PlayFireSound();
    virtual bool IsChargeSoundPlaying() const;
    virtual void StartChargeSound();
    virtual void StopChargeSound();

    Creature* GetShooter() const { return m_shooter; }
    const Vector3& GetFirePosition() const { return m_firePosition; }

private:
    void Shoot();

    float m_timeBetweenProjectiles = 1.0f;
    float m_timeBetweenBursts = 1.0f;
    float m_chargeTime = 0.0f;
    int32_t m_projectilesPerBurst = 1;
    float m_projectileSpeed = 25.0f;
    float m_projectileSpeedVariance = 0.0f;
    // Radians.
    float m_accuracy = 0.0f;
    DamageDesc m_damage;
    Projectile* m_projectilePrototype = nullptr;
    PositionalGameEffect* m_chargeEffect = nullptr;
    Sound* m_chargeSound = nullptr;
    AudioGUID m_fireSound;
    bool m_onlyOneSoundPerBurst = false;

    int32_t m_state = 0;
    float m_burstTimer = 0.0f;
    float m_chargeTimer = 0.0f;
    float m_shotTimer = 0.0f;
    int32_t m_shotsLeft = 0;
    bool m_fireRequested = false;
    Creature* m_shooter = nullptr;
    Vector3 m_firePosition;
    Vector3 m_aimDirection;
};
