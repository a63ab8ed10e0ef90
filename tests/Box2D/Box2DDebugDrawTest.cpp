// The physics debug overlay without a GL context: the primitives it queues, their vertices
// and packed colours, the camera rules of its render task, and the world's culled drawing.

#include "PhysicsTestSupport.h"

#include "Box2D/Box2DDebugDraw.h"
#include "Box2D/Box2DDebugRenderObject.h"
#include "Box2D/Box2DDebugRenderTask.h"
#include "Box2D/b2RasterShape.h"
#include "Render/BasicRenderQueue.h"
#include "Render/Camera.h"
#include "Render/OrthoCamera.h"

#include <cmath>

namespace
{
// Checks the overlay by what it queues, not by pixels. The tests either call the draw object's
// primitives directly or let the task build its queue from the world, then read mode, vertices and
// colour of the queued objects through this cast. Task, queue and draw object belong to the
// manager and are fetched anew for each test. Queue order matters throughout, since objects are
// looked up by index.
const Box2DDebugRenderObject& Object(const BasicRenderQueue& queue, size_t i)
{
    return *static_cast<const Box2DDebugRenderObject*>(queue.GetEntries()[i].object);
}

// Expected colours go through the same packing as the drawn ones; the packing itself is pinned to
// literal values in the PackedColours test.
uint32_t Colour(float r, float g, float b, float a)
{
    return Box2DDebugRenderObject::SetVertexColour(r, g, b, a);
}
} // namespace

class Box2DDebugDrawTest : public PhysicsTest
{
protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        task = manager->GetDebugRenderTask();
        ASSERT_NE(task, nullptr);
        queue = task->GetQueue();
        draw = task->GetDebugDraw();
    }
    void TearDown() override
    {
        // The task is null if SetUp failed early. Otherwise it lets go of the camera, which is a
        // member of this fixture, before the base tears down.
        if (task)
            task->SetCamera(nullptr);
        PhysicsTest::TearDown();
    }

    Box2DDebugRenderTask* task = nullptr;
    BasicRenderQueue* queue = nullptr;
    Box2DDebugDraw* draw = nullptr;
    OrthoCamera camera{800.0f, 600.0f}; // 32 x 24 world units around the origin
};

TEST_F(Box2DDebugDrawTest, PackedColours)
{
    struct Case
    {
        float r, g, b, a;
        uint32_t packed;
    };
    // Alpha is the top byte, then blue, green and red. Channels are scaled by 255 and cut, not
    // rounded: 0.5 gives 127.5 and so 0x7F, 0.9 gives 229.5 and so 0xE5. The third row reads CC,
    // 99, 66, 33 for 0.8, 0.6, 0.4, 0.2.
    const Case cases[] = {
        {1.0f, 0.0f, 0.0f, 1.0f, 0xFF0000FFu},
        {0.0f, 1.0f, 0.0f, 0.5f, 0x7F00FF00u},
        {0.2f, 0.4f, 0.6f, 0.8f, 0xCC996633u},
        {0.5f, 0.9f, 0.5f, 0.5f, 0x7F7FE57Fu},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Colour(c.r, c.g, c.b, c.a), c.packed) << c.r << " " << c.g << " " << c.b << " " << c.a;
}

