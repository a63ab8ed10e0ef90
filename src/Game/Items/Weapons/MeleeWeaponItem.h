#pragma once
// A hand weapon (a club, a sword, the bare fist): "MeleeWeapon" in the catalogue. While
// its wielder holds the use action it strikes a narrow wedge in front of the wielder every
// timeBetweenAttacks seconds:
//
//   { objectType = "MeleeWeapon", name = "Club", inventorySetupInfo = {...},
//     configFile = "../Data/Objects/Items/Weapons/Club.lua",
//     meleeWeaponSetupInfo = { timeBetweenAttacks = 0.5, attackRange = 6,
//                              primaryColorName = "Wood", secondaryColorName = "Iron",
//                              attackSound = "AUDIO_EVENT_SOUND_WEAPONSANDITEMS_MELEE_ATTACK",
//                              damageDesc = { attackType = "Melee", physicalDamage = 10 },
//                              characterTraits = {} } }
//
// A strike's wedge starts at the wielder's aim point, points along the wielder's aim
// snapped to one of five directions, is a quarter turn wide and attackRange (times the
// wielder's melee range multiplier) long. Objects whose polygons overlap the wedge's
// triangle take the damage unless a block grid stands between them and the wielder; the
// block cells of the wedge that suit the wielder's aiming mode are damaged as blocks.

#include "Core/Math/IntVector2.h"
#include "Core/Math/Vector3.h"
#include "Game/Items/Weapons/StrikeWeaponSetupInfo.h"
#include "Game/Items/Weapons/WeaponItem.h"

#include <cstdint>

class BlockGridObject;
class PhysicalObject;
class ScriptTableAccessor;
class b2Fixture;

// The game values of a hand weapon, copied into every item of the definition. Its sound is
// the thrown grenade's unless the record names one.
struct MeleeWeaponSetupInfo : StrikeWeaponSetupInfo
{
    MeleeWeaponSetupInfo();

    // "timeBetweenAttacks", "attackRange", "primaryColorName", "secondaryColorName",
    // "attackSound" (optional), "damageDesc" (when present), "characterTraits"
    // ("characterTraits table not found." without it). A missing expected key is reported
    // and keeps its default.
    void Load(ScriptTableAccessor& table);
};

// The wedge of one strike.
struct MeleeWedge
{
    // The wielder's aim point.
    Vector3 origin;
    // The snapped aim direction (unit).
    Vector3 aimDir;
    // The far corners: the aim direction turned by -halfArc and +halfArc, R long.
    Vector3 p1;
    Vector3 p2;
    // The length, attackRange times the wielder's melee range multiplier.
    float range = 0.0f;
    // The aiming mode of the wielder (an AimingMode) and its aim distance.
    int32_t aimingMode = 3;
    float aimDistance = 0.0f;
};

class MeleeWeaponItem : public WeaponItem
{
public:
    // Half the wedge's width: a sixteenth of a turn either side of the aim.
    static constexpr float HalfArc = 0.7853982f * 0.5f;
    // How long a strike holds the wielder's attack stance.
    static constexpr float AttackStanceSeconds = 0.5f;

    // The line-of-sight test ignores the categories "Pickup", "Grenade", "Dead", "Trigger"
    // and "Barrier" (none without a physics manager).
    MeleeWeaponItem(const std::wstring& name, const InventorySetupInfo& setupInfo);
    ~MeleeWeaponItem() override {}

    // With a wielder that is not dying and a running world: the timer runs down, and once
    // it has run out a held use action strikes.
    void Update(float dt) override;
    bool CanAimAtBackground() const override { return true; }
    // The record's reach, without the wielder's multiplier.
    float GetRange() const override { return m_setup.attackRange; }
    int32_t GetAvailableCount() const override { return 1; }
    // The item's lines, then "Damage: " and "Attack Rate: ".
    void AppendTooltip(std::wstring& text) const override;
    // The weapon keys, then the colours.
    void LoadSetup(ScriptTableAccessor& table) override;

    // Copies the catalogue's record into the item: the traits into the EquipInfo, the
    // colours onto the sprites.
    void ApplySetupInfo(const MeleeWeaponSetupInfo& setup);
    const MeleeWeaponSetupInfo& GetWeaponSetup() const { return m_setup; }
    // Tints the sprites with the record's two colours.
    void ApplyColours();

    // One strike of the wielder (nothing without one): objects, then block grids in the
    // wedge; the stance and the sound.
    void Strike();

    // The wedge of a strike by the wielder now; a level wedge at the origin without one.
    MeleeWedge MakeWedge() const;
    // The wedge from the origin along the unit direction, range long, for the aiming mode
    // and aim distance.
    static MeleeWedge MakeWedge(const Vector3& origin, const Vector3& aimDir, float range, int32_t aimingMode,
                                float aimDistance);
    // Whether the square of the grid's cell lies in the wedge (inside the ring at the aim
    // distance unless the aiming mode is 3).
    static bool CellInWedge(const BlockGridObject& grid, const IntVector2& cell, const MeleeWedge& wedge);
    // Whether the polygon fixture overlaps the wedge's triangle; false, with "Unexpected
    // shape type encountered: %d", for any other shape.
    static bool FixtureOverlapsWedge(b2Fixture* fixture, const MeleeWedge& wedge);

    float GetAttackTimer() const { return m_attackTimer; }
    uint16_t GetIgnoredCategories() const { return m_ignoredCategories; }

private:
    void StrikeObject(PhysicalObject* object, b2Fixture* fixture, int32_t fixtureId, const MeleeWedge& wedge,
                      const DamageDesc& damage);
    void StrikeBlockGrid(BlockGridObject* grid, const MeleeWedge& wedge, const DamageDesc& damage);
    // Whether a block grid stands between the wedge's origin and the point.
    bool IsShielded(const Vector3& origin, const Vector3& target) const;

    float m_attackTimer = 0.0f;
    MeleeWeaponSetupInfo m_setup;
    uint16_t m_ignoredCategories = 0;
};
