/*
 * Shared helpers for block processors, a random draw, a free-cell test and a blow to a placeable,
 * together with the factory that builds a processor from its type number.
 */
#include "Game/GameObject/Island/BlockProcessor.h"

#include "Core/Assert.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockHealBlockProcessor.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"

float BlockProcessor::Draw()
{
    return static_cast<float>(RandomNext()) / static_cast<float>(RandomMax);
}

bool BlockProcessor::IsFreeCell(const BlockGridObject& grid, const IntVector2& coords)
{
    // The bounds test must come first, so that GetBlockInstance runs only for coordinates inside
    // the grid.
    return grid.IsValidCellCoords(coords) && !grid.GetBlockInstance(coords).HasMineableForeground();
}

bool BlockProcessor::DamagePlaceableAt(BlockGridObject& grid, const IntVector2& coords)
{
    PlaceableObject* placeable = grid.GetPlaceableAt(coords);
    if (!placeable)
        return false;
    DamageDesc damage;
    damage.attackType = AttackType_Melee;
    damage.physicalDamage = 100.0f;
    damage.creatureEffect = NoEffect;
    damage.dismantleOnDestroy = false;
    placeable->ApplyDamage(damage, HitInfo());
    // True means a placeable was hit, not that it was destroyed.
    return true;
}

BlockProcessor* CreateBlockProcessor(int32_t type)
{
    switch (type)
    {
    case BlockProcessor_BlockHeal:
        return ENGINE_NEW BlockHealBlockProcessor(0.0f);
    default:
        break;
    }
    // Reached for each type without a case above; callers must handle the null result.
    LogError(L"Failed to create BlockProccessor, invalid type.");
    return nullptr;
}
