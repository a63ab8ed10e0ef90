/*
 * Turns a ship-mounted gun's turret toward an operator's aim and launches copies of a prototype
 * shot from its muzzle. SetSetupInfo stores the weapon record and builds the prototype and muzzle
 * flash from it, and SetPowerReceived derives the firing interval. Update then counts the cooldown
 * down and aims through PilotAim or GunnerAim, which call Fire when a shot is requested. The
 * turret's angle is held only in the sprite collection's offset: SetAimDirection writes it, and
 * the muzzle, pivot and firing direction are read back from it, so aiming has to come before
 * firing.
 */
#include "Game/GameObject/Ship/Components/ArtilleryShipComponent.h"

#include "Box2D/Box2DController.h"
#include "Box2D/Box2DManager.h"
#include "Core/Math/MathUtils.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
#include "Game/Audio/AudioGUIDs.h"
#include "Game/Audio/AudioManager.h"
#include "Game/GameEffects/PositionalGameEffect.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/CharacterController.h"
#include "Game/GameObject/ClosestObjectRayCastCallback.h"
#include "Game/GameObject/Island/Building.h"
#include "Game/GameObject/Island/BuildingManager.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Projectile/Grenade.h"
#include "Game/GameObject/Projectile/PrototypeLaunch.h"
#include "Game/GameObject/Projectile/Projectile.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/GameObject/Ship/ConnectedComponentCluster.h"
#include "Game/Items/Inventory.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/MaterialAnimController.h"
#include "Render/Sprite.h"
#include "Render/SpriteCollection.h"

#include <cfloat>
#include <cmath>

namespace
{
const wchar_t* const HatchSprite = L"Hatch";
const wchar_t* const TurretSprite = L"Turret";
constexpr int32_t HatchAnimation = 1;

Vector3 Normalised(const Vector3& v)
{
    // A zero vector comes back unchanged instead of being divided by its length, so callers must
    // be ready for a result that is not of unit length.
    const float length = v.Length();
    return length > 0.0f ? v * (1.0f / length) : v;
}

float AngleOf(float y, float x)
{
    return (x == 0.0f && y == 0.0f) ? 0.0f : std::atan2(y, x);
}
} // namespace

ArtilleryShipComponent::ArtilleryShipComponent(ScriptTableAccessor& table)
    : InteractiveShipComponent(table, ShipComponent_Artillery)
{
    m_obstructionCheckMinDist = table.GetFloat("obstructionCheckMinDist", 0.0f, true);
    m_aimingHeightOffset = table.GetFloat("aimingHeightOffset", 0.0f, true);
    // The script gives degrees, while the aiming code compares radians: -30 becomes about -0.524
    // and 80 about 1.396.
    m_minAim = table.GetFloat("minAimDegrees", 0.0f, true) * Pi / 180.0f;
    m_maxAim = table.GetFloat("maxAimDegrees", 0.0f, true) * Pi / 180.0f;
    m_exitOffset = table.GetVector3("exitOffset", Vector3(), true);
    m_interactOffset = table.GetVector3("interactOffset", Vector3(), true);
    m_turretPivotOffset = table.GetVector3("turretPivotOffset", Vector3(), true);
    m_projectileSpawnOffset = table.GetVector3("projectileSpawnOffset", Vector3(), false);
    m_maxProjectileSpeed = table.GetFloat("maxProjectileSpeed", 0.0f, true);
    m_usesGrenades = table.GetBool("usesGrenades", false, false);
    m_isRearTurret = table.GetBool("isRearTurret", false, false);
    // This has to come before the two blocks below, which rely on the flags it sets.
    FindSprites(true);
    // The resting translation is taken now, before any aiming, because SetAimDirection overwrites
    // the sprite's offset and builds each new one from this value.
    if (SpriteCollection* sprites = m_hasTurret ? GetCurrentSprites() : nullptr)
        m_turretBaseOffset = Matrix44::GetTranslation(sprites->GetSpriteOffset(TurretSprite));
    if (SpriteCollection* sprites = m_hasHatch ? GetCurrentSprites() : nullptr)
        if (Sprite* hatch = sprites->FindSprite(HatchSprite))
            if (MaterialAnimController* animation = hatch->GetAnimationController())
                animation->SetAnimation(HatchAnimation, true);
}

