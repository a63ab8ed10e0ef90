/*
 * Turns a press of the plate into a timed sequence of blast, pull and dismantling. OnPressed only
 * sets the state and the timer; the work is done in Update, which uses the one timer first for the
 * wait before CreateHole and then for the time ApplyDownForce is repeated. The contacts kept by
 * the plate decide who is pulled.
 */
#include "Game/GameObject/Placeable/Kinds/HoleTrap.h"

#include "Box2D/PhysicsController.h"
#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/PhysicalObject.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"

#include <algorithm>

HoleTrap::HoleTrap(ScriptTableAccessor& table) : PressurePlate(table)
{
    m_removeDepth = table.GetInt("removeDepth", 1, true);
    m_extendAmount = table.GetInt("extendAmount", 1, true);
    m_createHoleDelay = table.GetFloat("createHoleDelay", 0.1f, true);
    m_applyForceTime = table.GetFloat("applyForceTime", 0.1f, true);
    m_downAccelAmount = table.GetFloat("downAccelAmount", 100.0f, true);
}

HoleTrap::HoleTrap(const HoleTrap& other)
    : PressurePlate(other), m_removeDepth(other.m_removeDepth), m_extendAmount(other.m_extendAmount),
      m_createHoleDelay(other.m_createHoleDelay), m_applyForceTime(other.m_applyForceTime),
      m_downAccelAmount(other.m_downAccelAmount), m_trapState(other.m_trapState), m_stateTimer(other.m_stateTimer)
{
}

GameObject* HoleTrap::Clone() const
{
    return ENGINE_NEW HoleTrap(*this);
}

void HoleTrap::OnPressed()
{
    if (!GetGrid())
        return;
    m_trapState = Triggered;
    m_stateTimer = m_createHoleDelay;
}

void HoleTrap::Update(float dt)
{
    PressurePlate::Update(dt);
    switch (m_trapState)
    {
    case Idle:
    case Finished:
        return;
    case Triggered:
        // The timer is tested before it is lowered, so the blast comes one update after the time
        // has run out. With a delay of 0.1 and a dt of 0.05, two updates bring it to 0 and the
        // third makes the hole.
        if (m_stateTimer > 0.0f)
        {
            m_stateTimer -= dt;
            return;
        }
        CreateHole();
        m_stateTimer = m_applyForceTime;
        m_trapState = Pulling;
        return;
    case Pulling:
        // The pull is applied in each update that still finds time left: 0.1 seconds at a dt of
        // 0.05 give two pulls, and the third update dismantles the trap. A time of 0 gives no pull
        // at all.
        if (m_stateTimer > 0.0f)
        {
            m_stateTimer -= dt;
            ApplyDownForce();
            return;
        }
        m_trapState = Finished;
        Break(BreakDismantle);
        return;
    default:
        LogError(L"Invalid Hole Trap State: %d", m_trapState);
        return;
    }
}

void HoleTrap::CreateHole()
{
    BlockGridObject* grid = GetGrid();
    // An empty grid must stop here: its highest index would be -1, and the clamps below would
    // still yield cell 0, which it does not have.
    if (!grid || grid->GetWidth() < 1 || grid->GetHeight() < 1)
        return;
    const IntVector2 corner = GetBottomLeftCoords();
    const int32_t width = GetCoordExtent().x;
    const int32_t maxX = grid->GetWidth() - 1;
    const int32_t maxY = grid->GetHeight() - 1;
    const int32_t firstX = std::max(0, std::min(maxX, corner.x - m_extendAmount));
    const int32_t lastX = std::max(0, std::min(maxX, corner.x + width + m_extendAmount));
    // Rows are counted downwards from the trap's bottom row, which is included. With that row at 5
    // and a removeDepth of 1, rows 4 and 5 are hit; with it at 0, the clamp leaves row 0 alone.
    const int32_t firstY = std::max(0, std::min(maxY, corner.y - m_removeDepth));
    const int32_t lastY = std::max(0, std::min(maxY, corner.y));

    DamageDesc damage;
    damage.attackType = AttackType_Explosion;
    damage.physicalDamage = HoleDamage;
    damage.creatureEffect = NoEffect;
    damage.dismantleOnDestroy = false;
    const HitInfo hit;
    for (int32_t x = firstX; x <= lastX; ++x)
    {
        for (int32_t y = firstY; y <= lastY; ++y)
        {
            const IntVector2 cell(x, y);
            const uint8_t foreground = grid->GetBlockInstance(cell).GetForegroundType();
            if (foreground >= 5 && foreground <= 12)
                continue;
            grid->DamageBlock(cell, damage, hit);
        }
    }
}

void HoleTrap::ApplyDownForce()
{
    GameWorld* world = GetWorld();
    for (const TrackedContact& contact : GetContacts().GetContacts())
    {
        // A record is a reference: the object may have gone since it stepped on.
        if (world && !world->IsObjectAlive(contact.other))
            continue;
        PhysicalObject* physical = dynamic_cast<PhysicalObject*>(contact.other.object);
        PhysicsController* controller = physical ? physical->GetController() : nullptr;
        if (!controller)
            continue;
        // Scaling by the mass gives light and heavy objects the same change of speed. A mass of 2
        // and an amount of 100 make an impulse of -200, which changes the vertical speed by -100.
        const float mass = controller->GetMass();
        controller->ApplyLinearImpulse(Vector3(0.0f, -mass * m_downAccelAmount, 0.0f), controller->GetPosition());
    }
}