TEST_F(Box2DDebugDrawTest, EachPrimitiveQueuesItsObjects)
{
    const b2Color colour(0.2f, 0.4f, 0.6f);
    const b2Vec2 triangle[3] = {{0, 0}, {1, 0}, {0, 1}};

    draw->DrawPolygon(triangle, 3, colour);
    draw->DrawSolidPolygon(triangle, 3, colour, 0.5f);
    draw->DrawCircle(b2Vec2(1, 2), 2.0f, colour);
    draw->DrawSolidCircle(b2Vec2(1, 2), 2.0f, b2Vec2(0, 1), colour, 0.5f);
    draw->DrawSegment(b2Vec2(0, 0), b2Vec2(3, 4), colour);
    draw->DrawTransform(b2Transform(b2Vec2(5, 5), b2Rot(0.0f)));

    struct Expected
    {
        VertexColorBuffer::Primitive mode;
        int count;
        uint32_t colour;
    };
    // Six calls make nine objects. The solid circle accounts for three, a fan, an outline and an
    // axis line, each at the half alpha it was given; the transform makes two, its x axis in red
    // and its y axis in green. The other four calls make one each.
    const Expected expected[] = {
        {VertexColorBuffer::Primitive_LineLoop, 3, Colour(0.2f, 0.4f, 0.6f, 1.0f)},
        {VertexColorBuffer::Primitive_TriangleFan, 3, Colour(0.2f, 0.4f, 0.6f, 0.5f)},
        {VertexColorBuffer::Primitive_LineLoop, 16, Colour(0.2f, 0.4f, 0.6f, 1.0f)},
        {VertexColorBuffer::Primitive_TriangleFan, 16, Colour(0.2f, 0.4f, 0.6f, 0.5f)},
        {VertexColorBuffer::Primitive_LineLoop, 16, Colour(0.2f, 0.4f, 0.6f, 0.5f)},
        {VertexColorBuffer::Primitive_Lines, 2, Colour(0.2f, 0.4f, 0.6f, 0.5f)},
        {VertexColorBuffer::Primitive_Lines, 2, Colour(0.2f, 0.4f, 0.6f, 1.0f)},
        {VertexColorBuffer::Primitive_Lines, 2, Colour(1.0f, 0.0f, 0.0f, 1.0f)},
        {VertexColorBuffer::Primitive_Lines, 2, Colour(0.0f, 1.0f, 0.0f, 1.0f)},
    };
    ASSERT_EQ(queue->GetEntries().size(), sizeof(expected) / sizeof(expected[0]));
    for (size_t i = 0; i < queue->GetEntries().size(); ++i)
    {
        const Box2DDebugRenderObject& object = Object(*queue, i);
        EXPECT_EQ(object.GetMode(), expected[i].mode) << i;
        EXPECT_EQ(object.GetVertexCount(), expected[i].count) << i;
        for (int v = 0; v < object.GetVertexCount(); ++v)
        {
            EXPECT_EQ(object.GetVertex(v).colour, expected[i].colour) << i << " vertex " << v;
            EXPECT_EQ(object.GetVertex(v).z, 0.0f);
            EXPECT_EQ(object.GetVertex(v).w, 1.0f);
        }
        // The queue holds the only reference.
        EXPECT_EQ(object.GetReferenceCount(), 1) << i;
    }

    // The circle's points start at angle 0 and go round in sixteenths.
    const Box2DDebugRenderObject& circle = Object(*queue, 2);
    // With centre (1, 2) and radius 2, point 0 is (3, 2). Point 4 of 16 is a quarter of the way
    // round, at (1, 4).
    EXPECT_NEAR(circle.GetVertex(0).x, 3.0f, 1e-5f);
    EXPECT_NEAR(circle.GetVertex(4).y, 4.0f, 1e-5f);
    // The solid circle's axis line runs from the centre to centre + radius x axis.
    const Box2DDebugRenderObject& axis = Object(*queue, 5);
    EXPECT_EQ(axis.GetVertex(0).x, 1.0f);
    EXPECT_EQ(axis.GetVertex(1).y, 4.0f);
    // The transform's axes are 0.4 long from its origin.
    EXPECT_NEAR(Object(*queue, 7).GetVertex(1).x, 5.4f, 1e-5f);
    EXPECT_NEAR(Object(*queue, 8).GetVertex(1).y, 5.4f, 1e-5f);
}

TEST_F(Box2DDebugDrawTest, PolygonsOfMoreThanSixteenVerticesAreCut)
{
    b2Vec2 many[17];
    for (int i = 0; i < 17; ++i)
        many[i].Set(static_cast<float>(i), 0.0f);
    // Too many vertices are logged but still drawn: the first 16 are kept, so the last one is at x
    // = 15. A count of 0 is logged as well but queues nothing, which is why the queue still holds
    // one object at the end.
    draw->DrawPolygon(many, 17, b2Color(1, 1, 1));
    EXPECT_TRUE(ErrorLogHas("Invalid number of vertices"));
    ASSERT_EQ(queue->GetEntries().size(), 1u);
    EXPECT_EQ(Object(*queue, 0).GetVertexCount(), 16);
    EXPECT_EQ(Object(*queue, 0).GetVertex(15).x, 15.0f);

    ClearErrorLog();
    draw->DrawPolygon(many, 0, b2Color(1, 1, 1));
    EXPECT_TRUE(ErrorLogHas("Invalid number of vertices"));
    EXPECT_EQ(queue->GetEntries().size(), 1u);
}

