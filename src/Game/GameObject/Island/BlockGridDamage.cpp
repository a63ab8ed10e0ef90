/*
 * Damages, destroys and repairs a grid's cells. DamageBlock sends a hit to the cell's placeable or
 * to the block itself, and passes a broken block to the grid's DestroyBlock, which stores the
 * changed cell through SetBlockInstance. DamageBlocksInArea sends blocks through DamageBlock one
 * by one, but gathers placeables so that each is hit once, and pushes the grid once at the end.
 * The repair methods write cells in place, and RestoreBlockHitPoints refills the raster after
 * them.
 */
#include "Game/GameObject/Island/BlockGridDamage.h"

#include "Core/Assert.h"
#include "Core/Math/AABB.h"
#include "Core/Math/MathUtils.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameEffects/DamageEffectInfo.h"
#include "Game/GameEffects/PositionalGameEffect.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/SharedBlockInfo.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/World/GameWorld.h"
#include "Game/World/PlayerMessages.h"
#include "Game/World/WorldPlayer.h"

#include <algorithm>
#include <cmath>

namespace
{
// What a hit on a placeable in an area attack adds up to: the placeable is damaged once,
// with the average weight of its cells.
struct PlaceableHit
{
    PlaceableObject* placeable;
    float totalWeight;
    int32_t hitCount;
};

// Finds the placeable by its pointer, so one that spans several cells has a single entry. Cells
// weighing 1.0 and 0.5 add up to 1.5 over 2 hits, and the placeable later takes 0.75 of the
// damage.
void AccumulateObjectHit(Vector<PlaceableHit>& hits, PlaceableObject* placeable, float weight)
{
    for (PlaceableHit& hit : hits)
    {
        if (hit.placeable == placeable)
        {
            hit.totalWeight += weight;
            ++hit.hitCount;
            return;
        }
    }
    hits.push_back({placeable, weight, 1});
}

// Works on its own copy, so the caller's description keeps the knockback that the final push
// needs. Left in, it would go along with every cell and placeable hit as well as with that push.
DamageDesc WithoutKnockback(DamageDesc damage)
{
    damage.knockbackMagnitude = 0.0f;
    return damage;
}
} // namespace

bool BlockGridDamage::DamageBlock(const IntVector2& coords, const DamageDesc& damage, const HitInfo& hit)
{
    // Leaves before the camera shake too, so a hit without damage has no effect whatever.
    if (damage.GetTotalDamage() <= 0.0f)
        return false;
    if (!m_grid.IsValidCellCoords(coords))
    {
        ASSERT(false, L"Invalid BlockGrid coords: (%d, %d)", coords.x, coords.y);
        return false;
    }
    DamageEffectInfo effect;
    effect.position = m_grid.GetCellCentre(coords) + m_grid.m_collisionOffset;
    effect.damage = &damage;
    // Says whether a broken constructed block stays as a destroyed one or is cleared away;
    // dismantling clears it, unless the protection below overrules that.
    bool keep = !damage.dismantleOnDestroy;
    bool result = false;
    GameWorld* world = m_grid.GetWorld();
    BlockInstance cell = m_grid.CellAt(coords);

    // A placeable cell whose foreground is already destroyed goes to the other branch, where the
    // block is hit. One with an empty slot takes no damage at all.
    if (cell.IsPlaceableCell() && !cell.IsForegroundDestroyed())
    {
        if (PlaceableObject* placeable = m_grid.GetPlaceableSlots().GetAt(coords))
        {
            if (damage.dismantleOnDestroy && m_grid.m_protected && !cell.IsPlayerBuilt())
                ShowProtectedMessage();
            result = placeable->ApplyDamage(damage, hit);
            if (hit.showDamageEffect)
            {
                effect.destroyed = result;
                PlayDamageGameEffect(effect, placeable->GetDamageGameEffects());
            }
        }
    }
    else if (cell.IsOccupied())
    {
        // Kept for comparison: a hit that takes no hit points off and does not destroy the block
        // plays no effect.
        const int oldHitPoints = cell.GetHitPoints();
        const bool destroyed = BlockInstance::ApplyDamage(cell, damage, hit, world);
        // Only the hit points changed: nothing derived from the cell moves.
        m_grid.CellAt(coords) = cell;
        ++m_grid.m_cellRevision;
        const bool foreground = cell.HasForeground();
        // The second argument selects background types, so the information is that of the layer
        // being hit: the foreground if there is one, otherwise the background.
        const SharedBlockInfo* info =
            BlockInstance::FindInfo(foreground ? cell.GetForegroundType() : cell.GetBackgroundType(), !foreground);
        if (destroyed)
        {
            const bool constructed = cell.IsConstructedCell();
            // On a protected grid, a constructed block the player did not build cannot be
            // dismantled. Setting keep before the drop test below makes it stay as a destroyed
            // block and yield no item.
            if (damage.dismantleOnDestroy && m_grid.m_protected && !cell.IsPlayerBuilt() && constructed)
            {
                ShowProtectedMessage();
                keep = true;
            }
            // A block that is not constructed always drops its item; a constructed one does so
            // only when it is really cleared away.
            if ((!constructed || !keep) && world)
                world->DropBlockItem(cell, effect.position);
            result = true;
            effect.destroyed = true;
            if (info)
                PlayDamageGameEffect(effect, info->GetDamageGameEffects());
            m_grid.DestroyBlock(coords, keep, false);
        }
        else if (cell.GetHitPoints() < oldHitPoints && hit.showDamageEffect && info)
            PlayDamageGameEffect(effect, info->GetDamageGameEffects());
    }

    // Reached for an empty cell as well: the shake depends on the attack and the player, not on
    // what was hit.
    ShakeCameraOnImpact(damage, hit);
    return result;
}

