// The renderer's task list and blend-mode bookkeeping, and the filing and ordering of the
// render queues and scene tasks. No GL context: materials are built from Lua without
// programs, which is enough for their blend modes.

#include "QuadObject.h"
#include "RenderTestSupport.h"

#include "Render/BasicRenderQueue.h"
#include "Render/GLAvailability.h"
#include "Render/Material/GraphicsMaterial.h"
#include "Render/Material/Shader.h"
#include "Render/OrthoCamera.h"
#include "Render/RenderTask.h"
#include "Render/Renderer/BlendMode.h"
#include "Render/SceneObject.h"
#include "Render/SceneRenderTask.h"
#include "Render/TransparentSortRenderQueue.h"

namespace
{
// Each override appends one short string to a log that the test owns, so call order and arguments
// can be compared as a plain list, such as "resize2:320x0". The log is held by reference, so no
// override may run once that vector is gone.
class RecordingTask : public RenderTask
{
public:
    // Only a task built with follows set to true is told about window resizes; the flag goes
    // straight to RenderTask.
    RecordingTask(int id, std::vector<std::string>& log, bool follows = false) : RenderTask(follows), m_id(id), m_log(log)
    {
    }
    void BuildQueue() override { m_log.push_back("build" + std::to_string(m_id)); }
    void Render() override { m_log.push_back("render" + std::to_string(m_id)); }
    void OnResize(int32_t width, int32_t height) override
    {
        m_log.push_back("resize" + std::to_string(m_id) + ":" + std::to_string(width) + "x" + std::to_string(height));
    }
    int m_id;
    std::vector<std::string>& m_log;
};
} // namespace

class RenderQueueTest : public RenderManagersTest
{
protected:
    // Replaces the base fixture's windowed set-up. Passing false leaves the window messenger out
    // and only creates the renderer, so no GL context exists in these tests.
    void SetUp() override { SetUpManagers(false); }

    // A material of one program-less effect with the given blend mode.
    GraphicsMaterial* BlendMaterial(int mode)
    {
        // The mode is part of the file name, so materials of different modes never share a path.
        std::string path = "../Data/Materials/Test/Blend" + std::to_string(mode) + ".lua";
        WriteData(path, "effects = { { objectType = \"normal\", vertexShader = \"a.vert\", fragmentShader = \"a.frag\", "
                        "blendMode = " +
                            std::to_string(mode) + " } }\n");
        return MaterialManager::GetInstance()->GetMaterial(NarrowToWide(path));
    }
};

TEST_F(RenderQueueTest, TasksRunByPriorityThenInsertionOrder)
{
    std::vector<std::string> log;
    RecordingTask* a = ENGINE_NEW RecordingTask(1, log);
    RecordingTask* b = ENGINE_NEW RecordingTask(2, log, true);
    RecordingTask* c = ENGINE_NEW RecordingTask(3, log);
    // Lower numbers run first, so c at -2 overtakes the two tasks added before it, while a and b
    // tie at 5 and keep the order they were added in.
    renderer->AddRenderTask(a, 5);
    renderer->AddRenderTask(b, 5);
    renderer->AddRenderTask(c, -2);
    // One reference comes from creation and one from the renderer's list.
    EXPECT_EQ(a->GetReferenceCount(), 2);
    // This refers to the live list, not a snapshot: the size checks after each removal below rely
    // on that.
    const Vector<Renderer::RenderTaskEntry>& tasks = renderer->GetRenderTasks();
    ASSERT_EQ(tasks.size(), 3u);
    EXPECT_EQ(tasks[0].task, c);
    EXPECT_EQ(tasks[1].task, a);
    EXPECT_EQ(tasks[2].task, b);

    // Only the task that follows the window hears of the resize, with the height unchanged.
    renderer->OnResize(320, 0);
    EXPECT_EQ(log, std::vector<std::string>{"resize2:320x0"});

    RecordingTask* stranger = ENGINE_NEW RecordingTask(4, log);
    // Removing a task that was never added must leave the list as it was.
    renderer->RemoveRenderTask(stranger);
    EXPECT_EQ(tasks.size(), 3u);
    renderer->RemoveRenderTask(a);
    // The renderer gives up its reference during the removal itself, which leaves only the test's.
    EXPECT_EQ(a->GetReferenceCount(), 1);
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_EQ(tasks[0].task, c);
    EXPECT_EQ(tasks[1].task, b);
    // Drops the creation references. That was the last one for a, so none of these pointers may be
    // used afterwards.
    for (RecordingTask* task : {a, b, c, stranger})
        task->RemoveReference();
    // The renderer still holds b and c and lets them go when it is destroyed.
}