TEST_F(Box2DDebugDrawTest, TaskDrawsOnlyForAnOrthographicCamera)
{
    EXPECT_EQ(draw->GetFlags(), 31u);
    Box("b2_staticBody", 0.0f, 0.0f, 1.0f, nullptr);

    // No camera: nothing is built and last frame's objects stay.
    draw->DrawSegment(b2Vec2(0, 0), b2Vec2(1, 1), b2Color(1, 1, 1));
    task->BuildQueue();
    task->Render();
    EXPECT_EQ(queue->GetEntries().size(), 1u);

    PerspectiveCamera perspective(800.0f, 600.0f);
    task->SetCamera(&perspective);
    // Unlike a missing camera, a perspective one does empty the queue: the segment queued above is
    // gone, and nothing is drawn in its place although a box is in the world.
    task->BuildQueue();
    EXPECT_TRUE(queue->GetEntries().empty());

    draw->SetFlags(b2Draw::e_shapeBit);
    task->SetCamera(&camera);
    task->BuildQueue();
    ASSERT_EQ(queue->GetEntries().size(), 1u);
    EXPECT_EQ(Object(*queue, 0).GetMode(), VertexColorBuffer::Primitive_TriangleFan);
    EXPECT_EQ(Object(*queue, 0).GetVertex(0).colour, Colour(0.5f, 0.9f, 0.5f, 0.5f)) << "static body colour";
    task->BuildQueue();
    EXPECT_EQ(queue->GetEntries().size(), 1u) << "each build starts from an empty queue";
}

TEST_F(Box2DDebugDrawTest, FixturesOutOfViewAreCulled)
{
    draw->SetFlags(b2Draw::e_shapeBit | b2Draw::e_aabbBit);
    task->SetCamera(&camera);
    Box("b2_dynamicBody", 0.0f, 0.0f, 1.0f, nullptr);
    // The view is 32 units wide around the origin, so its right edge is at x = 16. This box is far
    // outside; the next one spans 15.5 to 17.5 and must still be drawn whole.
    Box("b2_dynamicBody", 100.0f, 0.0f, 1.0f, nullptr);
    Box("b2_dynamicBody", 16.5f, 0.0f, 1.0f, nullptr); // straddles the right edge
    task->BuildQueue();
    // Two visible boxes: a solid shape and a box outline each.
    ASSERT_EQ(queue->GetEntries().size(), 4u);
    // A first vertex beyond 50 could only come from the box at x = 100, so this shows which two
    // boxes make up the four objects.
    for (size_t i = 0; i < queue->GetEntries().size(); ++i)
        EXPECT_LT(Object(*queue, i).GetVertex(0).x, 50.0f) << i;
}

