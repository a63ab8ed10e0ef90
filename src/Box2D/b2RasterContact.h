#pragma once
// Contacts of raster fixtures. A raster paired with a polygon has one contact per cell the
// polygon touches; two rasters have one contact per pair of touching cells. Each contact
// evaluates only its own cell (cells) as a small box, and ends as soon as its cell is emptied.

#include "box2d/b2_contact.h"

class b2BlockAllocator;
class b2PolygonShape;
class b2RasterShape;
struct b2Manifold;
struct b2Transform;

// A raster (fixture A) and a polygon (fixture B).
class b2RasterAndPolygonContact : public b2Contact
{
public:
    static b2Contact* Create(b2Fixture* fixtureA, int32 indexA, b2Fixture* fixtureB, int32 indexB,
                             b2BlockAllocator* allocator);
    static void Destroy(b2Contact* contact, b2BlockAllocator* allocator);

    b2RasterAndPolygonContact(b2Fixture* fixtureA, b2Fixture* fixtureB);
    ~b2RasterAndPolygonContact() override {}

    void Evaluate(b2Manifold* manifold, const b2Transform& xfA, const b2Transform& xfB) override;
};

// Two rasters.
class b2RasterContact : public b2Contact
{
public:
    static b2Contact* Create(b2Fixture* fixtureA, int32 indexA, b2Fixture* fixtureB, int32 indexB,
                             b2BlockAllocator* allocator);
    static void Destroy(b2Contact* contact, b2BlockAllocator* allocator);

    b2RasterContact(b2Fixture* fixtureA, b2Fixture* fixtureB);
    ~b2RasterContact() override {}

    void Evaluate(b2Manifold* manifold, const b2Transform& xfA, const b2Transform& xfB) override;
};

// A raster (fixture A) and a circle (fixture B): not supported, its manifold never changes.
class b2RasterAndCircleContact : public b2Contact
{
public:
    static b2Contact* Create(b2Fixture* fixtureA, int32 indexA, b2Fixture* fixtureB, int32 indexB,
                             b2BlockAllocator* allocator);
    static void Destroy(b2Contact* contact, b2BlockAllocator* allocator);

    b2RasterAndCircleContact(b2Fixture* fixtureA, b2Fixture* fixtureB);
    ~b2RasterAndCircleContact() override {}

    void Evaluate(b2Manifold* manifold, const b2Transform& xfA, const b2Transform& xfB) override;
};

// The box of one cell in the raster's body frame (radius the polygon skin, default mask).
void b2MakeCellBox(b2PolygonShape* box, const b2RasterShape* raster, int32 x, int32 y);

// Collides one raster cell with a polygon; the manifold stays empty when the cell's byte
// does not match the polygon's raster mask.
void b2CollideRasterAndPolygon(b2Manifold* manifold, const b2RasterShape* raster, const b2Transform& xfA,
                               const b2RasterCell& cell, const b2PolygonShape* polygon, const b2Transform& xfB);

// True only when the polygon lies so far from the cell that colliding them finds no point
// (false whenever that is not certain, and always for a turned grid): a cheap test that
// spares far cells the polygon collision.
bool b2IsPolygonFarFromCell(const b2RasterShape* raster, const b2Transform& xfR, const b2RasterCell& cell,
                            const b2PolygonShape* polygon, const b2Transform& xfP);
// The same test for a polygon of skin radius known only by a world box that holds it.
bool b2IsBoxFarFromCell(const b2RasterShape* raster, const b2Transform& xfR, const b2RasterCell& cell,
                        const b2AABB& box, float radius);

// Collides one cell of each raster; empty when either cell is empty.
void b2CollideRasters(b2Manifold* manifold, const b2RasterShape* rasterA, const b2Transform& xfA,
                      const b2RasterCell& cellA, const b2RasterShape* rasterB, const b2Transform& xfB,
                      const b2RasterCell& cellB);

// False when a raster contact's cell has been emptied (or, between rasters, when its cells
// are more than three cells apart): the contact is to be destroyed. True for other contacts.
bool b2IsRasterCellOccupied(const b2Contact* contact);
