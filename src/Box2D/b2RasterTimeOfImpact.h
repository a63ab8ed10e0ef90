#pragma once
// Time of impact between two rasters. The library's routine works on convex outlines, which a
// raster is not; two rasters instead sample their relative motion and test cell overlap, a
// coarse test that keeps fast grids from passing into each other.

#include "box2d/b2_collision.h"
#include "box2d/b2_time_of_impact.h"

class b2Body;
class b2RasterShape;

// Samples the sweeps at n = min(|relative motion| / cell size of A, 10) evenly spaced times
// (none when n is 0); at the first sample where the cells overlap, the output is touching at
// the previous sample's time. Otherwise the output is separated.
void SolveRasterTOI(b2TOIOutput* output, const b2TOIInput* input, const b2RasterShape* rasterA,
                    const b2RasterShape* rasterB);

// The results of SolveRasterTOI during one continuous step. Every cell contact between the
// same two rasters asks for the same time of impact (it depends only on the two shapes and
// their sweeps), and a grid pair touching over many cells has thousands of such contacts:
// the first asks, the others reuse the answer while both sweeps are unchanged.
class b2RasterTOICache
{
public:
    void Solve(b2TOIOutput* output, const b2TOIInput* input, const b2RasterShape* rasterA,
               const b2RasterShape* rasterB);

private:
    struct Entry
    {
        const b2RasterShape* rasterA;
        const b2RasterShape* rasterB;
        b2Sweep sweepA;
        b2Sweep sweepB;
        float tMax;
        b2TOIOutput output;
    };
    static constexpr int32 Capacity = 8;
    Entry m_entries[Capacity];
    int32 m_count = 0;
    int32 m_next = 0;
};

// True when a non-empty cell of A overlaps a non-empty cell of B (cell boxes only).
bool RasterOverlap(const b2Transform& xfA, const b2RasterShape* rasterA, const b2Transform& xfB,
                   const b2RasterShape* rasterB);

// True when a non-empty cell of the raster, whose minimum corner is at referenceCorner, lies
// under the world box.
bool AnyRasterCellUnderBox(const b2AABB& box, const b2Vec2& referenceCorner, const b2RasterShape* raster);

// True when the newest fixture of the body (the head of its list) is a raster; such a
// dynamic body is an obstacle in the continuous step, like a static one.
bool b2IsRasterBody(const b2Body* body);