// The base offset is copied rather than read from the sprite again, since the sprite's offset may
// already hold a turned turret. The cooldown, the aimer and both counters are not carried over and
// start from their defaults.
ArtilleryShipComponent::ArtilleryShipComponent(const ArtilleryShipComponent& other)
    : InteractiveShipComponent(other), m_setupInfo(other.m_setupInfo),
      m_obstructionCheckMinDist(other.m_obstructionCheckMinDist), m_aimingHeightOffset(other.m_aimingHeightOffset),
      m_minAim(other.m_minAim), m_maxAim(other.m_maxAim), m_exitOffset(other.m_exitOffset),
      m_interactOffset(other.m_interactOffset), m_turretPivotOffset(other.m_turretPivotOffset),
      m_projectileSpawnOffset(other.m_projectileSpawnOffset), m_maxProjectileSpeed(other.m_maxProjectileSpeed),
      m_timeBetweenShots(other.m_timeBetweenShots), m_turretBaseOffset(other.m_turretBaseOffset),
      m_usesGrenades(other.m_usesGrenades), m_isRearTurret(other.m_isRearTurret), m_hasPower(other.m_hasPower)
{
    FindSprites(true);
    // The destructor discards these objects, so a copy needs its own; sharing the pointer would
    // discard one object twice.
    if (other.m_muzzleFlashEffect)
        m_muzzleFlashEffect = dynamic_cast<PositionalGameEffect*>(other.m_muzzleFlashEffect->Clone());
    if (other.m_projectilePrototype)
        m_projectilePrototype = dynamic_cast<Projectile*>(other.m_projectilePrototype->Clone());
}

ArtilleryShipComponent::~ArtilleryShipComponent()
{
    DeletePrototypes();
}

// Each pointer is cleared after its object is discarded, so no getter can hand out a stale one.
void ArtilleryShipComponent::DeletePrototypes()
{
    GameWorld::DiscardObject(m_grenadePrototype);
    m_grenadePrototype = nullptr;
    GameWorld::DiscardObject(m_projectilePrototype);
    m_projectilePrototype = nullptr;
    GameWorld::DiscardObject(m_muzzleFlashEffect);
    m_muzzleFlashEffect = nullptr;
}

GameObject* ArtilleryShipComponent::Clone() const
{
    return ENGINE_NEW ArtilleryShipComponent(*this);
}

void ArtilleryShipComponent::FindSprites(bool report)
{
    // Both flags become false when there is no current sprite collection, and the turret methods
    // then do nothing or return zero values.
    SpriteCollection* sprites = GetCurrentSprites();
    m_hasHatch = sprites && sprites->FindSprite(HatchSprite);
    m_hasTurret = sprites && sprites->FindSprite(TurretSprite);
    if (!report)
        return;
    if (!m_hasHatch)
        LogError(L"Error finding hatch sprite");
    if (!m_hasTurret)
        LogError(L"Error finding turret sprite");
}

Sprite* ArtilleryShipComponent::FindTurretSprite() const
{
    // The sprite is looked up on each call instead of being cached, so the result belongs to
    // whichever collection is current.
    SpriteCollection* sprites = m_hasTurret ? GetCurrentSprites() : nullptr;
    return sprites ? sprites->FindSprite(TurretSprite) : nullptr;
}

bool ArtilleryShipComponent::GetTurretTransform(Matrix44& out) const
{
    // On false the output matrix is left unwritten, so callers must test the result before using
    // it.
    SpriteCollection* sprites = GetCurrentSprites();
    if (!FindTurretSprite() || !sprites)
        return false;
    // The collection's place as the placeable's update sets it, after the sprite's offset.
    out.SetScaleRotationTranslation(GetScale(), GetPosition() + GetSpriteOffset(), Vector3(0.0f, 0.0f, 1.0f),
                                    GetRotation());
    // The sprite's offset, which holds the turret's rotation, is combined with the ship-side
    // placement, so the result contains both the component's own rotation and the aim.
    Matrix44::Multiply(out, sprites->GetSpriteOffset(TurretSprite));
    return true;
}

