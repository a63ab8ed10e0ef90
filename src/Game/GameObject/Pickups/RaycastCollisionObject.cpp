/*
 * Moves a visible body through the world by its own ground test. Each unpaused Update either
 * follows the anchored grid cell or, with no cell to hold it, casts a ray along the motion. A hit
 * on a solid or platform cell goes to the virtual OnGridHit, which places the body and may anchor
 * it; otherwise the body comes loose and gets its gravity setting back. Grid pointer and cell
 * together mean anchored, and FinishUpdate ends both paths by recording the position the next
 * follow step compares with.
 */
#include "Game/GameObject/Pickups/RaycastCollisionObject.h"

#include "Box2D/Box2DManager.h"
#include "Box2D/CollisionFilters.h"
#include "Box2D/PhysicsController.h"
#include "Core/Assert.h"
#include "Core/Math/MathUtils.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/ClosestObjectRayCastCallback.h"
#include "Game/GameObject/PhysicalObject.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/Sprite.h"

#include <algorithm>
#include <cmath>

// The largest 32-bit integer in both coordinates, far outside any real grid.
const IntVector2 RaycastCollisionObject::NoCell(2147483647, 2147483647);

namespace
{
// Box2D's own body type numbers, where 0 is a static body.
const int KinematicBody = 1;
const int DynamicBody = 2;
} // namespace

RaycastCollisionObject::RaycastCollisionObject(ScriptTableAccessor& table)
    : VisiblePhysicalObject(table), m_anchorCell(NoCell)
{
    m_restingOffset = table.GetVector3("restingOffset", Vector3(0.0f, 0.0f, 0.0f), false);
    m_allowGravity = table.GetBool("allowGravity", true, false);
    m_allowAnchoring = table.GetBool("allowAnchoring", true, false);
}

RaycastCollisionObject::RaycastCollisionObject(const RaycastCollisionObject& other)
    : VisiblePhysicalObject(other), m_anchoredGrid(other.m_anchoredGrid), m_anchoredGridId(other.m_anchoredGridId),
      m_restingOffset(other.m_restingOffset), m_allowGravity(other.m_allowGravity),
      m_allowAnchoring(other.m_allowAnchoring), m_anchorOffset(other.m_anchorOffset),
      m_lastPosition(other.m_lastPosition), m_anchorCell(other.m_anchorCell), m_anchorDelay(0.0f)
{
}

RaycastCollisionObject::~RaycastCollisionObject()
{
}

GameObject* RaycastCollisionObject::Clone() const
{
    return ENGINE_NEW RaycastCollisionObject(*this);
}

void RaycastCollisionObject::Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation)
{
    VisiblePhysicalObject::Initialize(id, world, position, rotation);
    m_lastPosition = position ? *position : Vector3(0.0f, 0.0f, 0.0f);
}

void RaycastCollisionObject::Uninitialize()
{
    // Leaving the grid's anchor list needs the world and the body's controller, so it comes before
    // the base class lets go of them.
    ClearAnchor();
    VisiblePhysicalObject::Uninitialize();
}

BlockGridObject* RaycastCollisionObject::GetAnchoredGrid() const
{
    if (!m_anchoredGrid)
        return nullptr;
    GameWorld* world = GetWorld();
    if (!world || !world->IsObjectAlive(m_anchoredGridId, m_anchoredGrid))
        return nullptr;
    return m_anchoredGrid;
}

// A missing body or an inverted box gives 0, and the ground ray then starts at the centre itself.
// A box of 0.5 by 0.3 gives 0.25.
float RaycastCollisionObject::GetHalfSize() const
{
    PhysicsController* controller = GetController();
    if (!controller)
        return 0.0f;
    const AABB box = controller->GetBoundingBox();
    if (box.min.x > box.max.x || box.min.y > box.max.y)
        return 0.0f;
    return 0.5f * std::max(box.max.x - box.min.x, box.max.y - box.min.y);
}

