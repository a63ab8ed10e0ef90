/*
 * Runs a creature's health, air supply, crush and gas damage, sounds, taming and saved state.
 * Contact callbacks gather impulses and touched grids between updates; Update turns them into
 * crush damage, regenerates health and delivers the block hit held by RecordHit. Crush, gas and
 * block damage all go through ApplyDamage, which lowers health by SetHealth and so reaches Die;
 * m_deathState keeps a death from running twice. Loading takes another path: UnserializeProperty
 * writes the health itself, so a saved death is not announced again. PostLoad then settles the
 * spawn position and relinks the effects.
 */
#include "Game/GameObject/Creatures/Creature.h"

#include "Box2D/ContactReport.h"
#include "Box2D/PhysicsController.h"
#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Assert.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Events/GameplayEventChannel.h"
#include "Game/Events/ScriptedEvent.h"
#include "Game/GameEffects/DamageEffectInfo.h"
#include "Game/GameEffects/GameEffectManager.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/GasGrid.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/UnSerializeGameObject.h"
#include "Game/World/GameWorld.h"
#include "Game/World/ObjectSpawner.h"
#include "Game/World/WorldPlayer.h"
#include "Lua/ScriptTableAccessor.h"

#include <algorithm>
#include <cmath>

namespace
{
// An attack of one kind dealing physical damage only.
DamageDesc PhysicalAttack(int32_t attackType, float damage)
{
    DamageDesc desc;
    desc.attackType = attackType;
    desc.physicalDamage = damage;
    return desc;
}

// The sound event of an optional key: the null identifier when the key is absent or empty.
AudioGUID ReadSound(ScriptTableAccessor& table, const char* key)
{
    const std::string name = table.GetString(key, std::string(), false);
    return name.empty() ? AudioGUID() : AudioGuidFromName(name);
}

// Strict on both axes, so an empty or zero-width box counts as invalid; Initialize and Update skip
// their bounds work for such a box.
bool IsValidBox(const AABB& box)
{
    return box.min.x < box.max.x && box.min.y < box.max.y;
}

// Shared edges count as overlap: x ranges 0 to 10 and 10 to 20 meet. In Update a creature that
// just touches the edge of the area is therefore still inside it.
bool BoxesIntersect(const AABB& a, const AABB& b)
{
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

} // namespace

// The match is exact, case included. An unknown name is logged and gives NoBeastTaming, which
// CanBeTamedBy refuses at every taming level, so a misspelt table entry makes a creature
// untameable instead of stopping its construction.
BeastTamingSize BeastTamingSizeFromName(const std::wstring& name)
{
    if (name == L"NoBeastTaming")
        return NoBeastTaming;
    if (name == L"SmallToMediumBeastTaming")
        return SmallToMediumBeastTaming;
    if (name == L"LargeBeastTaming")
        return LargeBeastTaming;
    LogError(L"Type not found for: %s", name);
    return NoBeastTaming;
}

Creature::Creature(ScriptTableAccessor& table) : WorldCreature(table)
{
    InitDefaults();
    m_maxHealth = table.GetFloat("maxHealth", 100.0f, true);
    m_health = m_maxHealth;
    m_maxAirSupply = table.GetFloat("maxAirSupply", 1.0f, true);
    m_airSupply = m_maxAirSupply;
    m_affectedByGas = table.GetBool("affectedByGas", true, false);
    m_invulnerable = table.GetBool("invulnerable", false, false);
    m_allowBreakingBlocks = table.GetBool("allowBreakingBlocks", true, false);
    m_creatureName = table.GetWString("CharacterName", L"creature", true);
    m_projectileSpeedMult = table.GetFloat("projectileSpeedMult", 1.0f, false);
    m_faction.SetFactionId(FactionTypeFromName(table.GetWString("faction", L"Neutral", false)));
    // These three values shape CrushCurve. Equal minimum and maximum speeds turn crush damage off,
    // since the curve yields zero for an empty range.
    m_collisionDamageSpeedMin = table.GetFloat("collisionDamageSpeedMin", 160.0f, false);
    m_collisionDamageSpeedMax = table.GetFloat("collisionDamageSpeedMax", 400.0f, false);
    m_maxCollisionDamage = table.GetFloat("maxCollisionDamage", 50.0f, false);
    ScriptTableAccessor effects;
    if (table.GetTable("damageGameEffects", effects))
        m_damageFlasher.Load(effects);
    const std::string deathEvent = table.GetString("deathEvent", std::string(), false);
    if (!deathEvent.empty())
        m_deathEvent = ENGINE_NEW ScriptedEvent(deathEvent.c_str());
    m_idleDangerLevel = table.GetFloat("idleDangerLevel", 0.0f, true);
    m_aggressiveDangerLevel = table.GetFloat("aggressiveDangerLevel", 0.0f, true);
    m_useDeadCollisionCategory = table.GetBool("useDeadCollisionCategory", true, false);
    ScriptTableAccessor armour;
    if (table.GetTable("armour", armour))
        m_armour.Load(armour);
    if (table.IsString("tameSize") || table.IsNumber("tameSize"))
        m_tameSize = BeastTamingSizeFromName(table.GetWString("tameSize", L"NoBeastTaming", false));
    m_minAmbientSoundDelay = table.GetFloat("minAmbientSoundDelay", 2.0f, false);
    m_maxAmbientSoundDelay = table.GetFloat("maxAmbientSoundDelay", 10.0f, false);
    m_painSound = ReadSound(table, "painSound");
    m_deathSound = ReadSound(table, "deathSound");
    m_ambientSound = ReadSound(table, "ambientSound");
}

Creature::Creature(const wchar_t* name) : WorldCreature(name)
{
    InitDefaults();
    m_creatureName = GetNameString();
}

// Shared by the table and name constructors. The copy constructor does not call it: it copies
// m_deferredDamage whole and sets the effects' owner itself.
void Creature::InitDefaults()
{
    m_effects.SetOwner(this);
    m_deferredDamage.attackType = AttackType_Melee;
}

// Copies what this list names and nothing more, so a new member has to be added by hand or a copy
// starts with that member's default. The list leaves out m_effects and m_contacts: running effects
// and current contacts are not taken over from the source here.
Creature::Creature(const Creature& other)
    : WorldCreature(other), m_knockbackTimer(other.m_knockbackTimer), m_stepSnap(other.m_stepSnap),
      m_armour(other.m_armour), m_airUseRate(other.m_airUseRate), m_maxAirSupply(other.m_maxAirSupply),
      m_airSupply(other.m_airSupply), m_health(other.m_health), m_maxHealth(other.m_maxHealth),
      m_regenerationRate(other.m_regenerationRate), m_perkRegenerationRate(other.m_perkRegenerationRate),
      m_perkRegenerationCap(other.m_perkRegenerationCap), m_invulnerable(other.m_invulnerable),
      m_creatureName(other.m_creatureName), m_gasDamageAccumulator(other.m_gasDamageAccumulator),
      m_damageFlasher(other.m_damageFlasher), m_faction(other.m_faction),
      m_spawnPosition(other.m_spawnPosition), m_affectedByGas(other.m_affectedByGas),
      m_projectileSpeedMult(other.m_projectileSpeedMult), m_onPlatform(other.m_onPlatform),
      m_wasOnPlatform(other.m_wasOnPlatform), m_ignoresPlatforms(other.m_ignoresPlatforms),
      m_standingOnSolid(other.m_standingOnSolid), m_deathState(other.m_deathState),
      m_contactImpulseUp(other.m_contactImpulseUp), m_contactImpulseDown(other.m_contactImpulseDown),
      m_contactImpulseLeft(other.m_contactImpulseLeft), m_contactImpulseRight(other.m_contactImpulseRight),
      m_collisionDamageSpeedMin(other.m_collisionDamageSpeedMin),
      m_collisionDamageSpeedMax(other.m_collisionDamageSpeedMax), m_maxCollisionDamage(other.m_maxCollisionDamage),
      m_spawnTime(other.m_spawnTime), m_idleDangerLevel(other.m_idleDangerLevel),
      m_aggressiveDangerLevel(other.m_aggressiveDangerLevel), m_inGas(other.m_inGas),
      m_useDeadCollisionCategory(other.m_useDeadCollisionCategory), m_blockHitCooldown(other.m_blockHitCooldown),
      m_deferredHitPending(other.m_deferredHitPending), m_deferredDamage(other.m_deferredDamage),
      m_deferredHit(other.m_deferredHit), m_tameSize(other.m_tameSize), m_tamed(other.m_tamed),
      m_minAmbientSoundDelay(other.m_minAmbientSoundDelay), m_maxAmbientSoundDelay(other.m_maxAmbientSoundDelay),
      m_painSoundTimer(other.m_painSoundTimer), m_ambientSoundTimer(other.m_ambientSoundTimer),
      m_painSound(other.m_painSound), m_deathSound(other.m_deathSound), m_ambientSound(other.m_ambientSound),
      m_footOffset(other.m_footOffset), m_directorSpawned(other.m_directorSpawned),
      m_allowBreakingBlocks(other.m_allowBreakingBlocks)
{
    m_effects.SetOwner(this);
    // The destructor deletes m_deathEvent, so each creature needs its own; sharing the pointer
    // would delete the same event twice.
    if (other.m_deathEvent)
        m_deathEvent = static_cast<ScriptedEvent*>(other.m_deathEvent->Clone());
}

Creature::~Creature()
{
    SetObjectSpawner(nullptr);
    delete m_deathEvent;
    m_deathEvent = nullptr;
    m_contacts.Clear();
    m_effects.Clear();
}

void Creature::SetObjectSpawner(ObjectSpawner* spawner)
{
    ObjectSpawner::Reassign(m_objectSpawner, spawner);
}

void Creature::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    m_effects.Render(frustum, queue);
}

