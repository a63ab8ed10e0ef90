/*
 * Holds one shield object and passes a creature's requests on to it. Fire stores the owner,
 * position and request; Update then gives the shield a body if it has none, moves it, raises or
 * lowers it and clears the request, so keeping it raised takes a Fire before every Update. If no
 * shield could be made, the weapon still exists but shows and raises nothing.
 */
#include "Game/GameObject/Creatures/Weapons/ShieldCreatureWeapon.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Creatures/Creature.h"
#include "Game/GameObject/Creatures/Weapons/CreatureShield.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"

ShieldCreatureWeapon::ShieldCreatureWeapon(ScriptTableAccessor& table)
{
    m_shieldName = table.GetWString("shieldName", std::wstring(), true);
    GameWorld* world = ActiveWorld::Get();
    if (!world)
        return;
    // Made without a body in the world: the first update after a request gives it one.
    GameObject* object = world->GetFactory().CreateObject(m_shieldName);
    if (!object)
    {
        LogError(L"Could not create object:  %s", m_shieldName);
        return;
    }
    m_shield = dynamic_cast<CreatureShield*>(object);
    if (!m_shield)
    {
        LogError(L"Could convert object to specified type:  %s", m_shieldName);
        // m_shield stays null here, so the destructor would not free an object of the wrong type.
        delete object;
    }
}

ShieldCreatureWeapon::ShieldCreatureWeapon(const ShieldCreatureWeapon& other)
    : CreatureWeapon(other), m_shieldName(other.m_shieldName)
{
    if (other.m_shield)
        m_shield = dynamic_cast<CreatureShield*>(other.m_shield->Clone());
}

ShieldCreatureWeapon::~ShieldCreatureWeapon()
{
    if (!m_shield)
        return;
    if (m_shield->IsInitialized())
        m_shield->Uninitialize();
    delete m_shield;
}

CreatureWeapon* ShieldCreatureWeapon::Clone() const
{
    return ENGINE_NEW ShieldCreatureWeapon(*this);
}

void ShieldCreatureWeapon::Render(const Frustum& frustum, RenderQueue* queue)
{
    if (m_shield && m_shield->IsInitialized())
        m_shield->AddToRenderQueue(frustum, queue);
}

void ShieldCreatureWeapon::Fire(Creature* owner, const Vector3& position, const Vector3& target)
{
    (void)target;
    m_owner = owner;
    m_position = position;
    m_raiseRequested = true;
    if (m_shield)
        m_shield->SetOwner(owner);
}

void ShieldCreatureWeapon::Update(float dt)
{
    if (m_shield)
    {
        // m_owner is null until the first Fire, so an unused weapon places no body; if there is no
        // world yet, the next update tries again.
        if (!m_shield->IsInitialized() && m_owner)
        {
            GameWorld* world = WorldOf(m_owner);
            if (world)
                m_shield->Initialize(InvalidGameObjectId, world, &m_position, 0.0f);
        }
        if (m_shield->IsInitialized())
        {
            // Moved before Update because the particles take the body's position there. Without
            // new requests m_position keeps the last fire position, so the lowered shield stays at
            // that place.
            m_shield->SetPosition(m_position);
            m_shield->SetRaised(m_raiseRequested);
            m_shield->Update(dt);
        }
    }
    m_raiseRequested = false;
}
