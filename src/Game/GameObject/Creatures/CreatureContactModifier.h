#pragma once
// The feel of the block world under a creature's feet, decided for every contact between a
// creature and a block grid before the physics step solves it:
// - small steps (up to about two cells) are climbed as if they were slopes: the contact is
//   turned into a floor contact that pushes the creature up;
// - platform blocks are one-way: a creature passes up through them and lands on them from
//   above, and drops through when it wants to, when it ignores platforms or when the cell
//   above the platform is solid;
// - iron spikes hurt but do not hold (the creature sinks into them), firestone burns;
// - the headroom sensor of a crouching creature reports whether it may stand up;
// - creatures and pickups never collide.
// Nothing of the world is changed here: hits are recorded on the creature and applied at
// its next update.
//
// Fixture ids (the low 16 bits of a fixture's user value): 1 (5 while crouching) carries
// the step and platform rules, 0 (4 while crouching) never rests on platforms, 6 is the
// headroom sensor.

#include "Box2D/CollisionEvent.h"

#include <cstdint>

class b2Contact;
class AABB;
class BlockGridObject;
class Creature;
class IntVector2;

class CreatureContactModifier : public ContactModifier
{
public:
    static constexpr int32_t BodyFixtureId = 1;
    static constexpr int32_t CrouchedBodyFixtureId = 5;
    static constexpr int32_t FeetFixtureId = 0;
    static constexpr int32_t CrouchedFeetFixtureId = 4;
    static constexpr int32_t HeadroomFixtureId = 6;
    // Above this height over its feet a cell of the column the creature steps into must be
    // free for the step to be climbed.
    static constexpr float StepHeight = 2.1f;
    // Floor contacts hold the feet this far above the surface.
    static constexpr float FloorSkin = 0.01f;
    // Damage of the two hurting blocks.
    static constexpr float SpikeDamage = 25.0f;
    static constexpr float FirestoneDamage = 15.0f;

    CreatureContactModifier() {}
    ~CreatureContactModifier() override {}

    // False disables the contact for this physics step.
    bool Modify(b2Contact* contact);
    bool ModifyContact(b2Contact* contact) override { return Modify(contact); }

    // Turns the contact between a creature and a grid into a floor contact: its normal
    // points up from the grid to the creature, and with snap set the contact holds the
    // creature's feet (footOffset below its body position, in the creature's frame) on the
    // surface. The manifold keeps its type; what is written goes into the frames that type
    // gives its normal and points, for either fixture order.
    static void MakeFloorContact(b2Contact* contact, bool creatureIsA, bool snap, float footOffset);

    // Counts for measurement: contacts between a creature and a grid that reached the step
    // test, and the grid cells that test read.
    int64_t GetStepTestCount() const { return m_stepTests; }
    int64_t GetStepCellsVisited() const { return m_stepCellsVisited; }
    void ResetCounts()
    {
        m_stepTests = 0;
        m_stepCellsVisited = 0;
    }

private:
    CreatureContactModifier(const CreatureContactModifier&) = delete;
    CreatureContactModifier& operator=(const CreatureContactModifier&) = delete;

    // The rule of fixture 1 (5): steps, platforms and floor contacts.
    bool ApplyBodyRule(b2Contact* contact, Creature* creature, bool creatureIsA, BlockGridObject* grid,
                       const IntVector2& cell);
    // Whether the column above the contact leaves room for the creature (its box given) to
    // step up.
    bool PassesStepTest(const Creature* creature, const AABB& box, const BlockGridObject* grid,
                        const IntVector2& cell);
    // Whether a platform holds the creature (it comes down onto it from above).
    static bool PassesOneWayTest(const Creature* creature, const AABB& box, const BlockGridObject* grid,
                                 const IntVector2& cell);

    int64_t m_stepTests = 0;
    int64_t m_stepCellsVisited = 0;
};