TEST_F(RenderQueueTest, BlendModeNamesAndInvalidModes)
{
    EXPECT_STREQ(BlendModeToString(BlendAlphaAdditive), "BlendAlphaAdditive");
    EXPECT_STREQ(BlendModeToString(9), "");
    EXPECT_TRUE(ErrorLogHas("Invalid mode: 9"));
    EXPECT_EQ(renderer->GetBlendMode(), -1);
    // Mode 0 is reported as invalid but still becomes the current one, which is why the getter
    // moves from -1 to 0.
    renderer->SetBlendMode(0);
    EXPECT_TRUE(ErrorLogHas("Invalid blend mode: 0"));
    EXPECT_EQ(renderer->GetBlendMode(), 0);
    renderer->SetBlendMode(BlendMultiply);
    EXPECT_EQ(renderer->GetBlendMode(), BlendMultiply);
}

TEST_F(RenderQueueTest, TransparentQueueFilesObjectsAndSortsBlendedByDepth)
{
    std::vector<int> drawn;
    GraphicsMaterial* alpha = BlendMaterial(BlendAlpha);
    GraphicsMaterial* alphaRef = BlendMaterial(BlendAlphaRef);
    GraphicsMaterial* disabled = BlendMaterial(BlendDisable);
    // The camera sits at z = -10, so view-space depth is z + 10.
    OrthoCamera camera(64.0f, 64.0f);
    Matrix44 placement;
    placement.m[14] = -10.0f;
    camera.SetTransform(placement);
    // Neither Add nor Render takes a camera, so the view used for depth sorting comes from the one
    // set here.
    renderer->SetCurrentCamera(&camera);

    // The last argument is the number written to drawn. For the sorted objects it matches the view
    // depth: far is -5 + 10 = 5, middle 3, near 1. The twin is also at depth 3 but writes 33, so
    // the order of equal depths can be seen.
    QuadObject far(0, 0, -5, 1, &drawn, 5), near(0, 0, -9, 1, &drawn, 1), middle(0, 0, -7, 1, &drawn, 3),
        twin(0, 0, -7, 1, &drawn, 33), opaque(0, 0, -1, 1, &drawn, 100), cutout(0, 0, -1, 1, &drawn, 101),
        plain(0, 0, 0, 1, &drawn, 102), first(0, 0, 0, 1, &drawn, 200), odd(0, 0, 0, 1, &drawn, 300);
    // Order type 1 puts an object ahead of everything else, even with a blended material; type 2
    // is unknown and gets refused.
    first.SetRenderOrderType(1);
    odd.SetRenderOrderType(2);

    TransparentSortRenderQueue* queue = ENGINE_NEW TransparentSortRenderQueue();
    queue->Add(&far, alpha);
    queue->Add(&near, alpha);
    queue->Add(&middle, alpha);
    queue->Add(&twin, alpha);
    queue->Add(&opaque, disabled);
    queue->Add(&cutout, alphaRef);
    queue->Add(&plain, nullptr);
    queue->Add(&first, alpha);
    queue->Add(&odd, alpha);
    queue->Add(nullptr, alpha);
    EXPECT_TRUE(ErrorLogHas("Invalid render order type: 2"));
    EXPECT_TRUE(ErrorLogHas("renderObject is NULL.  Ignoring..."));
    // A refused object gains no reference, while a filed one goes from 1 to 2.
    EXPECT_EQ(odd.GetReferenceCount(), 1);
    EXPECT_EQ(far.GetReferenceCount(), 2);

    queue->Render();
    // The order type 1 object comes first, then those with disabled, alpha-ref or no material in
    // the order they were added, then the blended ones from far to near.
    EXPECT_EQ(drawn, (std::vector<int>{200, 100, 101, 102, 5, 3, 33, 1}));

    drawn.clear();
    // True sorts near to far. The equal pair still draws as 3, 33, so the sort keeps insertion
    // order for ties instead of reversing the whole list. Nothing is added again, because Render
    // leaves the entries in place.
    queue->SetSortDirection(true);
    queue->Render();
    EXPECT_EQ(drawn, (std::vector<int>{200, 100, 101, 102, 1, 3, 33, 5}));

    // The objects live on the stack, so the queue has to let go of them before they leave scope.
    // One sorted object and the order type 1 object stand for the separate groups.
    queue->Clear();
    EXPECT_EQ(far.GetReferenceCount(), 1);
    EXPECT_EQ(first.GetReferenceCount(), 1);
    queue->RemoveReference();
}