float ArtilleryShipComponent::GetTurretAngle() const
{
    SpriteCollection* sprites = FindTurretSprite() ? GetCurrentSprites() : nullptr;
    if (!sprites)
        return 0.0f;
    // Row 0 holds the cosine and sine that SetAimDirection wrote. For a left-facing gun this is
    // therefore the angle of the negated aim, the same one that is compared with the limits.
    const Vector3 axis = Matrix44::GetRow(sprites->GetSpriteOffset(TurretSprite), 0);
    return AngleOf(axis.y, axis.x);
}

Vector3 ArtilleryShipComponent::GetProjectileSpawnPosition() const
{
    Matrix44 turret;
    if (!GetTurretTransform(turret))
        return Vector3();
    // The negated pivot offset is the one sprite point that stays put while the turret turns, as
    // the translation in SetAimDirection shows. Aiming from it keeps the start of the line of fire
    // independent of the current turret angle.
    return Matrix44::TransformPoint(turret, m_turretPivotOffset * -1.0f);
}

Vector3 ArtilleryShipComponent::GetMuzzlePosition() const
{
    Matrix44 turret;
    if (!GetTurretTransform(turret))
        return Vector3();
    return Matrix44::TransformPoint(turret, m_projectileSpawnOffset);
}

Vector3 ArtilleryShipComponent::GetInteractionPosition() const
{
    return GetWorldCenter() + m_interactOffset;
}

void ArtilleryShipComponent::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    InteractiveShipComponent::AddToRenderQueue(frustum, queue);
    if (m_muzzleFlashEffect)
        m_muzzleFlashEffect->AddToRenderQueue(frustum, queue);
}

// ---------------------------------------------------------------------------------------
// Set-up

void ArtilleryShipComponent::SetSetupInfo(const std::wstring& itemName, const SharedPlaceableInfo& sharedInfo,
                                          const ArtillerySetupInfo& setupInfo)
{
    // The record must be stored before the two create calls, because both read their file names
    // from it.
    SetSharedInfo(itemName, sharedInfo);
    m_setupInfo = setupInfo;
    CreateProjectilePrototype();
    CreateMuzzleFlash();
}

void ArtilleryShipComponent::ApplyItemSetupInfo()
{
    const ArtilleryShipItemCreateInfo* item = FindItemCreateInfo<ArtilleryShipItemCreateInfo>();
    if (!item)
        return;
    SetSetupInfo(GetNameString(), item->GetPlaceableInfo(), item->GetWeaponSetup());
}

void ArtilleryShipComponent::CreateProjectilePrototype()
{
    // Both kinds are dropped first, so a repeated set-up neither leaks the old prototype nor
    // leaves one behind when the new record names no file.
    GameWorld::DiscardObject(m_grenadePrototype);
    m_grenadePrototype = nullptr;
    GameWorld::DiscardObject(m_projectilePrototype);
    m_projectilePrototype = nullptr;
    if (m_setupInfo.projectileFile.empty())
        return;
    if (m_usesGrenades)
    {
        GameWorld* world = GetWorld();
        if (!world)
            return;
        // Far from everything, and out of the physics world: it is only ever cloned.
        const Vector3 far(FLT_MAX, FLT_MAX, FLT_MAX);
        m_grenadePrototype = world->CreateObjectOfType<Grenade>(m_setupInfo.projectileFile, &far, 0.0f);
        if (!m_grenadePrototype)
            return;
        // The body is taken out of the simulation but stays attached to the prototype.
        if (PhysicsController* body = m_grenadePrototype->GetController())
            body->RemoveFromWorld();
        m_grenadePrototype->SetSetup(m_setupInfo.grenadeSetupInfo);
        m_grenadePrototype->SetTimeLeft(m_setupInfo.grenadeSetupInfo.timeToExplode);
        return;
    }
    ScriptSpace space;
    if (!space.RunFile(m_setupInfo.projectileFile.c_str()))
        return;
    // The script's global variables serve as the settings table from which the projectile is
    // constructed.
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    m_projectilePrototype = ENGINE_NEW Projectile(globals);
    if (!m_projectilePrototype)
        return;
    // A straight gun also takes its damage from the grenade part of the record. The attack type is
    // changed on a local copy, so the stored record keeps its own.
    DamageDesc damage = m_setupInfo.grenadeSetupInfo.damageDesc;
    damage.attackType = AttackType_HeavyProjectile;
    m_projectilePrototype->SetDamage(damage);
}

