// One island four ways, with the same 200 dynamic bodies on it: a single raster fixture,
// one box fixture per solid cell, chain loops traced along the outline of the solid cells
// (a straight run of cell sides is one edge), and rectangles merged greedily within chunks
// of 32x32 cells. Each world runs with continuous collision off and on.
//
// Every repetition builds a fresh world and times a fixed number of steps (so each run
// times the same stretch of the simulation, whichever world is faster):
// - settled: after the bodies have landed;
// - driven: after every body has been driven to the right edge of the island, to the left
//   edge and back to its own column, at at most 0.2 cell per step. During the drive the
//   bodies pass through one another, so only the island stops them, and the deepest
//   overlap of a driven body with a solid cell is recorded.
// Step time is the wall time of b2World::Step; its phases come from the world's profile.
// Contacts are counted after the timed steps: all, touching, and those with the island
// ("cell" contacts). Live bytes are what the world holds through the memory manager at
// that moment: allocations minus frees.
//
// A cell edit digs one solid surface cell and fills it again: the raster writes its cell,
// the chains rebuild every loop through the cell's corners, the rectangles rebuild the
// cell's chunk.
//
// After the run a table of medians is printed, with the ratios the physics work is judged
// on (continuous collision off).
//
// Round bodies are eight-sided polygons: a raster does not collide with circles.
//
// Teardown: 20,000 bodies of one box each (20,000 proxies) are made in a fresh world and all
// destroyed before it steps, as when a cached area is refused after its objects were read or
// a world is cleared before its first step; in the order they were made, and in reverse.
// Making them and destroying them are timed apart; the goal is destroying at most twice
// the making.
//
// The last case runs whole frames of the physics manager over the raster island: sub-steps,
// force clearing and the queueing and delivery of every contact report to the objects.

#include "BenchSupport.h"
#include "Box2D/Box2DController.h"
#include "Box2D/Box2DManager.h"
#include "Box2D/ContactReport.h"
#include "Box2D/b2RasterShape.h"
#include "Core/Memory/MemoryManager.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
const int GridSize = 256;
const int BodyCount = 200;
const int SettleSteps = 120;
const int MeasuredSteps = 500;
const int Repetitions = 5;
const int EditsPerRepetition = 480;
const float TimeStep = 1.0f / 60.0f;

// Well under half a cell per step: the way is driven at 0.1 cell per step; no driven body,
// catching up or falling, goes faster than 0.2.
const float DriveSpeed = 0.1f / TimeStep;
const float MaxDriveSpeed = 0.2f / TimeStep;
const float DriveGain = 10.0f;
const float DriveLeft = 8.0f;
const float DriveRight = GridSize - 8.0f;
const float DriveLookAhead = 0.6f;
const int DriveSteps = static_cast<int>(2.0f * (DriveRight - DriveLeft) / (DriveSpeed * TimeStep)) + 1;

const int TeardownBodies = 20000;
const int TeardownRounds = 3;

const int ChunkSize = 32;
const int ChunksPerSide = GridSize / ChunkSize;

enum Terrain
{
    RasterTerrain,
    CellPolygonTerrain,
    ChainTerrain,
    RectangleTerrain,
    TerrainCount
};
const char* const TerrainNames[TerrainCount] = {"raster", "cell_polygons", "chains", "rectangles"};

// ---------------------------------------------------------------------------
// Live bytes

// The memory manager's allocator while a world is built, stepped or edited. Its blocks
// come from one registered arena, so the manager hands their frees back here, and the
// live count is allocations minus frees. Freed blocks are reused by power-of-two size
// class; the arena starts over whenever no block is live.
class LiveBytesAllocator : public CustomMemoryAllocator
{
public:
    explicit LiveBytesAllocator(MemoryAllocator* system) : CustomMemoryAllocator(system)
    {
        m_chunks = MemoryChunk::Create(system, ArenaBytes);
        Restart();
    }

    bool IsReady() const { return m_chunks != nullptr; }
    uint64_t GetLiveBytes() const { return m_liveBytes; }

    void* Alloc(uint32_t size, uint32_t, uint32_t) override
    {
        const uint64_t needed = static_cast<uint64_t>(size) + HeaderBytes;
        uint32_t sizeClass = 0;
        while ((static_cast<uint64_t>(MinBlockBytes) << sizeClass) < needed)
            ++sizeClass;
        unsigned char* block = m_free[sizeClass];
        if (block)
            m_free[sizeClass] = *reinterpret_cast<unsigned char**>(block + HeaderBytes);
        else
        {
            const uint64_t blockBytes = static_cast<uint64_t>(MinBlockBytes) << sizeClass;
            if (!m_chunks || m_used + blockBytes > m_chunks->payloadSize)
                return nullptr;
            block = m_chunks->PayloadStart() + m_used;
            m_used += blockBytes;
        }
        Header* header = reinterpret_cast<Header*>(block);
        header->size = size;
        header->sizeClass = sizeClass;
        m_liveBytes += size;
        ++m_liveBlocks;
        return block + HeaderBytes;
    }
    void* AllocAligned(uint32_t size, uint32_t alignment, uint32_t hintA, uint32_t hintB) override
    {
        return alignment <= HeaderBytes ? Alloc(size, hintA, hintB) : nullptr;
    }
    void Free(void* pointer) override
    {
        unsigned char* block = static_cast<unsigned char*>(pointer) - HeaderBytes;
        const Header* header = reinterpret_cast<const Header*>(block);
        m_liveBytes -= header->size;
        *reinterpret_cast<unsigned char**>(pointer) = m_free[header->sizeClass];
        m_free[header->sizeClass] = block;
        if (--m_liveBlocks == 0)
            Restart();
    }
    void EndFrame() override {}

private:
    // Reserved, not touched: the pages of the arena are only used as far as it fills.
    static const uint32_t ArenaBytes = 1u << 30;
    static const uint32_t HeaderBytes = 16;
    static const uint32_t MinBlockBytes = 32;
    static const int ClassCount = 32;

