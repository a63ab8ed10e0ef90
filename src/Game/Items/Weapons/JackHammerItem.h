#pragma once
// The mining drill: "JackHammer" in the catalogue. While its wielder holds the use action
// it strikes what the wielder aims at every timeBetweenAttacks seconds. Its record sits
// under the same key as a hand weapon's:
//
//   { objectType = "JackHammer", name = "JackHammer", inventorySetupInfo = {...},
//     configFile = "../Data/Objects/Items/Weapons/JackHammer.lua",
//     meleeWeaponSetupInfo = { timeBetweenAttacks = 0.1, attackRange = 12, recoilPerShotDegs = 5,
//                              primaryColorName = "Steel", secondaryColorName = "Cyan",
//                              attackSound = "AUDIO_EVENT_SOUND_WEAPONSANDITEMS_JACKHAMMER",
//                              damageDesc = { attackType = "Mining", physicalDamage = 8 },
//                              characterTraits = {} } }
//
// What it aims at follows the wielder's aiming mode: the picked object (0), the picked
// block cell (1 background, 2 platform), or in free aiming (3) whatever a ray from the aim
// point toward the aim target meets within attackRange. The block cell under the drill is
// marked on its grid while it is targeted, so the player sees what will be hit; the mark
// is taken off at every update and when the drill is put away or destroyed.

#include "Core/Math/IntVector2.h"
#include "Core/Math/Vector3.h"
#include "Game/GameObject/Island/BlockGridMarks.h"
#include "Game/Items/Weapons/StrikeWeaponSetupInfo.h"
#include "Game/Items/Weapons/WeaponItem.h"

#include <cstdint>

class BlockGridObject;
class GameObject;
class GameWorld;
class ScriptTableAccessor;

// The game values of the drill, copied into every item of the definition.
struct JackHammerSetupInfo : StrikeWeaponSetupInfo
{
    // The drill's own sound; mining damage.
    JackHammerSetupInfo();

    // The largest aim recoil per strike, in radians.
    float recoilPerShot = 0.0f;

    // "timeBetweenAttacks", "attackRange", "recoilPerShotDegs" (degrees),
    // "primaryColorName", "secondaryColorName", "attackSound" (optional), "damageDesc"
    // (when present), "characterTraits" ("characterTraits table not found." without it).
    // A missing expected key is reported and keeps its default.
    void Load(ScriptTableAccessor& table);
};

class JackHammerItem : public WeaponItem
{
public:
    // Looks up the category "Pickup", which the drill's rays pass through.
    JackHammerItem(const std::wstring& name, const InventorySetupInfo& setupInfo);
    // A copy of the looks and the game values, without a marked cell or a running timer.
    JackHammerItem(const JackHammerItem& other);
    // Takes the mark off the cell it left marked.
    ~JackHammerItem() override;

    // Takes the mark off the marked cell (unless the same cell is marked again); with a
    // living wielder in a running world: the recoil decays, the timer runs, and the aiming
    // mode picks what is drilled and marked.
    void Update(float dt) override;
    // Unmarks the marked cell, clears the wielder's recoil and unequips as any weapon.
    void Unequip(Character* character) override;
    bool CanAimAtBackground() const override { return true; }
    float GetRange() const override { return m_setup.attackRange; }
    int32_t GetAvailableCount() const override { return 1; }
    // The weapon keys, then the colours.
    void LoadSetup(ScriptTableAccessor& table) override;

    // Copies the catalogue's record into the item: the traits into the EquipInfo, the
    // colours onto the sprites.
    void ApplySetupInfo(const JackHammerSetupInfo& setup);
    const JackHammerSetupInfo& GetWeaponSetup() const { return m_setup; }
    void ApplyColours();

    // The cell marked as the drill's target; grid id -1 when none.
    const CellMarkRequest& GetMarkedCells() const { return m_markedCells; }
    float GetAttackTimer() const { return m_attackTimer; }

private:
    JackHammerItem& operator=(const JackHammerItem&) = delete;

    // Takes the mark off the marked cell, and forgets it.
    void UnmarkCells();
    // Update's work after the weapon's, between taking up last update's mark and taking it off.
    void UpdateTarget(float dt);
    // Runs the timer; true when this update strikes (stance, recoil and sound done).
    bool StrikeTimer(float dt);
    void HitPickedObject(const Vector3& aimPoint, const Vector3& aimTarget, bool strikeNow);
    void HitPickedBlock(const Vector3& aimPoint, const Vector3& aimTarget, bool strikeNow);
    void HitFreeAim(const Vector3& aimPoint, const Vector3& aimTarget, bool strikeNow);
    void DrillBlockAt(const Vector3& point, const Vector3& normal, BlockGridObject* grid, bool strikeNow);
    void DrillCell(const IntVector2& cell, BlockGridObject* grid, const Vector3& impactVelocity,
                   const Vector3& hitPosition, const Vector3& hitNormal, bool strikeNow);
    void DamageObject(GameObject* object, int32_t fixtureId, const Vector3& impactVelocity,
                      const Vector3& hitPosition, const Vector3& hitNormal);

    CellMarkRequest m_markedCells;
    // The world of the marked cell's grid (not owned): a drill is wielded in its world, and a
    // wielded drill goes before its wielder and the world.
    GameWorld* m_markedWorld = nullptr;
    // Inside Update: the mark is last update's and comes off unless the cell is marked again.
    bool m_markPending = false;
    float m_attackTimer = 0.0f;
    JackHammerSetupInfo m_setup;
    // The drill's rays pass through pickups: the category bits of "Pickup" (none without a
    // physics manager).
    uint16_t m_pickupCategory = 0;
};
