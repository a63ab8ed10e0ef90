/*
 * Turns the contacts between two grids into block damage in two stages. AddContact and AddPair
 * only record cell pairs and sum their impulse; Process then splits the sum evenly and damages
 * both cells of each pair. BlockGridImpact's functions hold no state.
 */
#include "Game/GameObject/Island/BlockGridCollisionEvent.h"

#include "Core/Math/MathUtils.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameObject/Island/BlockGridObject.h"

#include <box2d/b2_contact.h>
#include <box2d/b2_world_callbacks.h>

#include <algorithm>

float BlockGridImpact::DamageForImpulse(float impulse)
{
    // Linear between the two ends: an impulse of 2025 gives (2025 - 50) / 3950 = 0.5 and so 1000
    // damage.
    return Clamp((impulse - Threshold) / Range, 0.0f, 1.0f) * FullDamage;
}

DamageDesc BlockGridImpact::MakeDamage(float damage)
{
    DamageDesc desc;
    desc.attackType = AttackType_Impact;
    desc.physicalDamage = damage;
    desc.creatureEffect = NoEffect;
    desc.dismantleOnDestroy = false;
    return desc;
}

float BlockGridImpact::FirstPointImpulse(const b2ContactImpulse* impulse)
{
    // The first point's impulse stands for the contact: adding the second would count a
    // two-point impact twice.
    return impulse && impulse->count > 0 ? impulse->normalImpulses[0] : 0.0f;
}

void BlockGridCollisionEvent::AddContact(b2Contact* contact, const b2ContactImpulse* impulse, bool swapped)
{
    const IntVector2 cellA(contact->GetCellA().x, contact->GetCellA().y);
    const IntVector2 cellB(contact->GetCellB().x, contact->GetCellB().y);
    if (swapped)
        AddPair(cellB, cellA, BlockGridImpact::FirstPointImpulse(impulse));
    else
        AddPair(cellA, cellB, BlockGridImpact::FirstPointImpulse(impulse));
}

void BlockGridCollisionEvent::AddPair(const IntVector2& cellA, const IntVector2& cellB, float impulse)
{
    // Pairs are not merged: cells that meet in two contacts count twice in the divisor and are
    // damaged twice.
    m_pairs.push_back({cellA, cellB});
    m_totalImpulse += impulse;
}

void BlockGridCollisionEvent::Process()
{
    if (m_pairs.empty() || !m_gridA || !m_gridB)
        return;
    const float perPair = m_totalImpulse / static_cast<float>(m_pairs.size());
    // The average decides, not the single contact: impulses of 90 and 30 give 60 each, and both
    // pairs do damage. Written as a negation so that a NaN share returns as well.
    if (!(perPair >= BlockGridImpact::Threshold))
        return;
    const float raw = BlockGridImpact::DamageForImpulse(perPair);
    for (const CellPair& pair : m_pairs)
    {
        // The raster may have been resized since the contact named its cells.
        if (!m_gridA->IsValidCellCoords(pair.cellA) || !m_gridB->IsValidCellCoords(pair.cellB))
            continue;
        // With a raw damage of 1000 and blocks at 300 and 80 hit points, both take 80. The inner
        // max keeps the upper bound from dropping below the lower one when a block has less than 1
        // left.
        const float weaker = std::min(m_gridA->GetBlockHitPoints(pair.cellA), m_gridB->GetBlockHitPoints(pair.cellB));
        const DamageDesc damage = BlockGridImpact::MakeDamage(Clamp(raw, 1.0f, std::max(weaker, 1.0f)));

        HitInfo hitA;
        hitA.hitPosition = m_gridA->GetCellCentre(pair.cellA);
        hitA.attackerId = m_gridB->GetId();
        m_gridA->DamageBlock(pair.cellA, damage, hitA);

        HitInfo hitB;
        hitB.hitPosition = m_gridB->GetCellCentre(pair.cellB);
        hitB.attackerId = m_gridA->GetId();
        m_gridB->DamageBlock(pair.cellB, damage, hitB);
    }
}
