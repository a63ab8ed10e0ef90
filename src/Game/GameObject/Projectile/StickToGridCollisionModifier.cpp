/*
 * Attaches a projectile to the grid cell it hits and, on each update, moves it along with that
 * cell while applying optional damage per second to creatures and blocks. OnHitBlockGrid records
 * the grid, cell and normal; Update uses them to place the projectile, or drops the grid reference
 * once the cell is no longer there. The grid is held as an id with a pointer and checked against
 * the world before each use, since it can be destroyed between frames.
 */
#include "Game/GameObject/Projectile/StickToGridCollisionModifier.h"

#include "Core/Math/AABB.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Creatures/Creature.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Projectile/CreatureQueryCallback.h"
#include "Game/GameObject/Projectile/Projectile.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"

StickToGridCollisionModifier::StickToGridCollisionModifier(ScriptTableAccessor& table)
{
    m_followOffset = table.GetFloat("followOffset", 0.0f, true);
    ScriptTableAccessor block;
    // The presence of the table switches block burning on, and the distance is read only then. A
    // distance of 0 means that only the stuck cell is damaged.
    if (table.GetTable("blockDamagePerSec", block))
    {
        m_hasBlockDamage = true;
        m_blockDamagePerSec.Load(block);
        m_blockDamageDist = table.GetFloat("blockDamageDist", 0.0f, true);
    }
    ScriptTableAccessor creature;
    if (table.GetTable("creatureDamagePerSec", creature))
    {
        m_hasCreatureDamage = true;
        m_creatureDamagePerSec.Load(creature);
        m_creatureDamageDist = table.GetFloat("creatureDamageDist", 0.0f, true);
    }
}

// Copies the attachment as well as the settings, so a clone of a stuck modifier refers to the same
// grid and cell.
StickToGridCollisionModifier::StickToGridCollisionModifier(const StickToGridCollisionModifier& other)
    : ProjectileCollisionModifier(other), m_followOffset(other.m_followOffset), m_hasBlockDamage(other.m_hasBlockDamage),
      m_blockDamagePerSec(other.m_blockDamagePerSec), m_blockDamageDist(other.m_blockDamageDist),
      m_hasCreatureDamage(other.m_hasCreatureDamage), m_creatureDamagePerSec(other.m_creatureDamagePerSec),
      m_creatureDamageDist(other.m_creatureDamageDist), m_normal(other.m_normal), m_grid(other.m_grid),
      m_cell(other.m_cell)
{
}

ProjectileCollisionModifier* StickToGridCollisionModifier::Clone() const
{
    return ENGINE_NEW StickToGridCollisionModifier(*this);
}

BlockGridObject* StickToGridCollisionModifier::GetStuckGrid(const Projectile* projectile) const
{
    GameWorld* world = projectile ? projectile->GetWorld() : nullptr;
    // The raw pointer may be stale, so the world must confirm the object is alive before the cast
    // touches it.
    if (!world || !world->IsObjectAlive(m_grid))
        return nullptr;
    return dynamic_cast<BlockGridObject*>(m_grid.object);
}

void StickToGridCollisionModifier::Update(Projectile* projectile, float dt)
{
    if (!projectile)
        return;
    // Runs before the grid test, so creatures are burnt in flight as well as when stuck. The query
    // gives one creature, so at most one is damaged per update.
    if (m_hasCreatureDamage)
    {
        if (Creature* creature = CreatureQueryCallback::QueryBox(projectile->GetPosition(), m_creatureDamageDist))
        {
            HitInfo hit;
            hit.hitPosition = projectile->GetPosition();
            hit.showDamageEffect = false;
            hit.attackerId = projectile->GetOwnerId();
            creature->ApplyDamage(ScaleDamageDesc(m_creatureDamagePerSec, dt), hit);
        }
    }

    BlockGridObject* grid = GetStuckGrid(projectile);
    // A cell whose block was removed (emptied) is as gone as a destroyed one.
    if (grid && grid->IsValidCellCoords(m_cell) && !grid->GetBlockInstance(m_cell).IsForegroundDestroyed() &&
        grid->GetBlockInstance(m_cell).GetForegroundType() != ForegroundEmptyType)
    {
        // Recomputed from the cell each frame, so the projectile keeps up with a moving grid. With
        // normal (0, 1, 0) and an offset of 0.2 it sits 0.2 above the cell's centre, before the
        // collision offset is added.
        const Vector3 position = grid->GetCellCentre(m_cell) + m_normal * m_followOffset + grid->GetCollisionOffset();
        projectile->SetPosition(position);
        // Besides matching the grid's motion now, this is the velocity the projectile keeps when
        // the cell later disappears.
        projectile->SetVelocity(grid->GetVelocity());
        if (!m_hasBlockDamage)
            return;
        HitInfo hit;
        hit.hitPosition = position;
        hit.attackerId = projectile->GetOwnerId();
        const DamageDesc damage = ScaleDamageDesc(m_blockDamagePerSec, dt);
        if (m_blockDamageDist > 0.0f)
        {
            // The distance is a half-width: 1 covers a square 2 units wide around the projectile.
            const Vector3 extent(m_blockDamageDist, m_blockDamageDist, 0.0f);
            grid->DamageBlocksInArea(AABB(position - extent, position + extent), damage, hit, nullptr);
        }
        else
            grid->DamageBlock(m_cell, damage, hit);
        return;
    }
    // Clearing the reference makes GetStuckGrid give null, which lets the next grid hit attach
    // again. The old normal and cell stay but are not used for following until then.
    m_grid = ObjectReference();
}

void StickToGridCollisionModifier::OnHitBlockGrid(Projectile* projectile, BlockGridObject* grid, const Vector3& point,
                                                  const Vector3& normal, bool* continueDefault, bool* stop)
{
    // Both flags are cleared before any early return, so the projectile neither does its own hit
    // handling nor stops, even when no cell is found.
    if (continueDefault)
        *continueDefault = false;
    if (stop)
        *stop = false;
    // While attached to a living grid, further hits do not change the cell or the normal.
    if (!projectile || !grid || GetStuckGrid(projectile))
        return;
    IntVector2 cell;
    // The hit point lies on the surface, where rounding could pick the neighbouring cell, so the
    // sample is taken half a unit inside: a hit at y = 5 with normal (0, 1, 0) looks up y = 4.5.
    if (!grid->GetCellCoords(point - normal * 0.5f, cell))
        return;
    m_normal = normal;
    m_grid = ObjectReference(grid->GetId(), grid);
    m_cell = cell;
    projectile->SetVelocity(grid->GetVelocity());
}

void StickToGridCollisionModifier::OnHitObject(Projectile* projectile, Creature* creature, const Vector3& point,
                                               const Vector3& normal, bool* continueDefault, bool* stop)
{
    (void)projectile;
    (void)creature;
    (void)point;
    (void)normal;
    if (continueDefault)
        *continueDefault = false;
    if (stop)
        *stop = false;
}
