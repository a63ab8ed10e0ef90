#include "Game/GameObject/Character/Character.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Character/CharacterController.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Lua/ScriptTableAccessor.h"

#include <algorithm>

Character::Character(ScriptTableAccessor& table) : Creature(table)
{
    // Characters' floor contacts put their feet exactly on the floor (the step snap).
    SetStepSnap(true);
    ScriptTableAccessor inventory;
    if (table.GetTable("inventory", inventory))
        m_inventory = ENGINE_NEW Inventory(this, inventory);
    else
        m_inventory = ENGINE_NEW Inventory(this);
}

Character::Character(const wchar_t* name) : Creature(name)
{
    SetStepSnap(true);
    m_inventory = ENGINE_NEW Inventory(this);
}

Character::Character(const Character& other)
    : Creature(other), m_maxCarriedWeight(other.m_maxCarriedWeight), m_craftingStationName(other.m_craftingStationName)
{
    if (other.m_controller)
        m_controller = other.m_controller->Clone(this);
    if (other.m_inventory)
        m_inventory = ENGINE_NEW Inventory(*other.m_inventory, this);
}

void Character::Update(float dt)
{
    Creature::Update(dt);
    if (m_inventory && !IsWorldPaused())
        m_inventory->Update(dt);
}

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
    if (Inventory* inventory = GetInventory())
    {
        inventory->Save(archive);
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
    if (Inventory* inventory = GetInventory())
        inventory->Load(archive);
}

Character::~Character()
{
    delete m_controller;
    delete m_inventory;
    delete m_model;
}

void Character::SetModel(CharacterModel* model)
{
    if (model == m_model)
        return;
    delete m_model;
    m_model = model;
    if (m_model)
        RefreshClothing();
}

void Character::RefreshClothing()
{
    // The inventory is not there yet while it is being built with the character.
    if (!m_model || !m_inventory)
        return;
    Vector<const EquipInfo*> applied;
    for (const auto& worn : m_inventory->GetEquipment())
    {
        const EquipInfo* equip = worn.second ? worn.second->GetEquipInfo() : nullptr;
        if (!equip || std::find(applied.begin(), applied.end(), equip) != applied.end())
            continue;
        applied.push_back(equip);
        m_model->AddEquipment(equip);
    }
}

void Character::ClearHeldItemAnimation()
{
    if (m_model)
        m_model->ClearItemAnimation();
}

Vector3 Character::GetCenterSegmentPosition() const
{
    if (!m_model || m_centerSegmentName.empty())
        return GetPosition();
    const Matrix44 segment = m_model->GetSegmentTransform(m_centerSegmentName);
    return Vector3(segment.m[12], segment.m[13], segment.m[14]);
}

Inventory* Character::GetInventory()
{
    if (!m_inventory)
        m_inventory = ENGINE_NEW Inventory(this);
    return m_inventory;
}

void Character::SetController(CharacterController* controller)
{
    if (controller == m_controller)
        return;
    delete m_controller;
    m_controller = controller;
    if (m_controller)
        m_controller->SetCharacter(this);
}

Vector3 Character::GetAimTarget() const
{
    return m_controller ? m_controller->GetAimTarget() : Vector3();
}
