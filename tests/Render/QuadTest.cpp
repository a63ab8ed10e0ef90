// Quads, meshes, vertex batchers and the sprite batch: vertex layout and encoding,
// bounding boxes, batch overflow and one draw call per material.

#include "SpriteTestSupport.h"

#include "Render/BasicRenderQueue.h"
#include "Render/DrawCallCounter.h"
#include "Render/MaterialVertexBatcher.h"
#include "Render/Material/EffectParameters/ValueParameters.h"
#include "Render/OpenGL.h"
#include "Render/Quad.h"
#include "Render/SceneRenderTask.h"
#include "Render/RenderTarget/BackBufferRenderTarget.h"
#include "Render/Sprite.h"
#include "Render/SpriteBatchSceneObject.h"
#include "Render/VertexColorSprite.h"

#include <cfloat>
#include <vector>

// Checks the path from a single quad to a drawn batch. The plain tests cover a quad's six
// vertices, their integer encoding and the box that follows its world matrix. The BatchGLTest
// cases then fill mapped vertex buffers, first by hand through a batcher and then from sprites
// grouped by material file, and check counts, buffer contents, draw calls and pixels. Sprites
// belong to the tests, and a batch only refers to them, so it is cleared before they are deleted.
TEST(QuadTest, VerticesTextureCoordinatesAndColourEncoding)
{
    Quad quad(2.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f);
    // Two triangles: top-left, bottom-left, top-right, then bottom-left, bottom-right, top-right.
    // The shared corners are written twice, as there is no index buffer here. Texture coordinates
    // are stored as integers with 1.0 as 32767, and v is largest at the top.
    const float expected[6][4] = {{-1, 0.5f, 0, 32767}, {-1, -0.5f, 0, 0},     {1, 0.5f, 32767, 32767},
                                  {-1, -0.5f, 0, 0},    {1, -0.5f, 32767, 0}, {1, 0.5f, 32767, 32767}};
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(quad.GetVertices()[i].x, expected[i][0]);
        EXPECT_FLOAT_EQ(quad.GetVertices()[i].y, expected[i][1]);
        EXPECT_FLOAT_EQ(quad.GetVertices()[i].w, 1.0f);
        EXPECT_EQ(quad.GetVertices()[i].u, expected[i][2]);
        EXPECT_EQ(quad.GetVertices()[i].v, expected[i][3]);
    }
    EXPECT_FLOAT_EQ(quad.GetUMax(), 1.0f);
    EXPECT_FLOAT_EQ(quad.GetVMax(), 1.0f);

    PosTexColorVertex vertex;
    VertexEncoding::SetColor(vertex, Vector4(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ(vertex.r, 255);
    // 0.5 times 255 is 127.5, and the fraction is dropped, not rounded.
    EXPECT_EQ(vertex.g, 127);
    EXPECT_EQ(vertex.b, 0);
    EXPECT_EQ(vertex.a, 255);
    // Out-of-range values are clamped rather than wrapped.
    VertexEncoding::SetColor(vertex, Vector4(2.0f, -1.0f, 0.0f, 1.0f));
    EXPECT_EQ(vertex.r, 255);
    EXPECT_EQ(vertex.g, 0);
    EXPECT_EQ(VertexEncoding::EncodeTexCoord(2.0f), 32767);
}

TEST(QuadTest, BoundingBoxFollowsTheWorldMatrixAndCopiesStartEmpty)
{
    Quad quad(4.0f, 2.0f, 1.0f, 1.0f);
    Matrix44 world;
    // A quarter turn swaps the half sizes 2 and 1, so around x = 10 the box runs from 9 to 11 in x
    // and from -2 to 2 in y.
    world.SetRotation('z', 1.5707964f);
    world.m[12] = 10.0f;
    quad.SetWorldMatrix(world);
    AABB box = quad.GetBoundingBox();
    EXPECT_NEAR(box.min.x, 9.0f, 1e-4f);
    EXPECT_NEAR(box.max.x, 11.0f, 1e-4f);
    EXPECT_NEAR(box.min.y, -2.0f, 1e-4f);
    EXPECT_NEAR(box.max.y, 2.0f, 1e-4f);
    // The box is as good as unbounded in depth. Each limit is half of FLT_MAX, so even max minus
    // min is still a finite float.
    EXPECT_FLOAT_EQ(box.min.z, -1.7014117e38f);
    EXPECT_FLOAT_EQ(box.max.z, 1.7014117e38f);

    quad.SetRenderOrderType(RenderObject::RenderOrderFirst);
    // A copy takes the size and world matrix but not the render order, the reference count or the
    // box.
    Quad copy(quad);
    EXPECT_EQ(copy.GetReferenceCount(), 1);
    EXPECT_EQ(copy.GetRenderOrderType(), RenderObject::RenderOrderNormal);
    EXPECT_FALSE(copy.GetBoundingBox().IsValid());
    EXPECT_EQ(copy.GetBoundingBox().min.x, FLT_MAX);
    // Setting the same matrix again is enough to build the copy's box; until then it is empty,
    // with min at FLT_MAX.
    copy.SetWorldMatrix(copy.GetWorldMatrix());
    EXPECT_NEAR(copy.GetBoundingBox().max.x, 11.0f, 1e-4f);
}

TEST(QuadTest, BoundingBoxOfAQuadBuiltAwayFromItsOriginCoversWhereItIsDrawn)
{
    // The centre (5, -3) is part of the vertices, not of the world matrix, and the box has to
    // include it: 5 plus or minus 1 in x, -3 plus or minus 2 in y. It is valid before any
    // SetWorldMatrix.
    Quad quad(Vector3(5.0f, -3.0f, 0.0f), 2.0f, 4.0f, 0.0f, 0.0f, 1.0f, 1.0f);
    AABB box = quad.GetBoundingBox();
    EXPECT_NEAR(box.min.x, 4.0f, 1e-4f);
    EXPECT_NEAR(box.max.x, 6.0f, 1e-4f);
    EXPECT_NEAR(box.min.y, -5.0f, 1e-4f);
    EXPECT_NEAR(box.max.y, -1.0f, 1e-4f);

    Matrix44 world;
    world.m[12] = 10.0f;
    quad.SetWorldMatrix(world);
    box = quad.GetBoundingBox();
    // The vertex offset and the translation add up: 4 + 10 and 6 + 10.
    EXPECT_NEAR(box.min.x, 14.0f, 1e-4f);
    EXPECT_NEAR(box.max.x, 16.0f, 1e-4f);

    // Moved twice between two reads: the box is where the quad went last.
    world.m[12] = -20.0f;
    quad.SetWorldMatrix(world);
    world.m[13] = 7.0f;
    quad.SetWorldMatrix(world);
    box = quad.GetBoundingBox();
    // 4 - 20 in x and -1 + 7 in y. A box updated only for the first of the two moves would still
    // have its top at -1.
    EXPECT_NEAR(box.min.x, -16.0f, 1e-4f);
    EXPECT_NEAR(box.max.y, 6.0f, 1e-4f);
}

// A separate fixture, because these tests need the managers and a GL context, and googletest does
// not allow TEST and TEST_F under one suite name.
class BatchGLTest : public SpriteManagersTest
{
};

TEST_F(BatchGLTest, BatcherOverflowDropsVerticesAndLogsOncePerRun)
{
    // Room for just six vertices, so that a seventh overflows.
    MaterialVertexBatcher<PosTexVertex> batcher(L"../Data/Materials/Sprite.lua", 6);
    BasicRenderQueue* queue = ENGINE_NEW BasicRenderQueue();
    // Nothing has been added yet, so the batcher leaves itself out of the queue.
    batcher.AddToRenderQueue(WideFrustum(), queue);
    EXPECT_TRUE(queue->GetEntries().empty());

    PosTexVertex vertex = {0, 0, 0, 1, 0, 0};
    // Vertices are accepted only between VertexAddBegin and VertexAddEnd; outside them the call
    // logs an error and the count stays 0.
    batcher.VertexAdd(vertex);
    EXPECT_TRUE(ErrorLogHas("Vertex buffer not mapped.  Did you call VertexAddBegin?"));
    EXPECT_EQ(batcher.GetNumToRender(), 0);
    for (int frame = 0; frame < 2; ++frame)
    {
        // Resetting the count starts the fill from the front again; otherwise the second pass
        // would begin with a full buffer.
        batcher.SetNumToRender(0);
        batcher.VertexAddBegin();
        ASSERT_TRUE(batcher.IsMapped());
        for (int i = 0; i < 7; ++i)
            batcher.VertexAdd(vertex);
        batcher.VertexAddEnd();
        EXPECT_EQ(batcher.GetNumToRender(), 6);
    }
    // Both passes overflow, yet the message appears once, so a batch that is too small does not
    // flood the log on each frame.
    EXPECT_EQ(ErrorLogCount("Max batch vertices exceeded."), 1) << ReadErrorLog();
    // A run of vertices is taken whole or not at all.
    batcher.SetNumToRender(0);
    batcher.VertexAddBegin();
    ASSERT_TRUE(batcher.IsMapped());
    // The count goes up when the run is handed out, before anything is written, so the caller must
    // fill all the vertices it asked for.
    PosTexVertex* run = batcher.VertexAddRun(4);
    ASSERT_NE(run, nullptr);
    for (int i = 0; i < 4; ++i)
        run[i] = vertex;
    // Only two places are left: a run of three gets null and takes none of them, which lets the
    // run of two below still fit.
    EXPECT_EQ(batcher.VertexAddRun(3), nullptr);
    EXPECT_EQ(batcher.GetNumToRender(), 4);
    run = batcher.VertexAddRun(2);
    ASSERT_NE(run, nullptr);
    run[0] = run[1] = vertex;
    EXPECT_EQ(batcher.GetNumToRender(), 6);
    batcher.VertexAddEnd();
    batcher.AddToRenderQueue(WideFrustum(), queue);
    EXPECT_EQ(queue->GetEntries().size(), 1u);
    // The queue is emptied while the batcher it refers to is still alive.
    queue->Clear();
    queue->RemoveReference();
}

TEST_F(BatchGLTest, SpritesOfOneMaterialFileDrawWithOneCallPerFrame)
{
    // Red sprites of one file and a green one of another, on the window's dark clear.
    std::string solidRed = RenderTestData::SolidTga(2, 2, 255, 0, 0, 255);
    WriteData("../Data/Materials/Textures/White.tga", RenderTestData::SolidTga(2, 2, 255, 255, 255, 255));
    // The same material under a second file name: batches go by file, so this one gets a batch of
    // its own.
    WriteData("../Data/Materials/Other.lua", "dofile('../Data/Materials/Sprite.lua')");
    std::vector<Sprite*> sprites;
    SpriteBatchSceneObject batch;
    for (int i = 0; i < 100; ++i)
    {
        Sprite* sprite = ENGINE_NEW Sprite(L"../Data/Materials/Sprite.lua", Vector3(), 4.0f, 4.0f, 1.0f, 1.0f);
        sprite->SetColor(Vector4(1.0f, 0.0f, 0.0f, 1.0f));
        Matrix44 world;
        // Ten by ten sprites, 4 wide and 5 apart, leave gaps of one unit in which the clear colour
        // shows. The centres run from -28 to 17.
        world.m[12] = -28.0f + static_cast<float>(i % 10) * 5.0f;
        world.m[13] = -28.0f + static_cast<float>(i / 10) * 5.0f;
        sprite->SetTransform(world);
        sprites.push_back(sprite);
        batch.AddObject(sprite, 100);
    }
    Sprite* green = ENGINE_NEW Sprite(L"../Data/Materials/Other.lua", Vector3(), 6.0f, 6.0f, 1.0f, 1.0f);
    green->SetTransform(Matrix44());
    sprites.push_back(green);
    batch.AddObject(green, 10);
    // A sprite outside the view is filed but culled from the vertex buffer.
    Sprite* far = ENGINE_NEW Sprite(L"../Data/Materials/Sprite.lua", Vector3(), 4.0f, 4.0f, 1.0f, 1.0f);
    Matrix44 away;
    away.m[12] = 500.0f;
    far->SetTransform(away);
    sprites.push_back(far);
    batch.AddObject(far, 100);
    ASSERT_EQ(batch.GetBatches().size(), 2u);
    // The batch lists the far sprite too: 100 in the grid plus that one. Culling happens later,
    // when the vertices are written.
    EXPECT_EQ(batch.GetBatches()[0]->sprites.size(), 101u);
    // The batch's own copy of the material carries the colour set on the first sprite.
    batch.GetBatches()[1]->batcher->GetMaterial()->SetParameter<Vec4Parameter>("uColor", Vector4(0, 1, 0, 1), true);

    ListScene scene;
    scene.objects.push_back(&batch);
    BackBufferRenderTarget* target = ENGINE_NEW BackBufferRenderTarget(WindowSize, WindowSize);
    // The queue is created in place and the test keeps no pointer to it; only the task and the
    // target are released below.
    SceneRenderTask* task =
        ENGINE_NEW SceneRenderTask(target, SceneRenderTask::Clear_Color | SceneRenderTask::Clear_Depth, true,
                                   ENGINE_NEW BasicRenderQueue(), camera.get(), &scene);
    task->SetClearColor(0.0f, 0.0f, 0.2f, 1.0f);
    DrawCallCounter::Reset();
    // The queue must be filled before Render has anything to draw. The counter is reset ahead of
    // both steps, so it covers the whole frame.
    task->BuildQueue();
    task->Render();
    EXPECT_EQ(DrawCallCounter::Get(), 2u);
    // 100 sprites in view with six vertices each; the culled one adds nothing.
    EXPECT_EQ(batch.GetBatches()[0]->batcher->GetNumToRender(), 600);
    EXPECT_EQ(batch.GetBatches()[1]->batcher->GetNumToRender(), 6);
    glReadBuffer(GL_BACK);
    // Sprite 0 covers -30..-26 in x and y: window pixels 2..5.
    EXPECT_TRUE(ColourNear(ReadPixel(4, 4), 255, 0, 0));
    // World 0 is at pixel 32. The red sprite centred on (2, 2) covers 0 to 4 and also reaches this
    // pixel, so the green one has to end up on top.
    EXPECT_TRUE(ColourNear(ReadPixel(32, 32), 0, 255, 0));
    // Pixel 6 is the gap from -26 to -25 between the first two sprites. The clear colour's blue of
    // 0.2 reads back as 51.
    EXPECT_TRUE(ColourNear(ReadPixel(6, 4), 0, 0, 51));
    EXPECT_TRUE(Renderer::CheckGLError(L"Batch"));

    task->RemoveReference();
    target->RemoveReference();
    // The batch still lists the sprites and outlives them in this scope, so it must let go of them
    // before they are deleted.
    batch.Clear();
    for (Sprite* sprite : sprites)
        delete sprite;
}

TEST_F(BatchGLTest, BatchedVerticesAreEachQuadsVerticesTransformedByItsWorldMatrix)
{
    // Sprites of different sizes, texture rectangles and depths under matrices with every
    // element set (rotation, scale, translation and a projective last column), one culled
    // between them: the buffer holds the kept quads' six vertices each, in order, each the
    // same bits as Matrix44::Transform gives and with the quad's texture coordinates.
    struct Case
    {
        Vector3 centre;
        float width, height, uMax, vMax;
        float angle, scale, x, y;
        bool inView;
    };
    // The third sprite lies far outside the view and sits between kept ones, so a gap or a wrong
    // order in the buffer would show in the sprite after it.
    const Case cases[] = {
        {Vector3(0.0f, 0.0f, 0.0f), 4.0f, 4.0f, 1.0f, 1.0f, 0.0f, 1.0f, -10.0f, 3.0f, true},
        {Vector3(0.3f, -0.7f, 2.5f), 3.0f, 1.5f, 0.5f, 0.25f, 0.7f, 1.3f, 12.25f, -7.5f, true},
        {Vector3(), 4.0f, 4.0f, 1.0f, 1.0f, 0.0f, 1.0f, 200000.0f, 0.0f, false},
        {Vector3(-1.1f, 0.9f, -3.0f), 7.0f, 2.0f, 0.75f, 1.0f, -2.2f, 0.6f, 0.1f, 33.3f, true},
    };
    std::vector<Sprite*> sprites;
    SpriteBatchSceneObject batch;
    for (const Case& c : cases)
    {
        Sprite* sprite = ENGINE_NEW Sprite(L"../Data/Materials/Sprite.lua", c.centre, c.width, c.height, c.uMax, c.vMax);
        Matrix44 world;
        world.SetRotation('z', c.angle);
        // Scales the three axis columns. The single elements are set afterwards and so keep their
        // exact values, as does the translation.
        for (int i = 0; i < 12; ++i)
            world.m[i] *= c.scale;
        world.m[2] = 0.125f;
        // Elements 3, 7 and 11 make the resulting w depend on the position, so a shortcut that
        // assumes w = 1 would fail the comparison.
        world.m[3] = 0.001f;
        world.m[7] = -0.002f;
        world.m[11] = 0.003f;
        world.m[12] = c.x;
        world.m[13] = c.y;
        world.m[14] = 0.5f;
        sprite->SetTransform(world);
        sprites.push_back(sprite);
        batch.AddObject(sprite, 4);
    }
    // Called directly, without a render task, since only the buffer's contents matter here.
    batch.UpdateVertexBuffers(WideFrustum());
    ASSERT_EQ(batch.GetBatches().size(), 1u);
    Mesh<PosTexVertex>* mesh = batch.GetBatches()[0]->batcher->GetMesh();
    // Three kept sprites with six vertices each. The array below has exactly this size, so the
    // test stops here on any other count.
    ASSERT_EQ(mesh->GetNumToRender(), 18);
    PosTexVertex written[18];
    glBindBuffer(GL_ARRAY_BUFFER, mesh->GetVertexBuffer());
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(written), written);
    // Moves on only for kept sprites, as the buffer has no space reserved for the culled one.
    int next = 0;
    for (size_t s = 0; s < sprites.size(); ++s)
    {
        if (!cases[s].inView)
            continue;
        const Quad* quad = sprites[s]->GetQuad();
        for (int i = 0; i < 6; ++i, ++next)
        {
            const PosTexVertex& in = quad->GetVertices()[i];
            const Vector4 expected =
                Matrix44::Transform(quad->GetWorldMatrixRef(), Vector4(in.x, in.y, in.z, in.w));
            const PosTexVertex& out = written[next];
            // Compared exactly and not within a tolerance, so the batch has to reach the same
            // floats as Matrix44::Transform. A reordered sum in its loop could fail this.
            EXPECT_EQ(out.x, expected.x) << "sprite " << s << " vertex " << i;
            EXPECT_EQ(out.y, expected.y) << "sprite " << s << " vertex " << i;
            EXPECT_EQ(out.z, expected.z) << "sprite " << s << " vertex " << i;
            EXPECT_EQ(out.w, expected.w) << "sprite " << s << " vertex " << i;
            EXPECT_EQ(out.u, in.u) << "sprite " << s << " vertex " << i;
            EXPECT_EQ(out.v, in.v) << "sprite " << s << " vertex " << i;
        }
    }
    EXPECT_TRUE(Renderer::CheckGLError(L"Batched vertices"));
    batch.Clear();
    for (Sprite* sprite : sprites)
        delete sprite;
}

