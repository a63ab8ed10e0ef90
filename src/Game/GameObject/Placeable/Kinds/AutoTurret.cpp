/*
 * Runs a placed turret that picks the nearest hostile creature it can see, charges up and fires a
 * burst at it. Update drives the cycle Searching, Charging, Firing and back to Searching, at most
 * one state change per call, and ResetToSearching is the common way out of the last two. Every
 * step works from the muzzle position that Update computes first, and the target is kept as an id
 * that is looked up again each frame. Projectiles are launched from a prototype the turret owns,
 * along with its charge effect and sounds. Only an intact, active turret works, and placing it on
 * a grid activates it.
 */
#include "Game/GameObject/Placeable/Kinds/AutoTurret.h"

#include "Box2D/Box2DManager.h"
#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Math/MathUtils.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Audio/AudioGUIDs.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Audio/Sound.h"
#include "Game/GameEffects/PositionalGameEffect.h"
#include "Game/GameObject/ClosestObjectRayCastCallback.h"
#include "Game/GameObject/Creatures/Creature.h"
#include "Game/GameObject/Projectile/Projectile.h"
#include "Game/World/FactionManager.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <cmath>
#include <cwctype>

namespace
{
// The normal of the surface the turret is mounted on, paired with the shift from the turret's
// position to its muzzle. A turret on the floor at (10, 20) has its muzzle at (10.5, 29).
struct EmitterOffset
{
    Vector2 normal;
    Vector2 offset;
};

// The muzzle by mounting: a wall on the left, on the right, the floor, the ceiling.
const EmitterOffset EmitterOffsets[] = {
    {Vector2(1.0f, 0.0f), Vector2(4.5f, 4.0f)},
    {Vector2(-1.0f, 0.0f), Vector2(-5.0f, 4.2f)},
    {Vector2(0.0f, 1.0f), Vector2(0.5f, 9.0f)},
    {Vector2(0.0f, -1.0f), Vector2(0.5f, -2.8f)},
};

// Both texts must also end together, so a name that is only the beginning of the other does not
// match.
bool SameTextNoCase(const std::wstring& a, const wchar_t* b)
{
    size_t i = 0;
    for (; i < a.size() && b[i] != L'\0'; ++i)
        if (std::towlower(a[i]) != std::towlower(b[i]))
            return false;
    return i == a.size() && b[i] == L'\0';
}

// An object without a valid box is represented by its position. The z is dropped because IsInRange
// counts it, and depth must not make a creature seem farther away.
Vector3 BoxCentre(const GameObject& object)
{
    const AABB box = object.GetAABB();
    const Vector3 centre = box.IsValid() ? box.GetCentre() : object.GetPosition();
    return Vector3(centre.x, centre.y, 0.0f);
}
} // namespace

// Values already in the struct serve as the defaults for missing fields.
void TurretInfo::Load(ScriptTableAccessor& table)
{
    timeBetweenShots = table.GetFloat("timeBetweenShots", timeBetweenShots, true);
    timeBetweenBursts = table.GetFloat("timeBetweenBursts", timeBetweenBursts, true);
    shotsPerBurst = table.GetInt("shotsPerBurst", shotsPerBurst, true);
    projectileSpeed = table.GetFloat("projectileSpeed", projectileSpeed, true);
    projectileSpeedVariance = table.GetFloat("projectileSpeedVariance", projectileSpeedVariance, true);
    // The table holds degrees and the member radians, so the default is turned into degrees first
    // and the result back. An entry of 18 becomes about 0.314.
    accuracy = table.GetFloat("accuracyDegrees", accuracy * 180.0f / Pi, true) * Pi / 180.0f;
    ScriptTableAccessor damageTable;
    if (table.IsTable("damageDesc") && table.GetTable("damageDesc", damageTable))
        damage.Load(damageTable);
}