void RaycastCollisionObject::SetBodyTypeIfChanged(int type)
{
    PhysicsController* controller = GetController();
    if (controller && controller->GetBodyType() != type)
        controller->SetBodyType(type);
}

void RaycastCollisionObject::Update(float dt)
{
    if (IsWorldPaused())
        return;
    // A pushed object that has landed has a cell but no grid while its delay runs, so both are
    // tested and it keeps casting.
    if (m_anchoredGrid && m_anchorCell != NoCell)
    {
        if (FollowAnchoredCell())
        {
            FinishUpdate(dt);
            return;
        }
        ClearAnchor();
    }
    ASSERT(!(m_anchoredGrid && m_anchorCell != NoCell), L"Anchored Objct should be null");
    CastForGround(dt);
    FinishUpdate(dt);
}

bool RaycastCollisionObject::FollowAnchoredCell()
{
    BlockGridObject* grid = GetAnchoredGrid();
    if (!grid || !grid->IsValidCellCoords(m_anchorCell) || !grid->GetBlockInstance(m_anchorCell).IsSolid())
        return false;
    Vector3 target = grid->GetPosition() + m_anchorOffset;
    target.z = 0.0f;
    // A grid that stands still leaves the target equal to the last position, and the body is not
    // touched; only a shift of more than about 0.000001 moves it.
    const Vector3 moved = m_lastPosition - target;
    if (moved.x * moved.x + moved.y * moved.y + moved.z * moved.z > 1e-12f)
    {
        SetPosition(target);
        SetApplyGravity(false);
        SetVelocity(Vector3(0.0f, 0.0f, 0.0f));
    }
    return true;
}

void RaycastCollisionObject::CastForGround(float dt)
{
    const Vector3 p = GetPosition();
    Vector3 s = GetVelocity() * dt;
    // A body at rest still has to find its floor, so it looks one unit straight down.
    if (s.x * s.x + s.y * s.y + s.z * s.z <= 1e-12f)
        s = Vector3(0.0f, -1.0f, 0.0f);
    const float h = GetHalfSize();
    Vector2 d(s.x, s.y);
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length > 0.0f)
        d = Vector2(d.x / length, d.y / length);
    else
        d = Vector2(0.0f, -1.0f);
    // The ray starts half a size behind the centre and ends half a size beyond the step, so a
    // surface the body already overlaps is still hit. At rest at (0, 5) with h 0.25 it runs from
    // (0, 5.25) to (0, 3.75).
    const Vector2 from(p.x - d.x * h, p.y - d.y * h);
    const Vector2 to(p.x + s.x + d.x * h, p.y + s.y + d.y * h);

    // Other pickups are skipped by their category bit. (The pickup filter's mask would skip
    // everything a pickup collides with, block grids among them.)
    ClosestObjectRayCastCallback callback(GetController(), static_cast<uint16_t>(1u << CollisionCategoryPickup));
    if (Box2DManager* physics = Box2DManager::Find())
        physics->RayCast(from, to, &callback, GroundRasterMask, true);

    BlockGridObject* grid = nullptr;
    if (callback.hitFixture)
        grid = dynamic_cast<BlockGridObject*>(PhysicalObject::GetObjectOfFixture(callback.hitFixture));
    if (grid)
    {
        // The hit lies on the border between two cells; half a unit against the normal lands
        // inside the one that was hit. A hit at (3.2, 7) with normal (0, 1) samples (3.2, 6.5).
        const Vector3 sample(callback.hitPoint.x - 0.5f * callback.hitNormal.x,
                             callback.hitPoint.y - 0.5f * callback.hitNormal.y, 0.0f);
        IntVector2 cell;
        const bool inside = grid->GetCellCoords(sample, cell);
        // Set before OnGridHit, which reads the cell from this member.
        m_anchorCell = cell;
        if (inside)
        {
            const BlockInstance block = grid->GetBlockInstance(cell);
            if (block.IsSolid() || block.IsPlatform())
            {
                OnGridHit(grid, callback.hitPoint, callback.hitNormal, dt);
                return;
            }
        }
    }
    ClearAnchor();
    // Anchoring switched gravity off and ClearAnchor does not restore it, so it comes back here.
    SetApplyGravity(m_allowGravity);
}

