/*
 * Adds a sound and a breakdown cell by cell to a placeable's break. Break plays the sound, lets
 * BreakCells go over the footprint while the tree is still on its grid, and only then hands over
 * to the placeable's own Break.
 */
#include "Game/GameObject/Placeable/Kinds/DestroyableTree.h"

#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Audio/AudioManager.h"
#include "Game/GameEffects/DamageEffectInfo.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/World/WorldLoot.h"
#include "Lua/ScriptTableAccessor.h"

DestroyableTree::DestroyableTree(ScriptTableAccessor& table) : PlaceableObject(table)
{
    ScriptTableAccessor effects;
    if (table.GetTable("perCellDamageEffects", effects))
        m_perCellDamageEffects.Load(effects);
    m_perCellDamageProb = table.GetFloat("perCellDamageProb", 0.5f, true);
    m_destroySound = GetAudioGUID(table.GetWString("destroySound", std::wstring(), true));
}

DestroyableTree::DestroyableTree(const DestroyableTree& other)
    : PlaceableObject(other), m_perCellDamageEffects(other.m_perCellDamageEffects),
      m_perCellDamageProb(other.m_perCellDamageProb), m_destroySound(other.m_destroySound)
{
}

GameObject* DestroyableTree::Clone() const
{
    return ENGINE_NEW DestroyableTree(*this);
}

Vector3 DestroyableTree::CellEffectPoint(const BlockGridObject& grid, const IntVector2& cell)
{
    return grid.GetCellCentre(cell) + grid.GetCollisionOffset() + Vector3(-1.5f, 0.5f, 0.0f);
}

void DestroyableTree::Break(int32_t mode)
{
    if (AudioManager* audio = AudioManager::Find())
        audio->PlayOneShotAtPosition(GetPosition(), Vector3(0.0f, 0.0f, 0.0f), 1.0f, m_destroySound);
    // A tree without a grid has no cells to go over and skips this step.
    if (mode != BreakRemove && GetGrid())
        BreakCells();
    PlaceableObject::Break(mode);
}

void DestroyableTree::BreakCells()
{
    const BlockGridObject& grid = *GetGrid();
    const IntVector2 first = GetBottomLeftCoords();
    // The extent is added to the first cell and both ends count: from (4, 7) with extent (1, 2)
    // the loops visit x 4 to 5 and y 7 to 9, six cells.
    const IntVector2 last = first + GetCoordExtent();
    for (int32_t x = first.x; x <= last.x; ++x)
    {
        for (int32_t y = first.y; y <= last.y; ++y)
        {
            const IntVector2 cell(x, y);
            // The coordinates are checked first, before the cell is looked up. The index
            // comparison skips cells that now belong to another placeable.
            if (!grid.IsValidCellCoords(cell) || !grid.GetBlockInstance(cell).IsPlaceableOrReservedCell() ||
                grid.GetPlaceableSlots().GetIndex(cell) != GetBlockgridIndex())
                continue;
            const Vector3 point = CellEffectPoint(grid, cell);
            // Nothing drops without a running game's loot.
            SpawnLoot(GetNameString().c_str(), point);
            const float r = static_cast<float>(RandomNext()) / static_cast<float>(RandomMax);
            // With a probability of 0.5 a draw of 0.3 shows the effect and 0.7 does not; at 0 it
            // never shows.
            if (m_perCellDamageProb > r)
            {
                DamageEffectInfo info;
                // Takes off the collision offset that CellEffectPoint added; the loot above keeps
                // it.
                info.position = point - grid.GetCollisionOffset();
                info.rotation = 0.0f;
                info.destroyed = true;
                PlayDamageGameEffect(info, m_perCellDamageEffects);
            }
        }
    }
}