int32_t TurretFireSoundModeFromName(const std::wstring& name)
{
    if (SameTextNoCase(name, L"PerProjectile"))
        return TurretFireSound_PerProjectile;
    if (SameTextNoCase(name, L"PerBurst"))
        return TurretFireSound_PerBurst;
    if (SameTextNoCase(name, L"Continuous"))
        return TurretFireSound_Continuous;
    // An unknown name reports nothing and simply means no fire sound.
    return TurretFireSound_None;
}

// A missing effect or info table is logged but does not stop construction: the turret then runs
// without a charge effect or with the default TurretInfo values.
AutoTurret::AutoTurret(ScriptTableAccessor& table) : PlaceableObject(table)
{
    ScriptTableAccessor effect;
    if (table.IsTable("chargeEffect") && table.GetTable("chargeEffect", effect))
        m_chargeEffect = ENGINE_NEW PositionalGameEffect(effect);
    else
        LogError(L"chargeEffect table not found in turret object file.");
    const std::wstring projectile = table.GetWString("projectile", std::wstring(), true);
    // With no prototype the turret still searches, charges and uses up its bursts, but
    // FireProjectile launches nothing.
    if (!projectile.empty())
        m_projectilePrototype = LoadProjectilePrototype(projectile);
    m_targetingRadius = table.GetFloat("turretTargetingRadius", 0.0f, true);
    ScriptTableAccessor info;
    if (table.IsTable("turretInfo") && table.GetTable("turretInfo", info))
        m_turretInfo.Load(info);
    else
        LogError(L"Could not read turretInfo from AutoTurret");
    // Both counters start from the loaded values, so they must follow the reading of turretInfo.
    m_chargeTimer = m_turretInfo.timeBetweenBursts;
    m_shotsLeft = m_turretInfo.shotsPerBurst;
    m_faction = FactionTypeFromName(table.GetWString("faction", std::wstring(), true));
    m_fireSoundMode = TurretFireSoundModeFromName(table.GetWString("fireSoundType", std::wstring(), true));
    if (m_fireSoundMode != TurretFireSound_None)
    {
        // A name that gives no event leaves the turret without a fire sound: the sound steps
        // are skipped then.
        const AudioGUID fire = GetAudioGUIDField(table, "fireSound", false);
        if (!IsNullGUID(fire))
            m_fireSound = ENGINE_NEW Sound(fire);
    }
    m_chargeSound = ENGINE_NEW Sound(AUDIO_EVENT_SOUND_CREATURES_AUTO_TURRET_CHARGE_UP);
}

// The copy gets its own clones of the prototype, effect and sounds, because each turret destroys
// its own. State, target and shot timer are not copied; charge and burst start full.
AutoTurret::AutoTurret(const AutoTurret& other)
    : PlaceableObject(other), m_emitterPosition(other.m_emitterPosition),
      m_targetingRadius(other.m_targetingRadius), m_turretInfo(other.m_turretInfo),
      m_faction(other.m_faction), m_isActive(other.m_isActive), m_fireSoundMode(other.m_fireSoundMode)
{
    m_chargeTimer = m_turretInfo.timeBetweenBursts;
    m_shotsLeft = m_turretInfo.shotsPerBurst;
    if (other.m_projectilePrototype)
        m_projectilePrototype = dynamic_cast<Projectile*>(other.m_projectilePrototype->Clone());
    if (other.m_chargeEffect)
        m_chargeEffect = dynamic_cast<PositionalGameEffect*>(other.m_chargeEffect->Clone());
    if (other.m_chargeSound)
        m_chargeSound = other.m_chargeSound->Clone();
    if (other.m_fireSound)
        m_fireSound = other.m_fireSound->Clone();
}

AutoTurret::~AutoTurret()
{
    // The prototype and the effect are game objects and go through the world's discard, while the
    // sounds are plain deletes.
    GameWorld::DiscardObject(m_projectilePrototype);
    m_projectilePrototype = nullptr;
    GameWorld::DiscardObject(m_chargeEffect);
    m_chargeEffect = nullptr;
    delete m_chargeSound;
    m_chargeSound = nullptr;
    delete m_fireSound;
    m_fireSound = nullptr;
}

