/*
 * Fires a gun in bursts and handles what goes with it: ammunition, recoil, sound and muzzle flash.
 * Update runs two timers, one that starts bursts and one that spaces the shots inside a burst, and
 * hands the number of shots due to Fire. Fire launches them from the projectile prototype that
 * ApplySetupInfo loaded, then takes the ammunition and sets off the effects. Equip and Unequip set
 * and lift the aim limits on the wielder and prepare or quiet the flash. The item owns both the
 * prototype and the flash and discards them when it is destroyed.
 */
#include "Game/Items/Weapons/RangedWeaponItem.h"

#include "Box2D/PhysicsController.h"
#include "Core/Assert.h"
#include "Core/Math/MathUtils.h"
#include "Core/Math/Matrix44.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/String/StringUtilities.h"
#include "Render/MaterialAnimController.h"
#include "Render/Sprite.h"
#include "Game/Audio/AudioGUIDs.h"
#include "Game/Audio/AudioManager.h"
#include "Game/GameEffects/PositionalGameEffect.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/CharacterController.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/GameObject/PickingInfo.h"
#include "Game/GameObject/Projectile/Projectile.h"
#include "Game/Items/EquipColours.h"
#include "Game/Items/EquipInfo.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventorySetupInfo.h"
#include "Game/Items/ItemFactory.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <algorithm>
#include <cmath>

namespace
{
// The aim recoil never turns the aim further than this either way (45 degrees).
const float MaxAimRecoil = 0.7853982f;

// An angle given in degrees, stored in radians; the reader is shown the stored value in
// degrees.
float ReadDegrees(ScriptTableAccessor& table, const char* key, float radians)
{
    // With the key missing, the default travels to degrees and back and so keeps its value apart
    // from rounding. A record's 5 becomes about 0.0873.
    return table.GetFloat(key, radians * 180.0f / Pi, true) * Pi / 180.0f;
}

int32_t ReadColour(ScriptTableAccessor& table, const char* key, int32_t colour)
{
    // The default passes through its name too, so the result comes from EquipColourFromName
    // whether or not the record has the key.
    const std::string name = table.GetString(key, EquipColourName(colour), true);
    return EquipColourFromName(name);
}

// Starts the animation of the index on the sprites that have more than one: only those
// switch between an idle and a firing loop.
void StartSpriteAnimation(SpriteCollection* sprites, int32_t index)
{
    if (!sprites)
        return;
    for (int32_t i = 0; i < static_cast<int32_t>(sprites->GetCount()); ++i)
    {
        Sprite* sprite = sprites->GetSprite(i);
        MaterialAnimController* controller = sprite ? sprite->GetAnimationController() : nullptr;
        if (controller && controller->GetAnimations().size() > 1)
            controller->SetAnimation(index, true);
    }
}
} // namespace

// The kick shrinks by a factor of 1 - 3 * dt: a dt of 0.1 leaves 70 percent. The clamp makes any
// step of a third of a second or longer end at exactly 0 instead of swinging to the other side.
float DecayAimRecoil(float recoil, float dt)
{
    return recoil * Clamp(1.0f - 3.0f * dt, 0.0f, 1.0f);
}

RangedWeaponSetupInfo::RangedWeaponSetupInfo()
    : primaryColour(EquipColourWhite), secondaryColour(EquipColourWhite),
      fireSound(AUDIO_EVENT_SOUND_WEAPONSANDITEMS_PISTOL_FIRE)
{
    // Remains the attack type when the record has no damageDesc.
    damage.attackType = AttackType_Projectile;
}

