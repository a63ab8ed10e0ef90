/*
 * Joins a placeable's life on a grid to a contact sensor, with one flag that lets the mine go off
 * once. A contact only sets the trigger; the next Update spends the mine, explodes it and breaks
 * it through OnAfterExplode. Any other break by damage or dismantling reaches OnBroken untriggered
 * and unspent, and leaves the explosive object instead.
 */
#include "Game/GameObject/Placeable/Kinds/StandingExplosive.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"

StandingExplosive::StandingExplosive(ScriptTableAccessor& table)
    : PlaceableObject(table), ContactExplosive(table, static_cast<PhysicsOwner*>(this))
{
    m_explosiveObject = table.GetWString("explosiveObject", L"", true);
}

// The sensor part is given this mine as its owner, not the source.
StandingExplosive::StandingExplosive(const StandingExplosive& other)
    : PlaceableObject(other), ContactExplosive(other, static_cast<PhysicsOwner*>(this)),
      m_explosiveObject(other.m_explosiveObject)
{
}

GameObject* StandingExplosive::Clone() const
{
    return ENGINE_NEW StandingExplosive(*this);
}

void StandingExplosive::Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation)
{
    PlaceableObject::Initialize(id, world, position, rotation);
    ActivateSensor();
}

void StandingExplosive::Uninitialize()
{
    DetachSensor();
    PlaceableObject::Uninitialize();
}

void StandingExplosive::Spend()
{
    m_spent = true;
    DeactivateSensor();
}

void StandingExplosive::Update(float dt)
{
    PlaceableObject::Update(dt);
    UpdateSensorTransform();
    if (!IsTriggered())
        return;
    // A wreck (loaded as one, or left by an earlier blast) no longer goes off.
    if (!m_spent && GetHealthState() == Intact)
    {
        // Spent before the blast, because the explosion breaks the mine and so leads back into
        // OnBroken, which must not leave a second explosive.
        Spend();
        Explode();
    }
    // Cleared last, and for wrecks as well, so an old contact is not handled again.
    SetTriggered(false);
}

bool StandingExplosive::CanExplodeOn(GameObject* object) const
{
    BlockGridObject* grid = dynamic_cast<BlockGridObject*>(object);
    // The cast gives null for anything but a block grid, and for a null object.
    return grid && grid != GetGrid();
}

Vector3 StandingExplosive::GetSensorPosition() const
{
    const BlockGridObject* grid = GetGrid();
    // A mine at (10, 4) on a grid with offset (1, -2) has its sensor at (11, 2).
    return grid ? GetPosition() + grid->GetCollisionOffset() : GetPosition();
}

void StandingExplosive::OnAfterExplode()
{
    if (GetHealthState() != Destroyed)
        Break(BreakDamage);
}

void StandingExplosive::OnBroken(int32_t mode)
{
    if ((mode != BreakDismantle && mode != BreakDamage) || IsTriggered() || m_spent)
        return;
    // The mine counts as spent even when no object name is set or there is no world.
    Spend();
    GameWorld* world = GetWorld();
    if (m_explosiveObject.empty() || !world)
        return;
    const Vector3 at = GetExplosionPosition();
    GameObject* object = world->CreateObject(m_explosiveObject, &at, GetRotation());
    if (!object)
        return;
    object->Activate();
    // An object the world does not accept is still ours to dispose of.
    if (!world->AddObject(object))
        GameWorld::DiscardObject(object);
}
