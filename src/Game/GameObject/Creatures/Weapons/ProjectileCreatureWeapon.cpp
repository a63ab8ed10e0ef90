/*
 * Turns repeated fire requests into timed bursts of projectiles through a small state machine.
 * Fire only records the shooter, position and aim; Update does the work of the current state and
 * then clears the request, so Fire has to come before each Update that should count. SetState does
 * the entry work of a state, such as resetting its timer, and the new state's own work starts on
 * the following Update. Each due shot goes through Shoot, which adds scatter, and then LaunchShot,
 * which sends it into the world.
 */
#include "Game/GameObject/Creatures/Weapons/ProjectileCreatureWeapon.h"

#include "Core/Assert.h"
#include "Core/Math/MathUtils.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Audio/AudioGUIDs.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Audio/Sound.h"
#include "Game/GameEffects/PositionalGameEffect.h"
#include "Game/GameObject/Creatures/Creature.h"
#include "Game/AI/CreatureBehaviourClasses.h"
#include "Game/GameObject/Projectile/Projectile.h"
#include "Lua/ScriptTableAccessor.h"

#include <cmath>

ProjectileCreatureWeapon::ProjectileCreatureWeapon(ScriptTableAccessor& table)
{
    m_damage.attackType = AttackType_Projectile;
    m_timeBetweenProjectiles = table.GetFloat("timeBetweenProjectiles", m_timeBetweenProjectiles, true);
    m_timeBetweenBursts = table.GetFloat("timeBetweenBursts", m_timeBetweenBursts, true);
    m_chargeTime = table.GetFloat("chargeTime", m_chargeTime, false);
    m_projectilesPerBurst = table.GetInt("numProjectilesPerBurst", m_projectilesPerBurst, true);
    // The cap matters when the time between projectiles is zero or a frame is long, since Update
    // then launches many shots in one pass; a count of 250 becomes 100.
    if (m_projectilesPerBurst > MaxProjectilesPerBurst)
    {
        LogError(L"%S: \"numProjectilesPerBurst\" of %d is more than %d; %d are fired",
                 CreatureBehaviourClasses::SourceNameOf(table), m_projectilesPerBurst, MaxProjectilesPerBurst,
                 MaxProjectilesPerBurst);
        m_projectilesPerBurst = MaxProjectilesPerBurst;
    }
    m_projectileSpeed = table.GetFloat("projectileSpeed", m_projectileSpeed, true);
    m_projectileSpeedVariance = table.GetFloat("projectileSpeedVariance", m_projectileSpeedVariance, true);
    m_accuracy = table.GetFloat("accuracyDegs", 0.0f, true) * Pi / 180.0f;
    ScriptTableAccessor damage;
    if (table.GetTable("damageDesc", damage))
        m_damage.Load(damage);
    m_projectilePrototype = LoadProjectilePrototype(table.GetWString("projectileFile", std::wstring(), true));
    ScriptTableAccessor effect;
    if (table.GetTable("chargeEffect", effect))
    {
        m_chargeEffect = ENGINE_NEW PositionalGameEffect(effect);
        if (m_chargeEffect)
        {
            // The weapon alone drives and keeps its glow.
            m_chargeEffect->SetDestroyWhenFinished(false);
            const Vector3 origin;
            m_chargeEffect->Initialize(InvalidGameObjectId, nullptr, &origin, 0.0f);
        }
    }
    const AudioGUID chargeSound = GetAudioGUIDField(table, "chargeSound", false);
    if (!chargeSound.IsZero())
        m_chargeSound = ENGINE_NEW Sound(chargeSound);
    m_fireSound = GetAudioGUIDField(table, "fireSound", false);
    m_onlyOneSoundPerBurst = table.GetBool("onlyOneSoundPerBurst", false, false);
    // m_state starts at 0, which is no State value, so this call is not dropped as a repeat and
    // starts the wait before the first burst.
    SetState(Idle);
}

// Copies settings only: timers, request, shooter and aim start from their defaults. Owned objects
// are cloned because each weapon deletes its own.
ProjectileCreatureWeapon::ProjectileCreatureWeapon(const ProjectileCreatureWeapon& other)
    : CreatureWeapon(other), m_timeBetweenProjectiles(other.m_timeBetweenProjectiles),
      m_timeBetweenBursts(other.m_timeBetweenBursts), m_chargeTime(other.m_chargeTime),
      m_projectilesPerBurst(other.m_projectilesPerBurst), m_projectileSpeed(other.m_projectileSpeed),
      m_projectileSpeedVariance(other.m_projectileSpeedVariance), m_accuracy(other.m_accuracy),
      m_damage(other.m_damage), m_fireSound(other.m_fireSound), m_onlyOneSoundPerBurst(other.m_onlyOneSoundPerBurst)
{
    if (other.m_projectilePrototype)
        m_projectilePrototype = dynamic_cast<Projectile*>(other.m_projectilePrototype->Clone());
    if (other.m_chargeEffect)
    {
        m_chargeEffect = dynamic_cast<PositionalGameEffect*>(other.m_chargeEffect->Clone());
        if (m_chargeEffect)
        {
            m_chargeEffect->SetDestroyWhenFinished(false);
            const Vector3 origin;
            m_chargeEffect->Initialize(InvalidGameObjectId, nullptr, &origin, 0.0f);
        }
    }
    if (other.m_chargeSound)
        m_chargeSound = other.m_chargeSound->Clone();
    SetState(Idle);
}

ProjectileCreatureWeapon::~ProjectileCreatureWeapon()
{
    delete m_projectilePrototype;
    delete m_chargeEffect;
    delete m_chargeSound;
}

CreatureWeapon* ProjectileCreatureWeapon::Clone() const
{
    return ENGINE_NEW ProjectileCreatureWeapon(*this);
}