void RangedWeaponSetupInfo::Load(ScriptTableAccessor& table)
{
    // Each read passes the field's present value as the default, so a missing key leaves the field
    // as it was.
    accuracy = table.GetFloat("accuracyRads", accuracy, true);
    timeBetweenShots = table.GetFloat("timeBetweenShots", timeBetweenShots, true);
    timeBetweenBursts = table.GetFloat("timeBetweenBursts", timeBetweenBursts, true);
    shotsPerBurst = table.GetInt("shotsPerBurst", shotsPerBurst, true);
    projectileSpeed = table.GetFloat("projectileSpeed", projectileSpeed, true);
    projectileSpeedVariance = table.GetFloat("projectileSpeedVariance", projectileSpeedVariance, true);
    recoilPerShot = ReadDegrees(table, "recoilPerShotDegs", recoilPerShot);
    kickBackPerShot = table.GetFloat("kickBackPerShot", kickBackPerShot, true);
    rangeOfMovement = ReadDegrees(table, "rangeOfMovementDegs", rangeOfMovement);
    primaryColour = ReadColour(table, "primaryColorName", primaryColour);
    secondaryColour = ReadColour(table, "secondaryColorName", secondaryColour);
    ScriptTableAccessor damageTable;
    if (table.GetTable("damageDesc", damageTable))
        damage.Load(damageTable);
    useOnlyOneAmmoPerBurst = table.GetBool("useOnlyOneAmmoPerBurst", useOnlyOneAmmoPerBurst, true);
    ammoItem = table.GetWString("ammoItem", ammoItem, false);
    projectileFile = table.GetString("projectileFile", projectileFile, true);
    muzzleFlash = table.GetWString("muzzleFlash", muzzleFlash, true);
    // The names resolve once the audio table is parsed, which may be after this record
    // was made.
    if (IsNullGUID(fireSound))
        fireSound = AUDIO_EVENT_SOUND_WEAPONSANDITEMS_PISTOL_FIRE;
    // Read after the fallback above, so a sound named by the record wins and a name that does not
    // resolve leaves the default standing.
    const AudioGUID named = GetAudioGUIDField(table, "fireSound", false);
    if (!IsNullGUID(named))
        fireSound = named;
    ScriptTableAccessor traitsTable;
    if (table.GetTable("characterTraits", traitsTable))
        CharacterStats::LoadFromLua(traitsTable, traits);
    else
        LogError(L"characterTraits table not found.");
}

RangedWeaponItem::RangedWeaponItem(const std::wstring& name, const InventorySetupInfo& setupInfo)
    : WeaponItem(name, setupInfo)
{
}

// The timers, the remaining shots and the muzzle flash are left out: a copy starts idle and makes
// its own flash when it is equipped.
RangedWeaponItem::RangedWeaponItem(const RangedWeaponItem& other)
    : WeaponItem(other), m_setup(other.m_setup), m_recoilTime(other.m_recoilTime),
      m_projectileSpawnOffset(other.m_projectileSpawnOffset), m_muzzleFlashOffset(other.m_muzzleFlashOffset),
      m_canAimAtBackground(other.m_canAimAtBackground)
{
    // Each item needs a prototype of its own, because the destructor and ApplySetupInfo discard
    // the one they hold.
    if (other.m_projectilePrototype)
        m_projectilePrototype = dynamic_cast<Projectile*>(other.m_projectilePrototype->Clone());
}

RangedWeaponItem::~RangedWeaponItem()
{
    GameWorld::DiscardObject(m_projectilePrototype);
    m_projectilePrototype = nullptr;
    GameWorld::DiscardObject(m_muzzleFlashEffect);
    m_muzzleFlashEffect = nullptr;
}

void RangedWeaponItem::LoadSetup(ScriptTableAccessor& table)
{
    WeaponItem::LoadSetup(table);
    m_recoilTime = table.GetFloat("recoilTime", m_recoilTime, true);
    m_projectileSpawnOffset = table.GetVector3("projectileSpawnOffset", m_projectileSpawnOffset, true);
    m_muzzleFlashOffset = table.GetVector3("muzzleFlashOffset", m_muzzleFlashOffset, true);
    // The fallback here is a plain true, not the member's present value as in the reads above.
    m_canAimAtBackground = table.GetBool("canAimAtBackground", true, false);
    ApplyColours();
}

