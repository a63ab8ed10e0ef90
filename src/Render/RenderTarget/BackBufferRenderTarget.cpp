/*
 * Directs drawing to the window: binding selects framebuffer 0 and the back buffer where
 * framebuffer objects exist, then applies the stored viewport. Resizing only stores the numbers,
 * so a new size takes effect at the next Bind.
 */
#include "Render/RenderTarget/BackBufferRenderTarget.h"

#include "Core/Assert.h"
#include "Render/OpenGL.h"

BackBufferRenderTarget::BackBufferRenderTarget(int32_t width, int32_t height) : m_width(width), m_height(height)
{
    m_framebufferObjects = RenderGL::IsGLAvailable() && GLEW_EXT_framebuffer_object;
    if (!m_framebufferObjects)
        LogError(L"FBO extension not supported on this computer");
}

void BackBufferRenderTarget::Bind()
{
    if (!RenderGL::IsGLAvailable())
        return;
    if (m_framebufferObjects)
    {
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        glDrawBuffer(GL_BACK);
    }
    glViewport(m_x, m_y, m_width, m_height == 0 ? 1 : m_height);
}

void BackBufferRenderTarget::Resize(int32_t width, int32_t height)
{
    m_width = width;
    m_height = height;
}
