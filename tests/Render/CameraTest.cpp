// Cameras and the plain scene: projections, clamping of sizes and scales, conversions
// between screen and world, and the order in which a scene fills a queue.

#include "TestSupport.h"

#include "Core/Math/Frustum.h"
#include "Render/BasicScene.h"
#include "Render/Camera.h"
#include "Render/OrthoCamera.h"
#include "Render/RenderObject.h"

#include <cfloat>
#include <cmath>
#include <memory>
#include <vector>

TEST(CameraTest, OrthoCameraShowsWindowSizeTimesScale)
{
    OrthoCamera camera(1366.0f, 768.0f);
    const Matrix44& p = camera.GetProjection();
    // An orthographic projection holds 2 / visible width in element 0, so the inverse gives the
    // width in world units: 1366 * 0.04 = 54.64, where 0.04 is the default scale.
    EXPECT_NEAR(2.0f / p.m[0], 54.64f, 1e-3f);
    EXPECT_NEAR(2.0f / p.m[5], 30.72f, 1e-3f);
    // Elements 10 and 14 turn z into 2z - 1, which takes the near plane at 0 to -1 and the far
    // plane at 1 to 1.
    EXPECT_FLOAT_EQ(p.m[10], 2.0f);
    EXPECT_FLOAT_EQ(p.m[14], -1.0f);
    EXPECT_FLOAT_EQ(p.m[15], 1.0f);
    EXPECT_FLOAT_EQ(camera.GetNear(), 0.0f);
    EXPECT_FLOAT_EQ(camera.GetFar(), 1.0f);

    // A window size of 0 is raised to 1. Without that the projection would divide by zero.
    camera.OnResize(0, 0);
    EXPECT_FLOAT_EQ(camera.GetWindowWidth(), 1.0f);
    EXPECT_FLOAT_EQ(camera.GetWindowHeight(), 1.0f);
    for (float v : camera.GetProjection().m)
        EXPECT_TRUE(std::isfinite(v));

    // Zero and negative scales are both raised to 0.0001, so the visible size stays positive.
    camera.SetScale(Vector2(0.0f, -3.0f));
    EXPECT_FLOAT_EQ(camera.GetScale().x, 0.0001f);
    EXPECT_FLOAT_EQ(camera.GetScale().y, 0.0001f);
}

TEST(CameraTest, ScreenAndWorldConversions)
{
    OrthoCamera camera(800.0f, 600.0f);
    Matrix44 placement;
    placement.m[12] = 10.0f;
    placement.m[13] = -4.0f;
    placement.m[14] = 0.25f;
    camera.SetTransform(placement);
    EXPECT_FLOAT_EQ(camera.GetPosition().x, 10.0f);
    EXPECT_FLOAT_EQ(camera.GetView().m[12], -10.0f);

    // Screen coordinates run from -1 to 1 with (0, 0) in the centre. The z of 0.75 is the camera's
    // 0.25 plus 0.5, halfway between near and far.
    Vector3 centre = camera.ScreenToWorld(0.0f, 0.0f);
    EXPECT_NEAR(centre.x, 10.0f, 1e-4f);
    EXPECT_NEAR(centre.y, -4.0f, 1e-4f);
    EXPECT_NEAR(centre.z, 0.75f, 1e-4f);
    Vector3 corner = camera.ScreenToWorld(1.0f, 1.0f);
    EXPECT_NEAR(corner.x, 10.0f + 400.0f * 0.04f, 1e-3f);
    EXPECT_NEAR(corner.y, -4.0f + 300.0f * 0.04f, 1e-3f);

    // The point lies (1, 1) from the camera at (10, -4). One world unit is 1 / 0.04 = 25 pixels.
    Vector2 offset = camera.WorldToScreenOffset(Vector3(11.0f, -3.0f, 0.0f));
    EXPECT_NEAR(offset.x, 25.0f, 1e-3f);
    EXPECT_NEAR(offset.y, 25.0f, 1e-3f);

    // ProjectPoint applies the projection alone: 8 * 2 / 32 = 0.5. Taking off the camera's x of 10
    // first would give -0.125.
    Vector2 projected = camera.ProjectPoint(Vector3(8.0f, 6.0f, 0.0f));
    EXPECT_NEAR(projected.x, 8.0f * 2.0f / 32.0f, 1e-5f);
    EXPECT_NEAR(projected.y, 6.0f * 2.0f / 24.0f, 1e-5f);

    // The caller owns the clone. It keeps the derived type, the placement and the projection.
    std::unique_ptr<Camera> copy(camera.Clone());
    EXPECT_NE(dynamic_cast<OrthoCamera*>(copy.get()), nullptr);
    EXPECT_FLOAT_EQ(copy->GetPosition().x, 10.0f);
    EXPECT_FLOAT_EQ(copy->GetProjection().m[0], camera.GetProjection().m[0]);
}