void RangedWeaponItem::ApplySetupInfo(const RangedWeaponSetupInfo& setup)
{
    // Stored first, since the projectile file, the traits and the colours are all read from
    // m_setup below. The old prototype is discarded before the pointer is replaced, as nothing
    // else here would release it.
    m_setup = setup;
    GameWorld::DiscardObject(m_projectilePrototype);
    m_projectilePrototype = m_setup.projectileFile.empty() ? nullptr : LoadProjectilePrototype(m_setup.projectileFile);
    SetEquipTraits(m_setup.traits);
    ApplyColours();
}

Projectile* RangedWeaponItem::LoadProjectilePrototype(const std::string& fileName)
{
    // The script space lives only until this function returns, so the Projectile has to take what
    // it needs from the globals in its constructor. If the file does not run, the result is null
    // and SpawnProjectile launches nothing.
    ScriptSpace space;
    if (!space.RunFile(fileName))
        return nullptr;
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    return ENGINE_NEW Projectile(globals);
}

void RangedWeaponItem::ApplyColours()
{
    TintSprites(m_setup.primaryColour, m_setup.secondaryColour);
}

Vector3 RangedWeaponItem::GetWeaponPoint(const Vector3& offset) const
{
    Vector3 point = Matrix44::TransformPoint(GetWeaponSegmentTransform(), offset);
    // Flattened after the transform, so muzzle and spawn points lie in the plane z = 0 whatever
    // depth the segment or the offset has.
    point.z = 0.0f;
    return point;
}

GameWorld* RangedWeaponItem::GetGameWorld() const
{
    const Character* wielder = GetWielder();
    if (wielder && wielder->GetWorld())
        return wielder->GetWorld();
    return ActiveWorld::Get();
}

// The count is that of the ammunition in the wielder's inventory, not of the weapon. It is 0
// without a wielder, an inventory, an ammo name or a matching item.
int32_t RangedWeaponItem::GetAvailableCount() const
{
    const Character* wielder = GetWielder();
    const Inventory* inventory = wielder ? wielder->GetInventory() : nullptr;
    const InventoryItem* ammo = inventory && !m_setup.ammoItem.empty() ? inventory->FindItem(m_setup.ammoItem) : nullptr;
    return ammo ? ammo->GetCount() : 0;
}

void RangedWeaponItem::Equip(Character* character)
{
    WeaponItem::Equip(character);
    if (character)
    {
        // The range is the whole arc, split evenly about the middle: 90 degrees allow 45 either
        // way.
        const float half = m_setup.rangeOfMovement * 0.5f;
        character->SetAimAngleLimits(-half, half, false);
        if (CharacterModel* model = character->GetModel())
        {
            // The character gets the limits in any case; its model is left the full circle when
            // the character does not allow constraints.
            if (character->AllowsAimAngleConstraints())
                model->SetAimAngleLimits(-half, half, false);
            else
                model->SetAimAngleLimits(-Pi, Pi, false);
        }
    }
    // With both timers at 0, the first update with the trigger held starts a burst at once,
    // whatever wait was left when the weapon was put away.
    m_burstTimer = 0.0f;
    m_shotTimer = 0.0f;

    // Made once and kept, since Unequip only deactivates it. Without a world nothing is created,
    // and the next Equip tries again.
    if (!m_muzzleFlashEffect && !m_setup.muzzleFlash.empty())
    {
        if (GameWorld* world = GetGameWorld())
        {
            const Vector3 point = GetWeaponPoint(m_muzzleFlashOffset);
            m_muzzleFlashEffect = world->CreateObjectOfType<PositionalGameEffect>(m_setup.muzzleFlash, &point, 0.0f);
            // A finished flash stays with the gun for the next shot.
            if (m_muzzleFlashEffect)
                m_muzzleFlashEffect->SetDestroyWhenFinished(false);
        }
    }
}

