#pragma once
// The shading of a block grid's cells (bits 27-28 of the cells that take shade): 3 right
// under an intact solid block or a platform, one less for every row further down, 0 from
// the fourth row on. A cell takes shade when its foreground is a platform, or when it
// shows a background with no foreground but a placeable cell in front of it.
//
// A cell's shade follows from the three cells above it, so a write changes at most the
// shades of its own cell and the three below it: after a write into a grid whose shading
// is current only those are shaded again (and only while the shade carried down differs).
// Cells written past the grid's writers leave the shading out of date (the grid keeps
// that flag with its cells) until the next full pass; meanwhile a write re-shades the
// seven rows around it in its column, the three above included, as generated areas have
// always been shaded. The grid owns one; callers reach it through
// BlockGridObject::GetShading.

#include "Core/Math/IntVector2.h"
#include "Game/GameObject/Island/BlockInstance.h"

#include <cstdint>

class BlockGridObject;

class BlockGridShading
{
public:
    explicit BlockGridShading(BlockGridObject& grid) : m_grid(grid) {}
    BlockGridShading(const BlockGridShading&) = delete;
    BlockGridShading& operator=(const BlockGridShading&) = delete;

    // Every cell shaded from the top of its column down; the shading is current after.
    void UpdateAll();
    // Re-shades what a change of the cell can affect: the cell and the three below it
    // while the shading is current, else the seven rows around it. Nothing for a cell
    // outside the grid.
    void UpdateNear(const IntVector2& coords);
    // Whether every cell's shade is the one the full pass would give it.
    bool IsCurrent() const;
    // The grid's writers call it after the cell at coords was written over old: its shade
    // and the shades below it that the change moves.
    void AfterWrite(const IntVector2& coords, BlockInstance old);

private:
    // The shading walk over rows top..bottom of one column starting with shade n.
    void ShadeColumn(int32_t x, int32_t top, int32_t bottom, int n);
    // The shade carried into a cell from the three cells above it.
    int ShadeEntering(const IntVector2& coords) const;

    BlockGridObject& m_grid;
};
