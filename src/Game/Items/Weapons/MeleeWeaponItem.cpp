/*
 * Times and deals the blows of a hand weapon. Update counts a timer down and, while the item is in
 * use, calls Strike, which builds one MeleeWedge, scales the damage for the wielder and collects
 * the objects and grids in the wedge's bounding box. StrikeObject then tests polygons against the
 * wedge's triangle and looks for a grid in the way, while StrikeBlockGrid picks cells by distance
 * and angle. The wedge stays fixed for the whole strike, so objects and cells are judged against
 * the same aim. Reach, timing and damage come from m_setup, which ApplySetupInfo replaces as a
 * whole.
 */
#include "Game/Items/Weapons/MeleeWeaponItem.h"

#include "Box2D/Box2DManager.h"
#include "Core/Assert.h"
#include "Core/Math/AABB.h"
#include "Core/String/StringUtilities.h"
#include "Game/Audio/AudioGUIDs.h"
#include "Game/Audio/AudioManager.h"
#include "Game/AI/SimpleAIController.h"
#include "Game/Events/GameplayEventChannel.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/CharacterController.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/ClosestObjectRayCastCallback.h"
#include "Game/GameObject/Creatures/Creature.h"
#include "Game/GameObject/Explosion/DamageableObjectQuery.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/Items/EquipInfo.h"
#include "Game/Items/Inventory.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>