void RangedWeaponItem::Unequip(Character* character)
{
    // Dropping the remaining shots keeps a half-fired burst from going on when the weapon is drawn
    // again.
    m_shotTimer = 0.0f;
    m_shotsRemaining = 0;
    if (character)
    {
        // Only this weapon's Update lets its kick fade, so an angle left here would stay on the
        // wielder. The full circle likewise lifts the limits Equip set.
        character->SetAimKickAngle(0.0f);
        character->SetAimAngleLimits(-Pi, Pi, false);
        if (CharacterModel* model = character->GetModel())
            model->SetAimAngleLimits(-Pi, Pi, false);
    }
    if (m_muzzleFlashEffect)
        m_muzzleFlashEffect->Deactivate();
    // The held-item animation, the segment's sprites and the wielder, then the in-use flag.
    WeaponItem::Unequip(character);
}

void RangedWeaponItem::Use(Character* user, GameWorld* world)
{
    WeaponItem::Use(user, world);
    StartSpriteAnimation(GetSprites(), 2);
}

void RangedWeaponItem::StopUse(Character* user, GameWorld* world)
{
    StartSpriteAnimation(GetSprites(), 1);
    // The effect object itself is kept; Fire restarts it with the next shot.
    if (m_muzzleFlashEffect)
        m_muzzleFlashEffect->StopControllers();
    WeaponItem::StopUse(user, world);
}

void RangedWeaponItem::Render(const Frustum& frustum, RenderQueue* queue)
{
    if (m_muzzleFlashEffect)
        m_muzzleFlashEffect->AddToRenderQueue(frustum, queue);
}

int32_t RangedWeaponItem::BurstSize() const
{
    const Character* wielder = GetWielder();
    // With infinite ammo the inventory is not consulted, so the burst is always the full one.
    if (!wielder || wielder->HasInfiniteAmmo())
        return m_setup.shotsPerBurst;
    const int32_t ammo = GetAvailableCount();
    // One unit is enough for the whole burst here. Otherwise the stock limits it: 3 shots per
    // burst with 2 rounds left gives 2. A result of 0 makes Update call Fire with no shots, which
    // plays the empty sound.
    if (m_setup.useOnlyOneAmmoPerBurst)
        return ammo >= 1 ? m_setup.shotsPerBurst : 0;
    return std::min(m_setup.shotsPerBurst, ammo);
}

void RangedWeaponItem::Update(float dt)
{
    WeaponItem::Update(dt);
    Character* wielder = GetWielder();
    if (!wielder)
        return;
    GameWorld* world = wielder->GetWorld();
    // A pause or a dying wielder freezes everything below: the timers, the fading of the recoil
    // and the flash.
    if ((world && world->IsPaused()) || wielder->IsDyingOrDead())
        return;

    // Faded before firing, so the kick added by this update's shots is not reduced until the next
    // one.
    wielder->SetAimKickAngle(DecayAimRecoil(wielder->GetAimKickAngle(), dt));

    bool newBurst = false;
    int32_t shots = 0;
    if (IsInUse())
    {
        // The burst timer waits while shots are outstanding, so timeBetweenShots is counted from
        // the end of one burst to the start of the next, and timeBetweenBursts spaces the shots
        // within a burst. At most one burst starts per update.
        if (m_shotsRemaining < 1)
        {
            m_burstTimer -= dt;
            if (m_burstTimer <= 0.0f)
            {
                // The overshoot carries over, so a steady trigger keeps the weapon's rate.
                m_burstTimer += m_setup.timeBetweenShots;
                // Due immediately, so the first shot leaves in the same update that starts the
                // burst.
                m_shotTimer = 0.0f;
                m_shotsRemaining = BurstSize();
                newBurst = true;
            }
        }
    }
    else
    {
        m_shotsRemaining = 0;
        // Releasing the trigger ends the burst but not the wait, so tapping cannot beat the
        // weapon's rate. The floor of 0 keeps idle time from being saved up as extra bursts.
        m_burstTimer = std::max(0.0f, m_burstTimer - dt);
    }

    if (m_shotsRemaining > 0)
    {
        // For 3 shots spaced 0.05 apart, the first update fires one and leaves 0.05. A next dt of
        // 0.12 takes the timer to -0.07; it fires at -0.07 and again at -0.02, ending at 0.03 with
        // the burst spent.
        if (!newBurst)
            m_shotTimer -= dt;
        // A long frame fires every shot that came due in it; a spacing of 0 fires the whole
        // burst at once.
        while (m_shotTimer <= 0.0f && m_shotsRemaining > 0)
        {
            --m_shotsRemaining;
            ++shots;
            m_shotTimer += m_setup.timeBetweenBursts;
        }
        m_shotTimer = std::max(0.0f, m_shotTimer);
    }

    // A new burst without shots is passed on too, since that is how Fire learns the weapon is
    // empty. The burst timer was already refilled, so the empty sound keeps the rhythm of the
    // bursts.
    if (shots > 0 || newBurst)
        Fire(shots, newBurst);

    // Moved after firing and on every update, so a flash still playing follows the muzzle.
    if (m_muzzleFlashEffect)
    {
        m_muzzleFlashEffect->SetPosition(GetWeaponPoint(m_muzzleFlashOffset));
        m_muzzleFlashEffect->Update(dt);
    }
}