void BlockGridDamage::DamageBlocksInArea(const AABB& box, const DamageDesc& damage, const HitInfo& hit,
                                         const DamageFalloff* falloff)
{
    // Every cell the box overlaps, including the cells holding its far edges; a box inside
    // one cell covers that cell.
    const Vector3 origin = m_grid.m_worldBounds.min + m_grid.m_collisionOffset;
    // Taken from the grid's corner, a box from 2.3 to 4.1 gives 2 and 5, so cells 2, 3 and 4. A
    // box from 3.0 to 3.0 gives 3 and 3, and the max with minX + 1 below widens it to cell 3.
    const float minX = std::floor(box.min.x - origin.x), minY = std::floor(box.min.y - origin.y);
    const float maxX = std::ceil(box.max.x - origin.x), maxY = std::ceil(box.max.y - origin.y);
    // Converting a NaN or an out-of-range float to an integer is undefined in C++. Values that are
    // not finite are refused here, and the rest are clamped before the casts. A box wholly to one
    // side ends up with equal bounds and no cells.
    if (!std::isfinite(minX) || !std::isfinite(minY) || !std::isfinite(maxX) || !std::isfinite(maxY))
        return;
    const float width = static_cast<float>(m_grid.m_width), height = static_cast<float>(m_grid.m_height);
    const int32_t firstX = static_cast<int32_t>(Clamp(minX, 0.0f, width));
    const int32_t firstY = static_cast<int32_t>(Clamp(minY, 0.0f, height));
    const int32_t endX = static_cast<int32_t>(Clamp(std::max(maxX, minX + 1.0f), 0.0f, width));
    const int32_t endY = static_cast<int32_t>(Clamp(std::max(maxY, minY + 1.0f), 0.0f, height));

    const DamageDesc unpushed = WithoutKnockback(damage);
    Vector<PlaceableHit> placeableHits;
    int32_t count = 0;
    Vector3 centroidSum;
    float weightSum = 0.0f;
    for (int32_t x = firstX; x < endX; ++x)
    {
        for (int32_t y = firstY; y < endY; ++y)
        {
            const IntVector2 coords(x, y);
            const BlockInstance cell = m_grid.CellAt(coords);
            if (!cell.IsOccupied())
                continue;
            // Where the cell's body is: the fall-off of a blast is measured in the world.
            const Vector3 centre = m_grid.GetCellCentre(coords) + m_grid.m_collisionOffset;
            const float weight = falloff ? falloff->GetWeight(centre) : 1.0f;
            // Phrased so that a NaN weight is skipped along with zero and negative ones.
            if (!(weight > 0.0f))
                continue;
            // Counted before the split into placeables and blocks, so the push below takes both
            // into account.
            ++count;
            centroidSum = centroidSum + centre;
            weightSum += weight;
            if (cell.IsPlaceableCell())
            {
                PlaceableObject* placeable = m_grid.GetPlaceableSlots().GetAt(coords);
                // A missing or destroyed placeable is not gathered; its cell goes on to
                // DamageBlock like a plain block.
                if (placeable && placeable->GetHealthState() != PlaceableObject::Destroyed)
                {
                    AccumulateObjectHit(placeableHits, placeable, weight);
                    continue;
                }
            }
            m_grid.DamageBlock(coords, ScaleDamageDesc(unpushed, weight), hit);
        }
    }

    // Has to wait until all cells are visited, since the average weight is not known before then.
    for (const PlaceableHit& entry : placeableHits)
    {
        if (entry.hitCount <= 0)
        {
            ASSERT(false, L"Invalid number of damaged blocks: %d", entry.hitCount);
            continue;
        }
        entry.placeable->ApplyDamage(ScaleDamageDesc(unpushed, entry.totalWeight / static_cast<float>(entry.hitCount)),
                                     hit);
    }

    if (count > 0)
    {
        const float n = static_cast<float>(count);
        const Vector3 centroid = centroidSum * (1.0f / n);
        // The average weight scales the push, so it does not grow with the number of cells: a
        // knockback of 100 with weights 1.0, 0.5 and 0.3 gives 100 * 1.8 / 3 = 60.
        const float magnitude = damage.knockbackMagnitude * (weightSum / n);
        // Away from the middle of the cells' bodies, which the collision offset shifts as it
        // shifts the centroid.
        Vector3 direction = centroid - (m_grid.GetPosition() + m_grid.m_collisionOffset);
        direction.Normalise();
        m_grid.ApplyForce(direction * magnitude, centroid);
    }
}