TEST_F(BatchGLTest, VertexColorSpriteMeshAndDraw)
{
    PosTexColorVertex vertices[6];
    // Half of 32767 is 16383.5, stored as 16383. Alpha is already 255 although no colour has been
    // set.
    VertexColorSprite::BuildVertices(4.0f, 2.0f, 1.0f, 0.5f, vertices);
    // Top-left, bottom-left, top-right, bottom-left, bottom-right, top-right.
    const float expected[6][4] = {{-2, 1, 0, 16383}, {-2, -1, 0, 0},    {2, 1, 32767, 16383},
                                  {-2, -1, 0, 0},    {2, -1, 32767, 0}, {2, 1, 32767, 16383}};
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(vertices[i].x, expected[i][0]);
        EXPECT_FLOAT_EQ(vertices[i].y, expected[i][1]);
        EXPECT_EQ(vertices[i].u, expected[i][2]);
        EXPECT_EQ(vertices[i].v, expected[i][3]);
        EXPECT_EQ(vertices[i].a, 255);
    }

    // Runs the sprite material first and then changes its first effect, as Lua counts from 1. The
    // colour attribute has to be named for the mesh's vertex colours to be bound.
    WriteData("../Data/Materials/VertexColor.lua",
              "dofile('../Data/Materials/Sprite.lua')\n"
              "effects[1].objectType = 'normal'\n"
              "effects[1].vertexShader = '../Data/Materials/Shaders/VertexColor.vert'\n"
              "effects[1].colorAttrib = 'aColor'\n");
    // aColor must affect the output, or the GL compiler may drop it as unused and it would have no
    // location. Here it only scales the texture coordinates, which changes no pixel on an evenly
    // white texture.
    WriteData("../Data/Materials/Shaders/VertexColor.vert",
              "uniform mat4 uProjView;\nuniform mat4 uWorld;\nuniform mat3 uUVTransform;\n"
              "attribute vec4 aPosition;\nattribute vec2 aTexCoord;\nattribute vec4 aColor;\n"
              "varying vec2 vTexCoord;\n"
              "void main()\n{\n    vTexCoord = aTexCoord * aColor.rg;\n"
              "    gl_Position = uProjView * (uWorld * aPosition);\n}\n");
    WriteData("../Data/Materials/Textures/White.tga", RenderTestData::SolidTga(2, 2, 255, 255, 255, 255));
    VertexColorSprite sprite(L"../Data/Materials/VertexColor.lua", 16.0f, 16.0f, 1.0f, 1.0f);
    sprite.SetColor(Vector4(0.0f, 1.0f, 0.0f, 1.0f));
    Matrix44 world;
    world.m[12] = 8.0f;
    sprite.SetTransform(world);
    // No render task sets the camera here, so the test does it and takes it away again at the end.
    renderer->SetCurrentCamera(camera.get());
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawCallCounter::Reset();
    sprite.Render(renderer);
    EXPECT_EQ(DrawCallCounter::Get(), 1u);
    glReadBuffer(GL_BACK);
    // The sprite is 16 wide and centred on x = 8, so it covers pixels 32 to 47. Pixel 40 lies
    // inside it and pixel 20 to its left.
    EXPECT_TRUE(ColourNear(ReadPixel(40, 32), 0, 255, 0));
    EXPECT_TRUE(ColourNear(ReadPixel(20, 32), 0, 0, 0));
    EXPECT_FALSE(ErrorLogHas("Effect attrib locations don't match the mesh")) << ReadErrorLog();
    renderer->SetCurrentCamera(nullptr);
}
