/*
 * Holds the helpers that the processor kinds share, and the factory that turns a type number into
 * a processor. The helpers cover chance draws, the free-cell test, damage to placeables and the
 * launch of projectiles; they keep no state and work on the grid passed in. A processor from the
 * factory is in its default state, and loading then fills it through Unserialize.
 */
#include "Game/GameObject/Island/Processors/BlockProcessor.h"

#include "Core/Assert.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/Processors/BlockHealBlockProcessor.h"
#include "Game/GameObject/Island/Processors/DeformAroundCircleBlockProcessor.h"
#include "Game/GameObject/Island/Processors/ExplodingBlockProcessor.h"
#include "Game/GameObject/Island/Processors/GenerateMeatRingBlockProcessor.h"
#include "Game/GameObject/Island/Processors/GrowBlocksBlockProcessor.h"
#include "Game/GameObject/Island/Processors/MeatToDirtBlockProcessor.h"
#include "Game/GameObject/Island/Processors/RandomBlockMoveBlockProcessor.h"
#include "Game/GameObject/Island/Processors/RuinToDirtBlockProcessor.h"
#include "Game/GameObject/Island/Processors/RuinToFloorSpikesBlockProcessor.h"
#include "Game/GameObject/Island/Processors/TeleportFlowerBlockProcessor.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldProjectile.h"

#include <cmath>

float BlockProcessor::Draw()
{
    // Both 0 and 1 can come up, so the comparison matters to callers: "< 0" never passes and "< 1"
    // fails on the highest draw, while "<= 0" still passes on a draw of 0.
    return static_cast<float>(RandomNext()) / static_cast<float>(RandomMax);
}

bool BlockProcessor::IsFreeCell(const BlockGridObject& grid, const IntVector2& coords)
{
    // The bounds test guards the cell read. A cell outside the grid is not free, so nothing
    // spreads or drips over the edge.
    return grid.IsValidCellCoords(coords) && !grid.GetBlockInstance(coords).HasMineableForeground();
}

bool BlockProcessor::DamagePlaceableAt(BlockGridObject& grid, const IntVector2& coords)
{
    PlaceableObject* placeable = grid.GetPlaceableSlots().GetAt(coords);
    if (!placeable)
        return false;
    DamageDesc damage;
    damage.attackType = AttackType_Melee;
    damage.physicalDamage = 100.0f;
    damage.creatureEffect = NoEffect;
    damage.dismantleOnDestroy = false;
    placeable->ApplyDamage(damage, HitInfo());
    // Reports that a placeable was there to be hit, whatever the damage did to it.
    return true;
}

WorldProjectile* BlockProcessor::SpawnProjectileAt(BlockGridObject& grid, const IntVector2& coords,
                                                   const std::wstring& objectFile, const Vector3& velocity)
{
    GameWorld* world = grid.GetWorld();
    if (!world)
        return nullptr;
    const Vector3 position = grid.GetCellCentre(coords) + grid.GetCollisionOffset();
    // Turns the projectile along its flight: a velocity of (0, -5) gives -Pi/2. A projectile
    // without motion in the plane gets angle 0.
    const float angle = (velocity.x != 0.0f || velocity.y != 0.0f) ? std::atan2(velocity.y, velocity.x) : 0.0f;
    WorldProjectile* projectile = world->CreateObjectOfType<WorldProjectile>(objectFile, &position, angle);
    if (!projectile)
        return nullptr;
    projectile->SetVelocity(velocity);
    // The island that throws it is the attacker, and still a target: the blob lands on it.
    projectile->SetOwnerId(grid.GetId());
    // Velocity and owner are set before this call, so the projectile enters the world complete.
    // When the world refuses it, it is discarded here, and the caller gets null instead of a
    // pointer to a discarded object.
    if (!world->AddObject(projectile))
    {
        GameWorld::DiscardObject(projectile);
        return nullptr;
    }
    return projectile;
}

BlockProcessor* CreateBlockProcessor(int32_t type)
{
    switch (type)
    {
    case BlockProcessor_BlockHeal:
        // The chance of 0 replaces the constructor's default of 0.05, so this processor heals
        // nothing until Unserialize has read the saved chance.
        return ENGINE_NEW BlockHealBlockProcessor(0.0f);
    case BlockProcessor_DeformAroundCircle:
        return ENGINE_NEW DeformAroundCircleBlockProcessor();
    case BlockProcessor_Exploding:
        return ENGINE_NEW ExplodingBlockProcessor();
    case BlockProcessor_GenerateMeatRing:
        return ENGINE_NEW GenerateMeatRingBlockProcessor();
    case BlockProcessor_GrowBlocks:
        return ENGINE_NEW GrowBlocksBlockProcessor();
    case BlockProcessor_MeatToDirt:
        return ENGINE_NEW MeatToDirtBlockProcessor();
    case BlockProcessor_RandomBlockMove:
        return ENGINE_NEW RandomBlockMoveBlockProcessor();
    case BlockProcessor_RuinToDirt:
        return ENGINE_NEW RuinToDirtBlockProcessor();
    case BlockProcessor_RuinToFloorSpikes:
        return ENGINE_NEW RuinToFloorSpikesBlockProcessor();
    case BlockProcessor_TeleportFlower:
        return ENGINE_NEW TeleportFlowerBlockProcessor();
    default:
        break;
    }
    LogError(L"Failed to create BlockProccessor, invalid type.");
    return nullptr;
}
