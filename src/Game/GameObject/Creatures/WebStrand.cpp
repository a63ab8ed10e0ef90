/*
 * Runs a thread as two parallel arrays, where segment k joins nodes k and k+1, so every insertion
 * or removal of a wrap has to touch both. Start lays down a base and a tip, and Update then moves
 * the nodes, repairs the wraps and acts on the state, in that order, because the wrap tests read
 * the positions just written. Once the tip latches, the rest length and the held cell are
 * recorded, and later updates steer the owner's body by comparing the summed segment length with
 * that rest length. A false result from Update means that the hold is gone; the state and the
 * nodes stay as they are until the caller changes them.
 */
#include "Game/GameObject/Creatures/WebStrand.h"

#include "Box2D/PhysicsController.h"
#include "Core/Assert.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/PhysicalObject.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/World/GameWorld.h"
#include "Render/Sprite.h"

#include <cmath>

const wchar_t* const WebStrand::Material = L"../Data/Materials/WebMaterial.lua";

namespace
{
// Split compares this with squared distances, with a cross product and with plain lengths. As a
// squared distance it stands for 0.001 units.
constexpr float Epsilon = 0.000001f;
// How far from a node the cells around it are looked at.
constexpr float CellProbe = 0.4f;
// A segment whose ends have both moved less than this (squared) since its last sweep is
// not swept again: it cannot have come across a corner it did not cross before.
constexpr float SweepMoveSquared = 0.05f * 0.05f;

// A cell outside the grid counts as not solid, so neither a probe past the edge nor a stored cell
// that is no longer valid can hold the thread.
bool IsIntactSolid(const BlockGridObject& grid, const IntVector2& cell)
{
    if (!grid.IsValidCellCoords(cell))
        return false;
    const BlockInstance block = grid.GetBlockInstance(cell);
    return IsSolidBlockType(block.GetForegroundType()) && !block.IsForegroundDestroyed();
}

// cellOut is written only on success, so a failed probe leaves the caller's cell as it was.
bool IntactSolidAt(const BlockGridObject& grid, const Vector3& point, IntVector2* cellOut = nullptr)
{
    IntVector2 cell;
    if (!grid.GetCellCoords(point, cell) || !IsIntactSolid(grid, cell))
        return false;
    if (cellOut)
        *cellOut = cell;
    return true;
}

float DistanceSquared2D(const Vector3& a, const Vector3& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}
} // namespace

WebStrand::WebStrand() : m_nodes(MaxNodes), m_segments(MaxSegments)
{
}

WebStrand::~WebStrand()
{
}

// A null object fails the first cast and is refused.
bool WebStrand::CanHold(const GameObject* object)
{
    return dynamic_cast<const BlockGridObject*>(object) && !dynamic_cast<const Airship*>(object);
}

// The rest length survives as well as the state, so a caller that wants the strand idle must also
// set WebState_None; Update asserts when a shooting or hanging strand has fewer than two nodes.
void WebStrand::Clear()
{
    m_nodes.Reset();
    m_segments.Reset();
    m_hasHoldCell = false;
}

void WebStrand::Start(PhysicalObject* owner, const Vector3& anchor)
{
    m_state = WebState_Shooting;
    Clear();
    CableNode* base = m_nodes.InsertAt(0);
    CableNode* tip = m_nodes.InsertAt(1);
    if (!base || !tip)
        return;
    // Both nodes begin at the anchor, so the thread has no length until the tip has flown.
    base->Take(owner, true, false, false, anchor);
    tip->Take(owner, false, true, false, anchor);
    tip->velocity = Vector3(0.0f, ShootSpeed, 0.0f);
    tip->direction = Vector3(0.0f, 1.0f, 0.0f);
    tip->acceptsAttachment = &WebStrand::CanHold;
    tip->playsLatchSound = false;
    if (CableSegment* segment = m_segments.InsertAt(0))
        segment->Take(owner, base, tip, Material);
}