    struct Header
    {
        uint32_t size;
        uint32_t sizeClass;
    };

    void Restart()
    {
        m_used = 0;
        for (unsigned char*& head : m_free)
            head = nullptr;
    }

    unsigned char* m_free[ClassCount];
    uint64_t m_used = 0;
    uint64_t m_liveBytes = 0;
    uint64_t m_liveBlocks = 0;
};

LiveBytesAllocator* g_liveBytes = nullptr;

// Makes the live-bytes allocator current for the scope: whatever the physics world takes
// meanwhile is counted.
class Tracked
{
public:
    Tracked() : m_previous(GetMemoryManager().GetCurrentAllocator())
    {
        GetMemoryManager().SetCurrentAllocator(g_liveBytes);
    }
    ~Tracked() { GetMemoryManager().SetCurrentAllocator(m_previous); }
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

private:
    MemoryAllocator* m_previous;
};

// ---------------------------------------------------------------------------
// The island

uint32_t Hash(uint32_t x, uint32_t y)
{
    uint32_t h = x * 374761393u + y * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Smooth value noise in [0, 1).
float Noise(float x, float y)
{
    const int ix = static_cast<int>(std::floor(x));
    const int iy = static_cast<int>(std::floor(y));
    const float fx = x - ix;
    const float fy = y - iy;
    auto at = [](int a, int b) { return (Hash(static_cast<uint32_t>(a), static_cast<uint32_t>(b)) & 0xFFFF) / 65536.0f; };
    const float top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * fx;
    const float bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * fx;
    return top + (bottom - top) * fy;
}

// About half the grid solid: ground below a rolling surface near the middle, with caves.
bool IsSolid(int x, int y)
{
    const float surface = 128.0f + 12.0f * std::sin(x * 0.05f) + 6.0f * Noise(x * 0.1f, 0.0f);
    if (y >= surface)
        return false;
    const bool cave = Noise(x * 0.08f, y * 0.08f) > 0.68f && y < surface - 6.0f;
    return !cave;
}

float SurfaceHeight(int x)
{
    for (int y = GridSize - 1; y >= 0; --y)
        if (IsSolid(x, y))
            return y + 1.0f;
    return 0.0f;
}

struct Cells
{
    std::vector<uint8_t> solid = std::vector<uint8_t>(GridSize * GridSize, 0);

    bool At(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < GridSize && y < GridSize && solid[y * GridSize + x] != 0;
    }
};

// Outline edges run along cell sides with solid on their left, so loops wind
// counterclockwise around solid and clockwise around caves: chains collide on their right,
// which is then outward. Directions: east, north, west, south.
const int StepX[4] = {1, 0, -1, 0};
const int StepY[4] = {0, 1, 0, -1};
const int VertexRow = GridSize + 1;

bool HasEdge(const Cells& cells, int x, int y, int dir)
{
    switch (dir)
    {
    case 0:
        return cells.At(x, y) && !cells.At(x, y - 1);
    case 1:
        return cells.At(x - 1, y) && !cells.At(x, y);
    case 2:
        return cells.At(x - 1, y - 1) && !cells.At(x - 1, y);
    default:
        return cells.At(x, y - 1) && !cells.At(x - 1, y - 1);
    }
}

int EdgeIndex(int x, int y, int dir)
{
    return (y * VertexRow + x) * 4 + dir;
}

struct ChainLoop
{
    b2Fixture* fixture = nullptr;
    std::vector<int> edges;
};

struct Scene
{
    Terrain terrain = RasterTerrain;
    std::unique_ptr<b2World> world;
    b2Body* island = nullptr;
    b2Fixture* raster = nullptr;
    Cells cells;
    int surface[GridSize] = {}; // the height of the topmost solid cell's top side
    std::vector<b2Body*> bodies;
    std::vector<float> startX;
    // Chains: the loop of every outline edge (-1 for none), the loops, free loop slots.
    std::vector<int> edgeLoop;
    std::vector<ChainLoop> loops;
    std::vector<int> freeLoops;
    // Rectangles: the fixtures of each chunk.
    std::vector<std::vector<b2Fixture*>> chunks;
};

// Follows the outline from one edge back to it, marking its edges with the loop, and
// returns the corners. Where two ways leave a vertex it turns left, so solid cells that
// meet only at a corner lie on separate loops.
void TraceLoop(Scene& scene, int loop, int x, int y, int dir, std::vector<b2Vec2>& corners)
{
    const int startX = x;
    const int startY = y;
    const int startDir = dir;
    do
    {
        const int edge = EdgeIndex(x, y, dir);
        scene.edgeLoop[edge] = loop;
        scene.loops[loop].edges.push_back(edge);
        x += StepX[dir];
        y += StepY[dir];
        int next = dir;
        for (int turn : {1, 0, 3})
        {
            if (HasEdge(scene.cells, x, y, (dir + turn) & 3))
            {
                next = (dir + turn) & 3;
                break;
            }
        }
        if (next != dir)
            corners.push_back(b2Vec2(static_cast<float>(x), static_cast<float>(y)));
        dir = next;
    } while (x != startX || y != startY || dir != startDir);
}

void AddLoop(Scene& scene, int x, int y, int dir)
{
    int loop;
    if (!scene.freeLoops.empty())
    {
        loop = scene.freeLoops.back();
        scene.freeLoops.pop_back();
    }
    else
    {
        loop = static_cast<int>(scene.loops.size());
        scene.loops.emplace_back();
    }
    std::vector<b2Vec2> corners;
    TraceLoop(scene, loop, x, y, dir, corners);
    Tracked tracked;
    b2ChainShape chain;
    chain.CreateLoop(corners.data(), static_cast<int32>(corners.size()));
    scene.loops[loop].fixture = scene.island->CreateFixture(&chain, 0.0f);
}

void BuildChains(Scene& scene)
{
    scene.edgeLoop.assign(VertexRow * VertexRow * 4, -1);
    for (int y = 0; y <= GridSize; ++y)
        for (int x = 0; x <= GridSize; ++x)
            for (int dir = 0; dir < 4; ++dir)
                if (scene.edgeLoop[EdgeIndex(x, y, dir)] < 0 && HasEdge(scene.cells, x, y, dir))
                    AddLoop(scene, x, y, dir);
}

// Only the loops through the cell's corners change: they are removed, the cell is written,
// and the loops now through its corners are traced.
void EditChains(Scene& scene, int cellX, int cellY, uint8_t value)
{
    for (int y = cellY; y <= cellY + 1; ++y)
        for (int x = cellX; x <= cellX + 1; ++x)
            for (int dir = 0; dir < 4; ++dir)
            {
                const int loop = scene.edgeLoop[EdgeIndex(x, y, dir)];
                if (loop < 0)
                    continue;
                ChainLoop& chain = scene.loops[loop];
                {
                    Tracked tracked;
                    scene.island->DestroyFixture(chain.fixture);
                }
                chain.fixture = nullptr;
                for (int edge : chain.edges)
                    scene.edgeLoop[edge] = -1;
                chain.edges.clear();
                scene.freeLoops.push_back(loop);
            }
    scene.cells.solid[cellY * GridSize + cellX] = value;
    for (int y = cellY; y <= cellY + 1; ++y)
        for (int x = cellX; x <= cellX + 1; ++x)
            for (int dir = 0; dir < 4; ++dir)
                if (scene.edgeLoop[EdgeIndex(x, y, dir)] < 0 && HasEdge(scene.cells, x, y, dir))
                    AddLoop(scene, x, y, dir);
}

// Replaces a chunk's rectangles: each grows along its row as far as the cells are solid,
// then upward while the whole row span is solid and free.
void BuildChunk(Scene& scene, int chunk)
{
    std::vector<b2Fixture*>& fixtures = scene.chunks[chunk];
    {
        Tracked tracked;
        for (b2Fixture* fixture : fixtures)
            scene.island->DestroyFixture(fixture);
    }
    fixtures.clear();
    const int left = (chunk % ChunksPerSide) * ChunkSize;
    const int bottom = (chunk / ChunksPerSide) * ChunkSize;
    bool taken[ChunkSize][ChunkSize] = {};
    struct Rect
    {
        int x, y, width, height;
    };
    std::vector<Rect> rects;
    for (int y = 0; y < ChunkSize; ++y)
        for (int x = 0; x < ChunkSize; ++x)
        {
            if (taken[y][x] || !scene.cells.At(left + x, bottom + y))
                continue;
            int width = 1;
            while (x + width < ChunkSize && !taken[y][x + width] && scene.cells.At(left + x + width, bottom + y))
                ++width;
            int height = 1;
            for (; y + height < ChunkSize; ++height)
            {
                bool full = true;
                for (int i = 0; i < width && full; ++i)
                    full = !taken[y + height][x + i] && scene.cells.At(left + x + i, bottom + y + height);
                if (!full)
                    break;
            }
            for (int j = 0; j < height; ++j)
                for (int i = 0; i < width; ++i)
                    taken[y + j][x + i] = true;
            rects.push_back({left + x, bottom + y, width, height});
        }
    fixtures.reserve(rects.size());
    Tracked tracked;
    for (const Rect& rect : rects)
    {
        b2PolygonShape box;
        box.SetAsBox(rect.width * 0.5f, rect.height * 0.5f,
                     b2Vec2(rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f), 0.0f);
        fixtures.push_back(scene.island->CreateFixture(&box, 0.0f));
    }
}

void EditCell(Scene& scene, int x, int y, uint8_t value)
{
    switch (scene.terrain)
    {
    case RasterTerrain:
    {
        scene.cells.solid[y * GridSize + x] = value;
        Tracked tracked;
        static_cast<b2RasterShape*>(scene.raster->GetShape())->SetCell(x, y, value);
        break;
    }
    case ChainTerrain:
        EditChains(scene, x, y, value);
        break;
    case RectangleTerrain:
        scene.cells.solid[y * GridSize + x] = value;
        BuildChunk(scene, (y / ChunkSize) * ChunksPerSide + x / ChunkSize);
        break;
    default:
        break;
    }
}

void AddBodies(Scene& scene)
{
    for (int i = 0; i < BodyCount; ++i)
    {
        const int x = 8 + (i * 37) % (GridSize - 16);
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(x + 0.5f, SurfaceHeight(x) + 1.0f + (i / 60) * 1.5f);
        def.angle = 0.3f * (i % 7);
        b2Body* body = scene.world->CreateBody(&def);
        b2PolygonShape shape;
        if (i % 2 == 0)
            shape.SetAsBox(0.4f, 0.3f);
        else
        {
            b2Vec2 points[8];
            for (int k = 0; k < 8; ++k)
                points[k].Set(0.35f * std::cos(k * 0.785398f), 0.35f * std::sin(k * 0.785398f));
            shape.Set(points, 8);
        }
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = 1.0f;
        fixture.friction = 0.3f;
        body->CreateFixture(&fixture);
        body->SetAngularVelocity(i % 3 == 0 ? 2.0f : 0.0f);
        scene.bodies.push_back(body);
        scene.startX.push_back(x + 0.5f);
    }
}

std::unique_ptr<Scene> BuildScene(Terrain terrain, bool continuous)
{
    std::unique_ptr<Scene> scene(new Scene);
    scene->terrain = terrain;
    for (int y = 0; y < GridSize; ++y)
        for (int x = 0; x < GridSize; ++x)
            scene->cells.solid[y * GridSize + x] = IsSolid(x, y) ? RasterCellSolid : 0;
    for (int x = 0; x < GridSize; ++x)
        scene->surface[x] = static_cast<int>(SurfaceHeight(x));
    scene->bodies.reserve(BodyCount);
    scene->startX.reserve(BodyCount);
    {
        Tracked tracked;
        scene->world.reset(new b2World(b2Vec2(0.0f, -10.0f)));
        scene->world->SetAllowSleeping(false); // keep everything tumbling for the measurement
        scene->world->SetContinuousPhysics(continuous);
        b2BodyDef islandDef;
        scene->island = scene->world->CreateBody(&islandDef);
    }
    switch (terrain)
    {
    case RasterTerrain:
    {
        Tracked tracked;
        b2RasterShape shape;
        shape.Set(b2Vec2(GridSize * 0.5f, GridSize * 0.5f), b2Vec2(GridSize * 0.5f, GridSize * 0.5f), 1.0f, GridSize,
                  GridSize);
        for (int y = 0; y < GridSize; ++y)
            for (int x = 0; x < GridSize; ++x)
                if (scene->cells.At(x, y))
                    shape.SetCell(x, y, RasterCellSolid);
        scene->raster = scene->island->CreateFixture(&shape, 0.0f);
        break;
    }
    case CellPolygonTerrain:
    {
        Tracked tracked;
        for (int y = 0; y < GridSize; ++y)
            for (int x = 0; x < GridSize; ++x)
                if (scene->cells.At(x, y))
                {
                    b2PolygonShape cell;
                    cell.SetAsBox(0.5f, 0.5f, b2Vec2(x + 0.5f, y + 0.5f), 0.0f);
                    scene->island->CreateFixture(&cell, 0.0f);
                }
        break;
    }
    case ChainTerrain:
        BuildChains(*scene);
        break;
    default:
        scene->chunks.resize(ChunksPerSide * ChunksPerSide);
        for (int chunk = 0; chunk < ChunksPerSide * ChunksPerSide; ++chunk)
            BuildChunk(*scene, chunk);
        break;
    }
    Tracked tracked;
    AddBodies(*scene);
    for (int i = 0; i < SettleSteps; ++i) // let the bodies land
        scene->world->Step(TimeStep, 6, 2);
    return scene;
}

// ---------------------------------------------------------------------------
// Penetration

// How far a convex polygon reaches into one cell: the least overlap over the axes of both.
float CellOverlap(const b2Vec2* vertices, const b2Vec2* normals, int count, int cellX, int cellY)
{
    const b2Vec2 corners[4] = {b2Vec2(cellX, cellY), b2Vec2(cellX + 1.0f, cellY), b2Vec2(cellX + 1.0f, cellY + 1.0f),
                               b2Vec2(cellX, cellY + 1.0f)};
    float depth = b2_maxFloat;
    auto overlap = [&](const b2Vec2& axis) {
        float polygonMin = b2_maxFloat;
        float polygonMax = -b2_maxFloat;
        for (int i = 0; i < count; ++i)
        {
            const float d = b2Dot(axis, vertices[i]);
            polygonMin = std::min(polygonMin, d);
            polygonMax = std::max(polygonMax, d);
        }
        float cellMin = b2_maxFloat;
        float cellMax = -b2_maxFloat;
        for (const b2Vec2& corner : corners)
        {
            const float d = b2Dot(axis, corner);
            cellMin = std::min(cellMin, d);
            cellMax = std::max(cellMax, d);
        }
        depth = std::min(depth, std::min(polygonMax, cellMax) - std::max(polygonMin, cellMin));
    };
    overlap(b2Vec2(1.0f, 0.0f));
    overlap(b2Vec2(0.0f, 1.0f));
    for (int i = 0; i < count; ++i)
        overlap(normals[i]);
    return std::max(depth, 0.0f);
}

// The deepest overlap of a body's polygon (without its skin) with any solid cell. Each cell
// alone can be left by a shorter move than the solid as a whole, so this never exceeds the
// true depth, and equals it for a body pressed into one face of the solid.
float Penetration(const Scene& scene, const b2Body* body)
{
    const b2PolygonShape* polygon = static_cast<const b2PolygonShape*>(body->GetFixtureList()->GetShape());
    const b2Transform& xf = body->GetTransform();
    b2Vec2 vertices[b2_maxPolygonVertices];
    b2Vec2 normals[b2_maxPolygonVertices];
    b2Vec2 lower(b2_maxFloat, b2_maxFloat);
    b2Vec2 upper(-b2_maxFloat, -b2_maxFloat);
    for (int i = 0; i < polygon->m_count; ++i)
    {
        vertices[i] = b2Mul(xf, polygon->m_vertices[i]);
        normals[i] = b2Mul(xf.q, polygon->m_normals[i]);
        lower = b2Min(lower, vertices[i]);
        upper = b2Max(upper, vertices[i]);
    }
    float deepest = 0.0f;
    for (int y = static_cast<int>(std::floor(lower.y)); y <= static_cast<int>(std::floor(upper.y)); ++y)
        for (int x = static_cast<int>(std::floor(lower.x)); x <= static_cast<int>(std::floor(upper.x)); ++x)
            if (scene.cells.At(x, y))
                deepest = std::max(deepest, CellOverlap(vertices, normals, polygon->m_count, x, y));
    return deepest;
}

// ---------------------------------------------------------------------------
// The drive

// A driven body's way along the island: its column, the right edge, the left edge, its
// column again.
float PathX(float startX, float distance)
{
    const float toRight = DriveRight - startX;
    if (distance < toRight)
        return startX + distance;
    distance -= toRight;
    if (distance < DriveRight - DriveLeft)
        return DriveRight - distance;
    distance -= DriveRight - DriveLeft;
    return std::min(DriveLeft + distance, startX);
}

// Sets every body's velocity toward its point on the way. Where the ground just ahead
// steps up above the body's lowest point, the body stops and is lifted over the step
// rather than driven into its face; the ground under the body is left alone, so a body
// that sinks is not lifted out. Gravity does the rest.
void SetDriveVelocities(Scene& scene, int step)
{
    const float distance = step * DriveSpeed * TimeStep;
    for (size_t i = 0; i < scene.bodies.size(); ++i)
    {
        b2Body* body = scene.bodies[i];
        const float startX = scene.startX[i];
        const float target = PathX(startX, distance);
        const float feed = (PathX(startX, distance + DriveSpeed * TimeStep) - target) / TimeStep;
        const b2Vec2 position = body->GetPosition();
        b2Vec2 velocity(feed + DriveGain * (target - position.x), body->GetLinearVelocity().y);

        const b2PolygonShape* polygon = static_cast<const b2PolygonShape*>(body->GetFixtureList()->GetShape());
        float lowest = b2_maxFloat;
        float left = b2_maxFloat;
        float right = -b2_maxFloat;
        for (int k = 0; k < polygon->m_count; ++k)
        {
            const b2Vec2 v = b2Mul(body->GetTransform(), polygon->m_vertices[k]);
            lowest = std::min(lowest, v.y);
            left = std::min(left, v.x);
            right = std::max(right, v.x);
        }
        int first;
        int last;
        if (velocity.x > 0.0f)
        {
            first = static_cast<int>(std::floor(right)) + 1;
            last = static_cast<int>(std::floor(right + DriveLookAhead));
        }
        else
        {
            first = static_cast<int>(std::floor(left - DriveLookAhead));
            last = static_cast<int>(std::floor(left)) - 1;
        }
        int ahead = 0;
        for (int x = std::max(0, first); x <= std::min(GridSize - 1, last); ++x)
            ahead = std::max(ahead, scene.surface[x]);
        const float gap = ahead + 0.05f - lowest;
        if (gap > 0.0f)
        {
            velocity.x *= std::max(0.0f, 1.0f - 4.0f * gap);
            velocity.y = 0.5f * gap / TimeStep; // half the gap each step: no leap off the top
        }

        const float speed = velocity.Length();
        if (speed > MaxDriveSpeed)
            velocity *= MaxDriveSpeed / speed;
        body->SetLinearVelocity(velocity);
    }
}

void SetDriving(Scene& scene, bool driving)
{
    Tracked tracked;
    for (b2Body* body : scene.bodies)
    {
        b2Fixture* fixture = body->GetFixtureList();
        b2Filter filter = fixture->GetFilterData();
        filter.groupIndex = driving ? -1 : 0; // driven bodies pass through one another
        fixture->SetFilterData(filter);
        body->SetFixedRotation(driving);
    }
}

// Drives every body along its way; returns the deepest penetration seen. A smoke run drives
// the first tenth of the way only (the whole way is 4,800 steps, untimed, in each of the
// eight driven cases).
float Drive(Scene& scene)
{
    SetDriving(scene, true);
    float deepest = 0.0f;
    const int steps = BenchSupport::IsSmokeRun() ? DriveSteps / 10 : DriveSteps;
    for (int step = 0; step < steps; ++step)
    {
        SetDriveVelocities(scene, step);
        {
            Tracked tracked;
            scene.world->Step(TimeStep, 6, 2);
        }
        for (const b2Body* body : scene.bodies)
            deepest = std::max(deepest, Penetration(scene, body));
    }
    SetDriving(scene, false);
    return deepest;
}

// ---------------------------------------------------------------------------
// Measurements

struct Sample
{
    double stepUs = 0.0;
    double collideUs = 0.0;
    double solveUs = 0.0;
    double toiUs = 0.0;
    double contacts = 0.0;
    double touching = 0.0;
    double cellContacts = 0.0;
    double cellTouching = 0.0;
    double liveBytes = 0.0;
    double penetration = 0.0;
};

// Samples of every repetition, kept for the closing table.
struct Results
{
    std::vector<Sample> island[TerrainCount][2][2]; // terrain, continuous, driven
    std::vector<double> editUs[TerrainCount];
    std::vector<double> createMs[2]; // creation order, reverse
    std::vector<double> destroyMs[2];
};
Results* g_results = nullptr;

void RunIsland(benchmark::State& state, Terrain terrain, bool continuous, bool driven)
{
    std::unique_ptr<Scene> scene = BuildScene(terrain, continuous);
    Sample sample;
    if (driven)
        sample.penetration = Drive(*scene);

    double wall = 0.0;
    for (auto _ : state)
    {
        Tracked tracked;
        const auto start = std::chrono::steady_clock::now();
        scene->world->Step(TimeStep, 6, 2);
        wall += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        const b2Profile& profile = scene->world->GetProfile();
        // The profile is in milliseconds.
        sample.collideUs += profile.collide * 1000.0;
        sample.solveUs += profile.solve * 1000.0;
        sample.toiUs += profile.solveTOI * 1000.0;
    }
    const double steps = static_cast<double>(state.iterations());
    sample.stepUs = wall / steps;
    sample.collideUs /= steps;
    sample.solveUs /= steps;
    sample.toiUs /= steps;
    for (b2Contact* contact = scene->world->GetContactList(); contact; contact = contact->GetNext())
    {
        const bool cell = contact->GetFixtureA()->GetBody() == scene->island ||
                          contact->GetFixtureB()->GetBody() == scene->island;
        sample.contacts += 1.0;
        sample.cellContacts += cell ? 1.0 : 0.0;
        if (contact->IsTouching())
        {
            sample.touching += 1.0;
            sample.cellTouching += cell ? 1.0 : 0.0;
        }
    }
    sample.liveBytes = static_cast<double>(g_liveBytes->GetLiveBytes());

    state.counters["collide_us"] = sample.collideUs;
    state.counters["solve_us"] = sample.solveUs;
    state.counters["toi_us"] = sample.toiUs;
    state.counters["contacts"] = sample.contacts;
    state.counters["touching"] = sample.touching;
    state.counters["cell_contacts"] = sample.cellContacts;
    state.counters["cell_touching"] = sample.cellTouching;
    state.counters["live_bytes"] = sample.liveBytes;
    if (driven)
        state.counters["penetration"] = sample.penetration;
    g_results->island[terrain][continuous][driven].push_back(sample);
}

// Digs the top solid cell of one column after another and fills it again. Only the edits
// are timed; the world steps between them, as in a game, so new proxies are paired there
// (that cost is not part of the edit).
void RunCellEdit(benchmark::State& state, Terrain terrain)
{
    std::unique_ptr<Scene> scene = BuildScene(terrain, false);
    int column = 0;
    double total = 0.0;
    for (auto _ : state)
    {
        const int x = 8 + column++ % (GridSize - 16);
        const int y = scene->surface[x] - 1;
        const auto start = std::chrono::steady_clock::now();
        EditCell(*scene, x, y, 0);
        EditCell(*scene, x, y, RasterCellSolid);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
        Tracked tracked;
        scene->world->Step(TimeStep, 6, 2);
    }
    const double editUs = total * 1e6 / (2.0 * static_cast<double>(state.iterations()));
    state.counters["edit_us"] = editUs;
    g_results->editUs[terrain].push_back(editUs);
}

// Makes the bodies of one world and destroys them all before it steps: the destruction is
// the iteration's time, the making a counter.
void RunTeardown(benchmark::State& state, bool reverse)
{
    std::vector<b2Body*> bodies(TeardownBodies);
    b2PolygonShape box;
    box.SetAsBox(0.4f, 0.4f);
    double createSeconds = 0.0;
    double destroySeconds = 0.0;
    for (auto _ : state)
    {
        b2World world(b2Vec2(0.0f, -10.0f));
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < TeardownBodies; ++i)
        {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(static_cast<float>(i % 200), static_cast<float>(i / 200));
            bodies[i] = world.CreateBody(&def);
            bodies[i]->CreateFixture(&box, 1.0f);
        }
        const auto made = std::chrono::steady_clock::now();
        if (reverse)
            for (int i = TeardownBodies - 1; i >= 0; --i)
                world.DestroyBody(bodies[i]);
        else
            for (int i = 0; i < TeardownBodies; ++i)
                world.DestroyBody(bodies[i]);
        const auto end = std::chrono::steady_clock::now();
        const double destroy = std::chrono::duration<double>(end - made).count();
        state.SetIterationTime(destroy);
        createSeconds += std::chrono::duration<double>(made - start).count();
        destroySeconds += destroy;
    }
    const double rounds = static_cast<double>(state.iterations());
    const double createMs = createSeconds * 1e3 / rounds;
    const double destroyMs = destroySeconds * 1e3 / rounds;
    state.counters["create_ms"] = createMs;
    state.counters["destroy_ms"] = destroyMs;
    g_results->createMs[reverse].push_back(createMs);
    g_results->destroyMs[reverse].push_back(destroyMs);
}