void Creature::Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation)
{
    WorldCreature::Initialize(id, world, position, rotation);
    // Without a position the spawn point is the origin. For a loaded creature PostLoad corrects
    // this, either keeping the saved point or taking the current position.
    m_spawnPosition = position ? *position : Vector3(0.0f, 0.0f, 0.0f);
    m_spawnTime = world ? world->GetWorldTime() : 0.0f;
    // Objects made only to check an archive never join the game.
    if (world && !world->IsCheckingArchive())
    {
        GameplayEvent spawned(GameplayEventType::CreatureSpawned, this);
        spawned.world = world;
        spawned.amount = m_spawnTime;
        GameplayEventChannel::RaiseInGame(spawned);
    }
    if (PhysicsController* controller = GetController())
    {
        const AABB box = controller->GetBoundingBox();
        // Distance from the body's position to the bottom of its box: a box starting at y 90
        // around a position at y 100 gives -10. An invalid box leaves the offset as it was.
        if (IsValidBox(box))
            m_footOffset = box.min.y - controller->GetPosition().y;
    }
}

void Creature::Update(float dt)
{
    WorldCreature::Update(dt);
    // Taken before the pause check, so the previous platform state is refreshed even in updates
    // that do nothing else.
    m_wasOnPlatform = m_onPlatform;
    GameWorld* world = GetWorld();
    if (!world || world->IsPaused())
        return;
    m_damageFlasher.Update(dt);
    m_effects.Update(dt);
    if (m_knockbackTimer > 0.0f)
        m_knockbackTimer -= dt;
    if (PhysicsController* controller = GetController())
    {
        if (WorldArea* area = world->GetCurrentArea())
        {
            const AABB body = controller->GetBoundingBox();
            // The area's whole extent, border included: not the box of its blocks, which
            // a creature standing on the highest block is already above.
            const AABB areaBox = GetAreaBoundsToStayIn(*area);
            // Both boxes must be valid before they are compared; an empty one would fail the
            // overlap test and wrongly report the creature as having left.
            if (IsValidBox(body) && IsValidBox(areaBox) && !BoxesIntersect(body, areaBox))
                OnOutsideCurrentArea();
        }
    }
    // A creature that gas does not affect has its flag cleared here, since UpdateAirSupply, which
    // otherwise maintains it, is not run.
    if (m_affectedByGas)
        UpdateAirSupply(dt);
    else
        m_inGas = false;
    // Runs before the regeneration below, so crushing is judged against the health left from the
    // previous update and a creature killed by it has already gone through Die.
    ApplyCrushDamage(dt);

    // Regeneration sets the health directly: it never kills.
    const float cap = m_perkRegenerationCap * m_maxHealth;
    // The perk raises health only up to its own cap and never pulls it down from above. With
    // maximum 100, cap fraction 0.5, rate 10 and dt 0.2, a health of 49 becomes 50, not 51. The
    // ordinary rate on the line after then works up to the full maximum.
    if (m_health < cap)
        m_health = std::min(m_health + m_perkRegenerationRate * dt, cap);
    m_health = std::max(0.0f, std::min(m_health + m_regenerationRate * dt, m_maxHealth));

    if (m_blockHitCooldown > 0.0f)
        m_blockHitCooldown -= dt;
    if (m_deferredHitPending)
    {
        // Cleared before the damage is applied, so a hit recorded while ApplyDamage runs stays
        // pending for the next update instead of being wiped.
        m_deferredHitPending = false;
        ApplyDamage(m_deferredDamage, m_deferredHit);
    }
    m_ambientSoundTimer -= dt;
    if (m_ambientSoundTimer <= 0.0f)
    {
        PlaySound(m_ambientSound);
        m_ambientSoundTimer = RandomRange(m_minAmbientSoundDelay, m_maxAmbientSoundDelay);
    }
    // Counts down until it is below zero and then rests there; ApplyDamage lets the pain sound
    // play again once the timer is zero or less.
    if (m_painSoundTimer >= 0.0f)
        m_painSoundTimer -= dt;
}