// The idle state returns true, since false is kept for a hold lost while hanging. The step that
// latches the tip also returns true early, so the first pull on the body comes in the next update.
bool WebStrand::Update(float dt, PhysicalObject* owner, const Vector3& anchor, const Vector3& gravity,
                       const WebStrandSettings& settings, bool seen)
{
    if (m_state == WebState_None)
        return true;
    if (m_state != WebState_Shooting && m_state != WebState_Hanging)
    {
        ASSERT(false, L"Invalid State");
        return true;
    }
    if (m_nodes.GetCount() < 2)
    {
        ASSERT(false, L"Should always have 2 active nodes in this state.");
        return true;
    }
    UpdateNodes(dt, anchor, settings.webRayLength);
    UpdateWraps(owner, seen);

    const CableNode* base = m_nodes[0];
    const CableNode* tip = m_nodes[m_nodes.GetCount() - 1];
    if (m_state == WebState_Shooting)
    {
        if (tip->attached == CableNode::Attached)
        {
            m_state = WebState_Hanging;
            const float reach = (tip->position - base->position).Length();
            // The reach is the straight distance from base to tip, held between the two limits.
            // With webMaxLength 8, a reach of 12 gives 8 and a reach of 0.2 gives 0.5. The minimum
            // is applied last, so it wins over a smaller webMaxLength.
            m_restLength = std::fmax(MinRestLength, std::fmin(reach, settings.webMaxLength));
            FindHoldCell();
        }
        return true;
    }

    // Hanging: a tip that lost its object or its cell lets go.
    if (tip->attached != CableNode::Attached || IsHoldLost())
        return false;
    PhysicsController* body = owner ? owner->GetController() : nullptr;
    if (!body)
        return true;
    const float length = GetLength();
    // Without length there is no direction to climb in. Written as a negation, the test also stops
    // a NaN length.
    if (!(length > 0.0f))
        return true;
    const float d = length - m_restLength;
    if (std::fabs(d) >= RestTolerance)
    {
        const Vector3 along = GetFirstDirection();
        float speed = settings.hangMaxSpeed;
        // Slows the last step so that it ends on the rest length instead of swinging past it. With
        // hangMaxSpeed 4, dt 0.1 and d 0.2, a full step would cover 0.4, so the speed becomes 0.2
        // / 0.1 = 2.
        if (dt > 0.0f && std::fabs(dt * settings.hangMaxSpeed) > std::fabs(d))
            speed = std::fabs(d) / dt;
        // A thread that is too long (d above zero) pulls the body towards node 1, and one that is
        // too short pushes it away. This replaces the whole velocity, sideways swing included;
        // within RestTolerance the velocity is left alone.
        body->SetLinearVelocity(d > 0.0f ? along * speed : along * -speed);
    }
    body->ApplyForce(gravity * body->GetMass(), body->GetPosition());
    return true;
}

// Nodes are handled from the anchor outwards, so the position each free node gets as its
// predecessor is already this step's. Node 0 is placed directly and takes no part in the flight or
// attachment updates.
void WebStrand::UpdateNodes(float dt, const Vector3& anchor, float rayLength)
{
    CableNode* base = m_nodes[0];
    base->previousPosition = base->position;
    base->position = anchor;
    GameWorld* world = base->owner ? base->owner->GetWorld() : nullptr;
    for (int32_t i = 1; i < m_nodes.GetCount(); ++i)
    {
        CableNode* node = m_nodes[i];
        const Vector3 before = m_nodes[i - 1]->position;
        if (node->attached == CableNode::Free)
            node->Update(dt, before, rayLength);
        else if (node->attached == CableNode::Attached)
            node->UpdateAttachedPosition(world);
        else
            LogError(L"Invalid State.");
    }
}

// Valid only for nodes between the base and the tip, since it needs a neighbour on both sides.
// With nodes 0, 1, 2, removing 1 also drops segment 1, and segment 0 then ends at the former node
// 2, which now has index 1. Marking it new makes UpdateWraps pass over it in its next sweep.
void WebStrand::RemoveWrap(int32_t index)
{
    m_nodes.RemoveAt(index);
    m_segments.RemoveAt(index);
    CableSegment* before = m_segments[index - 1];
    before->nodeB = m_nodes[index];
    before->isNew = true;
}

