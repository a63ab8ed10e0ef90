#include "UI/StencilBufferRenderObject.h"

void StencilBufferRenderObject::Render(GraphicsEffect*)
{
    if (!RenderGL::IsGLAvailable())
        return;
    switch (m_mode)
    {
    case Mode_Enable:
        glEnable(GL_STENCIL_TEST);
        break;
    case Mode_Disable:
        glDisable(GL_STENCIL_TEST);
        glStencilFunc(m_function, m_reference, m_mask);
        glStencilOp(m_fail, m_depthFail, m_pass);
        break;
    case Mode_SetFunction:
        glStencilFunc(m_function, m_reference, m_mask);
        glStencilOp(m_fail, m_depthFail, m_pass);
        break;
    default:
        break;
    }
}

void ColorMaskRenderObject::Render(GraphicsEffect*)
{
    if (RenderGL::IsGLAvailable())
        glColorMask(m_red, m_green, m_blue, m_alpha);
}
