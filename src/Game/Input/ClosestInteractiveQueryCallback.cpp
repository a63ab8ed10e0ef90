/*
 * Turns the fixtures found by a physics box query into candidates for the controller. An ordinary
 * object is passed on directly, while a block grid is replaced by the placeables in its cells
 * under the box. Repeats are filtered through a list held by the controller, so it spans all grids
 * and fixtures of the query.
 */
#include "Game/Input/ClosestInteractiveQueryCallback.h"

#include "Core/Math/IntVector2.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/PhysicalObject.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/Input/UserCharacterController.h"

#include <algorithm>

bool ClosestInteractiveQueryCallback::ReportFixture(b2Fixture* fixture)
{
    GameObject* object = PhysicalObject::GetObjectOfFixture(fixture);
    if (!object)
        return true;
    if (const BlockGridObject* grid = dynamic_cast<const BlockGridObject*>(object))
        SearchGrid(*grid);
    else
        m_controller.TryClosestCandidate(object);
    // Box2D stops a query at the first false.
    return true;
}

void ClosestInteractiveQueryCallback::SearchGrid(const BlockGridObject& grid)
{
    if (grid.GetWidth() <= 0 || grid.GetHeight() <= 0)
        return;
    IntVector2 first;
    IntVector2 last;
    grid.GetCellCoords(m_box.min, first);
    grid.GetCellCoords(m_box.max, last);
    first.x = std::max(0, first.x);
    first.y = std::max(0, first.y);
    // Clamping can leave last below first, and then nothing is visited: cells 12 to 14 on a grid
    // 10 wide end at 9.
    last.x = std::min(last.x, grid.GetWidth() - 1);
    last.y = std::min(last.y, grid.GetHeight() - 1);
    Vector<PlaceableObject*>& tried = m_controller.m_triedPlaceables;
    for (int32_t y = first.y; y <= last.y; ++y)
    {
        for (int32_t x = first.x; x <= last.x; ++x)
        {
            PlaceableObject* placeable = grid.GetPlaceableSlots().GetAt(IntVector2(x, y));
            if (!placeable)
                continue;
            // A placeable spanning several cells is one candidate.
            if (m_controller.m_tryPlaceablesOnce)
            {
                if (std::find(tried.begin(), tried.end(), placeable) != tried.end())
                    continue;
                tried.push_back(placeable);
            }
            m_controller.TryClosestCandidate(placeable);
        }
    }
}
