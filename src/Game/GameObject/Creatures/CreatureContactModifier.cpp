#include "Game/GameObject/Creatures/CreatureContactModifier.h"

#include "Core/Math/AABB.h"
#include "Core/Math/IntVector2.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameObject/Creatures/Creature.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockInstance.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Pickups/PickupObject.h"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

namespace
{
DamageDesc BlockDamage(float physical, float elemental)
{
    DamageDesc desc;
    desc.attackType = AttackType_Melee;
    desc.physicalDamage = physical;
    desc.elementalDamage = elemental;
    desc.creatureEffect = NoEffect;
    return desc;
}

// The fixture's id: the low 16 bits of its user value, signed.
int32_t FixtureId(b2Fixture* fixture)
{
    return static_cast<int16_t>(fixture->GetUserData().pointer & 0xFFFFu);
}

bool IsPlatformCell(BlockInstance block)
{
    return !block.IsForegroundDestroyed() && IsPlatformBlockType(block.GetForegroundType());
}

// A cell a creature's body may stand in when it steps up: empty, a placeable or reserved
// cell that does not block, a support or column, a platform, spikes, or anything destroyed.
bool IsFreeForStep(BlockInstance block)
{
    if (block.IsForegroundDestroyed())
        return true;
    const uint8_t type = block.GetForegroundType();
    switch (type)
    {
    case ForegroundEmptyType:
    case NonSolidConstructionPlaceableType:
    case FurnitureLayerPlaceableType:
    case LadderPlaceableType:
    case IronSpikesType:
        return true;
    default:
        break;
    }
    if (type >= ReservedPlaceableType && type <= ReservedPlaceableType4Ref)
        return true;
    return IsSupportBlockType(type) || IsPlatformBlockType(type);
}

// A direction of the world in a body's frame.
b2Vec2 ToBodyFrame(const b2Body* body, const b2Vec2& direction)
{
    return b2MulT(body->GetTransform().q, direction);
}
} // namespace

bool CreatureContactModifier::Modify(b2Contact* contact)
{
    if (!contact)
        return true;
    b2Fixture* fixtureA = contact->GetFixtureA();
    b2Fixture* fixtureB = contact->GetFixtureB();
    const bool rasterA = fixtureA->GetType() == b2Shape::e_raster;
    const bool rasterB = fixtureB->GetType() == b2Shape::e_raster;
    // Two grids: no creature.
    if (rasterA && rasterB)
        return true;
    GameObject* objectA = PhysicalObject::GetObjectOfFixture(fixtureA);
    GameObject* objectB = PhysicalObject::GetObjectOfFixture(fixtureB);

    // The creature is A when A is one, else B. Block grids are rasters: the side that is
    // one is not asked whether it is a creature (the casts are the rule's main cost).
    Creature* creatureA = rasterA ? nullptr : dynamic_cast<Creature*>(objectA);
    Creature* creatureB = creatureA || rasterB ? nullptr : dynamic_cast<Creature*>(objectB);
    if (!creatureA && !creatureB)
        return true;
    const bool creatureIsA = creatureA != nullptr;
    Creature* creature = creatureIsA ? creatureA : creatureB;
    GameObject* other = creatureIsA ? objectB : objectA;
    const bool otherIsRaster = creatureIsA ? rasterB : rasterA;

    BlockGridObject* grid = otherIsRaster ? dynamic_cast<BlockGridObject*>(other) : nullptr;
    if (!grid)
    {
        // Creatures walk through pickups; collecting them is the pickups' own business.
        return dynamic_cast<PickupObject*>(other) == nullptr;
    }
    b2Fixture* creatureFixture = creatureIsA ? fixtureA : fixtureB;
    const b2RasterCell& rasterCell = creatureIsA ? contact->GetCellB() : contact->GetCellA();
    const IntVector2 cell(rasterCell.x, rasterCell.y);

    if (!creature->CollidesWithGrid(grid))
        return false;

    const BlockInstance block = grid->GetBlockInstanceOrEmpty(cell);
    const uint8_t foreground = block.GetForegroundType();
    if (foreground == IronSpikesType)
    {
        // Spikes hurt but do not hold: the creature sinks into them.
        static const DamageDesc spikes = BlockDamage(SpikeDamage, 0.0f);
        creature->RecordHit(grid, cell, spikes);
        return false;
    }
    if (foreground == FirestoneBlockType && !block.IsForegroundDestroyed())
    {
        static const DamageDesc firestone = BlockDamage(0.0f, FirestoneDamage);
        creature->RecordHit(grid, cell, firestone);
    }

    const int32_t fixtureId = FixtureId(creatureFixture);
    const bool crouching = creature->IsCrouching();
    if (fixtureId == (crouching ? CrouchedBodyFixtureId : BodyFixtureId))
    {
        if (contact->GetManifold()->pointCount <= 0)
            return true;
        return ApplyBodyRule(contact, creature, creatureIsA, grid, cell);
    }
    if (fixtureId == (crouching ? CrouchedFeetFixtureId : FeetFixtureId))
        return !IsPlatformCell(block);
    if (fixtureId == HeadroomFixtureId)
    {
        bool free = true;
        if (crouching)
        {
            b2AABB box;
            creatureFixture->GetShape()->ComputeAABB(&box, creatureFixture->GetBody()->GetTransform(), 0);
            free = !grid->IsAreaBlocked(AABB(Vector3(box.lowerBound.x, box.lowerBound.y, 0.0f),
                                             Vector3(box.upperBound.x, box.upperBound.y, 0.0f)));
        }
        creature->SetCrouchRequest(free);
        return true;
    }
    return true;
}