bool Creature::OverlapsAABB(const AABB& box) const
{
    return BoxesIntersect(GetAABB(), box);
}

float Creature::GetDangerLevel() const
{
    return IsAggressive() ? m_aggressiveDangerLevel : m_idleDangerLevel;
}

void Creature::PostLoad()
{
    // A record without a usable spawn position leaves the flag false, and the loaded position
    // stands in for it. The flag is reset afterwards so that a later load is judged on its own
    // record.
    if (!m_spawnPositionLoaded)
        m_spawnPosition = GetPosition();
    m_spawnPositionLoaded = false;
    RelinkEffects();
}

void Creature::RelinkEffects()
{
    m_effects.RelinkEffects(this);
}

bool Creature::ShouldSerialize(bool fullSave)
{
    // What the director brought is not kept: its record has no place for the director's
    // flag, so it would come back as a resident that is never removed.
    if (m_directorSpawned)
        return false;
    // A protected area rebuilds the creatures of its table each time it is entered: caching
    // them as well would bring them back twice.
    if (m_placedByArea && !fullSave)
    {
        // A full save skips this test, so creatures placed by an area's table are still written
        // then, provided the base class agrees.
        GameWorld* world = GetWorld();
        WorldArea* area = world ? world->GetCurrentArea() : nullptr;
        if (area && area->IsProtected())
            return false;
    }
    return WorldCreature::ShouldSerialize(fullSave);
}

