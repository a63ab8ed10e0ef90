#pragma once
// A gun mounted on a ship: a heavy gun that lobs grenades along arcs ("usesGrenades" true)
// or a fast gun that fires straight projectiles. A character mans it directly (standing at
// it, aiming with its own aim, firing with the primary action), or the pilot at the ship's
// control panel aims every gun of the ship at the cursor at once (straight guns fire with
// the primary action, grenade guns with the secondary one). The pilot's shot is held back
// while the line of fire meets the own ship or building, or the target is nearer than the
// skip distance. Each shot takes one ammunition item from the operator: "ArtilleryAmmo" for
// the grenade gun, "MinigunAmmo" otherwise; without one the out-of-ammo sound plays.
//
// Its fire rate follows its power: minTimeBetweenShots apart at full power, up to
// maxTimeBetweenShots with almost none; no power, no shot (a gun that needs none fires at
// the quickest rate). A paused world fires nothing (the turret still turns).
//
//   objectType = "ShipArtillery"
//   usesGrenades = true               -- a grenade gun
//   isRearTurret = false              -- the gunner faces the ship's back ("Rear_turret_aiming")
//   obstructionCheckMinDist = 3       -- the line of fire from the gun that is not checked
//   aimingHeightOffset = 0
//   minAimDegrees = -30, maxAimDegrees = 80   -- the turret's angle limits
//   exitOffset, interactOffset = {x, y, 0}    -- where a gunner leaves it and uses it
//   turretPivotOffset = {x, y, 0}     -- the turret turns about this point of its sprite
//   projectileSpawnOffset = {x, y, 0} -- the muzzle, in the turret sprite's space
//   maxProjectileSpeed = 60
//   sprites = { { name = "Hatch", ... }, { name = "Turret", ... } }
//
// Left-facing guns turn their turret by half a turn (both components of the aim negated);
// their art is drawn for it. The item that places the gun gives its weapon record
// (ArtillerySetupInfo), which makes the grenade or projectile prototype and the muzzle
// flash. Nothing of the firing state is saved.

#include "Core/Math/Matrix44.h"
#include "Game/AI/Firing/BallisticAimer.h"
#include "Game/GameObject/Ship/Components/InteractiveShipComponent.h"
#include "Game/Items/CreateInfos/ArtilleryShipItemCreateInfo.h"

class Character;
class Grenade;
class PositionalGameEffect;
class Projectile;
class Sprite;

class ArtilleryShipComponent : public InteractiveShipComponent
{
public:
    explicit ArtilleryShipComponent(ScriptTableAccessor& table);
    // The setup and settings, the sprites found again in the copy's set and a copy of the
    // muzzle flash (and of a straight gun's prototype).
    ArtilleryShipComponent(const ArtilleryShipComponent& other);
    ~ArtilleryShipComponent() override;

    GameObject* Clone() const override;
    // Examining opens the examine screen on this component.
    bool CanBeExamined() const override { return true; }
    void Examine(GameObject*) override { RequestExamine(); }
    // The placeable's, then the muzzle flash.
    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;
    void Update(float dt) override;
    // The item of the gun's name (a "PlaceArtilleryShipItem") gives its records.
    void ApplyItemSetupInfo() override;
    // The interval between shots follows the power share.
    void SetPowerReceived(float power) override;
    float GetObstruction() const override { return 0.0f; }
    // The powered lines, then "Shots Per Second:  %3.2f\n".
    void AppendExamineText(std::wstring& text) const override;

    bool CanInteract() const override { return GetLivingInteractor() == nullptr && GetHealthState() == Intact; }
    // Nothing unless intact; the gunner is recorded and stands at the gun.
    void StartInteraction(GameObject* interactor) override;
    // A living gunner is put down at the exit; then the record is cleared.
    void StopInteraction() override;
    Vector3 GetInteractionPosition() const override;

    // The item's records: the placeable's and the weapon's; the prototype of the shot and
    // the muzzle flash are made again.
    void SetSetupInfo(const std::wstring& itemName, const SharedPlaceableInfo& sharedInfo,
                      const ArtillerySetupInfo& setupInfo);
    const ArtillerySetupInfo& GetSetupInfo() const { return m_setupInfo; }