void ArtilleryShipComponent::CreateMuzzleFlash()
{
    GameWorld::DiscardObject(m_muzzleFlashEffect);
    m_muzzleFlashEffect = nullptr;
    GameWorld* world = GetWorld();
    if (m_setupInfo.muzzleFlash.empty() || !world)
        return;
    // This is only a starting place; Update moves the flash to the muzzle on each call.
    const Vector3 muzzle = GetMuzzlePosition();
    m_muzzleFlashEffect = world->CreateObjectOfType<PositionalGameEffect>(m_setupInfo.muzzleFlash, &muzzle, 0.0f);
    if (!m_muzzleFlashEffect)
        return;
    // The flash stays with the gun from shot to shot.
    m_muzzleFlashEffect->SetDestroyWhenFinished(false);
    // The flash stays idle until Fire restarts and activates it.
    m_muzzleFlashEffect->Deactivate();
}

// ---------------------------------------------------------------------------------------
// Power

void ArtilleryShipComponent::SetPowerReceived(float power)
{
    // A gun that requires no power skips the division and keeps a fraction of 1, which gives the
    // shortest interval. Otherwise the share is clamped, so surplus power does not shorten the
    // interval any further.
    const float required = GetRequiredPower();
    float fraction = 1.0f;
    if (required <= 0.0f)
        m_hasPower = true;
    else
    {
        fraction = Clamp(power / required, 0.0f, 1.0f);
        m_hasPower = power > 0.0f;
    }
    // Linear blend from the longest interval to the shortest. With a maximum of 2 s, a minimum of
    // 0.5 s and half the required power, it gives 2 + (0.5 - 2) * 0.5 = 1.25 s.
    m_timeBetweenShots = m_setupInfo.maxTimeBetweenShots +
                         (m_setupInfo.minTimeBetweenShots - m_setupInfo.maxTimeBetweenShots) * fraction;
    // A wait begun at low power is cut to the new interval, so a gun that regains power does not
    // sit out the old, longer delay.
    m_shotCooldown = std::min(m_shotCooldown, m_timeBetweenShots);
    PoweredShipComponent::SetPowerReceived(power);
}

void ArtilleryShipComponent::AppendExamineText(std::wstring& text) const
{
    InteractiveShipComponent::AppendExamineText(text);
    // The check protects the division below; an interval of 0.5 s is shown as 2.00 shots per
    // second.
    if (m_timeBetweenShots <= 0.0f)
    {
        ASSERT(false, L"Time between shots is not set for ship artillery");
        return;
    }
    text += FormatWide(L"Shots Per Second:  %3.2f\n", 1.0f / m_timeBetweenShots);
}

// ---------------------------------------------------------------------------------------
// Operators

void ArtilleryShipComponent::StartInteraction(GameObject* interactor)
{
    // The cast gives null for an interactor that is not a character; such an object is still
    // passed to the base class but is not put into the artillery state.
    Character* character = dynamic_cast<Character*>(interactor);
    // A dying character takes no station: the station's state would stand him up again.
    if (GetHealthState() != Intact || GetLivingInteractor() || (character && character->IsDyingOrDead()))
        return;
    InteractiveShipComponent::StartInteraction(interactor);
    if (character)
        character->UseArtillery(this);
}