void Creature::RegisterProperties()
{
    AddProperty(SerialProperty::Position);
    AddProperty(SerialProperty::ApplyGravity);
    AddProperty(SerialProperty::Velocity);
    AddProperty(SerialProperty::Basic);
    AddProperty(SerialProperty::SpawnPosition);
    AddProperty(SerialProperty::Faction);
    AddProperty(SerialProperty::CreatureEffects);
    AddProperty(SerialProperty::CreatureHealth);
}

// Each case must write exactly what UnserializeProperty reads for the same property: Basic is one
// int8, SpawnPosition a Vector3, CreatureHealth a float. A change on one side alone puts the
// reader out of step with everything that follows in the record. Properties without a case here,
// such as Position and Velocity, are left to the base class.
void Creature::SerializeProperty(SaveKind saveKind, OutputArchive& archive, SerialProperty property)
{
    switch (property)
    {
    case SerialProperty::Basic:
        archive.WriteInt8(m_tamed ? 1 : 0);
        return;
    case SerialProperty::SpawnPosition:
        archive.WriteVector3(m_spawnPosition);
        return;
    case SerialProperty::CreatureEffects:
        m_effects.Serialize(archive);
        return;
    case SerialProperty::CreatureHealth:
        archive.WriteFloat(m_health);
        return;
    case SerialProperty::Faction:
        m_faction.Serialize(archive);
        return;
    default:
        WorldCreature::SerializeProperty(saveKind, archive, property);
        return;
    }
}

void Creature::UnserializeProperty(InputArchive& archive, SerialProperty property)
{
    switch (property)
    {
    case SerialProperty::Basic:
    {
        // Read into a local and stored only after the status check, as the spawn position and
        // health are, so a cut archive leaves the member's old value in place.
        const int8_t tamed = archive.ReadInt8();
        if (archive.GetStatus() == ArchiveOk)
            m_tamed = tamed != 0;
        return;
    }
    case SerialProperty::SpawnPosition:
    {
        Vector3 position;
        archive.ReadVector3(position);
        if (archive.GetStatus() != ArchiveOk)
            return;
        if (!CHECK(position.IsFinite(), L"Invalid saved spawn position of object %s", GetNameString()))
            return;
        m_spawnPosition = position;
        m_spawnPositionLoaded = true;
        return;
    }
    case SerialProperty::CreatureEffects:
        // A damaged effect record leaves nothing after it that could be read: the whole
        // object record is refused, as damaged when it was read in step (a cut one shows
        // in the archive's status). Refused at once: the object reader reads no tag past
        // the end.
        if (!m_effects.Unserialize(archive))
        {
            if (archive.GetStatus() == ArchiveOk)
                RefuseRecord();
            SkipRestOfArchive(archive);
        }
        return;
    case SerialProperty::CreatureHealth:
    {
        const float health = archive.ReadFloat();
        if (archive.GetStatus() != ArchiveOk)
            return;
        // Infinity and NaN are turned away before they reach m_health, where a NaN would make the
        // comparisons that decide on death come out false.
        if (!CHECK(std::isfinite(health), L"Invalid saved health of object %s", GetNameString()))
            return;
        // Set directly, because SetHealth would call Die and repeat the death event. No clamp is
        // applied here; a saved value above m_maxHealth is brought down by the regeneration step
        // of the next unpaused Update.
        m_health = health;
        if (m_health <= 0.0f)
            SetDeadAfterLoad();
        return;
    }
    case SerialProperty::Faction:
        // Refused as the effects are.
        if (!m_faction.Unserialize(archive))
        {
            if (archive.GetStatus() == ArchiveOk)
                RefuseRecord();
            SkipRestOfArchive(archive);
        }
        return;
    default:
        WorldCreature::UnserializeProperty(archive, property);
        return;
    }
}

