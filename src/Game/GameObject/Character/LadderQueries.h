#pragma once
// Where ladders are and how far they reach. A ladder is a placeable whose isLadder flag is
// set and whose cells in its grid are ladder cells (LadderPlaceableType); a tall ladder is a
// stack of such placeables in one column, each resting on the one below.
//
// A ladder's column is the column of its lowest ladder cell (the first one found scanning
// its footprint from the bottom row up, left to right). Walking that column, a gap of up to
// two cells that are not ladder cells still belongs to the ladder; a third ends it.
//
// Heights and positions are those of the grid's cells (GetCellCentre) and of the
// placeables, without the grid's collision offset; the climbing body is held and measured
// against them directly. With the grids' offset of half a cell upwards, the centre of a
// ladder's lowest cell is the top of the floor the ladder stands on.
//
//   PlaceableObject* ladder = FindClosestLadder(bodyBox, facingRight);
//   if (ladder && IsLadderInReach(ladder, body.y)) ... GetLadderClimbPosition(ladder, body.y, front)

#include "Core/Math/AABB.h"
#include "Core/Math/Vector3.h"

class PlaceableObject;

// How far above the top and below the bottom a ladder can still be reached.
constexpr float LadderReachTolerance = 0.1f;
// The top of a ladder lies this far below the centre of its highest ladder cell. It follows
// our people's body (feet at its origin, under three cells high): a climber's feet stop two
// cells under the highest ladder cell, its hands at the ladder's top, which is the highest
// row the walkers' path grid lets a climber step off from. A deeper drop left the upper
// segments of a stack out of reach: three segments climbed no higher than the first.
constexpr float LadderTopDrop = 2.0f;
// Non-ladder cells a column walk steps over before the ladder ends.
constexpr int LadderGapCells = 2;
// Where a climber is held, from the ladder's position, on the front and on the back side.
constexpr float LadderFrontSnapX = -2.9f;
constexpr float LadderBackSnapX = -0.5f;

// The nearest ladder placeable around a body box: searched 3 units ahead of its centre
// (in the facing direction) and 2 behind, measured from 1 unit ahead of the centre. Null
// when there is none, for a box that is not valid (a body without fixtures) and without
// physics.
PlaceableObject* FindClosestLadder(const AABB& bodyBox, bool facingRight);

// Whether height y lies between the bottom of the ladder's column less the tolerance and
// its top plus the tolerance. False for a null ladder.
bool IsLadderInReach(const PlaceableObject* ladder, float y);

// The ends of the column through the ladder: the centre of its highest ladder cell lowered
// by LadderTopDrop (but never below the bottom), and the centre of its lowest ladder cell.
// The zero vector for a null ladder; the ladder's position when none of its cells is a
// ladder cell.
Vector3 GetLadderTop(const PlaceableObject* ladder);
Vector3 GetLadderBottom(const PlaceableObject* ladder);

// The ladder placeable owning the cell just above the footprint (left column), or just
// below it; null when that cell is outside the grid or not a ladder cell.
PlaceableObject* GetLadderSegmentAbove(const PlaceableObject* ladder);
PlaceableObject* GetLadderSegmentBelow(const PlaceableObject* ladder);

// The segment of the ladder's stack nearest to the point in height: the walk goes from the
// ladder towards the point (up or down the stack) while the point lies beyond the next
// segment; of the last two the nearer in height wins, a tie keeping the one reached first.
// Null only for a null ladder.
PlaceableObject* GetNearestLadderSegment(const Vector3& point, PlaceableObject* ladder);

// Where a climber at height y is held: the ladder's position plus the side's snap offset in
// x and z, y kept between the column's bottom and top. The zero vector (reported) for a
// null ladder.
Vector3 GetLadderClimbPosition(const PlaceableObject* ladder, float y, bool frontSide);

// Whether a climber at the bottom may step off: below the column's ladder cells lies an
// intact solid block, and so does the cell beside it on the climber's side (left on the
// front side, right on the back side). False when the column runs into the grid's edge.
bool CanStepOffLadderBottom(const PlaceableObject* ladder, bool frontSide);

// Whether the two are the same ladder or joined by an unbroken run of ladder cells in the
// ladder's column. False when either is null or they stand on different grids.
bool IsLadderConnected(const PlaceableObject* ladder, const PlaceableObject* other);