// Counts what is delivered to it.
struct CountingContacts : public ObjectContactListener
{
    void OnContactBegin(const ContactReport&) override { ++reports; }
    void OnContactEnd(const ContactReport&) override { ++reports; }
    void OnContactPreSolve(const ContactReport&) override { ++reports; }
    void OnContactPostSolve(const ContactReport&) override { ++reports; }
    uint64_t reports = 0;
};

// A fresh physics manager each time, brought up as the program does.
void BM_ManagerFrame(benchmark::State& state)
{
    BenchSupport::BringUp().Start(GameBringUp::Physics());
    Box2DManager* manager = Box2DManager::GetInstance();
    b2World* world = manager->GetWorld();
    CountingContacts listener;
    std::vector<std::unique_ptr<Box2DController>> controllers;
    if (world)
    {
        controllers.emplace_back(new Box2DController(&listener, nullptr));
        controllers.back()->CreateBody(b2BodyDef());
        b2RasterShape island;
        island.Set(b2Vec2(GridSize * 0.5f, GridSize * 0.5f), b2Vec2(GridSize * 0.5f, GridSize * 0.5f), 1.0f,
                   GridSize, GridSize);
        for (int y = 0; y < GridSize; ++y)
            for (int x = 0; x < GridSize; ++x)
                if (IsSolid(x, y))
                    island.SetCell(x, y, RasterCellSolid);
        controllers.back()->GetBody()->CreateFixture(&island, 0.0f);

        for (int i = 0; i < 200; ++i)
        {
            const int x = 8 + (i * 37) % (GridSize - 16);
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(x + 0.5f, SurfaceHeight(x) + 1.0f + (i / 60) * 1.5f);
            controllers.emplace_back(new Box2DController(&listener, nullptr));
            controllers.back()->CreateBody(def);
            b2PolygonShape box;
            box.SetAsBox(0.4f, 0.3f);
            controllers.back()->GetBody()->CreateFixture(&box, 1.0f);
        }
        for (int i = 0; i < 120; ++i) // let the bodies land, with their own gravity
        {
            for (size_t c = 1; c < controllers.size(); ++c)
                controllers[c]->ApplyForce(Vector3(0.0f, -10.0f * controllers[c]->GetMass(), 0.0f),
                                           controllers[c]->GetPosition());
            manager->Update(1.0f / 60.0f);
        }
    }

    listener.reports = 0;
    for (auto _ : state)
    {
        for (size_t c = 1; c < controllers.size(); ++c)
            controllers[c]->ApplyForce(Vector3(0.0f, -10.0f * controllers[c]->GetMass(), 0.0f),
                                       controllers[c]->GetPosition());
        manager->Update(1.0f / 60.0f);
    }
    state.counters["reports_per_frame"] =
        benchmark::Counter(static_cast<double>(listener.reports), benchmark::Counter::kAvgIterations);

    controllers.clear();
    BenchSupport::BringUp().TakeDown();
}

