/*
 * Turns a held use action into timed volleys of grenades. Use and StopUse only set a request flag;
 * Update reads it, starts the cooldown and a short release timer, and calls Throw when that timer
 * runs out. Throw works out direction, speed and spin once for the volley, then ThrowGrenade
 * creates, configures and launches each grenade. The timers stand still while the world is paused
 * or the wielder is dying, since Update returns before it touches them.
 */
#include "Game/Items/Weapons/GrenadeWeaponItem.h"

#include "Box2D/Box2DController.h"
#include "Core/Assert.h"
#include "Core/Math/MathUtils.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Audio/AudioGUIDs.h"
#include "Game/Audio/AudioManager.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Projectile/Grenade.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"

#include <cmath>

void GrenadeWeaponSetupInfo::Load(ScriptTableAccessor& table)
{
    timeBetweenThrows = table.GetFloat("timeBetweenThrows", timeBetweenThrows, true);
    projectilesPerThrow = table.GetInt("projectilesPerThrow", projectilesPerThrow, true);
    // The reader is shown the stored value in degrees.
    spreadAngle = table.GetFloat("spreadAngle", spreadAngle * 180.0f / Pi, true) * Pi / 180.0f;
    maxThrowSpeed = table.GetFloat("maxThrowSpeed", maxThrowSpeed, true);
    rotationsPerSecond = table.GetFloat("rotationsPerSecond", rotationsPerSecond, true);
    alwaysThrowAtMaxSpeed = table.GetBool("alwaysThrowAtMaxSpeed", alwaysThrowAtMaxSpeed, true);
    ScriptTableAccessor grenade;
    if (table.GetTable("grenadeSetupInfo", grenade))
        grenadeSetup.Load(grenade);
    else
        LogError(L"Could not find grenadeSetupInfo for GrenadeWeaponSetupInfo");
}

GrenadeWeaponItem::GrenadeWeaponItem(const std::wstring& name, const InventorySetupInfo& setupInfo)
    : WeaponItem(name, setupInfo)
{
}

GrenadeWeaponItem::GrenadeWeaponItem(const GrenadeWeaponItem& other)
    : WeaponItem(other), m_setup(other.m_setup), m_grenadeSpawnOffset(other.m_grenadeSpawnOffset),
      m_grenadeFile(other.m_grenadeFile)
{
}

InventoryItem* GrenadeWeaponItem::Clone() const
{
    return ENGINE_NEW GrenadeWeaponItem(*this);
}

void GrenadeWeaponItem::ApplySetupInfo(const GrenadeWeaponSetupInfo& setup)
{
    // The colours are part of the grenade setup, so a new setup needs a new tint. LoadSetup tints
    // as well, so the two may run in either order.
    m_setup = setup;
    ApplyColours();
}

void GrenadeWeaponItem::LoadSetup(ScriptTableAccessor& table)
{
    WeaponItem::LoadSetup(table);
    m_grenadeSpawnOffset = table.GetFloat("grenadeSpawnOffset", 4.0f, true);
    m_grenadeFile = table.GetWString("grenadeFile", std::wstring(), true);
    ApplyColours();
}

void GrenadeWeaponItem::ApplyColours()
{
    TintSprites(m_setup.grenadeSetup.primaryColour, m_setup.grenadeSetup.secondaryColour);
}

void GrenadeWeaponItem::Unequip(Character* character)
{
    // Clearing the release timer cancels a throw whose pose has begun but whose grenades are not
    // out yet, so it costs no item.
    m_cooldown = 0.0f;
    m_releaseTimer = 0.0f;
    m_throwRequested = false;
    WeaponItem::Unequip(character);
}

void GrenadeWeaponItem::Use(Character* user, GameWorld* world)
{
    WeaponItem::Use(user, world);
    m_throwRequested = true;
}

void GrenadeWeaponItem::StopUse(Character* user, GameWorld* world)
{
    WeaponItem::StopUse(user, world);
    // Only further throws stop; a release timer already running still ends in a volley.
    m_throwRequested = false;
}

bool GrenadeWeaponItem::IsInUse() const
{
    return m_throwRequested || m_releaseTimer > 0.0f;
}

float GrenadeWeaponItem::SpeedFactor(float distance, bool alwaysMax)
{
    if (alwaysMax)
        return 1.0f;
    // Maps the distance to 0.1 up to 1, so a target at the wielder's feet still gets a tenth of
    // the speed. At 35 units the factor is 0.5 * 0.9 + 0.1 = 0.55, which with a maxThrowSpeed of
    // 50 gives 27.5.
    return Clamp(distance / FullSpeedDistance, 0.0f, 1.0f) * 0.9f + 0.1f;
}