void ArtilleryShipComponent::StopInteraction()
{
    // The gunner must be moved before the base call, because that call clears the record this
    // lookup depends on.
    if (GameObject* gunner = GetLivingInteractor())
        gunner->SetPosition(GetWorldCenter() + m_exitOffset);
    InteractiveShipComponent::StopInteraction();
}

Character* ArtilleryShipComponent::GetOperator() const
{
    // A living gunner takes precedence over the pilot, so the speed multiplier, the fire request
    // and the shot's owner come from the gunner whenever there is one.
    if (Character* gunner = dynamic_cast<Character*>(GetLivingInteractor()))
        return gunner;
    return dynamic_cast<Character*>(GetCluster() ? GetCluster()->GetPilotObject() : nullptr);
}

Character* ArtilleryShipComponent::GetAimingPilot() const
{
    // Null here makes Update fall back to GunnerAim, so a gun on an AI-controlled cluster is not
    // aimed at a pilot's target.
    const ConnectedComponentCluster* cluster = dynamic_cast<const ConnectedComponentCluster*>(GetCluster());
    if (!cluster || cluster->IsAIControlled())
        return nullptr;
    return cluster->GetPilot();
}

float ArtilleryShipComponent::GetProjectileSpeed() const
{
    const Character* op = GetOperator();
    const float m = op ? op->GetProjectileSpeedMultiplier() : 1.0f;
    return m_maxProjectileSpeed * m;
}

float ArtilleryShipComponent::GetProjectileGravity() const
{
    if (!m_grenadePrototype)
        return 0.0f;
    // Speed grows with the multiplier and gravity with its square, which keeps the arc's shape and
    // only changes how fast it is flown. With a multiplier of 2, the peak height v * v / (2 * g)
    // becomes 4 * v * v / (2 * 4 * g), the same height, reached in half the time.
    const Character* op = GetOperator();
    const float m = op ? op->GetProjectileSpeedMultiplier() : 1.0f;
    return m * m * m_grenadePrototype->GetGravity().y;
}

bool ArtilleryShipComponent::IsFireRequested() const
{
    const Character* op = GetOperator();
    const CharacterController* controller = op ? op->GetController() : nullptr;
    if (!controller)
        return false;
    // An operator who holds an artillery handle fires with the first action whatever the gun's
    // type. The second action is left for an operator without one, such as the pilot, on a grenade
    // gun.
    if (op->GetArtilleryHandle().placeable || !m_usesGrenades)
        return controller->WantsAction1();
    return controller->WantsAction2();
}

// ---------------------------------------------------------------------------------------
// Aiming

void ArtilleryShipComponent::Update(float dt)
{
    GameWorld* world = GetWorld();
    // Only the power indicator and the base update stop in a paused world. The aiming below goes
    // on, and Fire makes its own pause check. Without a world the gun counts as not paused.
    if (!world || !world->IsPaused())
    {
        UpdatePowerIndicator(dt);
        PlaceableObject::Update(dt);
    }
    if (GetHealthState() == Intact)
    {
        if (m_shotCooldown > 0.0f)
            m_shotCooldown -= dt;
        // Exactly one aiming path runs per update, and a pilot comes before a gunner.
        if (Character* pilot = GetAimingPilot())
            PilotAim(*pilot);
        else
            GunnerAim();
    }
    if (m_muzzleFlashEffect)
    {
        if (GetHealthState() != Intact)
            m_muzzleFlashEffect->StopControllers();
        // This follows the aiming step, so the flash sits at the muzzle of the angle just set and
        // keeps up with a moving ship.
        m_muzzleFlashEffect->SetPosition(GetMuzzlePosition());
        m_muzzleFlashEffect->Update(dt);
    }
}

void ArtilleryShipComponent::GunnerAim()
{
    // The gunner path has no obstruction check: a request fires even when the aim was outside the
    // limits, along the limit the turret stopped at.
    Character* gunner = dynamic_cast<Character*>(GetLivingInteractor());
    if (!gunner)
        return;
    // A gunner's shot leaves along the clamped direction too.
    SetAimDirection(gunner->GetAimDirection());
    if (IsFireRequested())
        Fire();
}

