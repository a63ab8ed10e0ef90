// The saved record of a character: its movement state, inventory, the ship stations it
// used and its traits, then the creature's properties.

#include "Game/GameObject/Character/Character.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Game/Items/Inventory.h"

void Character::RegisterProperties()
{
    AddProperty(SerialProperty::Inventory);
    Creature::RegisterProperties();
}

void Character::SerializeProperty(bool fullSave, OutputArchive& archive, SerialProperty property)
{
    if (property != SerialProperty::Inventory)
    {
        Creature::SerializeProperty(fullSave, archive, property);
        return;
    }
    if (m_inventory)
    {
        m_inventory->Save(archive);
        return;
    }
    // No inventory (no memory for one): the chunk of an empty one, so the record stays
    // readable.
    archive.WriteInt32(0);
    archive.WriteInt32(0);
    for (int32_t i = 0; i < Inventory::QuickSlotCount + 4; ++i)
        archive.WriteInt32(-1);
    archive.WriteInt32(0);
}

void Character::UnserializeProperty(InputArchive& archive, SerialProperty property)
{
    if (property != SerialProperty::Inventory)
    {
        Creature::UnserializeProperty(archive, property);
        return;
    }
    if (m_inventory)
        m_inventory->Load(archive);
}

void Character::PostLoad()
{
    Creature::PostLoad();
}
