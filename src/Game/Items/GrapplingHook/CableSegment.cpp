/*
 * Finds where a moving stretch of rope catches on a block corner, and lays the drawn quad along
 * it. RayCastBlockGrids replays the motion of both end nodes in small steps, and FindWrapPoint
 * turns the first hit into a point beside a corner of the struck cell; making the new node there
 * is left to the caller. The nodes must already have moved, with their previous positions kept,
 * before the cast. UpdateGeometry comes after it, as it clears the flag that marks a segment as
 * new.
 */
#include "Game/Items/GrapplingHook/CableSegment.h"

#include "Box2D/Box2DController.h"
#include "Box2D/Box2DManager.h"
#include "Core/Assert.h"
#include "Core/Math/IntVector2.h"
#include "Core/Math/Matrix44.h"
#include "Core/Math/Vector2.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/PhysicalObject.h"
#include "Game/GameObject/ClosestBlockGridRayCastCallback.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/Items/GrapplingHook/CableNode.h"
#include "Render/Material/EffectParameters/ValueParameters.h"
#include "Render/Sprite.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <cmath>

namespace
{
const wchar_t* const RopeMaterial = L"..\\Data\\Materials\\RopeMaterial.lua";

bool IsIntactSolid(const BlockGridObject& grid, const IntVector2& cell)
{
    // A cell beyond the grid counts as empty, so blocks on the grid's rim can have open corners.
    if (!grid.IsValidCellCoords(cell))
        return false;
    const BlockInstance block = grid.GetBlockInstance(cell);
    return IsSolidBlockType(block.GetForegroundType()) && !block.IsForegroundDestroyed();
}
} // namespace

CableSegment::~CableSegment()
{
    delete sprite;
    sprite = nullptr;
}

void CableSegment::Take(PhysicalObject* segmentOwner, CableNode* a, CableNode* b, const wchar_t* material)
{
    owner = segmentOwner;
    nodeA = a;
    nodeB = b;
    isNew = true;
    hasSwept = false;
    // The material counts only while the slot has no sprite; a reused segment keeps the picture it
    // was first made with.
    if (!sprite)
        sprite = ENGINE_NEW Sprite(material ? material : RopeMaterial, Vector3(), 1.0f, 1.0f, 1.0f, 1.0f);
}

float CableSegment::GetLength() const
{
    if (!nodeA || !nodeB)
        return 0.0f;
    return (nodeB->position - nodeA->position).Length();
}

bool CableSegment::RayCastBlockGrids(Vector3& wrapPoint, BlockGridObject*& grid, int32_t sweeps) const
{
    grid = nullptr;
    Box2DManager* physics = Box2DManager::Find();
    if (!physics || !nodeA || !nodeB)
        return false;
    PhysicsController* ownController = owner ? owner->PhysicalObject::GetController() : nullptr;
    b2Body* ownBody = nullptr;
    if (Box2DController* box2d = dynamic_cast<Box2DController*>(ownController))
        ownBody = box2d->GetBody();
    // Zero or a negative count would skip the loop and miss everything, so it is raised to one
    // cast.
    if (sweeps < 1)
        sweeps = 1;
    for (int32_t i = 0; i < sweeps; ++i)
    {
        // Ten sweeps give t = 0, 0.1 up to 0.9. The end of the motion is not cast here; it is
        // where the next update's sweep begins, once the nodes' previous positions have moved up.
        // A single sweep uses t = 1, the present places.
        const float t = sweeps == 1 ? 1.0f : static_cast<float>(i) / static_cast<float>(sweeps);
        const Vector3 from = Lerp(nodeA->previousPosition, nodeA->position, t);
        const Vector3 to = Lerp(nodeB->previousPosition, nodeB->position, t);
        ClosestBlockGridRayCastCallback callback(ownBody);
        physics->RayCast(Vector2(from.x, from.y), Vector2(to.x, to.y), &callback, CableNode::HookRayMask, false);
        if (!callback.hitFixture)
            continue;
        BlockGridObject* hitGrid = dynamic_cast<BlockGridObject*>(PhysicalObject::GetObjectOfFixture(callback.hitFixture));
        if (!hitGrid)
        {
            ASSERT(false, L"This raycast call back should only find blockgrid objects");
            return false;
        }
        const Vector3 hitPoint(callback.hitPoint.x, callback.hitPoint.y, 0.0f);
        const Vector3 fromStart = hitPoint - nodeA->position;
        // The margin is a squared distance, so 0.01 means 0.1 units. A hit so near node A ends the
        // whole cast, later steps included, which keeps a rope leaving a wrap node from wrapping
        // there over and over.
        if (fromStart.x * fromStart.x + fromStart.y * fromStart.y < StartNodeMargin)
            return false;
        const Vector3 hitNormal(callback.hitNormal.x, callback.hitNormal.y, 0.0f);
        if (!FindWrapPoint(*hitGrid, hitPoint, hitNormal, wrapPoint))
            return false;
        grid = hitGrid;
        return true;
    }
    return false;
}