void ArtilleryShipComponent::PilotAim(Character& pilot)
{
    const Vector3 target = pilot.GetAimTarget();
    const Vector3 spawn = GetProjectileSpawnPosition();
    // This stays false unless the turret can really point at the target and the path is
    // acceptable, so each early way out below holds the shot back while still turning the turret.
    bool allowed = false;
    if (m_usesGrenades)
    {
        Vector3 aimPoint, hitPoint, hitNormal;
        GameObject* hitObject = nullptr;
        // Whether the arc reaches the target does not matter: the turret follows the aim.
        m_aimer.CalculateAim(IsRightFacing(), target, nullptr, GetProjectileSpeed(), GetProjectileGravity(), spawn,
                             m_obstructionCheckMinDist, aimPoint, hitObject, hitPoint, hitNormal);
        // The direction to the computed aim point is used, not the one to the target, because an
        // arc has to start at a different angle. A clamped turret would not follow the computed
        // arc, so the hit is then not examined.
        if (SetAimDirection(Normalised(aimPoint - spawn)))
            allowed = IsValidHit(hitObject, hitPoint, hitNormal);
    }
    else
    {
        // The vector runs from the target back to the gun. With the gun at x = 0, the target at x
        // = 10 and a skip distance of 3, dir is (-1, 0) and the ray starts at 10 - 7 = 3, then
        // runs on to 10.
        const Vector3 toGun = spawn - target;
        const float length = toGun.Length();
        const Vector3 dir = length > 0.0f ? toGun * (1.0f / length) : Vector3(1.0f, 0.0f, 0.0f);
        // With the target inside the skip distance there is no stretch left to test, so the turret
        // only turns toward it.
        if (length < m_obstructionCheckMinDist)
            SetAimDirection(dir * -1.0f);
        else
        {
            // The line of fire beyond the skip distance, from the gun's side to the target.
            const Vector3 from = target + dir * (length - m_obstructionCheckMinDist);
            // Starting the ray past the skip distance keeps parts close to the gun from counting
            // as obstacles.
            ClosestObjectRayCastCallback callback(nullptr, 0);
            if (Box2DManager* physics = Box2DManager::Find())
                physics->RayCast(Vector2(from.x, from.y), Vector2(target.x, target.y), &callback,
                                 Projectile::BaseRayMask, false);
            if (SetAimDirection(Normalised(target - spawn)))
            {
                GameObject* hit = callback.hitFixture ? PhysicalObject::GetObjectOfFixture(callback.hitFixture) : nullptr;
                // Meeting nothing on the way to the target counts as a clear line; otherwise the
                // object that was hit decides.
                allowed = !callback.hitFixture ||
                          IsValidHit(hit, Vector3(callback.hitPoint.x, callback.hitPoint.y, 0.0f),
                                     Vector3(callback.hitNormal.x, callback.hitNormal.y, 0.0f));
            }
        }
    }
    if (allowed && IsFireRequested())
        Fire();
}

bool ArtilleryShipComponent::IsValidHit(GameObject* object, const Vector3& point, const Vector3& normal) const
{
    // Another airship is a valid target; only the grid that carries this gun is refused.
    if (Airship* ship = dynamic_cast<Airship*>(object))
        return ship != GetGrid();
    if (WorldArea* area = dynamic_cast<WorldArea*>(object))
    {
        IntVector2 cell;
        // The hit point lies on the surface, so one unit against the normal moves it into the
        // solid cell. A hit at (10, 5) with normal (0, 1) looks up the cell that contains (10, 4).
        area->GetCellCoords(point - normal * 1.0f, cell);
        const BuildingManager* buildings = area->GetBuildingManager();
        const Building* building = buildings ? buildings->FindBuildingNextTo(cell) : nullptr;
        // Buildings are told apart by cluster, so a part of the same connected structure is
        // refused. Ground with no building next to it falls through to the valid result.
        if (building)
            return building->GetCluster() != GetCluster();
    }
    return true;
}

