/*
 * Moves a bolt from cell to cell through conducting blocks. Each hit on a grid is handled in
 * order: a nearby creature takes the bolt over, a cell that does not conduct stops it, and
 * otherwise a neighbouring cell is picked and the bolt is placed there with a new velocity. The
 * mark on a cell lives in the grid itself, so bolts can see each other's marks, while the modifier
 * remembers the one cell it marked in order to clear it later.
 */
#include "Game/GameObject/Projectile/MetalConductingCollisionModifier.h"

#include "Core/Math/AABB.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/STL/STLTypes.h"
#include "Game/GameObject/Creatures/Creature.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/Projectile/CreatureQueryCallback.h"
#include "Game/GameObject/Projectile/Projectile.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"

#include "Core/Math/Random.h"

namespace
{
bool IsPlaceableType(uint8_t type)
{
    // A range test, so it depends on the placeable types being numbered without other types
    // between these two.
    return type >= SolidPlaceableType && type <= SeeThroughSolidPlaceableType;
}
} // namespace

MetalConductingCollisionModifier::MetalConductingCollisionModifier(ScriptTableAccessor& table)
{
    m_conductionSpeed = table.GetFloat("conductionSpeed", 50.0f, true);
}

MetalConductingCollisionModifier::MetalConductingCollisionModifier(const MetalConductingCollisionModifier& other)
    : ProjectileCollisionModifier(other), m_conductionSpeed(other.m_conductionSpeed), m_firstHit(other.m_firstHit),
      m_markedCell(other.m_markedCell), m_markedGrid(other.m_markedGrid)
{
}

ProjectileCollisionModifier* MetalConductingCollisionModifier::Clone() const
{
    return ENGINE_NEW MetalConductingCollisionModifier(*this);
}

bool MetalConductingCollisionModifier::IsMetalType(uint8_t type)
{
    switch (type)
    {
    case TitaniumPlatformType:
    case AdamantiumPlateType:
    case BronzePlateType:
    case CloudstonePlateType:
    case IronPlate1Type:
    case IronPlate2Type:
    case IronPlate3Type:
    case IronPlate4Type:
    case JadeSteelPlateType:
    case SteelPlateType:
    case TitaniumPlateType:
    case VulcanSteelPlateType:
    case IronSupportsType:
    case IronPlatformType:
    case ConveyorPlatformType:
    case IronSpikesType:
        return true;
    default:
        return false;
    }
}

void MetalConductingCollisionModifier::ClearMark(Projectile* projectile)
{
    GameWorld* world = projectile ? projectile->GetWorld() : nullptr;
    // The grid may have been destroyed since it was marked, so it is checked before its pointer is
    // used. The cast holds because only a BlockGridObject is ever stored here.
    if (world && world->IsObjectAlive(m_markedGrid))
    {
        BlockGridObject* grid = static_cast<BlockGridObject*>(m_markedGrid.object);
        if (grid->IsValidCellCoords(m_markedCell))
        {
            // The cell is read, changed and written back whole, so its other contents are kept.
            BlockInstance cell = grid->GetBlockInstance(m_markedCell);
            cell.SetMarked(false);
            grid->WriteCellDirectly(m_markedCell, cell);
        }
    }
    // Forgotten even when the grid is gone, so a stale cell is never cleared later.
    m_markedCell = IntVector2(-1, -1);
    m_markedGrid = ObjectReference();
}