void Creature::SetDeadAfterLoad()
{
    // The death happened before the save: its event, kill notice and sound are not repeated.
    m_deathState = 1;
    if (m_useDeadCollisionCategory)
        if (PhysicsController* controller = GetController())
            controller->SetCollisionCategory(DeadCollisionCategory);
}

// Contacts with anything but a block grid are ignored, so creatures and loose objects neither
// crush nor enter the contact list. A report without an owner ends here too, since dynamic_cast of
// a null pointer gives null.
void Creature::OnContactPostSolve(const ContactReport& report)
{
    GameObject* other = SerializeObject::OwnerOf(report.otherController);
    BlockGridObject* grid = dynamic_cast<BlockGridObject*>(other);
    if (!grid)
        return;
    float impulse = 0.0f;
    // A Box2D contact between two shapes has at most two points; their impulses are summed because
    // they share one normal.
    for (int32_t i = 0; i < report.pointCount && i < 2; ++i)
        impulse += report.impulses[i];
    AddContactImpulse(report.normal.x, report.normal.y, impulse);
    m_contacts.AddContact(ContactTracker::FromReport(report));
}

void Creature::OnContactEnd(const ContactReport& report)
{
    GameObject* other = SerializeObject::OwnerOf(report.otherController);
    if (other)
        m_contacts.RemoveContact(other);
}

// Splits an impulse over the four directions it pushes in. An impulse of 10 along the normal (0.6,
// 0.8) adds 8 to up and 6 to right, and nothing to down or left. The sums and peaks build up over
// all physics steps until ApplyCrushDamage clears them.
void Creature::AddContactImpulse(float nx, float ny, float impulse)
{
    m_contactImpulseUp += impulse * std::max(0.0f, ny);
    m_contactImpulseDown += impulse * std::max(0.0f, -ny);
    m_contactImpulseLeft += impulse * std::max(0.0f, -nx);
    m_contactImpulseRight += impulse * std::max(0.0f, nx);
    // The order up, down, left, right is the index order of m_contactImpulsePeak that
    // ApplyCrushDamage reads; changing it means changing both.
    const float shares[4] = {impulse * std::max(0.0f, ny), impulse * std::max(0.0f, -ny),
                             impulse * std::max(0.0f, -nx), impulse * std::max(0.0f, nx)};
    for (int i = 0; i < 4; ++i)
        m_contactImpulsePeak[i] = std::max(m_contactImpulsePeak[i], shares[i]);
}

// Maps impulse per unit of mass, which is a speed change, to damage on a straight line held
// between zero and the maximum. With the table defaults of 160, 400 and 50, a value of 280 gives
// (280 - 160) / 240 = 0.5 and so 25 damage; 160 or less gives none and 400 or more gives 50.
float Creature::CrushCurve(float impulsePerMass) const
{
    const float range = m_collisionDamageSpeedMax - m_collisionDamageSpeedMin;
    float fraction = 0.0f;
    if (range != 0.0f)
        fraction = std::max(0.0f, std::min(1.0f, (impulsePerMass - m_collisionDamageSpeedMin) / range));
    return fraction * m_maxCollisionDamage;
}