bool ArtilleryShipComponent::SetAimDirection(const Vector3& direction)
{
    SpriteCollection* sprites = FindTurretSprite() ? GetCurrentSprites() : nullptr;
    if (!sprites)
        return false;
    Vector3 dir = direction;
    // The limits are written for a right-facing gun, so a left-facing aim is negated before the
    // comparison: (-1, 0.5) becomes (1, -0.5), about -27 degrees. Fire undoes this for the shot.
    if (!IsRightFacing())
        dir = dir * -1.0f;
    const float angle = AngleOf(dir.y, dir.x);
    bool within = true;
    // The angle lies between -pi and pi, so an aim behind the gun stops at the limit on its own
    // side of zero. With limits of -30 and 80 degrees, 170 is held at 80 and -170 at -30.
    if (angle < m_minAim || angle > m_maxAim)
    {
        const float limit = angle < m_minAim ? m_minAim : m_maxAim;
        dir = Vector3(std::cos(limit), std::sin(limit), 0.0f);
        within = false;
    }
    else
        dir = Normalised(Vector3(dir.x, dir.y, 0.0f));
    // A zero direction has passed as angle 0 but has no length; without this fallback the matrix
    // would flatten the sprite to nothing.
    if (dir.x == 0.0f && dir.y == 0.0f)
        dir = Vector3(1.0f, 0.0f, 0.0f);
    Matrix44 rotation;
    rotation.SetIdentity();
    // Rows hold the axes: the x axis in 0 and 1, the y axis in 4 and 5, and the translation in 12
    // to 14. The y axis is the x axis turned by a quarter turn, so the matrix is a pure rotation.
    rotation.m[0] = dir.x;
    rotation.m[1] = dir.y;
    rotation.m[4] = -dir.y;
    rotation.m[5] = dir.x;
    // The turret turns about its pivot.
    const Vector3 turned = Matrix44::TransformVector(rotation, m_turretPivotOffset);
    // This translation cancels the pivot's movement. With a pivot offset of (2, 0) and a quarter
    // turn, turned is (0, 2) and the translation is the base plus (-2, 2). The sprite point (-2,
    // 0) rotates to (0, -2) and lands on the base plus (-2, 0), just where it lies without
    // rotation.
    const Vector3 translation = m_turretBaseOffset + turned - m_turretPivotOffset;
    rotation.m[12] = translation.x;
    rotation.m[13] = translation.y;
    rotation.m[14] = translation.z;
    sprites->SetSpriteOffset(TurretSprite, rotation);
    return within;
}

// ---------------------------------------------------------------------------------------
// Firing

