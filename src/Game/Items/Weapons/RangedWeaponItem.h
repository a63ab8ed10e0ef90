#pragma once
// A gun: "RangedWeapon" in the catalogue. While its wielder holds the use action it fires
// bursts of projectiles, using ammunition items from the wielder's inventory.
//
//   { objectType = "RangedWeapon", name = "Pistol", inventorySetupInfo = {...},
//     configFile = "../Data/Objects/Items/Weapons/Pistol.lua",
//     rangedWeaponSetupInfo = { accuracyRads = 0.05, timeBetweenShots = 0.4, shotsPerBurst = 1,
//                               ammoItem = "Bullets", projectileFile = "...", ... } }
//
// The configuration file adds to the weapon keys:
//   recoilTime = 0.1                         -- how long a burst holds the firing stance
//   projectileSpawnOffset = { 1.2, 0.1, 0 }  -- where shots leave, on the weapon segment
//   muzzleFlashOffset = { 1.25, 0.1, 0 }     -- where the flash sits, on the weapon segment
//   canAimAtBackground = true                -- optional
//
// The burst machine: idle (no shots owed, burstTimer counting down to the next start) and
// bursting (shotsRemaining > 0, shotTimer spacing the shots). While the trigger is held a
// burst starts whenever burstTimer runs out, its size limited by the ammunition; a burst
// of size 0 only clicks, once per trigger cycle. Releasing the trigger drops the rest of a
// burst. Projectiles are clones of one prototype read from the projectile file.

#include "Core/Math/Vector3.h"
#include "Game/Audio/AudioGUID.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameObject/Character/Traits/CharacterStats.h"
#include "Game/Items/Weapons/WeaponItem.h"

#include <cstdint>
#include <string>

class PositionalGameEffect;
class Projectile;
class ScriptTableAccessor;

// The game values of a gun, copied into every item of the definition.
struct RangedWeaponSetupInfo
{
    RangedWeaponSetupInfo();

    // The largest spread of a shot around the weapon's forward direction, in radians.
    float accuracy = 0.0f;
    // After a burst's last shot, the time before the next burst may start.
    float timeBetweenShots = 1.0f;
    // The spacing of the shots inside one burst (0 fires the whole burst at once).
    float timeBetweenBursts = 1.0f;
    int32_t shotsPerBurst = 1;
    float projectileSpeed = 1.0f;
    // The speed varies uniformly by up to this much either way.
    float projectileSpeedVariance = 1.0f;
    // The largest aim recoil per firing update, in radians.
    float recoilPerShot = 0.0f;
    // The impulse against the wielder's body per shot.
    float kickBackPerShot = 0.0f;
    // The whole aiming arc, in radians.
    float rangeOfMovement = 3.1415927f;
    // Equipment colours of the weapon's sprites.
    int32_t primaryColour;
    int32_t secondaryColour;
    // One ammunition item per firing update instead of one per shot.
    bool useOnlyOneAmmoPerBurst = false;
    // The item name of the ammunition.
    std::wstring ammoItem;
    // The sound of a firing update; the pistol's unless the record names one.
    AudioGUID fireSound;
    // The Lua file of the projectile.
    std::string projectileFile;
    // The object file of the muzzle flash.
    std::wstring muzzleFlash;
    // What each projectile carries.
    DamageDesc damage;
    // What the wielder gains while the gun is equipped.
    CharacterStats traits;

    // "accuracyRads", "timeBetweenShots", "timeBetweenBursts", "shotsPerBurst",
    // "projectileSpeed", "projectileSpeedVariance", "recoilPerShotDegs", "kickBackPerShot",
    // "rangeOfMovementDegs" (degrees), "primaryColorName", "secondaryColorName",
    // "damageDesc" (when present), "useOnlyOneAmmoPerBurst", "ammoItem" (optional),
    // "projectileFile", "muzzleFlash", "fireSound" (optional), "characterTraits"
    // ("characterTraits table not found." without it). A missing expected key is reported
    // and keeps its default.
    void Load(ScriptTableAccessor& table);
};