GameObject* AutoTurret::Clone() const
{
    return ENGINE_NEW AutoTurret(*this);
}

Projectile* AutoTurret::LoadProjectilePrototype(const std::wstring& file)
{
    // The script space lives only during this call, with the projectile built from the file's
    // globals before it closes. A file that does not run gives null.
    ScriptSpace space;
    if (!space.RunFile(file.c_str()))
        return nullptr;
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    return ENGINE_NEW Projectile(globals);
}

void AutoTurret::Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation)
{
    PlaceableObject::Initialize(id, world, position, rotation);
    if (!m_chargeEffect)
        return;
    const Vector3 at = GetPosition();
    m_chargeEffect->Initialize(-1, world, &at, 0.0f);
    // The turret reuses this one effect for every charge, so it must outlive the end of a run. It
    // stays off until charging starts.
    m_chargeEffect->SetDestroyWhenFinished(false);
    m_chargeEffect->Deactivate();
}

void AutoTurret::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    PlaceableObject::AddToRenderQueue(frustum, queue);
    if (m_chargeEffect && GetHealthState() == Intact)
        m_chargeEffect->AddToRenderQueue(frustum, queue);
}

Vector2 AutoTurret::GetEmitterOffset(const Vector2& normal)
{
    for (const EmitterOffset& entry : EmitterOffsets)
    {
        // Normals match within a distance of about 0.001, which absorbs rounding: (0, 0.9999)
        // still counts as the floor. A diagonal matches no row, is logged and gets the floor's
        // offset.
        const Vector2 d(normal.x - entry.normal.x, normal.y - entry.normal.y);
        if (d.x * d.x + d.y * d.y < 1e-6f)
            return entry.offset;
    }
    LogError(L"Invalid normal (%f, %f) for AutoTurret while trying to determine projectile emitter position.",
             normal.x, normal.y);
    // Row 2 is the floor, so reordering the table changes this fallback.
    return EmitterOffsets[2].offset;
}

// Compares squares to avoid a root, and the edge counts as inside: an offset of (3, 4, 0) with
// radius 5 compares 25 with 25 and is in range.
bool AutoTurret::IsInRange(const Vector3& point, const Vector3& centre, float radius)
{
    const Vector3 d = centre - point;
    return d.x * d.x + d.y * d.y + d.z * d.z <= radius * radius;
}

void AutoTurret::Update(float dt)
{
    PlaceableObject::Update(dt);
    GameWorld* world = GetWorld();
    if (world && world->IsPaused())
        return;
    if (GetHealthState() != Intact)
    {
        // Resets once on the way out of Intact, which also silences the effect and sounds; later
        // updates find the state already Searching.
        if (m_state != AutoTurret_Searching)
            ResetToSearching();
        return;
    }
    const Vector2 offset = GetEmitterOffset(GetNormal());
    const Vector3 position = GetPosition();
    // Computed before the state steps, since range tests, ray casts, sounds and shots all start
    // from it.
    m_emitterPosition = Vector3(position.x + offset.x, position.y + offset.y, 0.0f);
    if (m_chargeEffect)
        m_chargeEffect->SetPosition(m_emitterPosition);
    // An inactive turret keeps its muzzle and effect in place but neither searches nor advances
    // its effect.
    if (!m_isActive)
        return;
    switch (m_state)
    {
    case AutoTurret_Searching:
        UpdateSearching();
        break;
    case AutoTurret_Charging:
        UpdateCharging(dt);
        break;
    case AutoTurret_Firing:
        UpdateFiring(dt);
        break;
    default:
        LogError(L"Unknown state %i in AutoTurret Update.", m_state);
        break;
    }
    // Comes after the state step, so the effect advances with the variation set in this frame.
    if (m_chargeEffect)
        m_chargeEffect->Update(dt);
}