bool CreatureContactModifier::ApplyBodyRule(b2Contact* contact, Creature* creature, bool creatureIsA,
                                            BlockGridObject* grid, const IntVector2& cell)
{
    const AABB box = creature->GetAABB();
    const bool step = PassesStepTest(creature, box, grid, cell);
    if (!IsPlatformCell(grid->GetBlockInstanceOrEmpty(cell)))
    {
        if (step)
            MakeFloorContact(contact, creatureIsA, creature->GetStepSnap(), creature->GetFootOffset());
        return true;
    }

    creature->SetOnPlatform(true);
    if (creature->IgnoresPlatforms() || creature->WantsToDropThroughPlatforms() || !step)
        return false;
    if (!PassesOneWayTest(creature, box, grid, cell))
        return false;
    MakeFloorContact(contact, creatureIsA, creature->GetStepSnap(), creature->GetFootOffset());
    return true;
}

bool CreatureContactModifier::PassesStepTest(const Creature* creature, const AABB& box, const BlockGridObject* grid,
                                             const IntVector2& cell)
{
    ++m_stepTests;
    float height = box.max.y - box.min.y;
    if (creature->IsCrouching())
        height *= 0.5f;
    if (cell.x < 0 || cell.x >= grid->GetWidth())
        return true;
    // One row per unit up the column from the contact's cell, while the body reaches; h is
    // the height of a cell's bottom edge over the feet. Measured from the cells' own edges,
    // not from the contact point: a wall touched at the feet would otherwise leave the cell
    // that reaches past the step height unchecked, and hold the creature up in the air.
    //
    // A step has a top the body reaches above: a column that stays blocked over the body's
    // whole height is a wall or the underside of a ledge, and a floor contact there would
    // hold the creature up against it in the air.
    const float cellBottom = grid->GetCellCentre(cell).y + grid->GetCollisionOffset().y - 0.5f;
    float h = cellBottom - box.min.y;
    bool topReached = false;
    int32_t y = cell.y;
    for (; h < height && y < grid->GetHeight(); ++y, h += 1.0f)
    {
        if (y < 0)
        {
            topReached = true;
            continue;
        }
        ++m_stepCellsVisited;
        if (IsFreeForStep(grid->GetBlockInstanceOrEmpty(IntVector2(cell.x, y))))
            topReached = true;
        // Only cells reaching above the step height must be free.
        else if (h + 1.0f > StepHeight)
            return false;
    }
    // Above the grid's top row there is nothing.
    return topReached || (h < height && y >= grid->GetHeight());
}

bool CreatureContactModifier::PassesOneWayTest(const Creature* creature, const AABB& box,
                                               const BlockGridObject* grid, const IntVector2& cell)
{
    // Coming up from below: straight through.
    const Vector3 relative = creature->GetVelocity() - grid->GetVelocity();
    if (relative.y > 0.0f)
        return false;

    // A platform with a solid block or another platform right above it carries nobody.
    const IntVector2 above(cell.x, cell.y + 1);
    if (grid->IsValidCellCoords(above))
    {
        const BlockInstance block = grid->GetBlockInstance(above);
        const uint8_t type = block.GetForegroundType();
        if (!block.IsForegroundDestroyed() && (IsSolidBlockType(type) || IsPlatformBlockType(type)))
            return false;
    }

    // Falling past a platform it stood on a moment ago (it dropped through): a body well
    // below the platform's top is not caught again.
    if (!creature->IsGrounded() && creature->WasOnPlatform())
    {
        const float top = grid->GetCellCentre(cell).y + grid->GetCollisionOffset().y + 0.5f;
        if (box.min.y <= top - 0.5f)
            return false;
    }
    return true;
}

void CreatureContactModifier::MakeFloorContact(b2Contact* contact, bool creatureIsA, bool snap, float footOffset)
{
    b2Manifold* manifold = contact->GetManifold();
    if (manifold->pointCount <= 0 || manifold->type == b2Manifold::e_circles)
        return;
    const b2Body* bodyA = contact->GetFixtureA()->GetBody();
    const b2Body* bodyB = contact->GetFixtureB()->GetBody();

    // The world normal of a manifold points from A to B: up when the creature is B, down when
    // it is A. A manifold of type faceA keeps it in A's frame; faceB keeps its opposite in
    // B's frame.
    const b2Vec2 worldNormal(0.0f, creatureIsA ? -1.0f : 1.0f);
    const bool faceA = manifold->type == b2Manifold::e_faceA;
    manifold->localNormal = faceA ? ToBodyFrame(bodyA, worldNormal) : ToBodyFrame(bodyB, -worldNormal);
    if (!snap)
        return;

    // The feet go where the creature's side of the manifold lies: the clip points when the
    // grid holds the reference face (they are in the other body's frame), else the
    // reference face's point.
    const float feet = footOffset + FloorSkin;
    const bool referenceIsCreature = faceA == creatureIsA;
    if (referenceIsCreature)
    {
        manifold->localPoint.y = feet;
        return;
    }
    for (int32 i = 0; i < manifold->pointCount; ++i)
        manifold->points[i].localPoint.y = feet;
}
