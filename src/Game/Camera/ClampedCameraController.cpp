/*
 * Corrects a camera that a derived controller has already placed: the clamp comes first, then the
 * shake, then the pending offset, so the last two can push the view past the area's edge. Both are
 * added to the camera's own position, and they do not pile up on x and y only as long as the
 * derived controller places the camera afresh before each call.
 */
#include "Game/Camera/ClampedCameraController.h"

#include "Core/Math/AABB.h"
#include "Core/Math/Random.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Render/OrthoCamera.h"

#include <algorithm>

void ClampedCameraController::Update(float dt)
{
    if (!m_camera)
        return;
    GameWorld* world = ActiveWorld::Get();
    if (WorldArea* area = world ? world->GetCurrentArea() : nullptr)
        ClampIntoBounds(*m_camera, area->GetBoundsWithBorder());

    if (m_shakeTime > 0.0f)
    {
        // The jitter is still added in the frame that uses up the time, and at full strength, as
        // the magnitude does not fade.
        m_shakeTime -= dt;
        const float m = m_shakeMagnitude;
        const float x = RandomRange(-m, m);
        const float y = RandomRange(-m, m);
        MoveCamera(*m_camera, m_camera->GetPosition() + Vector3(x, y, 0.0f));
    }

    if (m_pendingOffset.x != 0.0f || m_pendingOffset.y != 0.0f || m_pendingOffset.z != 0.0f)
    {
        MoveCamera(*m_camera, m_camera->GetPosition() + m_pendingOffset);
        m_pendingOffset = Vector3();
    }
}

void ClampedCameraController::Shake(float magnitude, float duration)
{
    // Replaces a running shake, even a longer or stronger one.
    m_shakeTime = duration;
    m_shakeMagnitude = magnitude;
}

void ClampedCameraController::AddOffset(const Vector3& offset)
{
    // Calls made before the next update add up and are applied together.
    m_pendingOffset += offset;
}

void ClampedCameraController::ClampIntoBounds(OrthoCamera& camera, const AABB& bounds)
{
    const Vector2 scale = camera.GetScale();
    // The scale is in world units per pixel: 0.065 * 1920 pixels = 124.8 units, so bounds from 0
    // to 200 keep the centre between 62.4 and 137.6.
    const float viewWidth = scale.x * camera.GetWindowWidth();
    const float viewHeight = scale.y * camera.GetWindowHeight();
    const float boundsWidth = bounds.max.x - bounds.min.x;
    const float boundsHeight = bounds.max.y - bounds.min.y;
    // This also keeps the limits below in order, which std::clamp requires.
    if (!(boundsWidth > viewWidth && boundsHeight > viewHeight))
        return;
    Vector3 position = camera.GetPosition();
    position.x = std::clamp(position.x, bounds.min.x + viewWidth * 0.5f, bounds.max.x - viewWidth * 0.5f);
    position.y = std::clamp(position.y, bounds.min.y + viewHeight * 0.5f, bounds.max.y - viewHeight * 0.5f);
    if (bounds.min.z <= bounds.max.z)
        position.z = std::clamp(position.z, bounds.min.z, bounds.max.z);
    MoveCamera(camera, position);
}

void ClampedCameraController::MoveCamera(OrthoCamera& camera, const Vector3& position)
{
    Matrix44 transform = camera.GetCameraToWorld();
    transform.m[12] = position.x;
    transform.m[13] = position.y;
    transform.m[14] = position.z;
    camera.SetTransform(transform);
}