// Gives the object nearest to the muzzle on the line to the point, or null when nothing is hit or
// there is no physics manager.
GameObject* AutoTurret::FirstHitTowards(const Vector3& point) const
{
    Box2DManager* physics = Box2DManager::Find();
    if (!physics)
        return nullptr;
    ClosestObjectRayCastCallback callback(nullptr, 0);
    physics->RayCast(Vector2(m_emitterPosition.x, m_emitterPosition.y), Vector2(point.x, point.y), &callback,
                     Projectile::BaseRayMask, false);
    return callback.hitFixture ? PhysicalObject::GetObjectOfFixture(callback.hitFixture) : nullptr;
}

// Hostility on either side is enough: a creature whose faction ignores the turret is still a
// target when the turret's faction is hostile to it. Without a faction manager only the creature's
// side counts, and the same faction is never hostile.
bool AutoTurret::IsHostile(const Creature& creature) const
{
    if (creature.IsDead())
        return false;
    const FactionType other = creature.GetFaction().GetFactionId();
    if (other == m_faction)
        return false;
    if (creature.GetFaction().IsHostileTo(m_faction))
        return true;
    FactionManager* factions = FactionManager::Find();
    return factions && factions->GetFaction(m_faction).IsHostileTo(other);
}

bool AutoTurret::IsVisibleInRange(const Creature& creature) const
{
    const Vector3 centre = BoxCentre(creature);
    if (!IsInRange(m_emitterPosition, centre, m_targetingRadius))
        return false;
    // The first thing hit must be this very creature, so a wall or another creature in between
    // hides it.
    return FirstHitTowards(centre) == &creature;
}

Creature* AutoTurret::FindTarget() const
{
    GameWorld* world = GetWorld();
    if (!world)
        return nullptr;
    Creature* best = nullptr;
    float bestDistance = 0.0f;
    for (WorldCreature* entry : world->GetCreatures())
    {
        Creature* creature = dynamic_cast<Creature*>(entry);
        // The cheap tests first: one ray cast only for a hostile creature in range. A creature
        // leaving the world stays listed until the frame's end.
        if (!creature || !IsHostile(*creature) || world->FindObjectById(creature->GetId()) != creature ||
            !IsVisibleInRange(*creature))
            continue;
        const Vector3 d = creature->GetPosition() - m_emitterPosition;
        // Squared distance is enough to compare: 9 beats 16 just as 3 beats 4. On a tie the
        // creature listed first stays.
        const float distance = d.x * d.x + d.y * d.y;
        if (!best || distance < bestDistance)
        {
            best = creature;
            bestDistance = distance;
        }
    }
    return best;
}

void AutoTurret::UpdateSearching()
{
    Creature* target = FindTarget();
    // An id rather than a pointer, because the creature may be gone by the next update.
    m_targetId = target ? target->GetId() : InvalidGameObjectId;
    if (target)
        m_state = AutoTurret_Charging;
}