TEST(CameraTest, PerspectiveCameraMatrix)
{
    PerspectiveCamera camera(800.0f, 400.0f);
    const Matrix44& p = camera.GetProjection();
    // An element 5 of 1 means a vertical field of view of 90 degrees. Element 0 is that value
    // divided by the aspect ratio of 2.
    EXPECT_NEAR(p.m[5], 1.0f, 1e-5f);
    EXPECT_NEAR(p.m[0], 0.5f, 1e-5f);
    EXPECT_NEAR(p.m[10], -(1000.0f + 0.1f) / (1000.0f - 0.1f), 1e-5f);
    EXPECT_FLOAT_EQ(p.m[11], -1.0f);
    EXPECT_NEAR(p.m[14], -(2.0f * 1000.0f * 0.1f) / (1000.0f - 0.1f), 1e-5f);
    EXPECT_FLOAT_EQ(p.m[15], 0.0f);

    // The height is raised to 1, so the aspect is 300 / 1.
    camera.OnResize(300, 0);
    EXPECT_FLOAT_EQ(camera.GetAspect(), 300.0f);
    for (float v : camera.GetProjection().m)
        EXPECT_TRUE(std::isfinite(v));
}

namespace
{
// Logs its id and the address of the frustum it is given. The log is shared by reference, so calls
// on several objects appear in one order, and it must outlive them.
class RecordingSceneObject : public SceneObject
{
public:
    RecordingSceneObject(int id, std::vector<std::pair<int, const void*>>& log) : m_id(id), m_log(log) {}
    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override
    {
        m_log.push_back({m_id, &frustum});
        m_lastQueue = queue;
    }
    int m_id;
    std::vector<std::pair<int, const void*>>& m_log;
    RenderQueue* m_lastQueue = nullptr;
};

// Overrides only Render and GetWorldMatrix, so the bounding box comes from the base class.
class PlainRenderObject : public RenderObject
{
public:
    void Render(GraphicsEffect*) override {}
    Matrix44 GetWorldMatrix() override { return Matrix44(); }
};
} // namespace

TEST(CameraTest, BasicSceneHandsEveryObjectTheSameFrustumAndQueueInOrder)
{
    std::vector<std::pair<int, const void*>> log;
    RecordingSceneObject a(1, log), b(2, log);
    BasicScene scene;
    scene.AddSceneObject(&a);
    scene.AddSceneObject(&b);
    // Adding an object a second time is allowed, and it is then visited twice, in the order added.
    scene.AddSceneObject(&a);
    Frustum frustum;
    // This address is only passed on and compared; nothing may read through it.
    RenderQueue* queue = reinterpret_cast<RenderQueue*>(0x1234);
    scene.AddToRenderQueue(frustum, queue);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].first, 1);
    EXPECT_EQ(log[1].first, 2);
    EXPECT_EQ(log[2].first, 1);
    for (const auto& entry : log)
        EXPECT_EQ(entry.second, &frustum);
    EXPECT_EQ(b.m_lastQueue, queue);
}

TEST(CameraTest, RenderObjectWithoutBoundsIsNeverCulledAndCopiesStartFresh)
{
    PlainRenderObject object;
    AABB box = object.GetBoundingBox();
    EXPECT_EQ(box.min.x, -FLT_MAX);
    EXPECT_EQ(box.max.z, FLT_MAX);
    int owner = 0;
    object.SetRenderObjectData(&owner);
    object.SetRenderOrderType(1);
    object.AddReference();
    // The copy starts with its own count of 1 and no object data, while the render order type is
    // carried over.
    PlainRenderObject copy(object);
    EXPECT_EQ(copy.GetReferenceCount(), 1);
    EXPECT_EQ(copy.GetRenderObjectData(), nullptr);
    EXPECT_EQ(copy.GetRenderOrderType(), 1);
    // Balances the AddReference above before the object leaves the stack.
    object.RemoveReference();
}