void RaycastCollisionObject::FinishUpdate(float dt)
{
    m_lastPosition = GetPosition();
    // Calls PhysicalObject directly, past VisiblePhysicalObject, and does the sprite's part itself
    // below.
    PhysicalObject::Update(dt);
    if (!IsWorldPaused() && GetSprite())
    {
        UpdateSpriteTransform();
        GetSprite()->Update(dt);
    }
}

void RaycastCollisionObject::OnGridHit(BlockGridObject* grid, const Vector2& hitPoint, const Vector2& hitNormal,
                                       float dt)
{
    if (!grid)
        return;
    const float h = GetHalfSize();
    // Puts the centre half a size off the surface: a hit at (3, 7) with normal (0, 1) and h 0.25
    // gives (3, 7.25). If it anchors, the next Update moves it to the resting point.
    SetPosition(Vector3(hitPoint.x + hitNormal.x * h, hitPoint.y + hitNormal.y * h, 0.0f));
    SetVelocity(Vector3(0.0f, 0.0f, 0.0f));
    if (!m_allowAnchoring)
        return;
    // The delay runs down only in updates that land on a grid, not in flight. With 0.5 left and
    // steps of 0.25, two landings use it up and the third anchors.
    if (m_anchorDelay > 0.0f)
    {
        m_anchorDelay -= dt;
        return;
    }
    const Vector3 centre = grid->GetCellCentre(m_anchorCell) + grid->GetCollisionOffset();
    // The resting point is on the cell's top edge, with x held within the cell: for a centre of
    // (10.5, 3.5) a hit at x 11.2 rests at (11, 4).
    const Vector3 resting(Clamp(hitPoint.x, centre.x - 0.5f, centre.x + 0.5f), centre.y + 0.5f, 0.0f);
    Vector3 gridPosition = grid->GetPosition();
    gridPosition.z = 0.0f;
    // Kept relative to the grid's position, so adding the grid's current position later carries
    // the object along.
    m_anchorOffset = resting - gridPosition + m_restingOffset;
    if (m_anchoredGrid != grid)
    {
        // A previous grid (possibly gone) is left first.
        if (BlockGridObject* previous = GetAnchoredGrid())
            previous->GetAnchors().Remove(this);
    }
    m_anchoredGrid = grid;
    m_anchoredGridId = grid->GetId();
    grid->GetAnchors().Add(this);
    SetApplyGravity(false);
    SetBodyTypeIfChanged(KinematicBody);
}

void RaycastCollisionObject::ClearAnchor()
{
    if (!m_allowAnchoring)
        return;
    if (m_anchoredGrid)
    {
        // A grid that has left the world is not touched, only forgotten.
        if (BlockGridObject* grid = GetAnchoredGrid())
            grid->GetAnchors().Remove(this);
        m_anchoredGrid = nullptr;
        m_anchoredGridId = InvalidGameObjectId;
        SetBodyTypeIfChanged(DynamicBody);
    }
    m_anchorCell = NoCell;
}

void RaycastCollisionObject::ApplyForce(const Vector3& force, const Vector3& point)
{
    // Box2D ignores forces on a kinematic body, so the anchor must go first to make it dynamic
    // again.
    ClearAnchor();
    m_anchorDelay = PushedAnchorDelay;
    if (PhysicsController* controller = GetController())
        controller->ApplyForce(force, point);
}

void RaycastCollisionObject::UnserializeProperty(InputArchive& archive, SerialProperty property)
{
    VisiblePhysicalObject::UnserializeProperty(archive, property);
    // Keeps the follow step from comparing its target with a position from before the load.
    if (property == SerialProperty::Position)
        m_lastPosition = GetPosition();
}