void ProjectileCreatureWeapon::Render(const Frustum& frustum, RenderQueue* queue)
{
    if (m_chargeEffect)
        m_chargeEffect->AddToRenderQueue(frustum, queue);
}

void ProjectileCreatureWeapon::Fire(Creature* owner, const Vector3& position, const Vector3& target)
{
    m_shooter = owner;
    m_firePosition = position;
    m_aimDirection = target;
    m_fireRequested = true;
}

void ProjectileCreatureWeapon::SetState(int32_t state)
{
    if (state == m_state)
        return;
    switch (state)
    {
    case Idle:
        m_burstTimer = m_timeBetweenBursts;
        if (m_chargeEffect)
            m_chargeEffect->StopControllers();
        StopChargeSound();
        break;
    case Charging:
        m_chargeTimer = m_chargeTime;
        if (m_chargeEffect)
            m_chargeEffect->Activate();
        break;
    case Firing:
        m_shotTimer = 0.0f;
        m_shotsLeft = m_projectilesPerBurst;
        if (m_chargeEffect)
            m_chargeEffect->SetVariation(1.0f);
        if (m_onlyOneSoundPerBurst)
            PlayFireSound();
        StopChargeSound();
        break;
    default:
        LogError(L"Invalid State: %d", state);
        return;
    }
    // Assigned last, so the sound hooks called above still see the previous state, and an unknown
    // value leaves the current state in place.
    m_state = state;
}

void ProjectileCreatureWeapon::Update(float dt)
{
    switch (m_state)
    {
    case Idle:
        // The wait comes first, so a request made during it is forgotten at the end of the update
        // and must be repeated.
        if (m_burstTimer > 0.0f)
            m_burstTimer -= dt;
        else if (m_fireRequested)
            SetState(m_chargeTime <= 0.0f ? Firing : Charging);
        break;
    case Charging:
        if (!m_fireRequested)
        {
            SetState(Idle);
        }
        else if (m_chargeTimer <= 0.0f)
        {
            SetState(Firing);
        }
        else
        {
            m_chargeTimer -= dt;
            // With a charge time of 2 and 0.5 left the variation is 0.75. Update enters Charging
            // only for a positive charge time, so the divisor is not zero.
            if (m_chargeEffect)
                m_chargeEffect->SetVariation(1.0f - m_chargeTimer / m_chargeTime);
            if (!IsChargeSoundPlaying())
                StartChargeSound();
        }
        break;
    case Firing:
        if (m_fireRequested && m_shotsLeft > 0)
        {
            m_shotTimer -= dt;
            // Catches up on long frames: with 0.1 between shots and a dt of 0.25 the timer goes
            // from 0 to -0.25, then to -0.15, -0.05 and 0.05, so three shots leave. The
            // m_shotsLeft test also ends the loop when the interval is zero.
            while (m_shotTimer <= 0.0f && m_shotsLeft > 0)
            {
                --m_shotsLeft;
                m_shotTimer += m_timeBetweenProjectiles;
                Shoot();
                if (!m_onlyOneSoundPerBurst)
                    PlayFireSound();
            }
        }
        else
        {
            // A missing request ends the burst and drops the shots left; after the last shot the
            // state stays Firing until the next update comes here.
            SetState(Idle);
        }
        break;
    default:
        LogError(L"Invalid State: %d", m_state);
        break;
    }
    if (m_chargeEffect)
    {
        m_chargeEffect->SetPosition(m_firePosition);
        m_chargeEffect->Update(dt);
    }
    m_fireRequested = false;
}

void ProjectileCreatureWeapon::Shoot()
{
    // Only the direction in the x-y plane counts, not the length of the aim. A zero aim fires
    // along +x before scatter.
    const float base = (m_aimDirection.x == 0.0f && m_aimDirection.y == 0.0f)
                           ? 0.0f
                           : std::atan2(m_aimDirection.y, m_aimDirection.x);
    const float angle = base + m_accuracy * RandomCentredFloat();
    const float speed = m_projectileSpeed + RandomRange(-m_projectileSpeedVariance, m_projectileSpeedVariance);
    LaunchShot(Vector3(std::cos(angle), std::sin(angle), 0.0f) * speed);
}

void ProjectileCreatureWeapon::LaunchShot(const Vector3& velocity)
{
    // Passing the shooter's body lets the shot leave without hitting the creature that fires it.
    // Update calls Shoot only with a request pending, so m_shooter then comes from a Fire made
    // since the previous update.
    LaunchProjectile(m_projectilePrototype, WorldOf(m_shooter), m_firePosition, velocity,
                     m_shooter ? m_shooter->GetController() : nullptr,
                     m_shooter ? m_shooter->GetId() : InvalidGameObjectId, m_damage);
}

void ProjectileCreatureWeapon::PlayFireSound()
{
    AudioManager* audio = AudioManager::Find();
    if (!audio || m_fireSound.IsZero())
        return;
    const Vector3 at = m_shooter ? m_shooter->GetPosition() : m_firePosition;
    audio->PlayOneShotAtPosition(at, Vector3(), 1.0f, m_fireSound);
}

bool ProjectileCreatureWeapon::IsChargeSoundPlaying() const
{
    return m_chargeSound && m_chargeSound->IsPlaying();
}

void ProjectileCreatureWeapon::StartChargeSound()
{
    if (m_chargeSound)
        m_chargeSound->Start();
}

void ProjectileCreatureWeapon::StopChargeSound()
{
    // SetState calls this on each entry to Idle and Firing, even when no sound was started, hence
    // the instance test.
    if (m_chargeSound && m_chargeSound->HasInstance())
        m_chargeSound->Stop(false);
}