void MetalConductingCollisionModifier::OnHitBlockGrid(Projectile* projectile, BlockGridObject* grid,
                                                      const Vector3& point, const Vector3& normal,
                                                      bool* continueDefault, bool* stop)
{
    bool ignoredContinue = false;
    bool ignoredStop = false;
    // Either flag may be null; pointing it at a local lets the rest of the method write without
    // testing.
    if (!continueDefault)
        continueDefault = &ignoredContinue;
    if (!stop)
        stop = &ignoredStop;
    *continueDefault = false;
    *stop = false;
    if (!projectile || !grid)
        return;

    // A creature close by draws the bolt.
    const Vector3 position = projectile->GetPosition();
    if (Creature* creature = CreatureQueryCallback::QueryBox(position, 1.0f))
    {
        Vector3 toCreature = creature->GetAABB().GetCentre() - position;
        toCreature.Normalise();
        // Both flags are still false here, so the bolt neither stops nor does its usual hit on the
        // grid, and flies at the creature instead.
        projectile->SetVelocity(toCreature * m_conductionSpeed);
        return;
    }

    IntVector2 hitCell;
    // The lookup point lies half a unit inside the surface, since a point right on it could fall
    // into the neighbouring cell.
    if (!grid->GetCellCoords(point - normal * 0.5f, hitCell))
        return;
    const BlockInstance hitBlock = grid->GetBlockInstance(hitCell);
    const uint8_t hitType = hitBlock.GetForegroundType();
    bool conducts = false;
    if (IsPlaceableType(hitType))
    {
        // For a placeable cell the object in the slot decides, not the block type. Damage and
        // conduction are separate: one that is damaged by electricity but does not conduct takes
        // the hit and also stops the bolt. An empty slot stops it too.
        if (PlaceableObject* placeable = grid->GetPlaceableSlots().GetAt(hitCell))
        {
            conducts = placeable->ConductsElectricity();
            *continueDefault = placeable->IsDamagedByElectricity();
        }
    }
    else
        conducts = IsMetalType(hitType);
    if (!conducts)
    {
        *stop = true;
        return;
    }

    projectile->SetOwnerBody(nullptr);
    // Taken from the copy read before ClearMark, which may clear this very cell. A cell that was
    // already marked is not marked again.
    const bool alreadyMarked = hitBlock.IsMarked();
    ClearMark(projectile);
    if (!alreadyMarked)
    {
        // Read afresh, because ClearMark may just have written to this cell.
        BlockInstance marked = grid->GetBlockInstance(hitCell);
        marked.SetMarked(true);
        grid->WriteCellDirectly(hitCell, marked);
        m_markedCell = hitCell;
        m_markedGrid = ObjectReference(grid->GetId(), grid);
    }

    // Only the four side neighbours are tried, no diagonals. Each goes into at most one of the two
    // lists, so four places are enough.
    static const IntVector2 offsets[4] = {IntVector2(-1, 0), IntVector2(1, 0), IntVector2(0, -1), IntVector2(0, 1)};
    IntVector2 fresh[4];
    IntVector2 visited[4];
    int32_t freshCount = 0;
    int32_t visitedCount = 0;
    for (const IntVector2& offset : offsets)
    {
        const IntVector2 next(hitCell.x + offset.x, hitCell.y + offset.y);
        if (!grid->IsValidCellCoords(next))
            continue;
        const BlockInstance block = grid->GetBlockInstance(next);
        const uint8_t type = block.GetForegroundType();
        bool qualifies = false;
        const bool placeableCell = IsPlaceableType(type);
        if (placeableCell)
        {
            PlaceableObject* placeable = grid->GetPlaceableSlots().GetAt(next);
            // A placeable cell with an empty slot still qualifies; a destroyed placeable does not.
            qualifies = !placeable || (placeable->GetHealthState() != PlaceableObject::Destroyed &&
                                       (placeable->ConductsElectricity() || placeable->IsDamagedByElectricity()));
        }
        else
            qualifies = !block.IsForegroundDestroyed() && IsMetalType(type);
        if (!qualifies)
            continue;
        // Marks count for metal blocks only: a marked placeable cell is still treated as fresh.
        if (block.IsMarked() && !placeableCell)
            visited[visitedCount++] = offset;
        else
            fresh[freshCount++] = offset;
    }

    IntVector2 chosen;
    // Fresh cells come first, at random if there are several. Marked ones are used only when there
    // is no fresh cell and the bolt has already made a step; otherwise the bolt's velocity and
    // position are left alone.
    if (freshCount == 1)
        chosen = fresh[0];
    else if (freshCount > 1)
        chosen = fresh[RandomNext() % freshCount];
    else if (visitedCount > 0 && !m_firstHit)
        chosen = visited[RandomNext() % visitedCount];
    else
        return;

    m_firstHit = false;
    projectile->SetAimLayer(0);
    // The grid's velocity is added so that the bolt keeps pace with a moving grid: direction (1,
    // 0) at speed 50 on a grid moving at (3, 0) gives (53, 0).
    projectile->SetVelocity(Vector3(static_cast<float>(chosen.x), static_cast<float>(chosen.y), 0.0f) * m_conductionSpeed +
                            grid->GetVelocity());
    const IntVector2 target(hitCell.x + chosen.x, hitCell.y + chosen.y);
    projectile->SetPosition(grid->GetCellCentre(target) + grid->GetCollisionOffset());
}