void WebStrand::RemoveLostWraps()
{
    // The index stays put after a removal, because the following node has moved into its place.
    for (int32_t i = 1; i < m_nodes.GetCount() - 1;)
    {
        const CableNode* node = m_nodes[i];
        GameWorld* world = node->owner ? node->owner->GetWorld() : nullptr;
        const BlockGridObject* grid = dynamic_cast<const BlockGridObject*>(node->GetAttachedObject(world));
        bool held = !grid;
        for (int32_t corner = 0; grid && corner < 4 && !held; ++corner)
        {
            // The two low bits of corner choose the signs, giving the four cells that meet at a
            // block corner. For a node at (3, 5) the probes are (2.6, 4.6), (3.4, 4.6), (2.6, 5.4)
            // and (3.4, 5.4), and one intact solid cell is enough to keep it.
            const Vector3 probe(node->position.x + (corner & 1 ? CellProbe : -CellProbe),
                                node->position.y + (corner & 2 ? CellProbe : -CellProbe), 0.0f);
            held = IntactSolidAt(*grid, probe);
        }
        if (held)
            ++i;
        else
            RemoveWrap(i);
    }
}

// Lost and straightened wraps go first, so the rays run along the segments that remain.
void WebStrand::UpdateWraps(PhysicalObject* owner, bool seen)
{
    RemoveLostWraps();

    // Unwrap where the thread has straightened past a wrap point.
    for (int32_t i = 1; i - 1 < m_nodes.GetCount() - 2; ++i)
    {
        const CableNode* node = m_nodes[i];
        const Vector3 a = m_nodes[i - 1]->position - node->position;
        const Vector3 b = m_nodes[i + 1]->position - node->position;
        // The cross product has the sign of the side on which the thread bends, by the same
        // formula as in Split. With winding 2, arms a = (-1, -1) and b = (1, -1) give 2 and the
        // wrap stays; once a reaches (-1, 1) the product is 0, the thread is straight and the wrap
        // goes.
        if ((a.x * b.y - a.y * b.x) * node->winding <= 0.0f)
            RemoveWrap(i);
    }

    // Wrap where a segment now passes through a grid: one ray along each settled segment.
    for (int32_t k = 0; k < m_segments.GetCount(); ++k)
    {
        CableSegment* segment = m_segments[k];
        if (segment->isNew)
        {
            segment->hasSwept = false;
            continue;
        }
        // The ends are compared with their places at the last sweep, not at the last update, so
        // slow drift adds up: at 0.02 units per update the third update sweeps again.
        if (segment->hasSwept && DistanceSquared2D(segment->nodeA->position, segment->sweptA) < SweepMoveSquared &&
            DistanceSquared2D(segment->nodeB->position, segment->sweptB) < SweepMoveSquared)
            continue;
        segment->hasSwept = true;
        segment->sweptA = segment->nodeA->position;
        segment->sweptB = segment->nodeB->position;
        Vector3 point;
        BlockGridObject* grid = nullptr;
        if (segment->RayCastBlockGrids(point, grid, 1) && grid)
            Split(owner, k, point, grid);
    }

    // The pictures follow the nodes only where they can be seen (a segment's picture is
    // rebuilt in the update that brings it into view, before it is drawn).
    for (int32_t k = 0; k < m_segments.GetCount(); ++k)
    {
        if (seen)
            m_segments[k]->UpdateGeometry();
        else
            m_segments[k]->isNew = false;
    }
}