void RangedWeaponItem::Fire(int32_t shots, bool newBurst)
{
    // Called from Update only, which has checked the wielder; the pointer is used below without
    // another test.
    Character* wielder = GetWielder();
    const Vector3 spawnPoint = GetWeaponPoint(m_projectileSpawnOffset);
    const Vector3 forward = Matrix44::TransformVector(GetWeaponSegmentTransform(), Vector3(1.0f, 0.0f, 0.0f));
    if (shots == 0)
    {
        PlayOutOfAmmoSound();
        return;
    }

    const float base = (forward.x == 0.0f && forward.y == 0.0f) ? 0.0f : std::atan2(forward.y, forward.x);
    const float speedMult = wielder->GetProjectileSpeedMultiplier();
    // The wielder's ground velocity is added after the speed multiplier and so is not scaled by
    // it.
    const Vector3 carried = wielder->GetGroundVelocity();
    for (int32_t i = 0; i < shots; ++i)
    {
        // Angle and speed are drawn anew for each shot. A speed of 40 with a variance of 5 and a
        // multiplier of 1.5 ends between 52.5 and 67.5.
        const float angle = base + RandomCentredFloat() * m_setup.accuracy;
        const float variance = m_setup.projectileSpeedVariance;
        const float speed = (m_setup.projectileSpeed + RandomRange(-variance, variance)) * speedMult;
        const Vector3 velocity = Vector3(std::cos(angle), std::sin(angle), 0.0f) * speed + carried;
        SpawnProjectile(spawnPoint, angle, velocity);
        ApplyKickBack(forward);
    }

    // From here on things happen once per call, however many shots came due; only the kick-back
    // above is applied per shot.
    ConsumeAmmo(shots);
    PlayFireSound();
    if (m_muzzleFlashEffect)
    {
        m_muzzleFlashEffect->Restart();
        m_muzzleFlashEffect->Activate();
    }
    ApplyAimRecoil();
    // Later shots of the same burst do not start the stance over.
    if (newBurst)
        wielder->SetLegAnimationOverride(forward, m_recoilTime, false);
}

void RangedWeaponItem::SpawnProjectile(const Vector3& spawnPoint, float angle, const Vector3& velocity)
{
    Character* wielder = GetWielder();
    GameWorld* world = GetGameWorld();
    // Nothing is launched without a prototype or a world, though Fire still goes on with its kick,
    // ammunition and sound.
    if (!m_projectilePrototype || !world || !wielder)
        return;
    Projectile::LaunchSettings launch;
    launch.position = spawnPoint;
    launch.angle = angle;
    launch.velocity = velocity;
    // A pointer into this item's own setup, not a copy, so it is good only as long as the item and
    // its record stay as they are.
    launch.damage = &m_setup.damage;
    launch.ownerBody = wielder->PhysicalObject::GetController();
    launch.ownerId = wielder->GetId();
    // The aim of the wielder's controller: which layer the cursor picked, how far away and
    // what, so that the shot passes over what lies before the aimed point.
    if (const CharacterController* controller = wielder->GetController())
    {
        launch.aimLayer = controller->GetAimingMode();
        launch.aimDistance = controller->GetTargetDistance();
        launch.aimTarget.objectId = controller->GetTargetObjectId();
        launch.aimTarget.placeableIndex = controller->GetTargetPlaceableIndex();
        launch.aimTarget.cellX = controller->GetTargetCellX();
        launch.aimTarget.cellY = controller->GetTargetCellY();
    }
    // The stretch from the wielder's centre segment to the muzzle counts as already flown: a
    // muzzle 2 units out starts the shot at 2.
    launch.travelled = (spawnPoint - wielder->GetCenterSegmentPosition()).Length();
    m_projectilePrototype->Launch(*world, launch);
}