bool CableSegment::FindWrapPoint(const BlockGridObject& grid, const Vector3& hitPoint, const Vector3& hitNormal,
                                 Vector3& wrapPoint) const
{
    IntVector2 cell;
    // Half a unit against the normal leads from the face into the block. A hit on a top face at y
    // = 5 with normal (0, 1) looks up y = 4.5; on the face itself, rounding could pick the empty
    // neighbour.
    if (!grid.GetCellCoords(hitPoint - hitNormal * 0.5f, cell))
        return false;
    const bool above = IsIntactSolid(grid, IntVector2(cell.x, cell.y + 1));
    const bool below = IsIntactSolid(grid, IntVector2(cell.x, cell.y - 1));
    const bool left = IsIntactSolid(grid, IntVector2(cell.x - 1, cell.y));
    const bool right = IsIntactSolid(grid, IntVector2(cell.x + 1, cell.y));
    const Vector3 centre = grid.GetCellCentre(cell) + grid.GetCollisionOffset();

    struct Corner
    {
        bool open;
        float dx;
        float dy;
    };
    // A corner is open only if both neighbours that share it are missing or destroyed. A block
    // with a solid one to its right and nothing on its other sides offers just its two left
    // corners, and one inside a flat row with solid blocks on both sides offers none.
    const Corner corners[4] = {
        {!above && !right, 1.0f, 1.0f},
        {!below && !right, 1.0f, -1.0f},
        {!above && !left, -1.0f, 1.0f},
        {!below && !left, -1.0f, -1.0f},
    };
    // The rope's line before the motion decides: the open corner nearest to it is taken as the one
    // the rope swept over.
    const Vector3 sweepStart = nodeA ? nodeA->previousPosition : hitPoint;
    const Vector3 sweepEnd = nodeB ? nodeB->previousPosition : hitPoint;
    bool found = false;
    float best = 0.0f;
    Vector3 bestCorner;
    Vector3 bestDiagonal;
    for (const Corner& corner : corners)
    {
        if (!corner.open)
            continue;
        const Vector3 point = centre + Vector3(corner.dx * 0.5f, corner.dy * 0.5f, 0.0f);
        const Vector3 nearest = ClosestPointOnSegment(point, sweepStart, sweepEnd);
        const Vector3 gap = point - nearest;
        const float distance = gap.x * gap.x + gap.y * gap.y;
        if (!found || distance < best)
        {
            found = true;
            best = distance;
            bestCorner = point;
            bestDiagonal = Vector3(corner.dx, corner.dy, 0.0f);
        }
    }
    // The diagonal is (±1, ±1), so the offset applies on each axis: the upper right corner at (3,
    // 4) gives (3.15, 4.15). This keeps the new node out of the block, where rays from it would
    // start inside.
    wrapPoint = found ? bestCorner + bestDiagonal * WrapOffset : hitPoint;
    wrapPoint.z = 0.0f;
    return true;
}

void CableSegment::UpdateGeometry()
{
    if (!nodeA || !nodeB)
        return;
    const Vector3 d = nodeB->position - nodeA->position;
    const float length = d.Length();
    // Cleared ahead of the early returns, so a segment with no length or no sprite is still swept
    // at the next update.
    isNew = false;
    // Both nodes at one place (the throw's first frame, a node meeting its neighbour): no
    // direction to build a quad along, so the last one stays.
    if (!(length > 0.0f) || !std::isfinite(length))
        return;
    if (!sprite)
        return;
    const Vector3 along = d * (1.0f / length);
    const Vector3 across = Vector3::Cross(along, Vector3(0.0f, 0.0f, 1.0f)) * HalfWidth;
    Matrix44 transform;
    transform.m[0] = across.x;
    transform.m[1] = across.y;
    transform.m[2] = 0.0f;
    transform.m[4] = along.x * length;
    transform.m[5] = along.y * length;
    transform.m[6] = 0.0f;
    transform.m[8] = 0.0f;
    transform.m[9] = 0.0f;
    transform.m[10] = 1.0f;
    const Vector3 middle = (nodeA->position + nodeB->position) * 0.5f;
    transform.m[12] = middle.x;
    transform.m[13] = middle.y;
    transform.m[14] = middle.z;
    sprite->SetTransform(transform);
    // The second component grows with the length, -6 for 3 units, so the rope pattern repeats
    // instead of stretching.
    if (Vec2Parameter* scale = sprite->GetParameter<Vec2Parameter>("uUVScale", true))
        scale->SetValue(Vector2(1.0f, -2.0f * length));
}
