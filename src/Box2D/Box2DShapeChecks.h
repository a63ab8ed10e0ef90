#pragma once
// Checks on shapes and bodies built from data, made before the physics library sees them.
// The hull and mass checks repeat the library's own computations on the same numbers in the
// same order, so that data the library would stop on (its assertions) or turn into infinite
// masses is refused with a report before it gets there.

class b2Body;
class b2Shape;
struct b2MassData;
struct b2Vec2;

class Box2DShapeChecks
{
public:
    // Positive for counter-clockwise vertices.
    static float SignedArea(const b2Vec2* vertices, int count);
    // The vertices not within the library's weld distance of an earlier one; the library
    // needs three.
    static int CountDistinctVertices(const b2Vec2* vertices, int count);
    // The polygon the library's Set makes of the vertices (at most b2_maxPolygonVertices):
    // welded, then wrapped as a convex hull from the rightmost point. False where Set would
    // stop: fewer than three points left, a hull that does not close within the vertex limit,
    // or an edge too short to give a normal.
    static bool BuildPolygonHull(const b2Vec2* vertices, int count, b2Vec2* hull, int& hullCount);
    // The mass data the library computes for a polygon of these vertices (about the first
    // vertex, then moved to the origin). False where the library would stop (an area not
    // above its epsilon) or where the result is not a finite number.
    static bool PolygonMassData(const b2Vec2* vertices, int count, float density, b2MassData& out);
    // Whether the shape's own mass data is usable at the density: polygons as above, every
    // shape with finite numbers.
    static bool ShapeMassIsSound(const b2Shape* shape, float density);
    // Whether the library's mass update of a dynamic body still finds finite numbers with one
    // more fixture (extraShape may be null; the new one goes to the head of the body's list):
    // each fixture's mass may be finite while their sum is not, and a mass or rotational
    // inertia too small to invert gives infinite velocities at the first push.
    static bool BodyMassIsFinite(const b2Body* body, const b2Shape* extraShape, float extraDensity,
                                 bool fixedRotation);

    // Puts the vertices in counter-clockwise order in one pass; true when it swapped any.
    static bool FixPolygonWinding(b2Vec2* vertices, int count);
    // Every consecutive triple turns left or runs straight.
    static bool IsPolygonWindingValid(const b2Vec2* vertices, int count);
};