void RangedWeaponItem::ConsumeAmmo(int32_t shots)
{
    Character* wielder = GetWielder();
    Inventory* inventory = wielder ? wielder->GetInventory() : nullptr;
    // These wielders and weapons lose nothing; the same infinite ammo test in BurstSize grants
    // them full bursts.
    if (!inventory || wielder->HasInfiniteAmmo() || m_setup.ammoItem.empty())
        return;
    inventory->RemoveItemAmount(m_setup.ammoItem.c_str(), m_setup.useOnlyOneAmmoPerBurst ? 1 : shots);
}

void RangedWeaponItem::ApplyAimRecoil()
{
    Character* wielder = GetWielder();
    // The random factor makes recoilPerShot a scale for the kick, not a fixed step. Kicks add up
    // over shots: 0.75 plus 0.06 would be 0.81 and is held at about 0.785.
    const float kick = wielder->GetRecoilMult() * (RandomCentredFloat() * m_setup.recoilPerShot);
    wielder->SetAimKickAngle(Clamp(wielder->GetAimKickAngle() + kick, -MaxAimRecoil, MaxAimRecoil));
}

void RangedWeaponItem::ApplyKickBack(const Vector3& forward)
{
    Character* wielder = GetWielder();
    // Both conditions are needed to brace against the kick; crouching in the air does not help.
    if (wielder->IsGrounded() && wielder->IsCrouching())
        return;
    // The minus sign drives the wielder against the firing direction. The push follows the barrel,
    // not the scattered angle of the shot.
    if (PhysicsController* body = wielder->PhysicalObject::GetController())
        body->ApplyLinearImpulse(forward * -m_setup.kickBackPerShot, wielder->GetPosition());
}

void RangedWeaponItem::PlayFireSound() const
{
    AudioManager* audio = AudioManager::Find();
    if (audio && GetWielder())
        audio->PlayOneShotAtPosition(GetWielder()->GetPosition(), Vector3(), 1.0f, m_setup.fireSound);
}

void RangedWeaponItem::PlayOutOfAmmoSound() const
{
    AudioManager* audio = AudioManager::Find();
    if (audio && GetWielder())
        audio->PlayOneShotAtPosition(GetWielder()->GetPosition(), Vector3(), 1.0f,
                                     AUDIO_EVENT_SOUND_WEAPONSANDITEMS_GUN_OUT_OF_AMMO);
}

void RangedWeaponItem::AppendTooltip(std::wstring& text) const
{
    WeaponItem::AppendTooltip(text);
    wchar_t number[64];
    FloatToString(m_setup.damage.physicalDamage, 64, number);
    text += L"\nDamage: ";
    text += number;
    // Seconds between bursts, so a lower figure means faster fire.
    FloatToString(m_setup.timeBetweenShots, 64, number);
    text += L"\nFire Rate: ";
    text += number;
    // The ammunition's display name comes from the active world's item factory, so the tooltip
    // works without a wielder. Without a world, a factory or a record of the item, the line is
    // left out.
    GameWorld* world = ActiveWorld::Get();
    const ItemFactory* factory = world ? world->GetItemFactory() : nullptr;
    const InventorySetupInfo* ammo = factory ? factory->GetInventorySetupInfo(m_setup.ammoItem.c_str()) : nullptr;
    if (ammo)
    {
        text += L"\n\nAmmo:  ";
        text += ammo->itemDisplayName;
    }
}