    // One shot, when the cooldown is over and the gun has power (see the header).
    void Fire();
    // The muzzle speed: maxProjectileSpeed times the operator's projectile-speed
    // multiplier (1 without an operator).
    float GetProjectileSpeed() const;
    // 0 for a straight gun; else m^2 times the grenade's gravity.
    float GetProjectileGravity() const;
    // The turret's pivot in the world; zero without a turret sprite.
    Vector3 GetProjectileSpawnPosition() const;
    // The muzzle in the world (projectileSpawnOffset through the turret); zero without one.
    Vector3 GetMuzzlePosition() const;
    // Turns the turret along the direction, kept within the limits; true when it was within
    // them (false, and nothing, without a turret sprite).
    bool SetAimDirection(const Vector3& direction);
    // Whether a shot that meets the object at the point would strike something other than
    // the own ship or building.
    bool IsValidHit(GameObject* object, const Vector3& point, const Vector3& normal) const;
    // Whether the operator asks for a shot (see the header).
    bool IsFireRequested() const;

    // The live gunner, else the pilot of the gun's network; null without either.
    Character* GetOperator() const;
    // The pilot of the gun's network while it is not flown by the ship's own AI.
    Character* GetAimingPilot() const;

    bool UsesGrenades() const { return m_usesGrenades; }
    // The gunner's ammunition item.
    const wchar_t* GetAmmunitionName() const { return m_usesGrenades ? L"ArtilleryAmmo" : L"MinigunAmmo"; }
    // Whether the gunner faces the ship's back.
    bool IsRear() const { return m_isRearTurret; }
    float GetTimeBetweenShots() const { return m_timeBetweenShots; }
    float GetShotCooldown() const { return m_shotCooldown; }
    void SetShotCooldown(float seconds) { m_shotCooldown = seconds; }
    bool HasPower() const { return m_hasPower; }
    float GetObstructionCheckMinDist() const { return m_obstructionCheckMinDist; }
    float GetMinAim() const { return m_minAim; }
    float GetMaxAim() const { return m_maxAim; }
    float GetMaxProjectileSpeed() const { return m_maxProjectileSpeed; }
    // The turret's current angle (radians, the x axis of its sprite's offset).
    float GetTurretAngle() const;
    Grenade* GetGrenadePrototype() const { return m_grenadePrototype; }
    Projectile* GetProjectilePrototype() const { return m_projectilePrototype; }
    PositionalGameEffect* GetMuzzleFlash() const { return m_muzzleFlashEffect; }
    // Shots that left the gun, and out-of-ammunition sounds (for measurement and tests).
    int32_t GetShotsFired() const { return m_shotsFired; }
    int32_t GetOutOfAmmoCount() const { return m_outOfAmmoCount; }

private:
    ArtilleryShipComponent& operator=(const ArtilleryShipComponent&) = delete;

    void GunnerAim();
    void PilotAim(Character& pilot);
    void FireGrenade(const Vector3& spawn, float angle, const Vector3& velocity);
    void FireProjectile(const Vector3& velocity, const Vector3& spawn);
    void CreateProjectilePrototype();
    void CreateMuzzleFlash();
    void DeletePrototypes();
    // The turret sprite of the drawn set, and its place in the world.
    Sprite* FindTurretSprite() const;
    bool GetTurretTransform(Matrix44& out) const;
    void FindSprites(bool report);

    ArtillerySetupInfo m_setupInfo;
    float m_obstructionCheckMinDist = 0.0f;
    float m_aimingHeightOffset = 0.0f;
    float m_minAim = 0.0f;
    float m_maxAim = 0.0f;
    Vector3 m_exitOffset;
    Vector3 m_interactOffset;
    Vector3 m_turretPivotOffset;
    // Owned.
    Grenade* m_grenadePrototype = nullptr;
    Projectile* m_projectilePrototype = nullptr;
    Vector3 m_projectileSpawnOffset;
    float m_maxProjectileSpeed = 0.0f;
    float m_timeBetweenShots = 1.0f;
    float m_shotCooldown = 0.0f;
    bool m_hasHatch = false;
    bool m_hasTurret = false;
    // Owned.
    PositionalGameEffect* m_muzzleFlashEffect = nullptr;
    Vector3 m_turretBaseOffset;
    BallisticAimer m_aimer;
    bool m_usesGrenades = false;
    bool m_isRearTurret = false;
    bool m_hasPower = false;
    int32_t m_shotsFired = 0;
    int32_t m_outOfAmmoCount = 0;
};
