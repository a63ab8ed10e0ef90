/*
 * Answers questions about what the player sees through whichever camera GetCamera picks, the
 * override before the main one. The four pointers behind it last for the whole process and are not
 * owned here: their owners set them and must clear them before going away. The Clear methods
 * compare first, so an owner that leaves late cannot wipe out the successor that has already named
 * itself.
 */
#include "Game/World/GameView.h"

#include "Core/Assert.h"
#include "Core/Math/Frustum.h"
#include "Render/Camera.h"

#include <cmath>

namespace
{
Camera* g_mainCamera = nullptr;
Camera* g_cameraOverride = nullptr;
GameView::OffsetTarget* g_offsetTarget = nullptr;
const GameView::CursorSource* g_cursorSource = nullptr;
} // namespace

Camera* GameView::GetCamera()
{
    return g_cameraOverride ? g_cameraOverride : g_mainCamera;
}

void GameView::SetMainCamera(Camera* camera)
{
    g_mainCamera = camera;
}

void GameView::ClearMainCamera(const Camera* camera)
{
    if (g_mainCamera == camera)
        g_mainCamera = nullptr;
}

void GameView::SetCameraOverride(Camera* camera)
{
    g_cameraOverride = camera;
}

bool GameView::GetViewRect(AABB& rect)
{
    Camera* camera = GetCamera();
    if (!camera)
        return false;
    Frustum frustum;
    frustum.SetFromMatrix(camera->GetViewProjection());
    // This path takes only an axis-aligned orthographic view, because ViewRectFromClippingPlanes
    // asserts on any other. IsSphereInView tests against the frustum itself and needs no such
    // shape.
    ViewRectFromClippingPlanes(frustum.planes, rect);
    return true;
}

bool GameView::GetCameraViewRect(const Camera* camera, AABB& box)
{
    if (!camera)
        return false;
    const Vector3 a = camera->ScreenToWorld(-1.0f, -1.0f);
    const Vector3 b = camera->ScreenToWorld(1.0f, 1.0f);
    // Either corner may hold the smaller value on an axis, so each axis is sorted on its own to
    // keep min at or below max.
    box.min = Vector3(std::fmin(a.x, b.x), std::fmin(a.y, b.y), 0.0f);
    box.max = Vector3(std::fmax(a.x, b.x), std::fmax(a.y, b.y), 0.0f);
    return true;
}

void GameView::ViewRectFromClippingPlanes(const Vector4 planes[4], AABB& box)
{
    // Left (1, 0, 0), right (-1, 0, 0), top (0, -1, 0), bottom (0, 1, 0).
    const float along[4] = {planes[0].x, -planes[1].x, -planes[2].y, planes[3].y};
    for (float component : along)
        ASSERT(std::fabs(component - 1.0f) < 0.000001f, L"Unsupported clipping plane orientation");
    // With an inward normal n and distance w, the edge lies at -w * n. A left plane (1, 0, 0, 10)
    // gives x = -10, and a right plane (-1, 0, 0, 30) gives -30 * -1 = 30.
    box.min = Vector3(-planes[0].w * planes[0].x, -planes[3].w * planes[3].y, 0.0f);
    box.max = Vector3(-planes[1].w * planes[1].x, -planes[2].w * planes[2].y, 0.0f);
}

bool GameView::IsSphereInView(const Vector3& centre, float radius)
{
    Camera* camera = GetCamera();
    if (!camera)
        return false;
    Frustum frustum;
    frustum.SetFromMatrix(camera->GetViewProjection());
    return Frustum::IntersectsSphere(frustum, centre, radius);
}

void GameView::SetOffsetTarget(OffsetTarget* target)
{
    g_offsetTarget = target;
}

void GameView::ClearOffsetTarget(const OffsetTarget* target)
{
    if (g_offsetTarget == target)
        g_offsetTarget = nullptr;
}

bool GameView::AddCameraOffset(const Vector3& offset)
{
    if (!g_offsetTarget)
        return false;
    g_offsetTarget->AddCameraOffset(offset);
    return true;
}

void GameView::SetCursorSource(const CursorSource* source)
{
    g_cursorSource = source;
}

void GameView::ClearCursorSource(const CursorSource* source)
{
    if (g_cursorSource == source)
        g_cursorSource = nullptr;
}

bool GameView::GetMouseWorldPosition(Vector3& position)
{
    const Camera* camera = GetCamera();
    if (!camera || !g_cursorSource)
        return false;
    return g_cursorSource->GetCursorWorldPosition(camera, position);
}
