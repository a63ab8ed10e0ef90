/*
 * Applies the stored stencil or colour mask settings when the queue reaches the object, so they
 * affect what is drawn after it.
 */
#include "UI/StencilBufferRenderObject.h"

void StencilBufferRenderObject::Render(GraphicsEffect*)
{
    switch (m_mode)
    {
    case Mode_Enable:
        RenderState::SetStencilTest(true);
        break;
    case Mode_Disable:
        RenderState::SetStencilTest(false);
        // Function and operations are set even with the test off, ready for the next enable.
        RenderState::SetStencilFunction(m_function, m_reference, m_mask);
        RenderState::SetStencilOperations(m_fail, m_depthFail, m_pass);
        break;
    case Mode_SetFunction:
        RenderState::SetStencilFunction(m_function, m_reference, m_mask);
        RenderState::SetStencilOperations(m_fail, m_depthFail, m_pass);
        break;
    default:
        break;
    }
}

void ColorMaskRenderObject::Render(GraphicsEffect*)
{
    RenderState::SetColorMask(m_red != 0, m_green != 0, m_blue != 0, m_alpha != 0);
}
