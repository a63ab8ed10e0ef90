/*
 * Spreads visibility outward from cells that are already revealed. Update clears the two counters
 * and runs UpdateGrid on the current area, then on the airships that use revealing. UpdateGrid
 * puts each cell through cheap tests before any ray is cast and writes reveals straight into the
 * grid. The ignore mask should be set beforehand: the rays read it, and its initial 0 ignores no
 * category.
 */
#include "Game/GameObject/Island/OcclusionRevealer.h"

#include "Box2D/Box2DManager.h"
#include "Core/Math/AABB.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockInstance.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/PhysicalObject.h"
#include "Game/GameObject/ClosestObjectRayCastCallback.h"
#include "Game/World/GameWorld.h"

namespace
{
// A cell the revealer may uncover: hidden, open (a non-solid foreground, or a destroyed
// one) and part of an island or a room.
bool IsCandidate(BlockInstance cell)
{
    if (cell.IsRevealed())
        return false;
    // Solid cells drop out here, so a sight ray is only aimed at the centre of an open cell.
    if (cell.IsSolid())
        return false;
    return cell.IsIsland() || cell.HasRoomMark();
}
} // namespace

void OcclusionRevealer::IgnoreAllButShipsAndWorld()
{
    Box2DManager* physics = Box2DManager::Find();
    if (!physics)
    {
        m_ignoreCategories = 0;
        return;
    }
    const CollisionFilters& filters = physics->GetCollisionFilters();
    // A missing "ship" category adds nothing.
    const uint16_t blocking =
        static_cast<uint16_t>(filters.FindCategoryBits("World") | filters.FindCategoryBits("ship"));
    // The complement is computed as an int, so the cast drops its upper bits. With World at 0x0002
    // and ship at 0x0004, blocking is 0x0006 and the mask 0xFFF9.
    m_ignoreCategories = static_cast<uint16_t>(~blocking);
}

void OcclusionRevealer::Update(const GameObject* viewer, GameWorld* world)
{
    // Cleared before the null test, so a call without a viewer or world reports zero. UpdateGrid
    // only adds to the counters, which makes them sums over the grids.
    m_lastRayCount = 0;
    m_lastRevealCount = 0;
    if (!viewer || !world)
        return;
    if (WorldArea* area = world->GetCurrentArea())
        UpdateGrid(viewer, area);
    for (BlockGridObject* airship : world->GetAirships())
    {
        if (airship && airship->UsesRevealing())
            UpdateGrid(viewer, airship);
    }
}

void OcclusionRevealer::UpdateGrid(const GameObject* viewer, BlockGridObject* grid)
{
    if (!viewer || !grid)
        return;
    const Vector3 eye = viewer->GetPosition();
    const Vector3 reach(SearchHalfSize, SearchHalfSize, 0.0f);
    const AABB box(eye - reach, eye + reach);
    IntVector2 first;
    IntVector2 end;
    if (!grid->GetCellRangeForAABB(box, 0, first, end))
        return;

    Box2DManager* physics = Box2DManager::Find();
    // The viewer's own body never blocks its sight.
    const PhysicalObject* body = dynamic_cast<const PhysicalObject*>(viewer);
    PhysicsController* own = body ? body->GetController() : nullptr;
    const Vector3& offset = grid->GetCollisionOffset();
    // Row by row: a reveal counts at once, so it can open the cells after it in this pass.
    for (int32_t y = first.y; y < end.y; ++y)
    {
        // The end is exclusive. A reveal at (4, 7) can open (5, 7) in this same pass, while (3, 7)
        // has already been visited and waits for the next one.
        for (int32_t x = first.x; x < end.x; ++x)
        {
            const IntVector2 cell(x, y);
            if (!IsCandidate(grid->GetBlockInstance(cell)))
                continue;
            const Vector3 centre = grid->GetCellCentre(cell) + offset;
            const float distanceSquared = (eye - centre).LengthSquared();
            if (distanceSquared > MaxDistanceSquared)
                continue;
            // The ray comes last because it is the costly test: short-circuiting skips it for
            // cells right at the viewer and for those without a revealed neighbour.
            if (distanceSquared < ViewerDistanceSquared ||
                (HasRevealedNeighbour(*grid, cell) && CastSightRay(physics, own, eye, centre)))
            {
                grid->SetCellRevealed(true, cell);
                ++m_lastRevealCount;
            }
        }
    }
}

bool OcclusionRevealer::HasRevealedNeighbour(const BlockGridObject& grid, const IntVector2& cell)
{
    static const IntVector2 steps[4] = {IntVector2(1, 0), IntVector2(-1, 0), IntVector2(0, 1), IntVector2(0, -1)};
    for (const IntVector2& step : steps)
    {
        const IntVector2 neighbour(cell.x + step.x, cell.y + step.y);
        // Must precede the read of the neighbour. Counting the outside as revealed lets a border
        // cell open with nothing more than a clear ray.
        if (!grid.IsValidCellCoords(neighbour))
            return true;
        const BlockInstance other = grid.GetBlockInstance(neighbour);
        if (other.GetForegroundType() != NonSolidConstructionPlaceableType && other.IsRevealed())
            return true;
    }
    return false;
}

bool OcclusionRevealer::CastSightRay(Box2DManager* physics, PhysicsController* own, const Vector3& from,
                                     const Vector3& to) const
{
    if (!physics)
        return true;
    ClosestObjectRayCastCallback callback(own, m_ignoreCategories);
    ++m_lastRayCount;
    physics->RayCast(Vector2(from.x, from.y), Vector2(to.x, to.y), &callback, SightRasterMask, false);
    return callback.hitFixture == nullptr;
}