// Puts a wrap node at the point and divides the segment there. When either array is full the
// thread is left straight; 11 nodes leave room for 9 wraps.
void WebStrand::Split(PhysicalObject* owner, int32_t index, const Vector3& point, GameObject* object)
{
    if (m_segments.GetCount() >= MaxSegments || m_nodes.GetCount() >= MaxNodes)
        return;
    CableSegment* segment = m_segments[index];
    CableNode* a = segment->nodeA;
    CableNode* b = segment->nodeB;
    // A hit on an end node would create a segment with no length.
    if (DistanceSquared2D(point, a->position) <= Epsilon || DistanceSquared2D(point, b->position) <= Epsilon)
        return;
    a->previousPosition = a->position;
    b->previousPosition = b->position;
    // The sign records the side the thread passes on. For a = (0, 0), b = (0, 10) and point (0.5,
    // 4) it is -3 - 2 = -5. A point in line with both ends gives about zero, which has no side for
    // the unwrap test to compare with, so no wrap is made.
    const float winding = (a->position.x - point.x) * (b->position.y - point.y) -
                          (b->position.x - point.x) * (a->position.y - point.y);
    if (std::fabs(winding) < Epsilon)
        return;
    CableNode* node = m_nodes.InsertAt(index + 1);
    if (!node)
        return;
    node->Take(owner, false, false, false, point);
    node->AttachTo(object, point, winding);
    CableSegment* added = m_segments.InsertAt(index + 1);
    if (!added)
    {
        // Takes the node back out, so that there is still one segment fewer than there are nodes.
        m_nodes.RemoveAt(index + 1);
        return;
    }
    // The old end node has moved up to index + 2 through the insertion, and the new segment takes
    // over the stretch leading to it.
    added->Take(owner, node, m_nodes[index + 2], Material);
    segment->nodeB = node;
    segment->isNew = true;
    if (segment->GetLength() <= Epsilon || added->GetLength() <= Epsilon)
        ASSERT(false, L"zero segment detected");
}

void WebStrand::FindHoldCell()
{
    m_hasHoldCell = false;
    const CableNode* tip = m_nodes[m_nodes.GetCount() - 1];
    GameWorld* world = tip->owner ? tip->owner->GetWorld() : nullptr;
    const BlockGridObject* grid = dynamic_cast<const BlockGridObject*>(tip->GetAttachedObject(world));
    if (!grid)
        return;
    // The tip sits a little out from the face it struck, along its flight: the cell ahead
    // holds it, or failing that the nearest solid one beside it.
    const Vector3 probes[] = {tip->position + tip->direction * 0.5f, tip->position + Vector3(0.0f, 0.5f, 0.0f),
                              tip->position + Vector3(0.5f, 0.0f, 0.0f), tip->position + Vector3(-0.5f, 0.0f, 0.0f),
                              tip->position + Vector3(0.0f, -0.5f, 0.0f)};
    // The first match wins, so the order of the probes is the order of preference. If none
    // matches, m_hasHoldCell stays false and IsHoldLost reports no loss; the thread then depends
    // on the tip's attachment alone.
    for (const Vector3& probe : probes)
        if (IntactSolidAt(*grid, probe, &m_holdCell))
        {
            m_hasHoldCell = true;
            return;
        }
}

bool WebStrand::IsHoldLost() const
{
    if (!m_hasHoldCell)
        return false;
    const CableNode* tip = m_nodes[m_nodes.GetCount() - 1];
    GameWorld* world = tip->owner ? tip->owner->GetWorld() : nullptr;
    const BlockGridObject* grid = dynamic_cast<const BlockGridObject*>(tip->GetAttachedObject(world));
    return !grid || !IsIntactSolid(*grid, m_holdCell);
}

// Measures along the bends, so a wrapped thread is longer than the straight distance from base to
// tip.
float WebStrand::GetLength() const
{
    float length = 0.0f;
    for (int32_t k = 0; k < m_segments.GetCount(); ++k)
        length += m_segments[k]->GetLength();
    return length;
}

// Follows the first stretch, so a creature on a bent thread climbs towards the nearest wrap, not
// straight at the tip. Two nodes in the same place give zero instead of a division by zero.
Vector3 WebStrand::GetFirstDirection() const
{
    if (m_nodes.GetCount() < 2)
        return Vector3();
    Vector3 d = m_nodes[1]->position - m_nodes[0]->position;
    const float length = d.Length();
    return length > 0.0f ? d * (1.0f / length) : Vector3();
}

void WebStrand::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    if (m_state != WebState_Shooting && m_state != WebState_Hanging)
        return;
    for (int32_t i = 0; i < m_nodes.GetCount(); ++i)
    {
        CableNode* node = m_nodes[i];
        if (node->isHead && node->showSprite && node->sprite)
            node->sprite->AddToRenderQueue(frustum, queue);
    }
    for (int32_t k = 0; k < m_segments.GetCount(); ++k)
        if (Sprite* sprite = m_segments[k]->sprite)
            sprite->AddToRenderQueue(frustum, queue);
}