// ---------------------------------------------------------------------------
// The closing table

double Median(std::vector<double> values)
{
    if (values.empty())
        return NAN;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : 0.5 * (values[middle - 1] + values[middle]);
}

double Median(const std::vector<Sample>& samples, double Sample::*field)
{
    std::vector<double> values;
    for (const Sample& sample : samples)
        values.push_back(sample.*field);
    return Median(values);
}

void PrintSummary(const Results& results)
{
    std::printf("\nIsland: medians of the repetitions; %d steps timed, after %d settling steps (driven: and %d "
                "drive steps)\n",
                MeasuredSteps, SettleSteps, DriveSteps);
    std::printf("%-13s %-3s %-7s %8s %8s %8s %7s %8s %8s %6s %6s %9s %7s\n", "terrain", "ccd", "phase", "step_us",
                "collide", "solve", "toi", "contacts", "touching", "cell", "cell_t", "live_KiB", "depth");
    for (int continuous = 0; continuous < 2; ++continuous)
        for (int driven = 0; driven < 2; ++driven)
            for (int terrain = 0; terrain < TerrainCount; ++terrain)
            {
                const std::vector<Sample>& samples = results.island[terrain][continuous][driven];
                if (samples.empty())
                    continue;
                std::printf("%-13s %-3s %-7s %8.1f %8.1f %8.1f %7.1f %8.0f %8.0f %6.0f %6.0f %9.0f ",
                            TerrainNames[terrain], continuous ? "on" : "off", driven ? "driven" : "settled",
                            Median(samples, &Sample::stepUs), Median(samples, &Sample::collideUs),
                            Median(samples, &Sample::solveUs), Median(samples, &Sample::toiUs),
                            Median(samples, &Sample::contacts), Median(samples, &Sample::touching),
                            Median(samples, &Sample::cellContacts), Median(samples, &Sample::cellTouching),
                            Median(samples, &Sample::liveBytes) / 1024.0);
                if (driven)
                    std::printf("%7.4f\n", Median(samples, &Sample::penetration));
                else
                    std::printf("%7s\n", "-");
            }
    std::printf("(collide, solve, toi: microseconds per step from the world profile; cell: contacts with the "
                "island; depth: deepest penetration of a driven body, in cells)\n");

    std::printf("\nOne cell edit (dig or fill), microseconds:");
    for (int terrain = 0; terrain < TerrainCount; ++terrain)
        if (!results.editUs[terrain].empty())
            std::printf("  %s %.2f", TerrainNames[terrain], Median(results.editUs[terrain]));
    std::printf("\n");

    if (!results.createMs[0].empty() && !results.createMs[1].empty())
    {
        std::printf("\n%d bodies destroyed before a step, ms:  creation order %.2f (made in %.2f)  reverse %.2f "
                    "(made in %.2f)\n",
                    TeardownBodies, Median(results.destroyMs[0]), Median(results.createMs[0]),
                    Median(results.destroyMs[1]), Median(results.createMs[1]));
        std::printf("  destroy / create:  creation order %.2f  reverse %.2f  (goal <= 2.00)\n",
                    Median(results.destroyMs[0]) / Median(results.createMs[0]),
                    Median(results.destroyMs[1]) / Median(results.createMs[1]));
    }

    const auto& raster = results.island[RasterTerrain][0];
    const auto& chains = results.island[ChainTerrain][0];
    if (raster[0].empty() || raster[1].empty() || chains[0].empty() || chains[1].empty())
        return; // a filtered run
    std::printf("\nContinuous collision off:\n");
    std::printf("  raster / chains collide:  settled %.2f  driven %.2f  (goal <= 0.60)\n",
                Median(raster[0], &Sample::collideUs) / Median(chains[0], &Sample::collideUs),
                Median(raster[1], &Sample::collideUs) / Median(chains[1], &Sample::collideUs));
    std::printf("  raster / chains step:     settled %.2f  driven %.2f  (goal <= 1.00)\n",
                Median(raster[0], &Sample::stepUs) / Median(chains[0], &Sample::stepUs),
                Median(raster[1], &Sample::stepUs) / Median(chains[1], &Sample::stepUs));
    std::printf("  raster cell contacts driven / settled: %.2f  (goal <= 1.50)\n",
                Median(raster[1], &Sample::cellContacts) / Median(raster[0], &Sample::cellContacts));
    std::printf("  raster deepest penetration: %.4f cells  (goal <= 0.05)\n",
                Median(raster[1], &Sample::penetration));
}