void AutoTurret::UpdateCharging(float dt)
{
    GameWorld* world = GetWorld();
    Creature* target = world && m_targetId != InvalidGameObjectId ? world->GetObjectAs<Creature>(m_targetId, true) : nullptr;
    // Sight is checked again every frame, so a target that steps behind cover or out of range
    // breaks off the charge. The timer keeps its value, and the next target's charge goes on from
    // there.
    if (!target || target->IsDead() || !IsVisibleInRange(*target))
    {
        ResetToSearching();
        return;
    }
    const float total = m_turretInfo.timeBetweenBursts;
    // The upper bound is kept at 0 or more, so a negative pause cannot give Clamp a reversed
    // range. With no pause the timer is 0 at once and the turret goes on to Firing in this same
    // call.
    m_chargeTimer = Clamp(m_chargeTimer - dt, 0.0f, std::max(total, 0.0f));
    if (m_chargeEffect)
    {
        if (!m_chargeEffect->IsActive())
            m_chargeEffect->Activate();
        // Grows from 0 to 1 over the charge: with a total of 4 and 1 left it is 0.75. The test
        // avoids dividing by zero.
        m_chargeEffect->SetVariation(total > 0.0f ? (total - m_chargeTimer) / total : 0.0f);
    }
    if (m_chargeTimer <= 0.0f)
    {
        // Refilled now for the charge after this burst, since ResetToSearching does not do it.
        m_chargeTimer = total;
        m_state = AutoTurret_Firing;
        if (m_chargeEffect)
            m_chargeEffect->Deactivate();
        if (m_chargeSound)
            m_chargeSound->Stop(false);
        return;
    }
    // Started again if it ends before the charge does.
    if (m_chargeSound && !m_chargeSound->IsPlaying())
    {
        Matrix44 at;
        at.SetIdentity();
        // Elements 12 and 13 hold the x and y of the translation.
        at.m[12] = m_emitterPosition.x;
        at.m[13] = m_emitterPosition.y;
        m_chargeSound->SetPosition(at, Vector3());
        m_chargeSound->Start();
    }
}

void AutoTurret::UpdateFiring(float dt)
{
    GameWorld* world = GetWorld();
    Creature* target = world && m_targetId != InvalidGameObjectId ? world->GetObjectAs<Creature>(m_targetId, true) : nullptr;
    // Unlike charging, firing does not check sight or range: once begun, a burst goes on until it
    // is spent or the target dies or cannot be found.
    if (!target || target->IsDead())
    {
        // The shots this burst had left are the next burst's.
        ResetToSearching();
        return;
    }
    // Reached in the update after the last shot. The zeroed timer lets the next burst's first shot
    // leave at once.
    if (m_shotsLeft <= 0)
    {
        m_shotTimer = 0.0f;
        m_shotsLeft = m_turretInfo.shotsPerBurst;
        ResetToSearching();
        return;
    }
    m_shotTimer -= dt;
    int32_t shots = 0;
    // A long frame fires every shot that fell due in it. With 0.1 between shots, a timer at 0 and
    // a step of 0.25, the timer goes -0.25, -0.15, -0.05, 0.05, which makes three shots.
    while (m_shotTimer <= 0.0f && m_shotsLeft > 0)
    {
        --m_shotsLeft;
        m_shotTimer += m_turretInfo.timeBetweenShots;
        ++shots;
        // A burst without a pause between its shots fires them all at once.
        if (m_turretInfo.timeBetweenShots <= 0.0f)
            m_shotTimer = 0.0f;
    }
    // When the burst runs out first, the time still owed is dropped.
    m_shotTimer = std::max(m_shotTimer, 0.0f);
    if (shots > 0)
    {
        // Aims at where the target's centre is now, without leading a moving one. All shots of
        // this update share the direction.
        Vector3 direction = BoxCentre(*target) - m_emitterPosition;
        direction.z = 0.0f;
        const float length = direction.Length();
        // A target exactly at the muzzle has no direction; the length is not divided by and the
        // angle falls back to 0, along positive x.
        if (length > 0.0f)
            direction = direction * (1.0f / length);
        const float base = (direction.x == 0.0f && direction.y == 0.0f) ? 0.0f : std::atan2(direction.y, direction.x);
        for (int32_t i = 0; i < shots; ++i)
        {
            // Each shot draws its own spread, so a larger accuracy value scatters more and 0
            // shoots straight.
            const float angle = base + RandomCentredFloat() * m_turretInfo.accuracy;
            const float variance = m_turretInfo.projectileSpeedVariance;
            // Spreads the speed evenly around projectileSpeed: for 100 with variance 10, a random
            // ratio of 0.5 gives 90 + 10 = 100.
            const float speed = m_turretInfo.projectileSpeed - variance +
                                2.0f * variance * (static_cast<float>(RandomNext()) / static_cast<float>(RandomMax));
            FireProjectile(m_emitterPosition, angle, Vector3(std::cos(angle), std::sin(angle), 0.0f) * speed);
            if (m_fireSoundMode == TurretFireSound_PerProjectile)
                StartFireSound();
        }
        if (m_fireSoundMode == TurretFireSound_PerBurst)
            StartFireSound();
    }
    // The continuous sound runs on the turret's own Sound object, so it can be checked here and
    // stopped by ResetToSearching.
    if (m_fireSoundMode == TurretFireSound_Continuous && m_fireSound && !m_fireSound->IsPlaying())
    {
        Matrix44 at;
        at.SetIdentity();
        at.m[12] = m_emitterPosition.x;
        at.m[13] = m_emitterPosition.y;
        m_fireSound->SetPosition(at, Vector3());
        m_fireSound->Start();
        ++m_fireSoundStarts;
    }
}

