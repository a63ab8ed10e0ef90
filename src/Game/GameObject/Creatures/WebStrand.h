#pragma once
// A hanging creature's thread: shot straight up from the creature's anchor, stuck where its
// tip meets a block grid (never an airship), then held at a wanted rest length while the
// creature climbs or sinks along it. The thread is a line of cable nodes joined by segments:
// node 0 follows the anchor, the last node is the tip, and the nodes between are wrap points
// fixed to the block corners the thread bends around. It unwraps when it straightens.
//
//   WebStrand strand;
//   strand.Start(creature, anchor);                       // Shooting: the tip flies up
//   if (!strand.Update(dt, creature, anchor, gravity, settings))
//       ...                                               // its hold is gone: the creature drops
//   strand.Clear();                                       // no nodes, no segments
//
// The thread has no health: shots pass through it and nothing burns it. It is cut only at
// its hold: when the cell the tip holds is emptied, or the tip's object leaves the world.
// A wrap point whose corner cell is gone is dropped.

#include "Core/Containers/PreallocArray.h"
#include "Core/Math/IntVector2.h"
#include "Core/Math/Vector3.h"
#include "Game/Items/GrapplingHook/CableNode.h"
#include "Game/Items/GrapplingHook/CableSegment.h"
#include "Game/World/GameObjectId.h"

#include <cstdint>

class Frustum;
class GameObject;
class PhysicalObject;
class RenderQueue;

enum WebState : int32_t
{
    WebState_None = 0,
    WebState_Shooting = 1,
    WebState_Hanging = 2,
};

struct WebStrandSettings
{
    // How far from the node before it a flying tip may go.
    float webRayLength = 0.0f;
    // The longest rest length.
    float webMaxLength = 0.0f;
    // Climbing speed along the thread.
    float hangMaxSpeed = 0.0f;
};

class WebStrand
{
public:
    static constexpr int32_t MaxNodes = 11;
    static constexpr int32_t MaxSegments = 10;
    // The shortest rest length.
    static constexpr float MinRestLength = 0.5f;
    // Within this of the rest length the creature hangs under gravity alone.
    static constexpr float RestTolerance = 0.05f;
    // The tip's launch speed, straight up.
    static constexpr float ShootSpeed = 100.0f;
    static const wchar_t* const Material;

    WebStrand();
    ~WebStrand();

    // Both arrays emptied, then the anchor node and a tip flying straight up; Shooting.
    void Start(PhysicalObject* owner, const Vector3& anchor);
    // No nodes and no segments; the state is kept.
    void Clear();

    // The step of the state: the nodes follow the anchor and fly, wraps are made and
    // undone, and while Hanging the body is moved along the thread towards the rest length
    // and pulled by gravity (a force of mass x gravity). False when the thread has lost its
    // hold while Hanging. seen: whether the owner is in view (the segments' pictures follow
    // the nodes only then).
    bool Update(float dt, PhysicalObject* owner, const Vector3& anchor, const Vector3& gravity,
                const WebStrandSettings& settings, bool seen = true);

    // The segments' pictures (the nodes show none).
    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue);

    // The sum of the segments' lengths.
    float GetLength() const;
    // From node 0 towards node 1, unit length; zero with fewer than two nodes.
    Vector3 GetFirstDirection() const;

    int32_t GetState() const { return m_state; }
    void SetState(int32_t state) { m_state = state; }
    float GetRestLength() const { return m_restLength; }
    void SetRestLength(float length) { m_restLength = length; }
    int32_t GetNodeCount() const { return m_nodes.GetCount(); }
    int32_t GetSegmentCount() const { return m_segments.GetCount(); }
    const CableNode* GetNode(int32_t index) const { return m_nodes[index]; }
    const CableSegment* GetSegment(int32_t index) const { return m_segments[index]; }

    // Whether the tip may stick to the object: a block grid that is not an airship.
    static bool CanHold(const GameObject* object);

private:
    WebStrand(const WebStrand&) = delete;
    WebStrand& operator=(const WebStrand&) = delete;

    void UpdateNodes(float dt, const Vector3& anchor, float rayLength);
    void UpdateWraps(PhysicalObject* owner, bool seen);
    // Drops wrap node i and its segment; the segment before it ends at the next node.
    void RemoveWrap(int32_t index);
    // Wrap nodes whose corner cell is gone leave.
    void RemoveLostWraps();
    void Split(PhysicalObject* owner, int32_t index, const Vector3& point, GameObject* object);
    // Finds the cell the tip holds, once it has stuck.
    void FindHoldCell();
    bool IsHoldLost() const;

    PreallocArray<CableNode> m_nodes;
    PreallocArray<CableSegment> m_segments;
    int32_t m_state = WebState_None;
    float m_restLength = 0.0f;
    // The cell of the tip's grid that holds it, when one was found.
    bool m_hasHoldCell = false;
    IntVector2 m_holdCell;
};