void Creature::ApplyCrushDamage(float dt)
{
    // A steady squeeze gathers impulse in proportion to the frame's length; measured over a
    // reference frame, but never below the strongest single contact of the update.
    const float scale = dt > CrushReferenceFrame ? CrushReferenceFrame / dt : 1.0f;
    // With a frame twice as long as the reference the scale is 0.5: a gathered 300 counts as 150,
    // but if one contact alone brought 200, then 200 is used. A single hard blow is thus not
    // thinned out by a long frame.
    const float up = std::max(m_contactImpulseUp * scale, m_contactImpulsePeak[0]);
    const float down = std::max(m_contactImpulseDown * scale, m_contactImpulsePeak[1]);
    const float left = std::max(m_contactImpulseLeft * scale, m_contactImpulsePeak[2]);
    const float right = std::max(m_contactImpulseRight * scale, m_contactImpulsePeak[3]);
    PhysicsController* controller = GetController();
    const float mass = controller ? controller->GetMass() : 0.0f;
    if (mass > 0.0f)
    {
        float horizontal = 0.0f;
        // Crushing needs pressure from both opposite sides. A creature that only lands on a floor
        // or runs into a wall has one side at zero and takes nothing from this axis, however
        // strong the impulse.
        if (left > 0.0f && right > 0.0f)
            horizontal = CrushCurve((left + right) / mass);
        float vertical = 0.0f;
        if (up > 0.0f && down > 0.0f)
            vertical = CrushCurve((up + down) / mass);
        const float total = CombineCrushDamage(horizontal, vertical);
        // The tracker keeps one record per object, so two records mean two different grids. Being
        // pressed between walls of the same grid does no crush damage.
        if (total > 0.0f && m_contacts.GetContacts().size() >= 2)
        {
            if (IsCrushedAgainstWhaleShip())
                GameplayEventChannel::RaiseInGame(
                    GameplayEvent(GameplayEventType::Milestone, this, Milestones::CrushedAgainstWhaleShip));
            HitInfo hit;
            hit.hitPosition = GetPosition();
            ApplyDamage(PhysicalAttack(AttackType_Impact, total), hit);
        }
    }
    // Emptied on every path, even without a body or damage; otherwise old impulses would add up
    // over updates until an ordinary contact looked like a crush.
    m_contactImpulseUp = 0.0f;
    m_contactImpulseDown = 0.0f;
    m_contactImpulseLeft = 0.0f;
    m_contactImpulseRight = 0.0f;
    for (float& peak : m_contactImpulsePeak)
        peak = 0.0f;
}

// Decides whether the milestone is raised. The player is excluded, so it is for other creatures
// being crushed.
bool Creature::IsCrushedAgainstWhaleShip() const
{
    if (dynamic_cast<const WorldPlayer*>(this))
        return false;
    GameWorld* world = GetWorld();
    if (!world)
        return false;
    for (const TrackedContact& contact : m_contacts.GetContacts())
    {
        // The list can still hold objects that have since left the world; the reference is checked
        // before the pointer is followed by the cast.
        if (!world->IsObjectAlive(contact.other))
            continue;
        const BlockGridObject* grid = dynamic_cast<const BlockGridObject*>(contact.other.object);
        if (!grid || !grid->IsAirship())
            continue;
        const std::wstring name = grid->GetName();
        const size_t at = name.find(L"Whale");
        // The word must be preceded by something: a name like BigWhale matches at position 3,
        // while one that begins with Whale does not.
        if (at != std::wstring::npos && at > 0)
            return true;
    }
    return false;
}

// Both axes add up, so a creature squeezed from all four sides can take up to twice
// m_maxCollisionDamage in one update.
float Creature::CombineCrushDamage(float horizontal, float vertical)
{
    return horizontal + vertical;
}

// Without active gas in the area the supply is full again at once. In a cell below the limit it
// recovers by one unit per second, and in gas it drains by m_airUseRate per second down to zero.
void Creature::UpdateAirSupply(float dt)
{
    GameWorld* world = GetWorld();
    if (!GetController() || !world)
        return;
    WorldArea* area = world->GetCurrentArea();
    GasGrid* gas = area ? area->GetGas().GetGrid() : nullptr;
    if (!area || !area->GetGas().IsEnabled() || !gas)
    {
        m_airSupply = m_maxAirSupply;
        m_inGas = false;
        return;
    }
    IntVector2 cell;
    // A position outside the gas grid changes nothing: supply and m_inGas keep their values from
    // the last update that found a cell.
    if (!gas->GetCellCoords(cell, GetPosition()))
        return;
    if (gas->GetAmount(cell) < GasConcentrationLimit)
    {
        m_airSupply = std::min(m_maxAirSupply, m_airSupply + dt);
        m_inGas = false;
        return;
    }
    m_inGas = true;
    m_airSupply = std::max(0.0f, m_airSupply - m_airUseRate * dt);
    ApplyGasExposure(dt, m_airSupply > 0.000001f);
}

void Creature::ApplyGasExposure(float dt, bool hasAir)
{
    if (hasAir)
        return;
    // Never reset: time without air adds up over separate exposures.
    m_gasDamageAccumulator += dt;
    // At most one hit per call. Subtracting the interval instead of zeroing the sum carries the
    // excess over, so the damage rate does not depend on the frame length as long as a frame is
    // shorter than the interval.
    if (m_gasDamageAccumulator > GasDamageInterval)
    {
        HitInfo hit;
        hit.hitPosition = GetPosition();
        ApplyDamage(PhysicalAttack(AttackType_PoisonGas, GasDamage), hit);
        m_gasDamageAccumulator -= GasDamageInterval;
    }
}