TEST_F(RenderQueueTest, BasicQueueDrawsInOrderAndReportsNullEffects)
{
    // The second effect names a type with no blueprint. It stays in the list as a null entry
    // instead of being dropped, so the size is 2.
    WriteData("../Data/Materials/Test/Gap.lua",
              "effects = { [1] = { objectType = \"normal\", vertexShader = \"a.vert\", fragmentShader = \"a.frag\", "
              "blendMode = 2 }, [2] = { objectType = \"nothing\" } }\n");
    GraphicsMaterial* gap = MaterialManager::GetInstance()->GetMaterial(L"../Data/Materials/Test/Gap.lua");
    ASSERT_EQ(gap->GetEffects().size(), 2u);
    EXPECT_EQ(gap->GetEffects()[1], nullptr);
    EXPECT_TRUE(ErrorLogHas("Blueprint for type: nothing not found"));

    std::vector<int> drawn;
    QuadObject a(0, 0, 0, 1, &drawn, 1), b(3, 0, 0, 1, &drawn, 2);
    BasicRenderQueue* queue = ENGINE_NEW BasicRenderQueue();
    queue->Add(&a, gap);
    queue->Add(&b, nullptr);
    queue->Add(nullptr, nullptr);
    EXPECT_TRUE(ErrorLogHas("renderObject is NULL.  Ignoring..."));
    queue->Render();
    // The valid effect draws a once and the null effect is reported once without drawing. An
    // object without a material is still drawn.
    EXPECT_EQ(drawn, (std::vector<int>{1, 2}));
    EXPECT_EQ(ErrorLogCount("Effect from material is NULL"), 1);
    // The world matrix of the last object drawn is the renderer's current one.
    EXPECT_FLOAT_EQ(renderer->GetCurrentWorldMatrix().m[12], 3.0f);
    // No Clear here: destroying the queue must release its entries as well.
    queue->RemoveReference();
    EXPECT_EQ(a.GetReferenceCount(), 1);
}

TEST_F(RenderQueueTest, SceneTaskWithoutCameraOnlyEmptiesItsQueue)
{
    std::vector<int> drawn;
    QuadObject a(0, 0, 0, 1, &drawn, 1);
    QueueingScene scene;
    scene.objects.push_back(&a);
    scene.materials.push_back(nullptr);
    BasicRenderQueue* queue = ENGINE_NEW BasicRenderQueue();
    OrthoCamera camera(64.0f, 64.0f);
    // The task takes over the creation reference of the queue, so the test never releases the
    // queue itself.
    SceneRenderTask* task = ENGINE_NEW SceneRenderTask(nullptr, 0, false, queue, &camera, &scene);
    task->BuildQueue();
    EXPECT_EQ(queue->GetEntries().size(), 1u);
    EXPECT_EQ(a.GetReferenceCount(), 2);
    task->SetCamera(nullptr);
    // Without a camera the old entries are emptied but the scene is not asked for new ones.
    task->BuildQueue();
    EXPECT_TRUE(queue->GetEntries().empty());
    task->Render();
    EXPECT_TRUE(drawn.empty());
    // Releasing the task takes its queue along.
    task->RemoveReference();
    EXPECT_EQ(a.GetReferenceCount(), 1);
}

TEST_F(RenderQueueTest, InitWithoutAWindowReportsAndLeavesGLAlone)
{
    renderer->Init();
    // All five messages are expected from a single call, so Init carries on after the first
    // failure instead of returning early.
    for (const char* message : {"PC OpenGL renderer requires a Window object", "Window handle is NULL",
                                "Could not get window Device Context", "Could not create OpenGL Render Context",
                                "This game requires OpenGL 2.0 support to run correctly."})
        EXPECT_TRUE(ErrorLogHas(message)) << message;
    EXPECT_FALSE(renderer->HasContext());
    EXPECT_FALSE(RenderGL::IsGLAvailable());

    // Nothing that would need the GL touches it: no texture, no program, no draw.
    EXPECT_TRUE(Renderer::CheckGLError(L"Nothing"));
    EXPECT_EQ(TextureManager::GetInstance()->GetTexture(TextureDescription(L"../Data/Textures/None.tga")), nullptr);
    // A shader object is still handed out without GL, but its program stays 0. The caller has to
    // release it.
    Shader* shader = MaterialManager::GetInstance()->GetShader("a.vert", "a.frag");
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(shader->GetProgram(), 0u);
    shader->RemoveReference();
    // No result is checked here: these calls only have to return without a context.
    renderer->OnResize(10, 10);
    renderer->Update(0.0f);
    renderer->Shutdown();
}
