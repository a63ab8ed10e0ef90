/*
 * Ties a weapon to the character holding it and turns free aim into five fixed directions. Equip
 * puts the sprites on the wielder's model and records the wielder, which Update, the segment
 * transform and the aim direction all read; Unequip undoes both. Each of those readers copes with
 * having no wielder. Setup comes before tinting and equipping, because it supplies the sprites,
 * the segment name and the colour parameter names they use.
 */
#include "Game/Items/Weapons/WeaponItem.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/Items/EquipColours.h"
#include "Game/Items/EquipInfo.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/SpriteCollection.h"

#include <cmath>

namespace
{
const float AimPi = 3.1415927f;
// The aim angle of each sector, in degrees.
const float SectorAngles[5] = {90.0f, 45.0f, 0.0f, -45.0f, -90.0f};
} // namespace

int AimSectorOfAngle(float degrees)
{
    if (degrees >= 67.5f && degrees <= 90.0f)
        return 0;
    if (degrees >= 22.5f && degrees < 67.5f)
        return 1;
    if (degrees >= -22.5f && degrees < 22.5f)
        return 2;
    if (degrees >= -67.5f && degrees < -22.5f)
        return 3;
    return 4;
}

void GetAimSector(const Vector3& direction, int& sector, bool& facingLeft)
{
    // atan2 of two zeros may be a half turn (a negative zero x): no direction is level.
    float angle = 0.0f;
    if (direction.x != 0.0f || direction.y != 0.0f)
        angle = std::atan2(direction.y, direction.x) * 180.0f / AimPi;
    // Taken from the sign of x before folding, which loses the side. Straight up or down has x 0
    // and counts as facing right.
    facingLeft = direction.x < 0.0f;
    // The left half is mirrored onto the right.
    if (std::fabs(angle) > 90.0f)
        angle = angle > 0.0f ? 180.0f - angle : -180.0f - angle;
    // For example, 150 degrees folds to 30 and gives sector 1, while -150 folds to -30 and gives
    // sector 3; both face left.
    sector = AimSectorOfAngle(angle);
}

WeaponItem::WeaponItem(const std::wstring& name, const InventorySetupInfo& setupInfo) : UsableItem(name, setupInfo)
{
    SetInventoryFilter(2);
}

WeaponItem::~WeaponItem()
{
    // The weapon owns its sprites. The copy constructor clones them, so no two weapons delete the
    // same collection.
    delete m_sprites;
}

void WeaponItem::Update(float)
{
    if (!m_wielder)
        return;
    Vector3 centre = m_wielder->GetCenterSegmentPosition();
    const CharacterModel* model = m_wielder->GetModel();
    centre.x -= (model && model->IsTorsoFacingLeft()) ? 0.1f : 0.5f;
    if (m_sprites)
        m_sprites->SetCharacterCenter(centre);
}

void WeaponItem::Equip(Character* character)
{
    // The flag, and with a character its equipment, clothing refresh and weapon type.
    UsableItem::Equip(character);
    if (!character)
    {
        m_wielder = nullptr;
        return;
    }
    if (CharacterModel* model = character->GetModel())
    {
        // An empty segment name is passed when the weapon does not aim along its segment.
        model->SetItemAnimation(m_aimAlongWeaponSegment ? m_weaponSegment : std::wstring(), m_aimingHeightOffset);
        // Sprites on no segment would stay on the model after Unequip (which only takes a
        // named segment's sprites off) and be drawn after the weapon is gone.
        if (m_sprites && !m_weaponSegment.empty())
            model->SetSegmentOverride(m_weaponSegment, m_sprites);
    }
    m_wielder = character;
}

void WeaponItem::Unequip(Character* character)
{
    if (character && !m_weaponSegment.empty())
    {
        character->ClearHeldItemAnimation();
        if (CharacterModel* model = character->GetModel())
            model->RemoveSegmentOverride(m_weaponSegment);
    }
    // Cleared even for a null character, so Update stops following the old wielder.
    m_wielder = nullptr;
    UsableItem::Unequip(character);
}

void WeaponItem::LoadSetup(ScriptTableAccessor& table)
{
    UsableItem::LoadSetup(table);

    // Without a table of its own the weapon keeps the one that allows either hand.
    ScriptTableAccessor equipTable;
    if (table.GetTable("equipInfo", equipTable))
    {
        if (EquipInfo* equip = ENGINE_NEW EquipInfo())
        {
            equip->Load(equipTable);
            SetEquipInfo(equip);
        }
    }

    ScriptTableAccessor spritesTable;
    if (table.GetTable("sprites", spritesTable))
    {
        if (SpriteCollection* sprites = ENGINE_NEW SpriteCollection(spritesTable))
        {
            // The old sprites go only once the new collection exists, so a failed allocation keeps
            // them.
            delete m_sprites;
            m_sprites = sprites;
        }
    }

    m_aimingHeightOffset = table.GetFloat("aimingHeightOffset", m_aimingHeightOffset, false);
    // Unlike the height offset, the colour parameter names fall back to empty, not to their
    // present values.
    m_primaryColourParameter = table.GetString("primaryColourParameter", std::string(), true);
    m_secondaryColourParameter = table.GetString("secondaryColourParameter", std::string(), true);
    m_weaponSegment = table.GetWString("weaponSegment", m_weaponSegment, false);
    m_aimAlongWeaponSegment = table.GetBool("aimAlongWeaponSegment", m_aimAlongWeaponSegment, true);
}

Matrix44 WeaponItem::GetWeaponSegmentTransform() const
{
    if (!m_wielder || m_weaponSegment.empty())
        return Matrix44();
    const CharacterModel* model = m_wielder->GetModel();
    return model ? model->GetSegmentTransform(m_weaponSegment) : Matrix44();
}

Vector3 WeaponItem::GetAimDirection() const
{
    Vector3 direction;
    if (m_wielder)
    {
        // From the aim point to the target; only its angle matters, as the result is rebuilt from
        // the sector. A target at 150 degrees gives sector 1, 45 degrees, and after mirroring
        // about (-0.71, 0.71).
        direction = m_wielder->GetAimTarget() - m_wielder->GetAimPoint();
        direction.Normalise();
    }
    int sector = 2;
    bool facingLeft = false;
    GetAimSector(direction, sector, facingLeft);
    const float angle = SectorAngles[sector] * AimPi / 180.0f;
    Vector3 aim(std::cos(angle), std::sin(angle), 0.0f);
    if (facingLeft)
        aim.x = -aim.x;
    return aim;
}

void WeaponItem::SetEquipTraits(const CharacterStats& traits)
{
    if (EquipInfo* equip = GetEquipInfo())
    {
        // The whole setup is copied and written back so that only the traits change. Call this
        // after LoadSetup, which may install a new EquipInfo without them.
        EquipSetupInfo equipSetup = equip->GetSetup();
        equipSetup.traits = traits;
        equip->SetSetup(equipSetup);
    }
}

void WeaponItem::TintSprites(int32_t primaryColour, int32_t secondaryColour)
{
    if (!m_sprites)
        return;
    // Both lookups receive the same custom colour.
    const Vector4 custom = GetCustomEquipColour();
    m_sprites->SetEffectColours(m_primaryColourParameter, GetEquipColourValue(primaryColour, custom),
                                m_secondaryColourParameter, GetEquipColourValue(secondaryColour, custom));
}
