// Drives a physics world holding raster bodies with a small program read from the fuzzed
// bytes: raster, polygon and circle bodies and fixtures, cell edits, growing and reshaping
// grids, joints, body type, transform, state and velocity changes, destruction, steps, ray
// casts, box queries and point tests. The physics library is built with its own assertions here,
// so reaching one is a crash. Beyond that the target checks:
// - every raster reads back exactly the cells last written (a shadow copy is kept);
// - after a step, every contact with a raster refers to a cell inside its grid that is not
//   empty, a raster is fixture A of a contact with another shape, and a polygon's contact
//   names cell (0, 0) on its side;
// - during a step, the contacts handed to the listener refer to cells inside their grids;
// - ray hits lie on the segment, a raster's point test is true only inside its grid, and
//   every body keeps a finite position.

#include "FuzzSupport.h"

#include "Box2D/b2RasterShape.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/STL/STLTypes.h"

#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
// Bounds that keep one input well below ten milliseconds.
const int MaxBodies = 10;
// AddFixture alone tests this limit. The two creating operations need no test, since each puts a
// single shape on a body it has just made.
const int MaxFixturesPerBody = 3;
const int MaxJoints = 4;
const int MaxOperations = 64;
// Counts calls of b2World::Step over the whole input, not Step operations, which can make up to
// three calls each.
const int MaxSteps = 16;
// Bounds the sides chosen by MakeRaster and Reshape. Grow may go past it and is held only by
// MaxCellsInWorld.
const int MaxGridSide = 64;
// The sum of width times height over all live rasters, empty cells included. A full 64 by 64 grid
// has 4096 cells, so it is refused even in an empty world.
const int64_t MaxCellsInWorld = 3000;
const int32 MaxContacts = 1500;
// Joint anchors farther apart than this make a joint the game never builds.
const float StretchedJoint = 100.0f;

// The message goes out before the abort, so the failed condition stands in the log next to the
// crash the fuzzer reports.
void Fail(const char* what)
{
    std::fprintf(stderr, "RasterWorldFuzz: invariant broken: %s\n", what);
    std::abort();
}

