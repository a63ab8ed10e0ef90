#pragma once
// The base of every weapon (melee, ranged, thrown, the jackhammer, the grappling hook): it
// knows its wielder while equipped, draws its sprites on a segment of the wielder's model,
// reads its looks from its configuration file and aims in five directions.
//
// Configuration file (globals):
//   itemType = "Weapon"
//   equipInfo = { weaponType = "Pistol", locations = {"PrimaryItem"} }
//   sprites = { ... }                      -- a sprite collection
//   weaponSegment = "RightHand"
//   primaryColourParameter = "uPrimaryColor"
//   secondaryColourParameter = "uSecondaryColor"
//   aimingHeightOffset = 0.2
//   aimAlongWeaponSegment = true

#include "Core/Math/Matrix44.h"
#include "Core/Math/Vector3.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Items/UsableItem.h"
#include "Render/SpriteCollection.h"

#include <cstdint>
#include <string>

class CharacterStats;

// The aim sector of a direction: 0 up (67.5..90 degrees), 1 (22.5..67.5), 2 level, 3, 4
// down, with the left half mirrored onto the right (facingLeft). The zero direction is
// level, facing right.
void GetAimSector(const Vector3& direction, int& sector, bool& facingLeft);
// The sector of an angle in degrees already folded onto the right half (-90..90): each
// bound belongs to the sector above it, 90 and 67.5 to sector 0.
int AimSectorOfAngle(float degrees);

class WeaponItem : public UsableItem
{
public:
    // Listed under the weapons filter.
    WeaponItem(const std::wstring& name, const InventorySetupInfo& setupInfo);
    ~WeaponItem() override;

    // The sprites' character centre follows the wielder's centre segment.
    void Update(float dt) override;
    // As any item, then (with a character) the model aims along the weapon segment and
    // draws the sprites on it; the character becomes the wielder. A character without a
    // model only wields.
    void Equip(Character* character) override;
    // Takes the held-item animation and the sprites off the model when the weapon has a
    // segment, forgets the wielder, then unequips as any usable item.
    void Unequip(Character* character) override;
    // "itemType", then "equipInfo" (replacing the both-hands one when present), "sprites",
    // "aimingHeightOffset", the two colour parameter names (required), "weaponSegment"
    // and "aimAlongWeaponSegment" (required).
    void LoadSetup(ScriptTableAccessor& table) override;

    // The transform of the weapon segment of the wielder's model; the identity without a
    // wielder, a segment or a model.
    Matrix44 GetWeaponSegmentTransform() const;
    // The unit direction of the wielder's aim sector, mirrored when it aims to the left;
    // level and to the right without a wielder.
    Vector3 GetAimDirection() const;

    Character* GetWielder() const { return m_wielder; }
    SpriteCollection* GetSprites() const { return m_sprites; }
    const std::wstring& GetWeaponSegment() const { return m_weaponSegment; }
    const std::string& GetPrimaryColourParameter() const { return m_primaryColourParameter; }
    const std::string& GetSecondaryColourParameter() const { return m_secondaryColourParameter; }
    float GetAimingHeightOffset() const { return m_aimingHeightOffset; }
    bool AimsAlongWeaponSegment() const { return m_aimAlongWeaponSegment; }

    // Tints the sprites with two equipment colours under the two colour parameter names;
    // nothing without sprites.
    void TintSprites(int32_t primaryColour, int32_t secondaryColour);

protected:
    // The traits the wielder gains while the weapon is equipped go into the item's EquipInfo
    // (nothing without one).
    void SetEquipTraits(const CharacterStats& traits);

    // A copy of the looks without a wielder: the catalogue copies a configured weapon
    // rather than running its configuration file again for every item.
    WeaponItem(const WeaponItem& other)
        : UsableItem(other), m_sprites(other.m_sprites ? ENGINE_NEW SpriteCollection(*other.m_sprites) : nullptr),
          m_weaponSegment(other.m_weaponSegment), m_primaryColourParameter(other.m_primaryColourParameter),
          m_secondaryColourParameter(other.m_secondaryColourParameter),
          m_aimingHeightOffset(other.m_aimingHeightOffset), m_aimAlongWeaponSegment(other.m_aimAlongWeaponSegment)
    {
    }

private:
    WeaponItem& operator=(const WeaponItem&) = delete;

    Character* m_wielder = nullptr;
    SpriteCollection* m_sprites = nullptr;
    std::wstring m_weaponSegment;
    std::string m_primaryColourParameter;
    std::string m_secondaryColourParameter;
    float m_aimingHeightOffset = 0.0f;
    bool m_aimAlongWeaponSegment = true;
};