void AutoTurret::StartFireSound()
{
    // Without a fire sound the step is skipped.
    if (!m_fireSound)
        return;
    ++m_fireSoundStarts;
    // Plays the event as a separate one-shot, so quick shots can overlap instead of cutting each
    // other off.
    if (AudioManager* audio = AudioManager::Find())
        audio->PlayOneShotAtPosition(m_emitterPosition, Vector3(), 1.0f, m_fireSound->GetEvent());
}

// Leaves the charge timer, shot timer and remaining shots alone, so an interrupted charge or burst
// resumes with the next target.
void AutoTurret::ResetToSearching()
{
    m_state = AutoTurret_Searching;
    m_targetId = InvalidGameObjectId;
    if (m_chargeEffect)
        m_chargeEffect->Deactivate();
    if (m_chargeSound && m_chargeSound->IsPlaying())
        m_chargeSound->Stop(false);
    // In the other modes the fire sound is played as one-shots, which this object cannot stop.
    if (m_fireSound && m_fireSoundMode == TurretFireSound_Continuous && m_fireSound->IsPlaying())
        m_fireSound->Stop(false);
}

void AutoTurret::FireProjectile(const Vector3& position, float angle, const Vector3& velocity)
{
    GameWorld* world = GetWorld();
    if (!m_projectilePrototype || !world)
        return;
    Projectile::LaunchSettings launch;
    launch.position = position;
    launch.angle = angle;
    launch.velocity = velocity;
    launch.damage = &m_turretInfo.damage;
    launch.ownerId = GetId();
    // Only a launch that succeeds is counted, but UpdateFiring has already taken the shot from the
    // burst either way.
    if (!m_projectilePrototype->Launch(*world, launch))
        return;
    ++m_shotsFired;
}

void AutoTurret::PlaceOnGrid(const IntVector2& coords, const Vector2& normal, BlockGridObject* grid, float depth,
                             bool allowResize)
{
    PlaceableObject::PlaceOnGrid(coords, normal, grid, depth, allowResize);
    m_isActive = true;
}

void AutoTurret::RegisterProperties()
{
    AddProperty(SerialProperty::AutoTurretProps);
    PlaceableObject::RegisterProperties();
}

void AutoTurret::SerializeProperty(SaveKind saveKind, OutputArchive& archive, SerialProperty property)
{
    if (property != SerialProperty::AutoTurretProps)
    {
        PlaceableObject::SerializeProperty(saveKind, archive, property);
        return;
    }
    // One byte, which UnserializeProperty must read back as one byte to keep the archive in step.
    archive.WriteInt8(m_isActive ? 1 : 0);
}

void AutoTurret::UnserializeProperty(InputArchive& archive, SerialProperty property)
{
    if (property != SerialProperty::AutoTurretProps)
    {
        PlaceableObject::UnserializeProperty(archive, property);
        return;
    }
    // Any value but 0 means active.
    m_isActive = archive.ReadInt8() != 0;
}