void ArtilleryShipComponent::Fire()
{
    GameWorld* world = GetWorld();
    Matrix44 turret;
    // A paused world does not change: no ammunition is spent and nothing leaves.
    if ((world && world->IsPaused()) || !GetTurretTransform(turret) || m_shotCooldown > 0.0f || !m_hasPower)
        return;
    // Adding instead of assigning carries a small overrun into the next wait: at -0.01 s with an
    // interval of 0.5 s, the next shot is due after 0.49 s. It is charged before the ammunition
    // check, so the out-of-ammo sound also repeats at the firing rate.
    m_shotCooldown += m_timeBetweenShots;
    const Vector3 position = GetWorldCenter();
    // Ammunition is taken only when the responsible object is a character; with any other, the
    // shot goes ahead without using an item.
    if (Character* op = dynamic_cast<Character*>(GetResponsibleObject()))
    {
        if (!op->HasInfiniteAmmo())
        {
            Inventory* inventory = op->GetInventory();
            const wchar_t* ammo = GetAmmunitionName();
            // A missing inventory is treated like an empty one. Leaving here means no shot is
            // counted and no flash is shown.
            if (!inventory || inventory->GetItemCount(ammo) < 1)
            {
                ++m_outOfAmmoCount;
                if (AudioManager* audio = AudioManager::Find())
                    audio->PlayOneShotAtPosition(position, Vector3(), 1.0f,
                                                 AUDIO_EVENT_SOUND_WEAPONSANDITEMS_TURRET_OUT_OF_AMMO);
                return;
            }
            inventory->RemoveItemAmount(ammo, 1);
        }
    }
    const Vector3 spawn = Matrix44::TransformPoint(turret, m_projectileSpawnOffset);
    const Vector3 axis = Matrix44::GetRow(turret, 0);
    // The angle comes from the turret's world transform, so it includes the component's rotation
    // as well as the aim. The random part, scaled by accuracyRads, is drawn anew for each shot.
    const float angle = AngleOf(axis.y, axis.x) + RandomCentredFloat() * m_setupInfo.accuracyRads;
    Vector3 dir(std::cos(angle), std::sin(angle), 0.0f);
    // For a left-facing gun the sprite's axis points opposite to the aim, so an axis of (1, 0) has
    // to give a shot along (-1, 0).
    if (!IsRightFacing())
    {
        dir.x = -dir.x;
        dir.y = -dir.y;
    }
    dir = Normalised(dir);
    Vector3 velocity = dir * GetProjectileSpeed();
    // The ship's own motion is added, so the shot leaves at the gun's speed as seen from the
    // moving ship.
    if (Airship* ship = dynamic_cast<Airship*>(GetGrid()))
        velocity += ship->GetVelocity();
    if (m_usesGrenades)
        FireGrenade(spawn, angle, velocity);
    else
        FireProjectile(velocity, spawn);
    ++m_shotsFired;
    if (AudioManager* audio = AudioManager::Find())
        audio->PlayOneShotAtPosition(position, Vector3(), 1.0f,
                                     m_usesGrenades ? AUDIO_EVENT_SOUND_WEAPONSANDITEMS_ARTILLERY_FIRE
                                                    : AUDIO_EVENT_SOUND_WEAPONSANDITEMS_TURRET_FIRE);
    if (m_muzzleFlashEffect)
    {
        // Restarting before activating makes each shot play the flash from its beginning, even
        // when the previous one is still running.
        m_muzzleFlashEffect->Restart();
        m_muzzleFlashEffect->Activate();
    }
}

void ArtilleryShipComponent::FireGrenade(const Vector3& spawn, float angle, const Vector3& velocity)
{
    GameWorld* world = GetWorld();
    if (!m_grenadePrototype || !world)
        return;
    Character* op = GetOperator();
    // The lambda adjusts the launched copy and leaves the prototype untouched. Without an operator
    // it returns at once, so none of the values below are applied.
    LaunchCopyOf(*m_grenadePrototype, *world, spawn, angle, [&](Grenade& grenade) {
        if (!op)
            return;
        grenade.SetVelocity(velocity);
        // Speed and gravity must come from the same multiplier, as they do in PilotAim, or the
        // grenade would leave the arc that was checked.
        grenade.SetForceOfGravity(GetProjectileGravity());
        grenade.SetThrowerId(op->GetId());
        // The shell leaves past its gunner.
        if (Box2DController* body = dynamic_cast<Box2DController*>(grenade.GetController()))
            body->SetIgnoredController(op->PhysicalObject::GetController());
    });
}

void ArtilleryShipComponent::FireProjectile(const Vector3& velocity, const Vector3& spawn)
{
    GameWorld* world = GetWorld();
    if (!m_projectilePrototype || !world)
        return;
    Projectile::LaunchSettings launch;
    launch.position = spawn;
    // The angle is taken from the full velocity, ship motion included, so the projectile points
    // along its actual path.
    launch.angle = AngleOf(velocity.y, velocity.x);
    launch.velocity = velocity;
    if (Character* op = GetOperator())
    {
        // The operator's multiplier once more (the speed already holds it once).
        launch.velocity = velocity * op->GetProjectileSpeedMultiplier();
        launch.ownerId = op->GetId();
    }
    m_projectilePrototype->Launch(*world, launch);
}