void RegisterIslandBenchmarks()
{
    // A smoke run (TORVELLAN_BENCH_SMOKE) runs each case once, and drives a tenth of the way.
    const int repetitions = BenchSupport::IsSmokeRun() ? 1 : Repetitions;
    // Neighbours in the run share a configuration, so their ratios see the same machine load.
    for (int continuous = 0; continuous < 2; ++continuous)
        for (int driven = 0; driven < 2; ++driven)
            for (int terrain = 0; terrain < TerrainCount; ++terrain)
            {
                const std::string name = std::string("BM_Island/") + TerrainNames[terrain] +
                                         (continuous ? "/ccd_on" : "/ccd_off") + (driven ? "/driven" : "/settled");
                benchmark::RegisterBenchmark(name.c_str(),
                                             [terrain, continuous, driven](benchmark::State& state) {
                                                 RunIsland(state, static_cast<Terrain>(terrain), continuous != 0,
                                                           driven != 0);
                                             })
                    ->Unit(benchmark::kMicrosecond)
                    ->Iterations(MeasuredSteps)
                    ->Repetitions(repetitions);
            }
    for (Terrain terrain : {RasterTerrain, ChainTerrain, RectangleTerrain})
        benchmark::RegisterBenchmark((std::string("BM_CellEdit/") + TerrainNames[terrain]).c_str(),
                                     [terrain](benchmark::State& state) { RunCellEdit(state, terrain); })
            ->Unit(benchmark::kMicrosecond)
            ->UseManualTime()
            ->Iterations(EditsPerRepetition)
            ->Repetitions(repetitions);
    for (int reverse = 0; reverse < 2; ++reverse)
        benchmark::RegisterBenchmark(reverse ? "BM_Teardown/reverse" : "BM_Teardown/creation_order",
                                     [reverse](benchmark::State& state) { RunTeardown(state, reverse != 0); })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(TeardownRounds)
            ->Repetitions(repetitions);
}
} // namespace

BENCHMARK(BM_ManagerFrame)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);

namespace
{
// The live-bytes allocator on the run's system allocator, the results of the island
// benchmarks and their closing table.
struct Stage
{
    bool Start()
    {
        MemoryManager& memory = GetMemoryManager();
        liveBytes.emplace(&memory.GetSystemAllocator());
        if (!liveBytes->IsReady() || !memory.RegisterAllocator(&*liveBytes))
            return false;
        registered = true;
        g_liveBytes = &*liveBytes;
        g_results = &results;
        RegisterIslandBenchmarks();
        return true;
    }
    void Stop()
    {
        if (g_results)
            PrintSummary(results);
        g_results = nullptr;
        if (registered)
            GetMemoryManager().UnregisterAllocator(&*liveBytes);
        g_liveBytes = nullptr;
        liveBytes.reset();
    }

    std::optional<LiveBytesAllocator> liveBytes;
    bool registered = false;
    Results results;
};

Stage* g_stage = nullptr;
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage, "The live-bytes allocator could not be set up.");
}
