#pragma once
// Time of impact with rasters. The library's routine works on convex outlines, which a raster
// is not. Two rasters instead sample their relative motion and test cell overlap, a coarse test
// that keeps fast grids from passing into each other. A raster and a polygon sample the same
// way to learn whether the polygon meets cells at all in the step; each cell contact then takes
// the library's exact time against its own cell, so that a fast body lands on a floor one cell
// thick instead of passing it.

#include "box2d/b2_collision.h"
#include "box2d/b2_time_of_impact.h"

class b2Body;
class b2PolygonShape;
class b2RasterShape;
struct b2RasterCell;

// Samples the sweeps at n = min(|relative motion| / cell size of A, 10) evenly spaced times
// (none when n is 0); at the first sample where the cells overlap, the output is touching at
// the previous sample's time. Otherwise the output is separated. Cells that already overlap
// at the start, deeper than a cell's skin, have no time of impact: the output is overlapped
// at 0 and the cell contacts push them apart.
void SolveRasterTOI(b2TOIOutput* output, const b2TOIInput* input, const b2RasterShape* rasterA,
                    const b2RasterShape* rasterB);

// The same samples (n by the same rule, the same answer) for a raster (sweep A) and a polygon
// (sweep B): at each sample, the polygon's box swept from the previous sample (so that a floor
// thinner than a sample's travel is not stepped over) is tested against the cells that match
// the polygon's raster mask. All n samples are taken, the last at t = 1. A move shorter than a
// cell still gets one sample when it is longer than a quarter of the smaller of a cell and the
// polygon's narrowest side (deeper than that, a cell contact may push the polygon out the far
// side). At the first overlap the output is touching at the previous sample's time; otherwise
// it is separated.
void SolveRasterPolygonTOI(b2TOIOutput* output, const b2TOIInput* input, const b2RasterShape* raster,
                           const b2PolygonShape* polygon);

// The time of impact of one raster cell contact (raster sweep A, polygon sweep B): none when
// the pair's samples find no cell, when the cell does not match the polygon's mask or lies
// outside the box the polygon sweeps; otherwise the library's time of impact of the polygon
// and the cell's box, and true (false when no time was taken).
bool SolveRasterCellTOI(b2TOIOutput* output, const b2TOIInput* input, const b2RasterShape* raster,
                        const b2RasterCell& cell, const b2PolygonShape* polygon, const b2TOIOutput& pairOutput);

// The results of SolveRasterTOI, and of SolveRasterPolygonTOI, during one continuous step.
// Every cell contact between the same two shapes asks the same question (the answer depends
// only on the two shapes and their sweeps), and a grid pair touching over many cells has
// thousands of such contacts: the first asks, the others reuse the answer while both sweeps
// are unchanged.
//
// It also bounds the step's work on cell contacts. Every time-of-impact event moves the
// polygon it stops, and each of the polygon's cell contacts then asks again; a grid turning
// fast beside a polygon meets it in thousands of cells, each stopping it up to the library's
// sub-step limit, so that one step could take millions of exact times. A step takes at most
// MaxCellSolvesPerStep of them (far more than bodies landing on grids ever need); past that,
// the step's remaining cell contacts are left to the ordinary solver, as the library leaves a
// contact past its sub-step limit.
class b2RasterTOICache
{
public:
    static constexpr int32 MaxCellSolvesPerStep = 4096;

    void Solve(b2TOIOutput* output, const b2TOIInput* input, const b2RasterShape* rasterA,
               const b2RasterShape* rasterB);
    // A raster cell contact with a polygon: the pair's samples are kept like the answers for
    // two rasters (every cell contact of the pair asks them), the cell's own time is not.
    void SolveCell(b2TOIOutput* output, const b2TOIInput* input, const b2RasterShape* raster,
                   const b2RasterCell& cell, const b2PolygonShape* polygon);
    // The exact cell times taken so far (at most MaxCellSolvesPerStep).
    int32 GetCellSolveCount() const { return m_cellSolves; }

private:
    // The stored answer for the shapes and the input, or null.
    const b2TOIOutput* Find(const b2TOIInput* input, const b2Shape* shapeA, const b2Shape* shapeB) const;
    void Store(const b2TOIInput* input, const b2Shape* shapeA, const b2Shape* shapeB, const b2TOIOutput& output);

    struct Entry
    {
        const b2Shape* shapeA;
        const b2Shape* shapeB;
        b2Sweep sweepA;
        b2Sweep sweepB;
        float tMax;
        b2TOIOutput output;
    };
    static constexpr int32 Capacity = 8;
    Entry m_entries[Capacity];
    int32 m_count = 0;
    int32 m_next = 0;
    int32 m_cellSolves = 0;
};

// True when a non-empty cell of A overlaps a non-empty cell of B (cell boxes only); with an
// inset, A's cell boxes shrunk by it on every side (none left: false).
bool RasterOverlap(const b2Transform& xfA, const b2RasterShape* rasterA, const b2Transform& xfB,
                   const b2RasterShape* rasterB, float inset = 0.0f);

// True when a non-empty cell of the raster, whose minimum corner is at referenceCorner, lies
// under the world box; with a mask, only cells whose byte matches it count.
bool AnyRasterCellUnderBox(const b2AABB& box, const b2Vec2& referenceCorner, const b2RasterShape* raster);
bool AnyRasterCellUnderBox(const b2AABB& box, const b2Vec2& referenceCorner, const b2RasterShape* raster,
                           uint8 mask);

// True when the newest fixture of the body (the head of its list) is a raster; such a
// dynamic body is an obstacle in the continuous step, like a static one.
bool b2IsRasterBody(const b2Body* body);