// Takes off one layer per call, the standing foreground before the background. With
// keepAsDestroyed the layer is marked as destroyed and keeps its type, except that a foreground
// which is not constructed is cleared all the same. Unless keepHidden is set, the cell also
// becomes revealed.
void BlockGridDamage::DestroyBlock(const IntVector2& coords, bool keepAsDestroyed, bool keepHidden)
{
    if (!m_grid.IsValidCellCoords(coords))
    {
        ASSERT(false, L"Invalid BlockGrid coords: (%d, %d)", coords.x, coords.y);
        return;
    }
    BlockInstance cell = m_grid.CellAt(coords);
    // What is left behind a cleared layer: nothing in an island cell, a girder in any other.
    const uint8_t replacement = cell.IsIsland() ? BackgroundEmptyType : BackgroundGirderType;
    if (!keepHidden)
        cell.SetRevealed(true);
    const uint8_t foreground = cell.GetForegroundType();
    // A foreground of type 12 to 15 is passed over here, so the call works on the background
    // behind it.
    if (cell.HasForeground() && !cell.IsForegroundDestroyed() && !(foreground >= 12 && foreground <= 15))
    {
        if (keepAsDestroyed && IsConstructedBlockType(foreground))
            cell.SetForegroundDestroyed(true);
        else
        {
            cell.SetForegroundType(ForegroundEmptyType);
            // An existing background stays as it is; the replacement only fills a cell that would
            // otherwise have neither layer.
            if (cell.GetBackgroundType() == BackgroundEmptyType)
                cell.SetBackgroundType(replacement);
        }
    }
    else if (keepAsDestroyed)
        cell.SetBackgroundDestroyed(true);
    else
        cell.SetBackgroundType(replacement);
    // The layer now in front starts with full hit points instead of the spent ones of the layer
    // just destroyed.
    m_grid.SetBlockInstance(coords, WithFullHitPoints(cell), true);
}