namespace
{
// The raster cells that stop a line of sight: solid (0x01) and see-through (0x10).
const uint8_t SightCellMask = 17;
// Where a wedge's cell test measures a cell from, relative to the cell's centre.
const Vector3 WedgeCellShift(-2.0f, 0.5f, 0.0f);
// The wedge's half width as a dot product with the aim, worked out once.
const float CosHalfArc = std::cos(MeleeWeaponItem::HalfArc);

Vector3 Turned(const Vector3& v, float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    return Vector3(v.x * c - v.y * s, v.x * s + v.y * c, 0.0f);
}

// Twice the signed area of the triangle a, b, p: positive when p lies left of a->b, 0 when it lies
// on the line. With a = (0, 0), b = (1, 0) and p = (0, 2) the result is 2.
float Cross(const Vector3& a, const Vector3& b, const Vector3& p)
{
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Whether every point lies strictly on the outer side of the edge a->b of a polygon wound
// with the given orientation (+1 counter-clockwise, -1 clockwise).
bool AllOutside(const Vector3& a, const Vector3& b, float orientation, const Vector3* points, int32_t count)
{
    // A point exactly on the edge's line is not outside, so polygons that only touch count as
    // overlapping.
    for (int32_t i = 0; i < count; ++i)
        if (!(Cross(a, b, points[i]) * orientation < 0.0f))
            return false;
    return true;
}

// Sums the shoelace terms, which give twice the signed area; only the sign is used. The unit
// square listed counter-clockwise sums to 2 and yields +1. A polygon without area also yields +1.
float Orientation(const Vector3* points, int32_t count)
{
    float area = 0.0f;
    for (int32_t i = 0; i < count; ++i)
    {
        const Vector3& a = points[i];
        const Vector3& b = points[(i + 1) % count];
        area += a.x * b.y - b.x * a.y;
    }
    return area < 0.0f ? -1.0f : 1.0f;
}

// Two convex polygons overlap unless an edge of either has the other wholly outside.
bool ConvexOverlap(const Vector3* a, int32_t countA, const Vector3* b, int32_t countB)
{
    // The edges of both polygons have to be tried: a separating line may run along an edge of only
    // one of them. Each winding is worked out here, so callers may pass vertices in either order
    // round the polygon.
    const float orientationA = Orientation(a, countA);
    for (int32_t i = 0; i < countA; ++i)
        if (AllOutside(a[i], a[(i + 1) % countA], orientationA, b, countB))
            return false;
    const float orientationB = Orientation(b, countB);
    for (int32_t i = 0; i < countB; ++i)
        if (AllOutside(b[i], b[(i + 1) % countB], orientationB, a, countA))
            return false;
    return true;
}
} // namespace

MeleeWeaponSetupInfo::MeleeWeaponSetupInfo() : StrikeWeaponSetupInfo(AUDIO_EVENT_SOUND_WEAPONSANDITEMS_GRENADE_THROW)
{
    // Stands when a record has no damageDesc. StrikeObject raises its kill event for this attack
    // type only.
    damage.attackType = AttackType_Melee;
}

void MeleeWeaponSetupInfo::Load(ScriptTableAccessor& table)
{
    LoadTiming(table);
    LoadLooksAndEffect(table, AUDIO_EVENT_SOUND_WEAPONSANDITEMS_GRENADE_THROW);
}

MeleeWeaponItem::MeleeWeaponItem(const std::wstring& name, const InventorySetupInfo& setupInfo)
    : WeaponItem(name, setupInfo)
{
    // Without a physics manager the mask stays 0 and no category is ignored; IsShielded then
    // returns false before it would use the mask.
    if (Box2DManager* physics = Box2DManager::Find())
    {
        const char* const ignored[] = {"Pickup", "Grenade", "Dead", "Trigger", "Barrier"};
        for (const char* category : ignored)
            m_ignoredCategories = static_cast<uint16_t>(m_ignoredCategories |
                                                        physics->GetCollisionFilter(category).categoryBits);
    }
}

void MeleeWeaponItem::LoadSetup(ScriptTableAccessor& table)
{
    // The colours applied afterwards are those m_setup holds at this moment; ApplySetupInfo tints
    // again once it has a new record.
    WeaponItem::LoadSetup(table);
    ApplyColours();
}

void MeleeWeaponItem::ApplySetupInfo(const MeleeWeaponSetupInfo& setup)
{
    // The record must be stored first: the traits and ApplyColours both read m_setup, not the
    // parameter.
    m_setup = setup;
    SetEquipTraits(m_setup.traits);
    ApplyColours();
}

void MeleeWeaponItem::ApplyColours()
{
    TintSprites(m_setup.primaryColour, m_setup.secondaryColour);
}

void MeleeWeaponItem::AppendTooltip(std::wstring& text) const
{
    WeaponItem::AppendTooltip(text);
    wchar_t number[64];
    // One buffer serves both numbers, so each must be appended before the next FloatToString
    // overwrites it.
    FloatToString(m_setup.damage.physicalDamage, 64, number);
    text += L"\nDamage: ";
    text += number;
    // The value shown is the number of seconds between strikes, so a smaller figure means a faster
    // weapon.
    FloatToString(m_setup.timeBetweenAttacks, 64, number);
    text += L"\nAttack Rate: ";
    text += number;
}

void MeleeWeaponItem::Update(float dt)
{
    WeaponItem::Update(dt);
    Character* wielder = GetWielder();
    if (!wielder)
        return;
    // The timer stands still while the world is paused or the wielder is dying, as it does without
    // a wielder.
    const GameWorld* world = wielder->GetWorld();
    if ((world && world->IsPaused()) || wielder->IsDyingOrDead())
        return;
    // An update either counts down or may strike, not both. With 0.1 left and a dt of 0.1 the
    // timer reaches 0 here, and the strike waits for the next update. Time beyond zero is not
    // carried over, because Strike sets the timer afresh.
    if (m_attackTimer > 0.0f)
    {
        m_attackTimer -= dt;
        return;
    }
    if (IsInUse())
        Strike();
}

MeleeWedge MeleeWeaponItem::MakeWedge() const
{
    const Character* wielder = GetWielder();
    // Without a wielder there is no multiplier to apply, and AimSolid with distance 0 makes
    // CellInWedge use the plain range instead of a ring.
    if (!wielder)
        return MakeWedge(Vector3(), GetAimDirection(), m_setup.attackRange, AimSolid, 0.0f);
    const CharacterController* controller = wielder->GetController();
    return MakeWedge(wielder->GetAimPoint(), GetAimDirection(), m_setup.attackRange * wielder->GetMeleeRangeMultiplier(),
                     controller ? controller->GetAimingMode() : AimSolid,
                     controller ? controller->GetTargetDistance() : 0.0f);
}

MeleeWedge MeleeWeaponItem::MakeWedge(const Vector3& origin, const Vector3& aimDir, float range, int32_t aimingMode,
                                      float aimDistance)
{
    MeleeWedge wedge;
    wedge.origin = origin;
    wedge.aimDir = aimDir;
    wedge.range = range;
    wedge.aimingMode = aimingMode;
    wedge.aimDistance = aimDistance;
    // With aimDir (1, 0) and range 6 the corners are about (5.54, -2.30) and (5.54, 2.30). The far
    // side is the straight line between them, so along the aim itself the triangle reaches 5.54,
    // not 6.
    wedge.p1 = origin + Turned(aimDir, -HalfArc) * range;
    wedge.p2 = origin + Turned(aimDir, HalfArc) * range;
    return wedge;
}

void MeleeWeaponItem::Strike()
{
    Character* wielder = GetWielder();
    if (!wielder)
        return;
    // Set before anything is hit, so the wait applies whether or not the strike finds a target.
    m_attackTimer = m_setup.timeBetweenAttacks;
    const MeleeWedge wedge = MakeWedge();

    // A scaled copy, so the wielder's multipliers do not build up in m_setup from one strike to
    // the next. Knockback has a multiplier of its own on top.
    DamageDesc damage = ScaleDamageDesc(m_setup.damage, wielder->GetStrengthDamageMultiplier());
    damage.knockbackMagnitude *= wielder->GetKnockbackMultiplier();

    if (Box2DManager* physics = Box2DManager::Find())
    {
        // The box round the triangle is only a coarse filter; the exact tests follow in
        // StrikeObject and StrikeBlockGrid.
        const float minX = std::min(wedge.origin.x, std::min(wedge.p1.x, wedge.p2.x));
        const float minY = std::min(wedge.origin.y, std::min(wedge.p1.y, wedge.p2.y));
        const float maxX = std::max(wedge.origin.x, std::max(wedge.p1.x, wedge.p2.x));
        const float maxY = std::max(wedge.origin.y, std::max(wedge.p1.y, wedge.p2.y));
        DamageableObjectQuery query;
        physics->QueryAABB(Vector2(minX, minY), Vector2(maxX, maxY), &query);
        // Damage is dealt after the query has returned, from its collected records, and not while
        // the physics world is still being searched.
        for (const DamageableObjectQuery::ObjectRecord& record : query.GetObjects())
            StrikeObject(record.object, record.fixture, record.fixtureId, wedge, damage);
        for (const DamageableObjectQuery::GridRecord& record : query.GetGrids())
            StrikeBlockGrid(record.grid, wedge, damage);
    }

    // A strike may kill the wielder (a thorny target): the stance only for the living.
    if (!wielder->IsDyingOrDead())
        wielder->SetLegAnimationOverride(wielder->GetAimTarget() - wielder->GetAimPoint(), AttackStanceSeconds, true);
    // Played for a miss as well: the sound depends neither on a hit nor on a physics manager.
    if (AudioManager* audio = AudioManager::Find())
        audio->PlayOneShotAtPosition(wielder->GetPosition(), Vector3(), 1.0f, m_setup.attackSound);
}

bool MeleeWeaponItem::IsShielded(const Vector3& origin, const Vector3& target) const
{
    Box2DManager* physics = Box2DManager::Find();
    const Character* wielder = GetWielder();
    if (!physics)
        return false;
    // The wielder's own body is handed to the callback along with the ignored categories, since
    // the ray starts at the wielder's aim point.
    ClosestObjectRayCastCallback callback(wielder ? wielder->PhysicalObject::GetController() : nullptr,
                                          m_ignoredCategories);
    physics->RayCast(Vector2(origin.x, origin.y), Vector2(target.x, target.y), &callback, SightCellMask, true);
    // Only a block grid shields. If the fixture met belongs to another object, or nothing is met,
    // the target counts as open to the blow.
    const GameObject* met = callback.hitFixture ? PhysicalObject::GetObjectOfFixture(callback.hitFixture) : nullptr;
    return dynamic_cast<const BlockGridObject*>(met) != nullptr;
}

bool MeleeWeaponItem::FixtureOverlapsWedge(b2Fixture* fixture, const MeleeWedge& wedge)
{
    if (!fixture)
        return false;
    const b2Shape* shape = fixture->GetShape();
    if (shape->GetType() != b2Shape::e_polygon)
    {
        LogError(L"Unexpected shape type encountered: %d", static_cast<int32_t>(shape->GetType()));
        return false;
    }
    // Box2D keeps polygon vertices in the body's local space, so each is moved into the world
    // before it is compared with the wedge. The z value plays no part in the overlap test.
    const b2PolygonShape* polygon = static_cast<const b2PolygonShape*>(shape);
    const b2Transform& transform = fixture->GetBody()->GetTransform();
    Vector3 vertices[b2_maxPolygonVertices];
    const int32_t count = std::min<int32_t>(polygon->m_count, b2_maxPolygonVertices);
    for (int32_t i = 0; i < count; ++i)
    {
        const b2Vec2 p = b2Mul(transform, polygon->m_vertices[i]);
        vertices[i] = Vector3(p.x, p.y, wedge.origin.z);
    }
    const Vector3 triangle[3] = {wedge.origin, wedge.p1, wedge.p2};
    return count >= 3 && ConvexOverlap(vertices, count, triangle, 3);
}

void MeleeWeaponItem::StrikeObject(PhysicalObject* object, b2Fixture* fixture, int32_t fixtureId,
                                   const MeleeWedge& wedge, const DamageDesc& damage)
{
    Character* wielder = GetWielder();
    // The wielder stands at the wedge's origin and would otherwise be among its own targets.
    if (!object || object == wielder)
        return;
    const AABB box = object->GetAABB();
    // Sight is tested toward the middle of the bounding box, or toward the position when the box
    // is not valid.
    const Vector3 centre = box.IsValid() ? box.GetCentre() : object->GetPosition();
    if (IsShielded(wedge.origin, centre))
        return;
    if (!FixtureOverlapsWedge(fixture, wedge))
        return;

    // The hit point is the middle of the wedge's far side, not the point of contact, so it is the
    // same for every object of one strike. For the corners (5.54, -2.30) and (5.54, 2.30) it is
    // (5.54, 0).
    HitInfo hit;
    hit.impactVelocity = wedge.aimDir;
    hit.hitPosition = (wedge.p1 + wedge.p2) * 0.5f;
    hit.hitNormal = wedge.aimDir;
    hit.hitFixtureId = fixtureId;
    hit.attackerId = wielder->GetId();
    // Placeables and creatures take the full HitInfo; any other object learns only the damage and
    // who dealt it.
    if (PlaceableObject* placeable = dynamic_cast<PlaceableObject*>(object))
    {
        placeable->ApplyDamage(damage, hit);
        return;
    }
    Creature* creature = dynamic_cast<Creature*>(object);
    if (!creature)
    {
        object->ApplyDamage(damage, wielder);
        return;
    }
    creature->ApplyDamage(damage, hit);
    // The sausage club's kill.
    if (creature->IsDead() && damage.attackType == AttackType_Melee && dynamic_cast<PlayerCharacter*>(wielder))
    {
        const Inventory* inventory = wielder->GetInventory();
        // A kill without an active held item raises no event, because the event's detail is that
        // item's name.
        const InventoryItem* held = inventory ? inventory->GetActiveHeldItem() : nullptr;
        if (held)
        {
            GameplayEvent kill(GameplayEventType::Milestone, wielder, Milestones::MeleeKill);
            kill.other = creature;
            kill.detail = held->GetName().c_str();
            GameplayEventChannel::RaiseInGame(kill);
        }
    }
}

bool MeleeWeaponItem::CellInWedge(const BlockGridObject& grid, const IntVector2& cell, const MeleeWedge& wedge)
{
    const Vector3 c = grid.GetCellCentre(cell) + WedgeCellShift;
    const Vector3 corners[4] = {Vector3(c.x - 0.5f, c.y - 0.5f, wedge.origin.z),
                                Vector3(c.x + 0.5f, c.y - 0.5f, wedge.origin.z),
                                Vector3(c.x - 0.5f, c.y + 0.5f, wedge.origin.z),
                                Vector3(c.x + 0.5f, c.y + 0.5f, wedge.origin.z)};
    // Distances are compared as squares. In AimSolid mode a range of 6 gives the limits 0 and 36.
    // In the other modes an aim distance of 4 gives 16 and 25, a ring one unit deep, and the range
    // then bounds the cells only through StrikeBlockGrid's box.
    float inner = 0.0f;
    float outer = wedge.range * wedge.range;
    if (wedge.aimingMode != AimSolid)
    {
        inner = wedge.aimDistance * wedge.aimDistance;
        outer = (wedge.aimDistance + 1.0f) * (wedge.aimDistance + 1.0f);
    }
    bool beyondInner = false, withinOuter = false, inArc = false;
    for (const Vector3& corner : corners)
    {
        Vector3 v = corner - wedge.origin + WedgeCellShift;
        v.z = 0.0f;
        const float d = v.x * v.x + v.y * v.y;
        // Each condition may be met by a different corner, so a cell that straddles the ring or
        // the edge of the arc still counts.
        beyondInner = beyondInner || d > inner;
        withinOuter = withinOuter || d <= outer;
        // A corner exactly on the origin has no direction; skipping it avoids a division by zero.
        if (d > 0.0f)
        {
            const float length = std::sqrt(d);
            inArc = inArc || (v.x * wedge.aimDir.x + v.y * wedge.aimDir.y) / length >= CosHalfArc;
        }
    }
    return beyondInner && withinOuter && inArc;
}

void MeleeWeaponItem::StrikeBlockGrid(BlockGridObject* grid, const MeleeWedge& wedge, const DamageDesc& damage)
{
    Character* wielder = GetWielder();
    if (!grid || !wielder)
        return;
    const float minX = std::min(wedge.origin.x, std::min(wedge.p1.x, wedge.p2.x));
    const float minY = std::min(wedge.origin.y, std::min(wedge.p1.y, wedge.p2.y));
    const float maxX = std::max(wedge.origin.x, std::max(wedge.p1.x, wedge.p2.x));
    const float maxY = std::max(wedge.origin.y, std::max(wedge.p1.y, wedge.p2.y));
    IntVector2 first, end;
    grid->GetCellCoords(Vector3(minX, minY, 0.0f), first);
    grid->GetCellCoords(Vector3(maxX, maxY, 0.0f), end);
    // Clamping keeps the loops inside the grid. In a grid 10 wide, columns 12 to 15 both become 10
    // and nothing is visited.
    first.x = std::max(0, std::min(first.x, grid->GetWidth()));
    first.y = std::max(0, std::min(first.y, grid->GetHeight()));
    end.x = std::max(0, std::min(end.x, grid->GetWidth()));
    end.y = std::max(0, std::min(end.y, grid->GetHeight()));

    // The damage passed in already carries the strength multiplier from Strike, so the two
    // multiply: 1.5 for strength and 2 for blocks make 3 times the record.
    const DamageDesc blockDamage = ScaleDamageDesc(damage, wielder->GetMeleeBlockDamageMultiplier());
    const CharacterController* controller = wielder->GetController();
    const int32_t pickedGrid = controller ? controller->GetTargetObjectId() : -1;
    const int32_t pickedPlaceable = controller ? controller->GetTargetPlaceableIndex() : -1;
    // A placeable may cover several cells; this list lets one strike damage it once. Its pointers
    // are only compared, not followed, so they may outlast what DamageBlock does.
    Vector<const PlaceableObject*> struck;
    for (int32_t x = first.x; x < end.x; ++x)
    {
        for (int32_t y = first.y; y < end.y; ++y)
        {
            const IntVector2 coords(x, y);
            const BlockInstance cell = grid->GetBlockInstance(coords);
            if (!MatchesAimingMode(cell, wedge.aimingMode) || !CellInWedge(*grid, coords, wedge))
                continue;
            bool picked = false;
            if (const PlaceableObject* placeable = grid->GetPlaceableSlots().GetAt(coords))
            {
                if (std::find(struck.begin(), struck.end(), placeable) != struck.end())
                    continue;
                struck.push_back(placeable);
                picked = grid->GetId() == pickedGrid && grid->GetPlaceableSlots().GetIndex(coords) == pickedPlaceable;
            }
            // In this mode only the placeable the controller picked is damaged; a neighbour in the
            // wedge, or a cell without a placeable, is passed over.
            if (wedge.aimingMode == AimPlaceable && !picked)
                continue;
            HitInfo hit;
            hit.hitPosition = grid->GetCellCentre(coords);
            hit.attackerId = wielder->GetId();
            grid->DamageBlock(coords, blockDamage, hit);
        }
    }
}
