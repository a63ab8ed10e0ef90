#pragma once
// One stretch of a rope or strand between two nodes, drawn as a thin quad whose rope
// texture repeats along its length. Each update a segment that was not made in that update
// sweeps its motion since the last update for block grids: where it meets one, the corner
// it bends around becomes a new node.
//
// Segments live in the hook's preallocated array and are reused; the nodes are the array's.

#include "Core/Math/Vector3.h"

#include <cstdint>

class BlockGridObject;
class CableNode;
class PhysicalObject;
class Sprite;

class CableSegment
{
public:
    // Sweeps per update.
    static constexpr int32_t SweepCount = 10;
    // A hit this close to the segment's start (squared) never wraps.
    static constexpr float StartNodeMargin = 0.01f;
    // How far out from the block corner a wrap node sits, along the corner's diagonal.
    static constexpr float WrapOffset = 0.15f;
    // Half the drawn width of the rope.
    static constexpr float HalfWidth = 0.15f;

    CableSegment() {}
    virtual ~CableSegment();

    // Readies the segment between the two nodes; it is new (not swept this update). The
    // picture is made at the first use, of the material (the rope's when null).
    void Take(PhysicalObject* owner, CableNode* a, CableNode* b, const wchar_t* material = nullptr);

    // The sweeps for block grids; true with the wrap point and its grid when one was met.
    // One sweep casts once, between the nodes where they are now.
    bool RayCastBlockGrids(Vector3& wrapPoint, BlockGridObject*& grid, int32_t sweeps = SweepCount) const;
    // The corner of the struck cell that the moving rope bends around, 0.15 out from it;
    // the hit point when no corner of the cell is open. False outside the grid.
    bool FindWrapPoint(const BlockGridObject& grid, const Vector3& hitPoint, const Vector3& hitNormal,
                       Vector3& wrapPoint) const;
    // The quad follows the nodes. A segment of no length keeps its last quad.
    void UpdateGeometry();

    float GetLength() const;

    // Whose body the sweeps look through.
    PhysicalObject* owner = nullptr;
    CableNode* nodeA = nullptr;
    CableNode* nodeB = nullptr;
    // Made when the segment is first used, then kept for every later use.
    Sprite* sprite = nullptr;
    bool isNew = true;
    // Where the nodes were at the segment's last sweep, for an owner that sweeps only a
    // segment that has moved (Take forgets them).
    bool hasSwept = false;
    Vector3 sweptA;
    Vector3 sweptB;

private:
    CableSegment(const CableSegment&) = delete;
    CableSegment& operator=(const CableSegment&) = delete;
};
