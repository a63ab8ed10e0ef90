#pragma once
// The impact of another physical object (one that asks for grid collisions) on a block
// grid during one physics step: the grid's cells that were touched and the impulse of all
// the contacts. After the step every cell takes an equal share of the impulse, and a cell
// whose share reaches the threshold is damaged by the share above it scaled to the full
// damage (without the weaker-block cap of grid against grid).

#include "Box2D/CollisionEvent.h"
#include "Core/Math/IntVector2.h"
#include "Core/STL/STLTypes.h"

class BlockGridObject;
class PhysicalObject;

class BlockGridNonBlockGridCollisionEvent : public CollisionEvent
{
public:
    BlockGridNonBlockGridCollisionEvent(BlockGridObject* grid, PhysicalObject* other) : m_grid(grid), m_other(other)
    {
    }
    ~BlockGridNonBlockGridCollisionEvent() override {}

    // Records the raster cell of the contact (of whichever fixture is a raster; "No
    // Blockgrid found for BlockGridNonBlockGridCollisionEvent" when neither is) and adds
    // its impulse in every case.
    void AddContact(b2Contact* contact, const b2ContactImpulse* impulse, bool swapped) override;
    void Process() override;

    // Records a cell and its impulse directly.
    void AddCell(const IntVector2& cell, float impulse);

    BlockGridObject* GetGrid() const { return m_grid; }
    PhysicalObject* GetOther() const { return m_other; }
    float GetTotalImpulse() const { return m_totalImpulse; }
    const Vector<IntVector2>& GetCells() const { return m_cells; }

private:
    BlockGridNonBlockGridCollisionEvent(const BlockGridNonBlockGridCollisionEvent&) = delete;
    BlockGridNonBlockGridCollisionEvent& operator=(const BlockGridNonBlockGridCollisionEvent&) = delete;

    BlockGridObject* m_grid;
    PhysicalObject* m_other;
    float m_totalImpulse = 0.0f;
    Vector<IntVector2> m_cells;
};
