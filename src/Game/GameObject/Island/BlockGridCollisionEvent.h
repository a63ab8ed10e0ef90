#pragma once
// The impact of two block grids on each other during one physics step: the cells that met,
// one pair per contact, and the impulse of all of them. After the step every pair shares
// the impulse equally, and a pair whose share reaches the threshold damages both of its
// cells with the same amount: the share above the threshold scaled to the full damage,
// never more than the weaker block has left and never less than 1.

#include "Box2D/CollisionEvent.h"
#include "Core/Math/IntVector2.h"
#include "Core/STL/STLTypes.h"

class BlockGridObject;
class DamageDesc;

// The impact numbers shared by both kinds of grid collision event: an impulse per contact
// below Threshold does nothing, Threshold + Range and above deals FullDamage.
struct BlockGridImpact
{
    static constexpr float Threshold = 50.0f;
    static constexpr float Range = 3950.0f;
    static constexpr float FullDamage = 2000.0f;

    // The damage of one contact's share of the impulse, before any cap.
    static float DamageForImpulse(float impulse);
    // An impact attack of that much physical damage.
    static DamageDesc MakeDamage(float damage);
    // The normal impulse of the contact's first manifold point; 0 without one.
    static float FirstPointImpulse(const b2ContactImpulse* impulse);
};

class BlockGridCollisionEvent : public CollisionEvent
{
public:
    struct CellPair
    {
        IntVector2 cellA; // in gridA
        IntVector2 cellB; // in gridB
    };

    BlockGridCollisionEvent(BlockGridObject* gridA, BlockGridObject* gridB) : m_gridA(gridA), m_gridB(gridB) {}
    ~BlockGridCollisionEvent() override {}

    // Records the contact's two raster cells (gridA's first, whichever side the contact
    // has them on) and adds its impulse.
    void AddContact(b2Contact* contact, const b2ContactImpulse* impulse, bool swapped) override;
    void Process() override;

    // Records a pair and its impulse directly.
    void AddPair(const IntVector2& cellA, const IntVector2& cellB, float impulse);

    BlockGridObject* GetGridA() const { return m_gridA; }
    BlockGridObject* GetGridB() const { return m_gridB; }
    float GetTotalImpulse() const { return m_totalImpulse; }
    const Vector<CellPair>& GetPairs() const { return m_pairs; }

private:
    BlockGridCollisionEvent(const BlockGridCollisionEvent&) = delete;
    BlockGridCollisionEvent& operator=(const BlockGridCollisionEvent&) = delete;

    BlockGridObject* m_gridA;
    BlockGridObject* m_gridB;
    float m_totalImpulse = 0.0f;
    Vector<CellPair> m_pairs;
};