// Stores a block hit for the next unpaused Update instead of applying it at once. While the
// cooldown runs further hits are dropped, so touching many harmful cells together hurts once and
// the first one recorded wins.
void Creature::RecordHit(BlockGridObject* grid, const IntVector2& cell, const DamageDesc& damage)
{
    if (m_blockHitCooldown > 0.0f)
        return;
    m_blockHitCooldown = BlockHitCooldown;
    m_deferredDamage = damage;
    m_deferredHit.impactVelocity = Vector3(0.0f, 1.0f, 0.0f);
    if (grid)
        m_deferredHit.hitPosition = grid->GetCellCentre(cell) + grid->GetCollisionOffset();
    m_deferredHit.hitNormal = Vector3(0.0f, 1.0f, 0.0f);
    m_deferredHitPending = true;
}

void Creature::OnCreatureCollision(Creature*, float)
{
}

bool Creature::CollidesWithGrid(BlockGridObject*) const
{
    return true;
}

void Creature::SetCrouchRequest(bool)
{
}

AABB Creature::GetAreaBoundsToStayIn(const WorldArea& area) const
{
    return area.GetBoundsWithBorder();
}

void Creature::OnOutsideCurrentArea()
{
}

// Uses only the direction of the vector, scaled to length one, so the strength comes from
// magnitude alone. A zero vector gives no force, since dividing by its length would not be
// possible, but the knockback timer still starts.
void Creature::ApplyKnockback(const Vector3& direction, float magnitude)
{
    if (!(magnitude > 0.0f))
        return;
    m_knockbackTimer = KnockbackTime;
    Vector3 unit = direction;
    const float length = unit.Length();
    if (length > 0.0f)
        unit = unit * (1.0f / length);
    else
        unit = Vector3(0.0f, 0.0f, 0.0f);
    if (PhysicsController* controller = GetController())
        controller->ApplyForce(unit * magnitude, controller->GetPosition());
}

// Looks at the first player in the world's list only. ApplyDamage compares against the result, so
// it checks for InvalidGameObjectId first; otherwise a hit with no attacker could pass for one by
// a missing player.
GameObjectId Creature::GetPlayerId() const
{
    GameWorld* world = GetWorld();
    if (!world || world->GetPlayers().empty() || !world->GetPlayers().front())
        return InvalidGameObjectId;
    const GameObject* player = world->GetPlayers().front()->GetPlayerObject();
    return player ? player->GetId() : InvalidGameObjectId;
}

void Creature::PlaySound(const AudioGUID& sound) const
{
    if (AudioManager* audio = AudioManager::Find())
        audio->PlayOneShotAtPosition(GetPosition(), Vector3(0.0f, 0.0f, 0.0f), 1.0f, sound);
}

void Creature::ApplyDamage(const DamageDesc& damage, const HitInfo& hit)
{
    // At least one of the four damage parts must be positive. A description that carries nothing
    // but knockback or a creature effect is dropped whole, and so is one whose parts are NaN, as
    // every comparison with NaN is false.
    if (!(damage.physicalDamage > 0.0f || damage.elementalDamage > 0.0f || damage.chemicalDamage > 0.0f ||
          damage.fallingDamage > 0.0f))
        return;
    const float amount = CalculateDamage(damage, m_armour, AttackTarget_Creature);
    if (damage.knockbackMagnitude > 0.0f)
        ApplyKnockback(hit.impactVelocity, damage.knockbackMagnitude);
    if (amount > 0.0f)
    {
        // The flash depends on health really having dropped: SetHealth refuses a loss for an
        // invulnerable creature, and a body already at zero cannot go lower.
        const float before = m_health;
        SetHealth(m_health - amount);
        if (m_health < before)
            m_damageFlasher.StartFlash(damage);
    }
    // Outside the check on amount, so a hit that armour absorbs completely still delivers its
    // effect.
    m_effects.AddEffect(damage.creatureEffect);

    if (hit.showDamageEffect)
    {
        PlayDamageGameEffect(DamageEffectInfo::AtHit(hit, damage, m_health <= 0.0f), m_damageFlasher.GetEffects());
    }
    if (GameEffectManager* effects = GameEffectManager::Find())
        effects->ShowValue(hit.hitPosition, amount, damage, GetId(), false, IntVector2(-1, -1));

    if (m_health > 0.0f && m_painSoundTimer <= 0.0f)
    {
        m_painSoundTimer = PainSoundInterval;
        PlaySound(m_painSound);
    }

    const GameObjectId playerId = GetPlayerId();
    // A hit by the player breaks the bond of a tameable creature, whatever the damage after
    // armour.
    if (m_tameSize != NoBeastTaming && playerId != InvalidGameObjectId && hit.attackerId == playerId)
        m_tamed = false;

    // Every hit on a dead body is counted as a kill, not only the killing one.
    const bool isPlayer = playerId != InvalidGameObjectId && playerId == GetId();
    // On the killing hit SetHealth has already run Die by now, so CreatureDied is raised before
    // CreatureKilled. The player's own death raises no kill.
    if (!isPlayer && m_health <= 0.0f && m_deathState == 1)
    {
        GameWorld* world = GetWorld();
        // Kept in a named local because kill.detail is set from its buffer, which has to stay
        // alive until the event has been raised.
        const std::wstring killType = NarrowToWide(AttackTypeToName(damage.attackType));
        GameplayEvent kill(GameplayEventType::CreatureKilled, this, GetName());
        kill.world = world;
        kill.other = world ? world->FindObjectById(hit.attackerId) : nullptr;
        kill.detail = killType.c_str();
        // The time the creature lived: spawned at 30 and killed at world time 95, it reports 65.
        kill.amount = (world ? world->GetWorldTime() : 0.0f) - m_spawnTime;
        GameplayEventChannel::RaiseInGame(kill);
    }
}

