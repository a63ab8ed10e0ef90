#include "Game/Items/Weapons/WeaponItem.h"

// Being completed with the weapon's looks and aim.

void GetAimSector(const Vector3&, int& sector, bool& facingLeft)
{
    sector = 2;
    facingLeft = false;
}

WeaponItem::WeaponItem(const std::wstring& name, const InventorySetupInfo& setupInfo) : UsableItem(name, setupInfo)
{
    SetInventoryFilter(2);
}

WeaponItem::~WeaponItem()
{
}

void WeaponItem::Update(float)
{
}

void WeaponItem::Equip(Character* character)
{
    UsableItem::Equip(character);
    m_wielder = character;
}

void WeaponItem::Unequip(Character* character)
{
    m_wielder = nullptr;
    UsableItem::Unequip(character);
}

void WeaponItem::LoadSetup(ScriptTableAccessor& table)
{
    UsableItem::LoadSetup(table);
}

Matrix44 WeaponItem::GetWeaponSegmentTransform() const
{
    return Matrix44();
}

Vector3 WeaponItem::GetAimDirection() const
{
    return Vector3();
}
