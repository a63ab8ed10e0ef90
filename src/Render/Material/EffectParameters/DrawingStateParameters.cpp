/*
 * Uploads values that belong to the current drawing state rather than to a material: camera
 * matrices, world matrix, window size, far distance and frame time. Each Apply reads its source at
 * the moment of the call, so the camera and world matrix must be set on the renderer beforehand.
 * The uniform calls write to the program in use, which therefore has to be bound first. Clone
 * copies the parameter, its location included.
 */
#include "Render/Material/EffectParameters/DrawingStateParameters.h"

#include "Core/Memory/MemoryManager.h"
#include "Engine/Timer/EngineTimer.h"
#include "Engine/Window/Window.h"
#include "Render/Camera.h"
#include "Render/OpenGL.h"
#include "Render/Renderer/Renderer.h"

namespace
{
// Null without a renderer or a current camera; the callers each handle that case.
Camera* CurrentCamera()
{
    Renderer* renderer = Renderer::GetInstance();
    return renderer ? renderer->GetCurrentCamera() : nullptr;
}
} // namespace

EffectParameter* ProjMatrixParameter::Clone() const
{
    return ENGINE_NEW ProjMatrixParameter(*this);
}

void ProjMatrixParameter::Apply()
{
    // A location of -1 is GL's answer for a uniform the program does not have, so there is nothing
    // to upload.
    if (m_location == -1)
        return;
    Camera* camera = CurrentCamera();
    Matrix44 value = camera ? camera->GetProjection() : Matrix44();
    // No transpose is asked for: row-vector matrices with the translation in elements 12 to 14
    // already have the layout GL reads as columns.
    glUniformMatrix4fv(m_location, 1, GL_FALSE, value.m);
}

EffectParameter* ProjViewMatrixParameter::Clone() const
{
    return ENGINE_NEW ProjViewMatrixParameter(*this);
}

void ProjViewMatrixParameter::Apply()
{
    if (m_location == -1)
        return;
    Camera* camera = CurrentCamera();
    Matrix44 value = camera ? camera->GetViewProjection() : Matrix44();
    glUniformMatrix4fv(m_location, 1, GL_FALSE, value.m);
}

EffectParameter* ViewMatrixParameter::Clone() const
{
    return ENGINE_NEW ViewMatrixParameter(*this);
}

void ViewMatrixParameter::Apply()
{
    if (m_location == -1)
        return;
    Camera* camera = CurrentCamera();
    Matrix44 value = camera ? camera->GetView() : Matrix44();
    glUniformMatrix4fv(m_location, 1, GL_FALSE, value.m);
}

EffectParameter* WorldMatrixParameter::Clone() const
{
    return ENGINE_NEW WorldMatrixParameter(*this);
}

void WorldMatrixParameter::Apply()
{
    if (m_location == -1)
        return;
    Renderer* renderer = Renderer::GetInstance();
    Matrix44 value = renderer ? renderer->GetCurrentWorldMatrix() : Matrix44();
    glUniformMatrix4fv(m_location, 1, GL_FALSE, value.m);
}

EffectParameter* ScreenSizeParameter::Clone() const
{
    return ENGINE_NEW ScreenSizeParameter(*this);
}

void ScreenSizeParameter::Apply()
{
    if (m_location == -1)
        return;
    Renderer* renderer = Renderer::GetInstance();
    Window* window = renderer ? renderer->GetWindow() : nullptr;
    // Stays 0 by 0 when there is no renderer or window.
    float size[2] = {0.0f, 0.0f};
    if (window)
    {
        size[0] = static_cast<float>(window->GetWidth());
        size[1] = static_cast<float>(window->GetHeight());
    }
    glUniform2fv(m_location, 1, size);
}

EffectParameter* FarDistParameter::Clone() const
{
    return ENGINE_NEW FarDistParameter(*this);
}

void FarDistParameter::Apply()
{
    if (m_location == -1)
        return;
    // Without a camera nothing is uploaded, so the uniform keeps its previous value, unlike the
    // matrices above, which get a default one.
    if (Camera* camera = CurrentCamera())
        glUniform1f(m_location, camera->GetFar());
}

EffectParameter* DtParameter::Clone() const
{
    return ENGINE_NEW DtParameter(*this);
}

void DtParameter::Apply()
{
    if (m_location == -1)
        return;
    EngineTimer* timer = EngineTimer::GetInstance();
    glUniform1f(m_location, timer ? timer->GetDeltaTime() : 0.0f);
}