TEST_F(Box2DDebugDrawTest, RasterCellsAreColouredByKind)
{
    draw->SetFlags(b2Draw::e_shapeBit);
    task->SetCamera(&camera);
    // With the body at (1, 1) and the local centre at (2, 0.5), the grid covers x 1 to 5 and y 1
    // to 2. Cell i then has its centre at 1.5 + i.
    Box2DController* grid = Load("{ objectType = \"b2_staticBody\", fixtures = { { shapeType = \"raster\", cellSize = 1,"
                                 " halfExtentX = 2, halfExtentY = 0.5, numCellsX = 4, numCellsY = 1,"
                                 " localPosition = { 2, 0.5 } } } }",
                                 1.0f, 1.0f);
    grid->AddToWorld();
    b2RasterShape* raster = static_cast<b2RasterShape*>(grid->GetBody()->GetFixtureList()->GetShape());
    raster->SetCell(0, 0, RasterCellFurnitureOrLadder);
    raster->SetCell(1, 0, RasterCellBackground);
    raster->SetCell(3, 0, RasterCellSolid);
    task->BuildQueue();

    // Three cell squares at half alpha, then the grid's outline.
    ASSERT_EQ(queue->GetEntries().size(), 4u);
    // Cell 2 was not set and queues nothing, so the third square is cell 3, centred at 4.5. A
    // solid cell takes the static body's colour, while the other two kinds have colours of their
    // own.
    const uint32_t expected[3] = {Colour(1, 0, 0, 0.5f), Colour(0, 0, 1, 0.5f), Colour(0.5f, 0.9f, 0.5f, 0.5f)};
    const float cellCentres[3] = {1.5f, 2.5f, 4.5f};
    for (int i = 0; i < 3; ++i)
    {
        const Box2DDebugRenderObject& cell = Object(*queue, i);
        EXPECT_EQ(cell.GetMode(), VertexColorBuffer::Primitive_TriangleFan);
        ASSERT_EQ(cell.GetVertexCount(), 4);
        EXPECT_EQ(cell.GetVertex(0).colour, expected[i]) << i;
        // The mean of the four corners is the cell's centre whatever corner the fan starts with,
        // so the check does not depend on vertex order.
        float sumX = 0.0f;
        for (int v = 0; v < 4; ++v)
        {
            sumX += cell.GetVertex(v).x;
            EXPECT_GE(cell.GetVertex(v).x, 1.0f);
            EXPECT_LE(cell.GetVertex(v).x, 5.0f);
            EXPECT_GE(cell.GetVertex(v).y, 1.0f);
            EXPECT_LE(cell.GetVertex(v).y, 2.0f);
        }
        EXPECT_NEAR(sumX / 4.0f, cellCentres[i], 1e-5f) << i;
    }
    const Box2DDebugRenderObject& outline = Object(*queue, 3);
    EXPECT_EQ(outline.GetMode(), VertexColorBuffer::Primitive_LineLoop);
    EXPECT_EQ(outline.GetVertexCount(), 4);
    EXPECT_EQ(outline.GetVertex(0).colour, Colour(0.5f, 0.9f, 0.5f, 1.0f));

    // Cells out of view are left out one by one.
    camera.SetTransform([] {
        Matrix44 m;
        m.m[12] = -14.5f; // the right edge of the view at x = 1.5
        return m;
    }());
    // The right edge moves from 16 to 16 - 14.5 = 1.5. Cell 0 spans 1 to 2 and is cut by that edge
    // but kept; cell 1 starts at 2 and is left out, as is cell 3. The outline is still drawn,
    // which makes two objects.
    task->BuildQueue();
    ASSERT_EQ(queue->GetEntries().size(), 2u);
    EXPECT_EQ(Object(*queue, 0).GetVertex(0).colour, expected[0]);
}

TEST_F(Box2DDebugDrawTest, JointsAndCentresOfMassHaveTheirOwnPasses)
{
    task->SetCamera(&camera);
    Load("{ objectType = \"b2_dynamicBody\", fixtures = { { shapeType = \"circle\", radius = 1 } },"
         "  joints = { { relativeBodyType = \"b2_staticBody\", relativeBodyPosition = { 2, 0 }, relativeBodyAngle = 0,"
         "               jointType = \"revolute\", anchorPoint = { 1, 0 } } } }");

    // The single pass is selected so that the circle's shape does not add objects. The count below
    // is a lower bound, so further lines for a joint would not fail the test.
    draw->SetFlags(b2Draw::e_jointBit);
    task->BuildQueue();
    int lines = 0;
    for (size_t i = 0; i < queue->GetEntries().size(); ++i)
        lines += Object(*queue, i).GetMode() == VertexColorBuffer::Primitive_Lines ? 1 : 0;
    EXPECT_GE(lines, 3) << "the joint's arms";

    // One transform (two axis lines) per body.
    draw->SetFlags(b2Draw::e_centerOfMassBit);
    task->BuildQueue();
    // The table makes two bodies, the main one and the static one its joint refers to, and each
    // contributes two lines.
    EXPECT_EQ(queue->GetEntries().size(), 4u);

    // Pairs draw nothing.
    draw->SetFlags(b2Draw::e_pairBit);
    task->BuildQueue();
    EXPECT_TRUE(queue->GetEntries().empty());
}
