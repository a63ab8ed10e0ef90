/*
 * Keeps a block grid's placeables in numbered slots and records for each cell the slot that covers
 * it. A lookup by cell goes through the cell's slot number to the slot list, so a slot number has
 * to stay valid while cells refer to it. Adding and removing adjust the grid's mass and buoyancy
 * sums directly and then have the body's mass follow. The bulk operations walk the slot list and
 * pass over free slots.
 */
#include "Game/GameObject/Island/BlockGridPlaceables.h"

#include "Core/Assert.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/World/GameWorld.h"

#include <algorithm>

uint16_t BlockGridPlaceables::Add(PlaceableObject* placeable, int32_t index)
{
    if (!placeable)
        return BlockGridObject::NoPlaceableSlot;
    size_t slot = 0;
    if (index < 0)
    {
        // A freed slot is reused before the list grows: with slots 0 and 2 taken and 1 free, the
        // newcomer gets 1. Without a gap the search ends at the list's size, which is the index
        // push_back then fills.
        slot = std::find(m_slots.begin(), m_slots.end(), nullptr) - m_slots.begin();
        if (slot == m_slots.size())
        {
            if (m_slots.size() >= static_cast<size_t>(BlockGridObject::MaxPlaceables))
            {
                ASSERT(false, L"Too many placeables placed on block grid.");
                return BlockGridObject::NoPlaceableSlot;
            }
            m_slots.push_back(placeable);
        }
        else
            m_slots[slot] = placeable;
    }
    else
    {
        if (index >= BlockGridObject::MaxPlaceables)
        {
            ASSERT(false, L"Too many placeables placed on block grid.");
            return BlockGridObject::NoPlaceableSlot;
        }
        slot = static_cast<size_t>(index);
        // Slots skipped by the growth stay null and count as free: index 40 on a list of 10 gives
        // 41 slots, with 10 to 39 open to later calls with index -1.
        if (m_slots.size() <= slot)
            m_slots.resize(slot + 1, nullptr);
        if (PlaceableObject* previous = m_slots[slot])
        {
            // A slot held by another placeable is refused: overwriting it would leave the
            // first one believing it stands on the grid, registered nowhere.
            if (previous != placeable)
            {
                LogError(L"Placeable slot %d of block grid is taken", index);
                return BlockGridObject::NoPlaceableSlot;
            }
            // The same placeable added again to its own slot is first taken out of the sums, so
            // the addition below counts it once.
            m_grid.m_massSum -= previous->GetMass();
            m_grid.m_buoyancySum -= previous->GetBuoyancy();
        }
        m_slots[slot] = placeable;
    }
    m_grid.m_massSum += placeable->GetMass();
    m_grid.m_buoyancySum += placeable->GetBuoyancy();
    // The sums are already up to date, so no recount over all cells is asked for.
    m_grid.UpdateBodyMass(false);
    return static_cast<uint16_t>(slot);
}

void BlockGridPlaceables::Remove(PlaceableObject* placeable)
{
    if (!placeable)
        return;
    // The slot is set to null and not erased, since erasing would renumber the later placeables
    // while cells still hold their old slot numbers. A placeable that is not in the list leaves
    // the sums alone, so a second removal changes nothing.
    Vector<PlaceableObject*>::iterator found = std::find(m_slots.begin(), m_slots.end(), placeable);
    if (found == m_slots.end())
        return;
    *found = nullptr;
    m_grid.m_massSum -= placeable->GetMass();
    m_grid.m_buoyancySum -= placeable->GetBuoyancy();
    m_grid.UpdateBodyMass(false);
}

PlaceableObject* BlockGridPlaceables::Get(int32_t index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_slots.size())
        return nullptr;
    return m_slots[static_cast<size_t>(index)];
}

PlaceableObject* BlockGridPlaceables::GetAt(const IntVector2& coords) const
{
    const int32_t index = GetIndex(coords);
    // Read as unsigned, -1 is past any list.
    if (static_cast<uint32_t>(index) >= m_slots.size())
        return nullptr;
    return m_slots[static_cast<size_t>(index)];
}

int32_t BlockGridPlaceables::GetIndex(const IntVector2& coords) const
{
    if (!m_grid.IsValidCellCoords(coords))
    {
        ASSERT(false, L"Invalid BlockGrid coords: (%d, %d)", coords.x, coords.y);
        return -1;
    }
    return m_cellSlots[m_grid.CellIndex(coords)];
}

void BlockGridPlaceables::SetIndex(const IntVector2& coords, int32_t index)
{
    if (!m_grid.IsValidCellCoords(coords))
    {
        ASSERT(false, L"Invalid BlockGrid coords: (%d, %d)", coords.x, coords.y);
        return;
    }
    // Only the cell's entry changes; the slot list and the sums are not touched.
    m_cellSlots[m_grid.CellIndex(coords)] = index;
}

void BlockGridPlaceables::DeleteAll()
{
    // Only the placeables: loading them must not touch the processor read before them, nor
    // what a subclass's ClearContents empties besides (a world area's island stamps).
    for (PlaceableObject* placeable : m_slots)
    {
        if (!placeable)
            continue;
        placeable->Uninitialize();
        delete placeable;
    }
    m_slots.clear();
}

void BlockGridPlaceables::DestroyAll(GameWorld* world)
{
    for (PlaceableObject* placeable : m_slots)
    {
        if (!placeable)
            continue;
        // The world takes over the destruction, so nothing is deleted here.
        if (world)
            world->DestroyObject(placeable);
    }
    m_slots.clear();
}

void BlockGridPlaceables::UpdateAll(float dt)
{
    // The list may change while a placeable updates: walk it by index.
    for (size_t i = 0; i < m_slots.size(); ++i)
        if (PlaceableObject* placeable = m_slots[i])
            placeable->Update(dt);
}

void BlockGridPlaceables::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    for (PlaceableObject* placeable : m_slots)
        if (placeable)
            placeable->AddToRenderQueue(frustum, queue);
}

void BlockGridPlaceables::ShiftAll(const IntVector2& shift)
{
    // Subtracting a shift that is zero or negative moves cells up or right: with shift (-3, 0),
    // bottom-left cell (2, 5) becomes (5, 5).
    for (PlaceableObject* placeable : m_slots)
        if (placeable)
            placeable->SetBottomLeftCoords(placeable->GetBottomLeftCoords() - shift);
}

void BlockGridPlaceables::RestoreAllOnGrid()
{
    for (size_t slot = 0; slot < m_slots.size(); ++slot)
    {
        PlaceableObject* placeable = m_slots[slot];
        if (!placeable)
            continue;
        if (!placeable->RestoreOnGrid(&m_grid))
        {
            // Left out: a refused placeable would loop over or write cells it does not own.
            LogError(L"Placeable %s could not be restored on its grid", placeable->GetNameString().c_str());
            // The slot is emptied before the delete so that the list keeps no dangling pointer,
            // and only if it still holds this placeable.
            if (m_slots[slot] == placeable)
                m_slots[slot] = nullptr;
            placeable->Uninitialize();
            delete placeable;
            continue;
        }
        placeable->PostLoad();
    }
}

void BlockGridPlaceables::AddMasses(double& mass, double& buoyancy) const
{
    for (PlaceableObject* placeable : m_slots)
    {
        if (!placeable)
            continue;
        // Adds to what the caller passes in, so the totals must be initialised beforehand.
        mass += placeable->GetMass();
        buoyancy += placeable->GetBuoyancy();
    }
}
