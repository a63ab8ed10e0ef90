#pragma once
// The thrown weapon: "ThrowableWeapon" in the catalogue. While its use action is held the
// wielder throws grenades toward the aim point at a fixed rate.
//
//   { objectType = "ThrowableWeapon", name = "Grenade", inventorySetupInfo = {...},
//     configFile = "../Data/Objects/Items/Weapons/Grenade.lua",
//     throwableItemSetupInfo = { timeBetweenThrows = 1, projectilesPerThrow = 1, spreadAngle = 0,
//                                maxThrowSpeed = 50, rotationsPerSecond = 1,
//                                alwaysThrowAtMaxSpeed = false, grenadeSetupInfo = {...} } }
//
// Its configuration file adds "grenadeSpawnOffset" (how far from the wielder's centre a
// grenade appears) and "grenadeFile" (the grenade's object file). Each throw turns the
// wielder toward the aim target and, a moment later, releases a volley: projectilesPerThrow
// grenades fanned over spreadAngle, at a speed that grows with the distance to the target
// (full speed from 70 units), spinning. A volley uses one item of the stack.

#include "Core/Math/Vector3.h"
#include "Game/GameObject/Projectile/GrenadeSetupInfo.h"
#include "Game/Items/Weapons/WeaponItem.h"

#include <cstdint>

class ScriptTableAccessor;

// The throwing values of the weapon, copied into every item of the definition.
struct GrenadeWeaponSetupInfo
{
    float timeBetweenThrows = 1.0f;
    int32_t projectilesPerThrow = 1;
    // In radians.
    float spreadAngle = 0.0f;
    float maxThrowSpeed = 50.0f;
    float rotationsPerSecond = 0.0f;
    bool alwaysThrowAtMaxSpeed = false;
    // What every thrown grenade does.
    GrenadeSetupInfo grenadeSetup;

    // "timeBetweenThrows", "projectilesPerThrow", "spreadAngle" (degrees), "maxThrowSpeed",
    // "rotationsPerSecond", "alwaysThrowAtMaxSpeed", all expected: a missing one is
    // reported and keeps its default; then the "grenadeSetupInfo" table.
    void Load(ScriptTableAccessor& table);
};

class Grenade;

class GrenadeWeaponItem : public WeaponItem
{
public:
    // The seconds between the start of a throw and the release of the volley.
    static constexpr float ReleaseDelay = 0.1f;
    // The seconds the wielder holds its throwing pose.
    static constexpr float ThrowPoseTime = 0.5f;
    // From this distance to the target on, grenades leave at full speed.
    static constexpr float FullSpeedDistance = 70.0f;

    GrenadeWeaponItem(const std::wstring& name, const InventorySetupInfo& setupInfo);
    // The setup and the configuration; a copy starts idle.
    GrenadeWeaponItem(const GrenadeWeaponItem& other);
    ~GrenadeWeaponItem() override {}

    InventoryItem* Clone() const override;
    // Runs the throw while there is a wielder in a world that is not paused.
    void Update(float dt) override;
    void Unequip(Character* character) override;
    // Requests throws until StopUse.
    void Use(Character* user, GameWorld* world) override;
    void StopUse(Character* user, GameWorld* world) override;
    // While requested or while a throw is on its way out.
    bool IsInUse() const override;
    bool CanAimAtBackground() const override { return false; }
    float GetRange() const override { return 0.0f; }
    // The weapon keys, then "grenadeSpawnOffset" (4) and "grenadeFile", both expected.
    void LoadSetup(ScriptTableAccessor& table) override;
    // The setup's colours on the weapon's sprites.
    void ApplyColours();

    // Copies the catalogue's record into the item.
    void ApplySetupInfo(const GrenadeWeaponSetupInfo& setup);
    const GrenadeWeaponSetupInfo& GetWeaponSetup() const { return m_setup; }
    float GetGrenadeSpawnOffset() const { return m_grenadeSpawnOffset; }
    const std::wstring& GetGrenadeFile() const { return m_grenadeFile; }
    float GetCooldown() const { return m_cooldown; }
    bool IsThrowRequested() const { return m_throwRequested; }

    // The fraction of the full throwing speed for a target at the distance.
    static float SpeedFactor(float distance, bool alwaysMax);
    // The direction of grenade i of an n-grenade volley around d.
    static Vector3 VolleyDirection(const Vector3& d, int32_t i, int32_t n, float spreadAngle);

private:
    // Releases the volley toward the wielder's aim target.
    void Throw();
    // One grenade along u; null when it could not be made.
    Grenade* ThrowGrenade(const Vector3& origin, const Vector3& u, float angle, float speed, float spin);

    GrenadeWeaponSetupInfo m_setup;
    float m_grenadeSpawnOffset = 4.0f;
    std::wstring m_grenadeFile;
    float m_cooldown = 0.0f;
    float m_releaseTimer = 0.0f;
    bool m_throwRequested = false;
};
