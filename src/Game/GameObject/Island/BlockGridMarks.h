#pragma once
// The marks on a block grid's cells that nothing saved depends on: the room mark (bit 31),
// set on the cells of a room its occluder covers, and the building tools' mark (bit 26), a
// highlight of the cells a tool will act on (on a placeable cell, the placeable is
// highlighted instead). The grid owns one; callers reach it through
// BlockGridObject::GetMarks, or, holding only a request, through SetRequestMarked.
//
//   grid->GetMarks().SetRoomMark(cell);
//   BlockGridMarks::SetRequestMarked(world, request, true);    // the tool's highlight on
//   BlockGridMarks::SetRequestMarked(world, request, false);   // and off again

#include "Core/Math/IntVector2.h"
#include "Game/World/GameObjectId.h"

class BlockGridObject;
class GameWorld;

// A rectangle of cells to mark on a grid (building tools): the grid by reference, the
// first cell and the end cell (exclusive), and whether only constructed cells and
// repairable placeables take the mark.
struct CellMarkRequest
{
    ObjectReference grid;
    IntVector2 min;
    IntVector2 max;
    bool onlyConstructed = false;
};

class BlockGridMarks
{
public:
    explicit BlockGridMarks(BlockGridObject& grid) : m_grid(grid) {}
    BlockGridMarks(const BlockGridMarks&) = delete;
    BlockGridMarks& operator=(const BlockGridMarks&) = delete;

    // Sets the room mark of a cell; an invalid cell is reported.
    void SetRoomMark(const IntVector2& coords);
    // Sets or clears the tools' mark of the cells min..max (exclusive), clamped into the
    // grid; a single valid cell given as min == max is marked alone. A placeable cell marks
    // its placeable (with onlyConstructed, only a repairable one) and never the cell; with
    // onlyConstructed, a cell whose foreground is not a constructed block and whose
    // background is a natural one keeps its mark.
    void SetCellsMarked(const IntVector2& min, const IntVector2& max, bool onlyConstructed, bool marked);
    // The request's grid, found in the world by id, as above; nothing without a world or
    // that grid.
    static void SetRequestMarked(GameWorld* world, const CellMarkRequest& request, bool marked);

private:
    BlockGridObject& m_grid;
};
