/*
 * Keeps the dock as a half-open cell rectangle in the area's own fields and answers two kinds of
 * question about it: single cells are compared in grid coordinates, while objects are met as world
 * boxes against GetDockBox.
 */
#include "Game/GameObject/Island/WorldAreaDock.h"

#include "Game/GameObject/Island/WorldArea.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldPlayer.h"

#include <algorithm>

void WorldAreaDock::SetDockArea(const IntVector2& min, const IntVector2& max)
{
    // Corners are stored as given, unsorted: if min.x is not below max.x, IsInDockArea is false
    // for every cell.
    m_area.m_hasDockArea = true;
    m_area.m_dockMin = min;
    m_area.m_dockMax = max;
}

bool WorldAreaDock::IsInDockArea(const IntVector2& cell) const
{
    // With min (2,3) and max (6,5), cell (5,4) is inside and (6,4) is not.
    return m_area.m_hasDockArea && cell.x >= m_area.m_dockMin.x && cell.x < m_area.m_dockMax.x && cell.y >= m_area.m_dockMin.y &&
           cell.y < m_area.m_dockMax.y;
}

AABB WorldAreaDock::GetDockBox() const
{
    // Between the bodies of the corner cells, where the objects it is met with are.
    const Vector3 a = m_area.GetCellCentre(m_area.m_dockMin) + m_area.GetCollisionOffset();
    const Vector3 b = m_area.GetCellCentre(m_area.m_dockMax) + m_area.GetCollisionOffset();
    // Sorted on each axis, so the box is well formed whichever corner lies lower in the world.
    return AABB(Vector3(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)),
                Vector3(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)));
}

GameObject* WorldAreaDock::FindDockAreaOccupant()
{
    GameWorld* world = m_area.GetWorld();
    // Tested before GetDockBox, because without a dock the corners may still hold their INT_MAX
    // defaults.
    if (!m_area.m_hasDockArea || !world)
        return nullptr;
    const AABB dock = GetDockBox();
    // Asked while there is no player (between games, in tools): only ships count.
    const Vector<WorldPlayer*>& players = world->GetPlayers();
    if (!players.empty() && players.front() && AABB::Intersects(players.front()->GetPlayerObject()->GetAABB(), dock))
        return players.front()->GetPlayerObject();
    for (BlockGridObject* ship : world->GetAirships())
        if (ship && AABB::Intersects(ship->GetAABB(), dock))
            return ship;
    return nullptr;
}

void WorldAreaDock::GetObjectsInDockArea(Vector<GameObject*>& out)
{
    GameWorld* world = m_area.GetWorld();
    if (!m_area.m_hasDockArea || !world)
        return;
    const AABB dock = GetDockBox();
    // Unlike FindDockAreaOccupant, this leaves the player out.
    for (BlockGridObject* ship : world->GetAirships())
        if (ship && AABB::Intersects(ship->GetAABB(), dock))
            out.push_back(ship);
}