// The do/while wrapper makes the check one statement, so it can be the body of an if without
// braces, as in CheckCells. It does not depend on NDEBUG, unlike assert.
#define FUZZ_CHECK(condition)                                                                      \
    do                                                                                             \
    {                                                                                              \
        if (!(condition))                                                                          \
            Fail(#condition);                                                                      \
    } while (0)

// Turns the input into values without ever failing: past the end each byte reads as 0, so every
// input, however short, decodes to a complete program. It keeps a pointer and no copy, so the data
// must outlive it.
class Bytes
{
public:
    Bytes(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool Empty() const { return m_pos >= m_size; }
    uint8_t U8() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    uint16_t U16() { return static_cast<uint16_t>(U8() | (U8() << 8)); }
    bool Bit() { return (U8() & 1) != 0; }
    // One of the palette's values.
    template <typename T, size_t N>
    T Pick(const T (&palette)[N])
    {
        // The array's length is deduced, so the index stays in range. A value listed twice is
        // picked twice as often, and an exhausted input gives the first entry.
        return palette[U8() % N];
    }
    // A value in [-range, range].
    float Signed(float range) { return (static_cast<float>(U16()) / 32767.5f - 1.0f) * range; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

const float CellSizes[] = {0.01f, 0.05f, 0.25f, 0.5f, 1.0f, 1.0f, 1.0f, 2.0f, 7.5f, 100.0f};
// These are ranges for Signed and not fixed distances: 10 gives coordinates from -10 to 10, and 0
// gives the origin.
const float Distances[] = {0.0f, 1.0f, 10.0f, 100.0f, 1000.0f, 1.0e4f, 1.0e5f, 3.0e6f};
const float Angles[] = {0.0f, 0.0f, 0.001f, 0.5f, 1.5707964f, 3.1415927f, -2.0f, 100.0f};
const float Speeds[] = {0.0f, 1.0f, 30.0f, 500.0f, 1.0e4f, 1.0e7f, 1.0e12f};
const float Sizes[] = {0.05f, 0.1f, 0.3f, 0.5f, 1.0f, 2.0f, 5.0f, 20.0f};
const float Densities[] = {0.0f, 0.1f, 1.0f, 1.0f, 5.0f, 1000.0f};
// A step of zero length still updates the contacts but moves no body, so edits can meet the
// contact code without any motion.
const float Steps[] = {1.0f / 120.0f, 1.0f / 120.0f, 1.0f / 60.0f, 0.02f, 0.001f, 1.0e-6f, 0.0f};
// Step indexes this table and the next with a literal 5, so a change of length must be made there
// too.
const int32 VelocityIterations[] = {6, 6, 1, 8, 10};
const int32 PositionIterations[] = {2, 2, 1, 3, 8};
// The cell kinds a block grid writes, and the masks the game gives polygons.
const uint8 CellKinds[] = {0x00, 0x01, 0x01, 0x02, 0x04, 0x08, 0x10};
// Masks are tested against a cell's bits. 0x19 is 0x01, 0x08 and 0x10, so it passes over cells of
// 0x02 and 0x04, while 0x1F meets every non-empty value in CellKinds. MakePolygon and RayCast
// index this with a literal 4.
const uint8 GameMasks[] = {0x19, 0x11, 0x1F, 0x17};
const b2BodyType BodyTypes[] = {b2_staticBody, b2_dynamicBody, b2_dynamicBody, b2_kinematicBody};

// What one raster fixture should hold. Cell (x, y) is at y * width + x, and cells has width *
// height entries. The fixture belongs to its body, so the entry must go before the fixture is
// destroyed, and each operation that changes a grid must change its shadow as well.
struct Shadow
{
    b2Fixture* fixture;
    int32 width;
    int32 height;
    Vector<uint8> cells;
};

// The cast is unchecked: call it only on a fixture taken from a Shadow or one whose type has been
// found to be e_raster. The result is the live shape, so writes through it change the world.
b2RasterShape* RasterOf(b2Fixture* fixture)
{
    return static_cast<b2RasterShape*>(fixture->GetShape());
}

// The game's own test before a polygon reaches the library: convex, at least three distinct
// vertices after the library's welding, an enclosed area.
bool IsAcceptablePolygon(const b2Vec2* vertices, int count)
{
    if (count < 3 || count > b2_maxPolygonVertices)
        return false;
    // Twice the signed area is the sum of the cross products of neighbouring vertices. For (0,0),
    // (1,0), (1,1) these are 0, 1 and 0, which gives an area of 0.5.
    float area = 0.0f;
    for (int i = 0; i < count; ++i)
    {
        const b2Vec2& a = vertices[i];
        const b2Vec2& b = vertices[(i + 1) % count];
        const b2Vec2& c = vertices[(i + 2) % count];
        // Each corner must turn left, so the order is counter-clockwise. A product of zero means
        // three points on a line, and that is refused too.
        if (b2Cross(b - a, c - b) <= 0.0f)
            return false;
        area += 0.5f * b2Cross(a, b);
    }
    // One pair this close refuses the whole polygon, so welding can't reduce the number of
    // vertices afterwards.
    const float weld = 0.5f * b2_linearSlop;
    for (int i = 0; i < count; ++i)
        for (int j = 0; j < i; ++j)
            if (b2DistanceSquared(vertices[i], vertices[j]) < weld * weld)
                return false;
    return area > 1.0e-4f;
}

// The library calls this from inside b2World::Step, while the world is locked, so it may only read
// and must not create or destroy anything.
class Listener : public b2ContactListener
{
public:
    void BeginContact(b2Contact* contact) override { CheckCells(contact); }
    void PreSolve(b2Contact* contact, const b2Manifold*) override { CheckCells(contact); }
    void PostSolve(b2Contact* contact, const b2ContactImpulse*) override { CheckCells(contact); }

    // Tests bounds only. Whether the cell is non-empty is left to CheckContacts, which runs once
    // the steps are over. A side that is not a raster is passed over.
    static void CheckCells(b2Contact* contact)
    {
        b2Fixture* a = contact->GetFixtureA();
        b2Fixture* b = contact->GetFixtureB();
        if (a->GetType() == b2Shape::e_raster)
            FUZZ_CHECK(RasterOf(a)->IsCellInside(contact->GetCellA().x, contact->GetCellA().y));
        if (b->GetType() == b2Shape::e_raster)
            FUZZ_CHECK(RasterOf(b)->IsCellInside(contact->GetCellB().x, contact->GetCellB().y));
    }
};

// The returned number steers the cast: the hit's own fraction shortens the ray to that hit, 0 ends
// the cast, and -1 ignores the fixture and goes on.
class RayCallback : public b2RayCastCallback
{
public:
    explicit RayCallback(float answer) : m_answer(answer) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override
    {
        // Written as a negation so that NaN, which fails every comparison, is reported too. The
        // shape type and fraction are printed here because the check below aborts without them.
        if (!(fraction >= 0.0f && fraction <= 1.0f))
            std::fprintf(stderr, "ray hit on a shape of type %d at fraction %g\n", fixture->GetType(), fraction);
        FUZZ_CHECK(fraction >= 0.0f && fraction <= 1.0f);
        FUZZ_CHECK(point.IsValid() && normal.IsValid());
        ++hits;
        if (m_answer > 0.0f)
            return fraction; // the closest hit
        return m_answer;
    }
    int hits = 0;

private:
    float m_answer;
};

class QueryCallback : public b2QueryCallback
{
public:
    // The 200th report returns false, which ends the query and bounds its cost.
    bool ReportFixture(b2Fixture*) override { return ++found < 200; }
    int found = 0;
};

// Runs one input against one world. All operations draw from the same byte stream, so the order
// and number of reads is the input format: an added or moved read changes what every saved input
// means from there on.
class Program
{
public:
    explicit Program(Bytes& in) : m_in(in) {}

    // Deleting the world frees its bodies, fixtures and joints. The members are destroyed after
    // this body has run, so the listener outlives the world that points to it.
    ~Program()
    {
        if (m_world)
            delete m_world;
    }

    void Run()
    {
        m_world = ENGINE_NEW b2World(b2Vec2(0.0f, -10.0f));
        // The operations use m_world without a test, so none may run if the world was not made.
        if (!m_world)
            return;
        m_world->SetContactListener(&m_listener);
        m_world->SetContinuousPhysics(true);

        for (int op = 0; op < MaxOperations && !m_in.Empty(); ++op)
        {
            // Operations with two labels come up twice as often. Bytes 0 to 20 name an operation
            // directly, and 21 wraps round to 0.
            switch (m_in.U8() % 21)
            {
            case 0:
            case 1: CreateRasterBody(); break;
            case 2:
            case 3: CreatePolygonBody(); break;
            case 4: AddFixture(); break;
            case 5:
            case 6: SetCells(); break;
            case 7: Grow(); break;
            case 8: Reshape(); break;
            case 9: SetType(); break;
            case 10: SetTransform(); break;
            case 11: SetState(); break;
            case 12: SetVelocity(); break;
            case 13: Destroy(); break;
            case 14:
            case 15: Step(); break;
            case 16: RayCast(); break;
            case 17: Query(); break;
            case 18: TestPoints(); break;
            case 19: m_world->SetContinuousPhysics(m_in.Bit()); break;
            case 20: Join(); break;
            }
            // Comparing after every operation ties a difference to the operation that made it.
            // With at most 3000 cells and 64 operations this costs under 200,000 reads.
            CheckShadows();
        }
        // Always end with a step or two, so that the last edits meet the contacts.
        m_steps = b2Min(m_steps, MaxSteps - 1);
        // Lowering the count to 15 leaves room for at least one step even when the limit had been
        // reached. With the bytes used up, this is one step of 1/120 with 6 velocity and 2
        // position iterations.
        Step();
    }

private:
    // --- Bookkeeping ----------------------------------------------------------------------

    b2Body* PickBody()
    {
        if (m_world->GetBodyCount() == 0)
            return nullptr;
        // The index counts along the world's list, which Box2D extends at its head, so 0 is the
        // newest body.
        int index = m_in.U8() % m_world->GetBodyCount();
        for (b2Body* body = m_world->GetBodyList(); body; body = body->GetNext())
            if (index-- == 0)
                return body;
        return nullptr;
    }

    // The pointer leads into m_shadows and is good only until an entry is added or erased, so a
    // caller must not create or forget a raster while holding it.
    Shadow* PickRaster()
    {
        if (m_shadows.empty())
            return nullptr;
        return &m_shadows[m_in.U8() % m_shadows.size()];
    }

    // Taken from the shadows, so it is right only while these match the grids. Callers that resize
    // a raster subtract its present cells before adding the new ones.
    int64_t CellsInWorld() const
    {
        int64_t total = 0;
        for (const Shadow& s : m_shadows)
            total += static_cast<int64_t>(s.width) * s.height;
        return total;
    }

    // Does nothing for a fixture that is not a raster, so callers need not test the type. Call it
    // before the fixture is destroyed, or the next CheckShadows would read freed memory.
    void Forget(b2Fixture* fixture)
    {
        for (size_t i = 0; i < m_shadows.size(); ++i)
        {
            if (m_shadows[i].fixture == fixture)
            {
                m_shadows.erase(m_shadows.begin() + static_cast<long>(i));
                return;
            }
        }
    }

    void CheckShadows() const
    {
        for (const Shadow& s : m_shadows)
        {
            const b2RasterShape* raster = RasterOf(s.fixture);
            // The size is compared first because the loops below walk both grids by the shadow's
            // width and height.
            FUZZ_CHECK(raster->GetNumCellsX() == s.width && raster->GetNumCellsY() == s.height);
            for (int32 y = 0; y < s.height; ++y)
                for (int32 x = 0; x < s.width; ++x)
                    FUZZ_CHECK(raster->GetCell(x, y) == s.cells[static_cast<size_t>(y) * s.width + x]);
        }
    }

    // --- Making things --------------------------------------------------------------------

    b2Vec2 Position()
    {
        // Mostly near an existing raster's grid, so that things meet.
        if (!m_shadows.empty() && m_in.U8() % 4 != 0)
        {
            const Shadow& s = m_shadows[m_in.U8() % m_shadows.size()];
            const b2RasterShape* raster = RasterOf(s.fixture);
            b2AABB box;
            raster->ComputeAABB(&box, s.fixture->GetBody()->GetTransform(), 0);
            // The margin is two cells and at least one unit. For a box from 0 to 10 with cells of
            // 1 it is 2, so u = 0 gives -2 and u = 1 gives 12: a point can fall inside the grid,
            // on its rim or just outside.
            const float span = b2Max(2.0f * raster->m_cellSize, 1.0f);
            const float u = m_in.U8() / 255.0f;
            const float v = m_in.U8() / 255.0f;
            return b2Vec2(box.lowerBound.x - span + u * (box.upperBound.x - box.lowerBound.x + 2.0f * span),
                          box.lowerBound.y - span + v * (box.upperBound.y - box.lowerBound.y + 2.0f * span));
        }
        const float distance = m_in.Pick(Distances);
        return b2Vec2(m_in.Signed(distance), m_in.Signed(distance));
    }

    float Angle()
    {
        const uint8_t choice = m_in.U8();
        // 200 is 25 times the palette's 8 entries, so these are equally likely, with 0 listed
        // twice. The other 56 values give a free angle of up to 7 radians, a little more than a
        // full turn.
        if (choice < 200)
            return Angles[choice % (sizeof(Angles) / sizeof(Angles[0]))];
        return m_in.Signed(7.0f);
    }

    // Fills the shape and its shadow data together, so that both describe the same grid. On false
    // the width and height are left unset and the caller must drop everything.
    bool MakeRaster(b2RasterShape* raster, Vector<uint8>* cells, int32* width, int32* height)
    {
        const float cellSize = m_in.Pick(CellSizes);
        int32 nx = m_in.U8() % (MaxGridSide + 1);
        int32 ny = m_in.U8() % (MaxGridSide + 1);
        // Tested before the grid is allocated, and counting the rasters already in the world.
        if (CellsInWorld() + static_cast<int64_t>(nx) * ny > MaxCellsInWorld)
            return false;
        const b2Vec2 centre(m_in.Signed(3.0f), m_in.Signed(3.0f));
        // Half of the grid's full extent: 4 cells of 0.5 give 1. The switch then makes outline and
        // cells disagree in three cases out of eight.
        b2Vec2 half(0.5f * nx * cellSize, 0.5f * ny * cellSize);
        switch (m_in.U8() % 8)
        {
        case 0: half *= 0.5f; break;  // cells reach beyond the outline
        case 1: half *= 2.0f; break;  // an outline larger than the cells
        case 2: half.SetZero(); break;
        default: break;
        }
        if (nx == 0 || ny == 0)
        {
            // What a raster fixture with no cells listed becomes: the cell size is set, the
            // grid stays empty.
            raster->m_centre = centre;
            raster->m_cellSize = cellSize;
            nx = 0;
            ny = 0;
        }
        else
            raster->Set(centre, half, cellSize, nx, ny);

        cells->assign(static_cast<size_t>(nx) * ny, 0);
        const uint8_t pattern = m_in.U8();
        // The top bit of the pattern adds 0x01 to the kind, so a picked 0x00 becomes 0x01 and the
        // filled patterns are not blank.
        const uint8 kind = m_in.Pick(CellKinds) | (pattern & 0x80 ? 0x01 : 0x00);
        for (int32 y = 0; y < ny; ++y)
        {
            for (int32 x = 0; x < nx; ++x)
            {
                uint8 value = 0;
                switch (pattern % 6)
                {
                case 0: value = kind; break;                                  // filled
                // At least one row is filled: a height of 9 gives rows 0 to 3, a height of 1 gives
                // row 0.
                case 1: value = y < ny / 3 + 1 ? kind : 0; break;             // ground
                case 2: value = (x + y) % 2 ? kind : 0; break;                // checkers
                // The top row, y = ny - 1, is not part of the hull, so the shape is open there.
                case 3: value = (x == 0 || y == 0 || x == nx - 1) ? kind : 0; break; // hull
                // Reads one byte for every cell. Once the input runs out the remaining cells are
                // 0x00.
                case 4: value = m_in.Pick(CellKinds); break;                  // from the bytes
                case 5: value = (x * 7 + y * 13 + pattern) % 5 == 0 ? kind : 0; break;
                }
                // Empty cells need no write, since both the grid and its shadow start out as
                // zeros.
                if (value != 0)
                {
                    raster->SetCell(x, y, value);
                    (*cells)[static_cast<size_t>(y) * nx + x] = value;
                }
            }
        }
        *width = nx;
        *height = ny;
        return true;
    }

    // A convex polygon or a box that the game's validation lets through; false otherwise.
    bool MakePolygon(b2PolygonShape* polygon)
    {
        const float sx = m_in.Pick(Sizes);
        const float sy = m_in.Bit() ? sx : m_in.Pick(Sizes);
        const b2Vec2 offset(m_in.Signed(2.0f), m_in.Signed(2.0f));
        if (m_in.Bit())
        {
            // The same least area that IsAcceptablePolygon asks for. The smallest pair in Sizes
            // gives 4 * 0.05 * 0.05 = 0.01 and passes, so this matters only if smaller sizes are
            // added.
            if (4.0f * sx * sy <= 1.0e-4f)
                return false;
            polygon->SetAsBox(sx, sy, offset, Angle());
        }
        else
        {
            // Points on an ellipse at increasing angles are in convex position.
            const int count = 3 + m_in.U8() % (b2_maxPolygonVertices - 2);
            b2Vec2 vertices[b2_maxPolygonVertices];
            const float sector = 2.0f * b2_pi / count;
            const float turn = Angle();
            for (int i = 0; i < count; ++i)
            {
                // The byte moves each point by at most 0.4 of a sector either way, so neighbours
                // stay at least 0.2 of a sector apart and their order is kept.
                const float a = turn + sector * (i + 0.8f * (m_in.U8() / 255.0f - 0.5f));
                vertices[i].Set(offset.x + sx * std::cos(a), offset.y + sy * std::sin(a));
            }
            if (!IsAcceptablePolygon(vertices, count))
                return false;
            polygon->Set(vertices, count);
        }
        polygon->m_radius = b2_polygonRadius;
        const uint8_t mask = m_in.U8();
        // Three quarters of the bytes pick a game mask. The rest, 0xC0 to 0xFF, are used as they
        // are, and 0xC0 itself shares no bit with any of CellKinds.
        polygon->m_rasterMask = mask < 192 ? GameMasks[mask % 4] : mask;
        return true;
    }

    // Kind 0 is a raster, 1 a polygon, anything else a circle. CreateFixture clones the shape, so
    // the local ones may go out of scope on return. Null means the shape was refused; the body is
    // left to the caller.
    b2Fixture* AddShape(b2Body* body, int kind)
    {
        b2FixtureDef def;
        def.density = m_in.Pick(Densities);
        def.friction = m_in.U8() / 255.0f;
        def.restitution = m_in.U8() % 4 == 0 ? 0.5f : 0.0f;
        def.isSensor = m_in.U8() % 8 == 0;

        if (kind == 0)
        {
            b2RasterShape raster;
            Shadow shadow;
            if (!MakeRaster(&raster, &shadow.cells, &shadow.width, &shadow.height))
                return nullptr;
            def.shape = &raster;
            shadow.fixture = body->CreateFixture(&def);
            // The shadow is kept only once the fixture exists, because its pointer is the key by
            // which Forget finds it.
            if (shadow.fixture)
                m_shadows.push_back(shadow);
            return shadow.fixture;
        }
        if (kind == 1)
        {
            b2PolygonShape polygon;
            if (!MakePolygon(&polygon))
                return nullptr;
            def.shape = &polygon;
            return body->CreateFixture(&def);
        }
        b2CircleShape circle;
        circle.m_radius = m_in.Pick(Sizes);
        circle.m_p.Set(m_in.Signed(1.0f), m_in.Signed(1.0f));
        def.shape = &circle;
        return body->CreateFixture(&def);
    }

    b2Body* CreateBody(b2BodyType type)
    {
        if (m_world->GetBodyCount() >= MaxBodies)
            return nullptr;
        b2BodyDef def;
        def.type = type;
        def.position = Position();
        def.angle = Angle();
        def.bullet = m_in.U8() % 4 == 0;
        def.fixedRotation = m_in.U8() % 4 == 0;
        return m_world->CreateBody(&def);
    }

    void CreateRasterBody()
    {
        b2Body* body = CreateBody(m_in.Pick(BodyTypes));
        // A refused grid would leave a body with no shape, which would use up one of the MaxBodies
        // places.
        if (body && !AddShape(body, 0) && body->GetFixtureList() == nullptr)
            m_world->DestroyBody(body);
    }

    void CreatePolygonBody()
    {
        const uint8_t choice = m_in.U8();
        // One byte decides both type and shape: 224 % 8 is 0, so 224 is a static circle, while 10
        // % 8 is 2 and gives a dynamic polygon.
        const b2BodyType type = choice % 8 == 0 ? b2_staticBody : (choice % 8 == 1 ? b2_kinematicBody : b2_dynamicBody);
        b2Body* body = CreateBody(type);
        // Now and then a circle: its pairs with rasters only report.
        const int kind = choice >= 224 ? 2 : 1;
        // No Forget is needed here, since neither kind is a raster and so no shadow was added.
        if (body && !AddShape(body, kind))
            m_world->DestroyBody(body);
    }

    void AddFixture()
    {
        b2Body* body = PickBody();
        const int kind = m_in.U8() % 3;
        if (!body)
            return;
        int count = 0;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
            ++count;
        if (count < MaxFixturesPerBody)
            AddShape(body, kind);
    }

    // --- Changing things ------------------------------------------------------------------

    // Cell edits as the block grid makes them: bytes written straight into the grid, then
    // the body's mass brought up to date.
    void SetCells()
    {
        Shadow* s = PickRaster();
        if (!s)
            return;
        b2RasterShape* raster = RasterOf(s->fixture);
        const int edits = 1 + m_in.U8() % 8;
        for (int i = 0; i < edits; ++i)
        {
            // Reaches two cells beyond the grid on each side: a width of 4 gives x from -2 to 5.
            // SetCell has to ignore the outer ones, as the shadow records only writes inside the
            // grid.
            const int32 x = static_cast<int32>(m_in.U8() % (s->width + 4)) - 2;
            const int32 y = static_cast<int32>(m_in.U8() % (s->height + 4)) - 2;
            const uint8_t choice = m_in.U8();
            const uint8 value = choice < 224 ? CellKinds[choice % 7] : choice;
            // Far out of range now and then.
            if (choice == 255)
            {
                // y + 2 is never negative, so neither sum overflows. The y coordinate is far
                // outside any grid, so the shadow must stay as it is.
                raster->SetCell(x % 2 ? INT32_MIN + (y + 2) : x, INT32_MAX - (y + 2), value);
                continue;
            }
            raster->SetCell(x, y, value);
            if (x >= 0 && y >= 0 && x < s->width && y < s->height)
                s->cells[static_cast<size_t>(y) * s->width + x] = value;
        }
        // The input decides whether the mass is recomputed, so steps also run with the mass from
        // before the edits.
        if (m_in.Bit())
            s->fixture->GetBody()->ResetMassData();
    }

    void Grow()
    {
        Shadow* s = PickRaster();
        if (!s)
            return;
        b2RasterShape* raster = RasterOf(s->fixture);
        const IntVector2 minCell(static_cast<int32>(m_in.U8() % 24) - 12, static_cast<int32>(m_in.U8() % 24) - 12);
        const IntVector2 maxCell(s->width + static_cast<int32>(m_in.U8() % 24) - 12,
                                 s->height + static_cast<int32>(m_in.U8() % 24) - 12);
        // Zero or minus the number of columns added on the left. With a width of 10, a minimum of
        // -3 and a maximum of 12, the shift is -3, the new width 15, and old cell (0, 0) becomes
        // (3, 0). A request inside the grid changes nothing, as growing never shrinks.
        const int32 shiftX = b2Min(minCell.x, 0);
        const int32 shiftY = b2Min(minCell.y, 0);
        const int32 width = b2Max(maxCell.x, s->width) - shiftX;
        const int32 height = b2Max(maxCell.y, s->height) - shiftY;
        if (CellsInWorld() - static_cast<int64_t>(s->width) * s->height + static_cast<int64_t>(width) * height >
            MaxCellsInWorld)
            return;
        if (raster->m_cellSize <= 0.0f)
            return;

        b2AABB before;
        raster->ComputeAABB(&before, b2Transform(b2Vec2(0.0f, 0.0f), b2Rot(0.0f)), 0);
        // Must be taken before Grow, which renumbers the cells.
        const b2Vec2 oldCell = raster->GetCellCentre(0, 0);
        raster->Grow(minCell, maxCell);
        // The new size can equal the old one only when both shifts are zero, so the shadow is
        // already right.
        if (width == s->width && height == s->height)
            return;

        Vector<uint8> grown(static_cast<size_t>(width) * height, 0);
        for (int32 y = 0; y < s->height; ++y)
            for (int32 x = 0; x < s->width; ++x)
                grown[static_cast<size_t>(y - shiftY) * width + (x - shiftX)] =
                    s->cells[static_cast<size_t>(y) * s->width + x];
        s->cells.swap(grown);
        // Noted before the size is overwritten. An empty grid had no cell (0, 0) whose place could
        // be compared.
        const bool hadCells = s->width > 0 && s->height > 0;
        s->width = width;
        s->height = height;
        // The old cells keep their place in the body frame.
        if (hadCells)
        {
            const b2Vec2 newCell = raster->GetCellCentre(-shiftX, -shiftY);
            // Allows for rounding that builds up with the grid's size and with its distance from
            // the body's origin. Cells of 1 in a 15 by 10 grid may move by about 0.026.
            const float tolerance = 1.0e-3f * raster->m_cellSize * (1.0f + width + height) +
                                    1.0e-5f * (std::fabs(oldCell.x) + std::fabs(oldCell.y));
            FUZZ_CHECK(std::fabs(newCell.x - oldCell.x) <= tolerance && std::fabs(newCell.y - oldCell.y) <= tolerance);
        }
        if (m_in.Bit())
            s->fixture->GetBody()->ResetMassData();
    }

    // A new geometry for a live raster: every cell becomes empty.
    void Reshape()
    {
        Shadow* s = PickRaster();
        if (!s)
            return;
        b2RasterShape* raster = RasterOf(s->fixture);
        const float cellSize = m_in.Pick(CellSizes);
        // Sides run from 1 to 64, so unlike MakeRaster this never gives an empty grid.
        const int32 nx = 1 + m_in.U8() % MaxGridSide;
        const int32 ny = 1 + m_in.U8() % MaxGridSide;
        if (CellsInWorld() - static_cast<int64_t>(s->width) * s->height + static_cast<int64_t>(nx) * ny >
            MaxCellsInWorld)
            return;
        raster->Set(raster->m_centre, b2Vec2(0.5f * nx * cellSize, 0.5f * ny * cellSize), cellSize, nx, ny);
        s->width = nx;
        s->height = ny;
        s->cells.assign(static_cast<size_t>(nx) * ny, 0);
        if (m_in.Bit())
            s->fixture->GetBody()->ResetMassData();
    }

    // A revolute joint, as an object's physics table makes one between its body and another.
    void Join()
    {
        b2Body* a = PickBody();
        b2Body* b = PickBody();
        const float lower = m_in.Signed(3.0f);
        // Adds 0 to 6.375, so the upper limit is never below the lower one.
        const float upper = lower + m_in.U8() / 40.0f;
        const uint8_t flags = m_in.U8();
        if (!a || !b || a == b || m_world->GetJointCount() >= MaxJoints)
            return;
        // The game joins parts of one object, never bodies far apart.
        if (!(b2Distance(a->GetPosition(), b->GetPosition()) < StretchedJoint))
            return;
        b2RevoluteJointDef def;
        // The anchor is the midpoint of the two bodies, moved sideways by up to one unit, in world
        // coordinates.
        def.Initialize(a, b, 0.5f * (a->GetPosition() + b->GetPosition()) + b2Vec2(m_in.Signed(1.0f), 0.0f));
        def.enableLimit = (flags & 1) != 0;
        def.lowerAngle = lower;
        def.upperAngle = upper;
        def.enableMotor = (flags & 2) != 0;
        def.maxMotorTorque = (flags & 4) ? 1000.0f : 10.0f;
        def.motorSpeed = (flags & 8) ? -3.0f : 3.0f;
        def.collideConnected = (flags & 16) != 0;
        m_world->CreateJoint(&def);
    }

    void SetType()
    {
        b2Body* body = PickBody();
        const b2BodyType type = m_in.Pick(BodyTypes);
        if (body)
            body->SetType(type);
    }

    void SetTransform()
    {
        b2Body* body = PickBody();
        if (!body)
            return;
        b2Vec2 position = body->GetPosition();
        if (m_in.Bit())
            position = Position();
        else
            position += b2Vec2(m_in.Signed(3.0f), m_in.Signed(3.0f));
        // Places the body at once, with no motion in between, so it can land deep inside another
        // shape.
        body->SetTransform(position, Angle());
    }

    void SetState()
    {
        b2Body* body = PickBody();
        const uint8_t choice = m_in.U8();
        if (!body)
            return;
        switch (choice % 4)
        {
        case 0: body->SetAwake(false); break;
        case 1: body->SetAwake(true); break;
        // Disabling removes the body's proxies and contacts from the world, and enabling makes
        // them anew.
        case 2: body->SetEnabled(false); break;
        case 3: body->SetEnabled(true); break;
        }
    }

    void SetVelocity()
    {
        b2Body* body = PickBody();
        const float speed = m_in.Pick(Speeds);
        const b2Vec2 velocity(m_in.Signed(speed), m_in.Signed(speed));
        const float spin = m_in.Signed(m_in.Pick(Speeds));
        if (!body)
            return;
        body->SetLinearVelocity(velocity);
        body->SetAngularVelocity(spin);
    }

    void Destroy()
    {
        b2Body* body = PickBody();
        const uint8_t choice = m_in.U8();
        if (!body)
            return;
        if (choice % 3 == 0)
        {
            // All shadows go before the body frees its fixtures. Forget touches only m_shadows, so
            // the list can be walked meanwhile. Joints on the body are destroyed by the library
            // along with it.
            for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
                Forget(f);
            m_world->DestroyBody(body);
            return;
        }
        int index = choice;
        int count = 0;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
            ++count;
        if (count == 0)
            return;
        // Keeps the walk inside the list: a choice of 7 with 3 fixtures takes the one at index 1.
        index %= count;
        b2Fixture* fixture = body->GetFixtureList();
        while (index-- > 0)
            fixture = fixture->GetNext();
        Forget(fixture);
        body->DestroyFixture(fixture);
    }

    // --- Running and asking ---------------------------------------------------------------

    void Step()
    {
        const float dt = m_in.Pick(Steps);
        const uint8_t choice = m_in.U8();
        const int count = 1 + m_in.U8() % 3;
        // Tested after the reads, so the operation takes the same bytes whether or not it may
        // still step.
        if (m_steps >= MaxSteps)
            return;
        for (int i = 0; i < count && m_steps < MaxSteps; ++i, ++m_steps)
            m_world->Step(dt, VelocityIterations[choice % 5], PositionIterations[(choice / 5) % 5]);
        // Grids of very different cell sizes over each other make a contact per pair of
        // cells; a world that has come to so many takes no further steps.
        if (m_world->GetContactCount() > MaxContacts)
            m_steps = MaxSteps;
        // Looks at the state after the last step of the batch. During the steps only the listener
        // watches the contacts.
        CheckContacts();
        // A joint stretched across the world (its bodies teleported far apart) is beyond what
        // the game does and the library's joint solver may end in NaN there.
        for (b2Joint* joint = m_world->GetJointList(); joint; joint = joint->GetNext())
            if (!(b2Distance(joint->GetAnchorA(), joint->GetAnchorB()) < StretchedJoint))
                return;
        for (b2Body* body = m_world->GetBodyList(); body; body = body->GetNext())
            FUZZ_CHECK(body->GetPosition().IsValid() && b2IsValid(body->GetAngle()));
    }

    void CheckContacts()
    {
        // The world's list also holds contacts whose shapes do not touch yet, so the rules below
        // hold for these too.
        for (b2Contact* c = m_world->GetContactList(); c; c = c->GetNext())
        {
            b2Fixture* a = c->GetFixtureA();
            b2Fixture* b = c->GetFixtureB();
            const bool rasterA = a->GetType() == b2Shape::e_raster;
            const bool rasterB = b->GetType() == b2Shape::e_raster;
            if (!rasterA && !rasterB)
                continue;
            // A raster is always fixture A of a mixed contact.
            FUZZ_CHECK(rasterA);
            const b2RasterCell& cellA = c->GetCellA();
            FUZZ_CHECK(RasterOf(a)->IsCellInside(cellA.x, cellA.y));
            FUZZ_CHECK(RasterOf(a)->GetCell(cellA.x, cellA.y) != 0);
            const b2RasterCell& cellB = c->GetCellB();
            if (rasterB)
            {
                FUZZ_CHECK(RasterOf(b)->IsCellInside(cellB.x, cellB.y));
                FUZZ_CHECK(RasterOf(b)->GetCell(cellB.x, cellB.y) != 0);
            }
            else
                FUZZ_CHECK(cellB.x == 0 && cellB.y == 0);
        }
    }

    // With rasters in the world, 7 points in 16 are free ones: a quarter from here, and a quarter
    // of the remainder inside Position.
    b2Vec2 RayPoint()
    {
        if (m_in.U8() % 4 == 0)
        {
            const float distance = m_in.Pick(Distances);
            return b2Vec2(m_in.Signed(distance), m_in.Signed(distance));
        }
        return Position();
    }

    void RayCast()
    {
        const b2Vec2 p1 = RayPoint();
        // One ray in 16 is given no length, and the length test below drops it.
        const b2Vec2 p2 = m_in.U8() % 16 == 0 ? p1 : RayPoint();
        const uint8_t mask = m_in.U8();
        const bool reportStartInside = m_in.Bit();
        const float answers[] = {1.0f, 1.0f, -1.0f, 0.0f};
        RayCallback callback(m_in.Pick(answers));
        // The physics manager casts no ray shorter than this (the library asserts on a
        // zero-length one).
        const b2Vec2 d = p2 - p1;
        // Compares the squared length, so rays of up to 0.001 are left out.
        if (b2Dot(d, d) <= 1.0e-6f)
            return;
        m_world->RayCast(&callback, p1, p2, mask < 128 ? GameMasks[mask % 4] : mask, reportStartInside);
    }

    void Query()
    {
        const b2Vec2 centre = RayPoint();
        const float size = m_in.Pick(Sizes);
        b2AABB box;
        box.lowerBound = centre - b2Vec2(size, size);
        box.upperBound = centre + b2Vec2(size, size);
        QueryCallback callback;
        // The number found is not checked. The query runs for the sake of the library's own
        // assertions.
        m_world->QueryAABB(&callback, box);
    }

    void TestPoints()
    {
        const b2Vec2 p = RayPoint();
        const uint8 mask = m_in.U8();
        for (const Shadow& s : m_shadows)
        {
            // Only a hit is checked; a miss is accepted without comparing it with the cells.
            if (!s.fixture->TestPoint(p, mask))
                continue;
            const b2RasterShape* raster = RasterOf(s.fixture);
            // Uses the body's current transform, so that the cell is looked up in the same
            // placement as the point test.
            const IntVector2 cell = raster->GetCellOfPoint(s.fixture->GetBody()->GetTransform(), p);
            // Must come before the next check, which uses the cell as an index into the shadow.
            FUZZ_CHECK(raster->IsCellInside(cell.x, cell.y));
            FUZZ_CHECK((s.cells[static_cast<size_t>(cell.y) * s.width + cell.x] & mask) != 0);
        }
    }

    Bytes& m_in;
    b2World* m_world = nullptr;
    Listener m_listener;
    Vector<Shadow> m_shadows;
    // World steps taken so far. Step sets it to MaxSteps to stop further stepping when there are
    // too many contacts.
    int m_steps = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::StartInput();
    if (size > 4096)
        return 0;
    Bytes in(data, size);
    // Each input gets its own world, so no state passes from one to the next and a crash can be
    // repeated from its bytes alone. Declared after the reader it refers to, so it is destroyed
    // first.
    Program program(in);
    program.Run();
    return 0;
}