class RangedWeaponItem : public WeaponItem
{
public:
    RangedWeaponItem(const std::wstring& name, const InventorySetupInfo& setupInfo);
    // A copy of the looks and the game values (its own projectile prototype) without a
    // wielder, a burst in progress or a muzzle flash.
    RangedWeaponItem(const RangedWeaponItem& other);
    ~RangedWeaponItem() override;

    void Update(float dt) override;
    void Render(const Frustum& frustum, RenderQueue* queue) override;
    // As any weapon, then the aiming arc, both timers cleared and the muzzle flash made on
    // the first equip.
    void Equip(Character* character) override;
    // Drops a burst in progress, lifts the aim limits and the recoil, switches the flash
    // off and unequips as any weapon.
    void Unequip(Character* character) override;
    void Use(Character* user, GameWorld* world) override;
    void StopUse(Character* user, GameWorld* world) override;
    bool CanAimAtBackground() const override { return m_canAimAtBackground; }
    float GetRange() const override { return 3.4028235e38f; }
    // The count of the wielder's first item of the ammunition; 0 without one.
    int32_t GetAvailableCount() const override;
    void AppendTooltip(std::wstring& text) const override;
    // The weapon keys, "recoilTime", "projectileSpawnOffset", "muzzleFlashOffset" (all
    // expected), "canAimAtBackground" (optional), then the colours.
    void LoadSetup(ScriptTableAccessor& table) override;

    // Copies the catalogue's record into the item: the projectile prototype from its file,
    // the traits into the EquipInfo, the colours onto the sprites.
    void ApplySetupInfo(const RangedWeaponSetupInfo& setup);
    const RangedWeaponSetupInfo& GetWeaponSetup() const { return m_setup; }
    // Tints the sprites with the record's two colours.
    virtual void ApplyColours();

    // The offset (in the weapon segment's space) as a world point, z 0; the offset itself
    // without a wielder or a weapon segment.
    Vector3 GetWeaponPoint(const Vector3& offset) const;

    // A projectile made from the file's globals; null (after the script layer's report)
    // when the file does not run.
    static Projectile* LoadProjectilePrototype(const std::string& fileName);

    const Projectile* GetProjectilePrototype() const { return m_projectilePrototype; }
    PositionalGameEffect* GetMuzzleFlash() const { return m_muzzleFlashEffect; }
    float GetRecoilTime() const { return m_recoilTime; }
    const Vector3& GetProjectileSpawnOffset() const { return m_projectileSpawnOffset; }
    const Vector3& GetMuzzleFlashOffset() const { return m_muzzleFlashOffset; }
    int32_t GetShotsRemaining() const { return m_shotsRemaining; }
    float GetBurstTimer() const { return m_burstTimer; }
    float GetShotTimer() const { return m_shotTimer; }

private:
    RangedWeaponItem& operator=(const RangedWeaponItem&) = delete;

    // The burst size for the wielder's ammunition.
    int32_t BurstSize() const;
    void Fire(int32_t shots, bool newBurst);
    void SpawnProjectile(const Vector3& spawnPoint, float angle, const Vector3& velocity);
    void ConsumeAmmo(int32_t shots);
    void ApplyAimRecoil();
    void ApplyKickBack(const Vector3& forward);
    void PlayFireSound() const;
    void PlayOutOfAmmoSound() const;
    GameWorld* GetGameWorld() const;

    RangedWeaponSetupInfo m_setup;
    float m_recoilTime = 0.1f;
    Vector3 m_projectileSpawnOffset;
    Vector3 m_muzzleFlashOffset;
    Projectile* m_projectilePrototype = nullptr;
    float m_shotTimer = 0.0f;
    float m_burstTimer = 0.0f;
    int32_t m_shotsRemaining = 0;
    bool m_canAimAtBackground = true;
    PositionalGameEffect* m_muzzleFlashEffect = nullptr;
};

// Takes the held gun's aim recoil back toward zero: recoil x clamp(1 - 3 dt, 0, 1).
float DecayAimRecoil(float recoil, float dt);