// Keeps health between zero and m_maxHealth and starts the death when zero is reached. The check
// on m_deathState means that further damage to a dead body does not start it again.
void Creature::SetHealth(float health)
{
    // An invulnerable creature can still be healed. The negated comparison also turns away an
    // equal value and NaN.
    if (m_invulnerable && !(health > m_health))
        return;
    m_health = std::max(0.0f, std::min(health, m_maxHealth));
    if (m_deathState == 0 && m_health <= 0.0f)
        Die();
}

void Creature::Die()
{
    if (m_deathState == 1)
        return;
    // Set before the script and the events run, so that one of them damaging this creature again
    // cannot enter the death a second time.
    m_deathState = 1;
    if (m_deathEvent)
        m_deathEvent->Run();
    GameplayEvent death(GameplayEventType::CreatureDied, this, GetName());
    death.detail = GetNameString().c_str();
    death.world = GetWorld();
    GameplayEventChannel::RaiseInGame(death);
    if (m_useDeadCollisionCategory)
        if (PhysicsController* controller = GetController())
            controller->SetCollisionCategory(DeadCollisionCategory);
    PlaySound(m_deathSound);
}

// Health is written directly, which lets an invulnerable creature be restored as well. Clearing
// m_deathState allows a later fall to zero to run Die again.
void Creature::Revive()
{
    m_health = m_maxHealth;
    // A creature that died for want of air would otherwise die again at once where it lies.
    m_airSupply = m_maxAirSupply;
    m_gasDamageAccumulator = 0.0f;
    m_deathState = 0;
}

void Creature::ApplyMoveImpulse(const Vector3& direction, float acceleration, float maxSpeed, float dt)
{
    // The correction below divides by dt: a zero step has nothing to steer.
    if (!(dt > 0.0f))
        return;
    PhysicsController* controller = GetController();
    if (!controller)
        return;
    const Vector3 velocity = controller->GetLinearVelocity();
    const float speed = velocity.Length();
    // At rest there is no direction to divide out; the zero vector makes along zero, and the
    // wanted acceleration passes unchanged.
    const Vector3 unit = speed > 0.0f ? velocity * (1.0f / speed) : velocity;
    Vector3 desired = direction * acceleration;
    const float along = Vector3::Dot(unit, desired);
    // Replaces only the part along the current motion, so sideways steering survives. At speed 9
    // with maximum 10, dt 0.02 and 100 straight ahead, the step would reach 11; the part becomes
    // (10 - 9) / 0.02 = 50, which ends at 10. A body already at 12 gets -100 and is braked to 10.
    if (std::fabs(along * dt + speed) > maxSpeed)
        desired = desired - unit * along + unit * ((maxSpeed - speed) / dt);
    // A steering force over the frame: the impulse of the acceleration for dt. (An impulse of
    // the whole acceleration would change the speed by it every frame, and the correction
    // above, a speed change spread over dt, would throw the body far past the maximum.)
    controller->ApplyLinearImpulse(desired * (controller->GetMass() * dt), controller->GetPosition());
}

// Centre of the physical box, which can differ from the object's position; without a body the
// position is the fallback.
Vector3 Creature::GetBodyCentre() const
{
    PhysicsController* controller = GetController();
    return controller ? controller->GetBoundingBox().GetCentre() : GetPosition();
}

// Level 2 covers both sizes and level 1 only the smaller one. Any other level, zero included,
// tames nothing.
bool Creature::CanBeTamedBy(int32_t tamingLevel) const
{
    switch (m_tameSize)
    {
    case NoBeastTaming:
        return false;
    case SmallToMediumBeastTaming:
        return tamingLevel == 1 || tamingLevel == 2;
    case LargeBeastTaming:
        return tamingLevel == 2;
    default:
        LogError(L"Invalid beast tame size: %d", m_tameSize);
        return false;
    }
}
