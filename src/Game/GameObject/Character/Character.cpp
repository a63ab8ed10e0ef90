#include "Game/GameObject/Character/Character.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Character/CharacterController.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Lua/ScriptTableAccessor.h"

#include <algorithm>
#include <cmath>

void Character::InitDefaults()
{
    m_aimAngleMin = -3.14159265f;
    m_aimAngleMax = 3.14159265f;
    m_traitHandler.SetOwner(this);
    // Characters' floor contacts put their feet exactly on the floor (the step snap).
    SetStepSnap(true);
}

Character::Character(ScriptTableAccessor& table) : Creature(table)
{
    InitDefaults();
    ScriptTableAccessor inventory;
    if (table.GetTable("inventory", inventory))
        m_inventory = ENGINE_NEW Inventory(this, inventory);
    else
        m_inventory = ENGINE_NEW Inventory(this);
}

Character::Character(const wchar_t* name) : Creature(name)
{
    InitDefaults();
    m_inventory = ENGINE_NEW Inventory(this);
}

Character::Character(const Character& other)
    : Creature(other), m_maxCarriedWeight(other.m_maxCarriedWeight), m_craftingStationName(other.m_craftingStationName)
{
    InitDefaults();
    if (other.m_controller)
        m_controller = other.m_controller->Clone(this);
    if (other.m_inventory)
        m_inventory = ENGINE_NEW Inventory(*other.m_inventory, this);
}

Character::~Character()
{
    delete m_controller;
    delete m_inventory;
    delete m_model;
}

GameObject* Character::Clone() const
{
    return ENGINE_NEW Character(*this);
}

void Character::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    Creature::AddToRenderQueue(frustum, queue);
}

void Character::Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation)
{
    Creature::Initialize(id, world, position, rotation);
}

void Character::Uninitialize()
{
    Creature::Uninitialize();
}

void Character::Deactivate()
{
    Creature::Deactivate();
    m_groundContacts.Clear();
}

void Character::Update(float dt)
{
    Creature::Update(dt);
    if (m_inventory && !IsWorldPaused())
        m_inventory->Update(dt);
}

void Character::BeginTransition() {}

void Character::EndTransition(int32_t) {}

void Character::ApplyDamage(const DamageDesc& damage, const HitInfo& hit)
{
    Creature::ApplyDamage(damage, hit);
}

Vector3 Character::GetAimPoint() const
{
    Vector3 point = GetCenterSegmentPosition();
    point.y += m_aimHeightOffset;
    return point;
}

bool Character::IsGrounded() const
{
    return m_movementState == CharacterState_OnGround || m_groundGraceTime > 0.0f;
}

bool Character::IsAggressive() const
{
    return m_controller && m_controller->IsAggressive();
}

bool Character::IsIndependentOfGrid(BlockGridObject*) const
{
    return true;
}

bool Character::WantsDropThrough() const
{
    return m_controller && m_controller->GetDropThroughRequest();
}

Vector3 Character::GetAimTarget() const
{
    return m_controller ? m_controller->GetAimTarget() : Vector3();
}

Vector3 Character::GetBoundsCenter() const
{
    const AABB box = GetAABB();
    return (box.min + box.max) * 0.5f;
}

Vector3 Character::GetCenterSegmentPosition() const
{
    if (!m_model || m_centerSegmentName.empty())
        return GetPosition();
    const Matrix44 segment = m_model->GetSegmentTransform(m_centerSegmentName);
    return Vector3(segment.m[12], segment.m[13], segment.m[14]);
}

bool Character::IsDyingOrDead() const
{
    return m_movementState == CharacterState_Dying || m_movementState == CharacterState_DeathAnimation ||
           m_movementState == CharacterState_Dead || m_movementState == CharacterState_FadingOut;
}

void Character::SetGroundObjectId(GameObjectId id)
{
    m_groundObjectId = id;
}

void Character::AddAirJumpAllowances(int32_t wall, int32_t background, int32_t midAir)
{
    m_maxWallJumps += wall;
    m_maxBackgroundJumps += background;
    m_maxMidAirJumps += midAir;
}

float Character::GetPackCapacity() const
{
    return m_traitHandler.GetTotalStats().packCapacity;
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

void Character::DestroyAllItems() {}

void Character::SetCharacterType(const CharacterModel&) {}

void Character::SetController(CharacterController* controller)
{
    if (controller == m_controller)
        return;
    delete m_controller;
    m_controller = controller;
    if (m_controller)
        m_controller->SetCharacter(this);
}

Vector2 Character::GetMoveInput() const
{
    if (!m_controller)
        return Vector2();
    Vector2 move = m_controller->GetMoveInput();
    if (std::fabs(move.x) < InputDeadZone)
        move.x = 0.0f;
    if (std::fabs(move.y) < InputDeadZone)
        move.y = 0.0f;
    return move;
}
