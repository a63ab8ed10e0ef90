/*
 * Collects the cells and impulses of one collision and turns them into block damage. AddContact
 * and AddCell fill the list and the total; Process then divides the total by the number of entries
 * and damages the cells through the grid. A cell recorded twice is hit twice.
 */
#include "Game/GameObject/Island/BlockGridNonBlockGridCollisionEvent.h"

#include "Core/Assert.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameObject/Island/BlockGridCollisionEvent.h"
#include "Game/GameObject/Island/BlockGridObject.h"

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

void BlockGridNonBlockGridCollisionEvent::AddContact(b2Contact* contact, const b2ContactImpulse* impulse, bool)
{
    const float share = BlockGridImpact::FirstPointImpulse(impulse);
    if (contact->GetFixtureA()->GetShape()->GetType() == b2Shape::e_raster)
        AddCell(IntVector2(contact->GetCellA().x, contact->GetCellA().y), share);
    else if (contact->GetFixtureB()->GetShape()->GetType() == b2Shape::e_raster)
        AddCell(IntVector2(contact->GetCellB().x, contact->GetCellB().y), share);
    else
    {
        LogError(L"No Blockgrid found for BlockGridNonBlockGridCollisionEvent");
        m_totalImpulse += share;
    }
}

void BlockGridNonBlockGridCollisionEvent::AddCell(const IntVector2& cell, float impulse)
{
    m_cells.push_back(cell);
    m_totalImpulse += impulse;
}

void BlockGridNonBlockGridCollisionEvent::Process()
{
    // An empty list would make the division below divide by zero.
    if (m_cells.empty() || !m_grid)
        return;
    // Contacts are averaged: a total of 12 over 4 entries gives 3 each, even if one contact
    // brought all 12.
    const float perCell = m_totalImpulse / static_cast<float>(m_cells.size());
    // Written as a negated >= so that a NaN impulse also ends here.
    if (!(perCell >= BlockGridImpact::Threshold))
        return;
    const DamageDesc damage = BlockGridImpact::MakeDamage(BlockGridImpact::DamageForImpulse(perCell));
    const GameObjectId attacker = m_other ? m_other->GetId() : InvalidGameObjectId;
    for (const IntVector2& cell : m_cells)
    {
        // The raster may have been resized since the contact named the cell.
        if (!m_grid->IsValidCellCoords(cell))
            continue;
        HitInfo hit;
        hit.hitPosition = m_grid->GetCellCentre(cell);
        hit.attackerId = attacker;
        m_grid->DamageBlock(cell, damage, hit);
    }
}