Vector3 GrenadeWeaponItem::VolleyDirection(const Vector3& d, int32_t i, int32_t n, float spreadAngle)
{
    // A single grenade flies straight along d, and the division by n - 1 below never meets zero.
    if (n <= 1)
        return d;
    // Spreads the grenades evenly from one edge of the fan to the other: three over 0.6 radians
    // leave at -0.3, 0 and 0.3.
    const float angle = -spreadAngle * 0.5f + static_cast<float>(i) * spreadAngle / static_cast<float>(n - 1);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return Vector3(d.x * c - d.y * s, d.x * s + d.y * c, d.z);
}

void GrenadeWeaponItem::Update(float dt)
{
    WeaponItem::Update(dt);
    Character* wielder = GetWielder();
    if (!wielder)
        return;
    GameWorld* world = wielder->GetWorld();
    if ((world && world->IsPaused()) || wielder->IsDyingOrDead())
        return;

    // The update that uses up the cooldown does not throw; the next one may.
    if (m_cooldown > 0.0f)
        m_cooldown -= dt;
    else if (m_throwRequested)
    {
        Vector3 facing = wielder->GetAimTarget() - wielder->GetAimPoint();
        facing.Normalise();
        wielder->SetLegAnimationOverride(facing, ThrowPoseTime, false);
        m_cooldown = m_setup.timeBetweenThrows;
        m_releaseTimer = ReleaseDelay;
    }

    if (m_releaseTimer > 0.0f)
    {
        // Also runs in the update that started the throw, so a dt of 0.1 or more releases the
        // volley at once.
        m_releaseTimer -= dt;
        if (m_releaseTimer <= 0.0f)
        {
            m_releaseTimer = 0.0f;
            Throw();
        }
    }
}

void GrenadeWeaponItem::Throw()
{
    Character* wielder = GetWielder();
    const Vector3 origin = wielder->GetCenterSegmentPosition();
    Vector3 d = wielder->GetAimTarget() - origin;
    d.z = 0.0f;
    const float angle = SafeAtan2(d.x, d.y) - Pi * 0.5f;
    // Normalise makes d a unit vector and hands back its former length, the distance that sets the
    // speed.
    const float distance = d.Normalise();
    const float speed = SpeedFactor(distance, m_setup.alwaysThrowAtMaxSpeed) * m_setup.maxThrowSpeed;
    float spin = m_setup.rotationsPerSecond * 2.0f * Pi;
    if (d.x > 0.0f)
        spin = -spin;

    const int32_t n = m_setup.projectilesPerThrow;
    // The stack pays once for the whole volley, and a count below 1 costs nothing.
    if (n >= 1)
    {
        for (int32_t i = 0; i < n; ++i)
            ThrowGrenade(origin, VolleyDirection(d, i, n, m_setup.spreadAngle), angle, speed, spin);
        if (!wielder->HasInfiniteAmmo())
            SetCount(GetCount() - 1);
    }
    if (AudioManager* audio = AudioManager::Find())
        audio->PlayOneShotAtPosition(origin, Vector3(), 1.0f, AUDIO_EVENT_SOUND_WEAPONSANDITEMS_GRENADE_THROW);
}

Grenade* GrenadeWeaponItem::ThrowGrenade(const Vector3& origin, const Vector3& u, float angle, float speed, float spin)
{
    Character* wielder = GetWielder();
    GameWorld* world = wielder->GetWorld();
    if (!world || m_grenadeFile.empty())
        return nullptr;
    const float m = wielder->GetProjectileSpeedMultiplier();
    const Vector3 spawn = origin + u * m_grenadeSpawnOffset;
    Grenade* grenade = world->CreateObjectOfType<Grenade>(m_grenadeFile, &spawn, angle);
    if (!grenade)
        return nullptr;
    grenade->SetSetup(m_setup.grenadeSetup);
    grenade->SetTimeLeft(m_setup.grenadeSetup.timeToExplode);
    grenade->SetThrowerId(wielder->GetId());
    // Speed grows by m and gravity by its square, so the arc keeps its shape and is only flown
    // faster: with m = 2 the range, which goes with speed squared over gravity, stays 4 / 4 = 1
    // times the old one.
    grenade->SetForceOfGravity(grenade->GetForceOfGravity() * m * m);
    // Set before the grenade enters the world, so it does not collide with its thrower on the way
    // out.
    if (Box2DController* body = dynamic_cast<Box2DController*>(grenade->GetController()))
        body->SetIgnoredController(wielder->PhysicalObject::GetController());
    if (!world->AddObject(grenade))
    {
        // The world did not take the grenade, so it is discarded here.
        GameWorld::DiscardObject(grenade);
        return nullptr;
    }
    // The ground's velocity is added unscaled, so a throw from a moving island keeps its aim
    // relative to that island.
    grenade->SetVelocity(u * (m * speed) + wielder->GetGroundVelocity());
    if (PhysicsController* body = grenade->GetController())
        body->ApplyAngularImpulse(spin);
    return grenade;
}