BlockInstance BlockGridDamage::WithFullHitPoints(BlockInstance cell)
{
    // A crater hole has nothing left to damage, hence zero. For other cells the mineable
    // foreground decides, then the background; a type without information keeps the hit points it
    // came with.
    if (cell.IsCraterHole())
    {
        cell.SetHitPoints(0);
        return cell;
    }
    const bool foreground = cell.HasMineableForeground();
    if (const SharedBlockInfo* info =
            BlockInstance::FindInfo(foreground ? cell.GetForegroundType() : cell.GetBackgroundType(), !foreground))
        cell.SetHitPoints(info->GetHitPoints());
    return cell;
}

void BlockGridDamage::ResetBlockHitPoints(const IntVector2& coords)
{
    if (!m_grid.IsValidCellCoords(coords))
    {
        ASSERT(false, L"Invalid BlockGrid coords: (%d, %d)", coords.x, coords.y);
        return;
    }
    BlockInstance& cell = m_grid.CellAt(coords);
    ++m_grid.m_cellRevision;
    // Must be read before the flags are cleared, as the shading update at the end depends on it.
    const bool wasCrater = cell.IsForegroundDestroyed();
    cell.SetForegroundDestroyed(false);
    cell.SetBackgroundDestroyed(false);
    const uint8_t foreground = cell.GetForegroundType();
    const SharedBlockInfo* info = nullptr;
    // A foreground of type 5 to 15 does not set the hit points; the background behind it does.
    // With no background either, the old hit points stay.
    if (cell.HasForeground() && !(foreground >= 5 && foreground <= 15))
        info = BlockInstance::LookUpInfo(foreground, false);
    else if (cell.GetBackgroundType() != BackgroundEmptyType)
        info = BlockInstance::LookUpInfo(cell.GetBackgroundType(), true);
    if (info)
        cell.SetHitPoints(info->GetHitPoints());
    // A solid block made whole shades the cells below it again.
    if (wasCrater)
        m_grid.GetShading().UpdateNear(coords);
}

void BlockGridDamage::RestoreBlockHitPoints()
{
    for (int32_t y = 0; y < m_grid.m_height; ++y)
        for (int32_t x = 0; x < m_grid.m_width; ++x)
            ResetBlockHitPoints(IntVector2(x, y));
    for (PlaceableObject* placeable : m_grid.GetPlaceableSlots().GetSlots())
    {
        if (!placeable || placeable->IsBlockedByObject())
            continue;
        placeable->SetHitPoints(placeable->GetHealthStateHitPoints(placeable->GetHealthState()));
        placeable->SetHealthState(PlaceableObject::Intact);
    }
    // Resetting a cell does not touch its raster byte, so the whole raster is refilled once here,
    // mass included, rather than cell by cell.
    m_grid.GetGridBody().RefillCollisionRaster();
}

void BlockGridDamage::ShowProtectedMessage() const
{
    PlayerMessages::ShowInformation(BlockGridObject::ProtectedMessage, BlockGridObject::ProtectedMessageSeconds);
}

void BlockGridDamage::ShakeCameraOnImpact(const DamageDesc& damage, const HitInfo& hit) const
{
    // The negated comparison also turns away a NaN damage.
    if (damage.attackType != AttackType_Impact || !(damage.physicalDamage >= BlockGridObject::CameraShakeDamage))
        return;
    GameWorld* world = m_grid.GetWorld();
    if (!world || world->GetPlayers().empty())
        return;
    // Only the first player counts, and the shake needs them to be steering this very grid or
    // standing on it.
    const WorldPlayer* player = world->GetPlayers().front();
    const bool steering = player->GetControlledShip() && player->GetControlledShip() == &m_grid;
    const bool standing = player->IsStandingOn(m_grid.GetId());
    if (!steering && !standing)
        return;
    PositionalGameEffect* shake =
        world->CreateObjectOfType<PositionalGameEffect>(BlockGridObject::ImpactCameraShakeFile, &hit.hitPosition, 0.0f);
    // If the world refuses the effect, nothing else owns it, so it is disposed of here.
    if (shake && !world->AddObject(shake))
    {
        shake->Uninitialize();
        delete shake;
    }
}
