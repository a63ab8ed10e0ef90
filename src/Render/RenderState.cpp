/*
 * Translates the engine's own state names into GL constants and sets them. Settings chosen by an
 * enum are range checked first, then looked up in a table or mapped directly, and reach GL only
 * when it is available. No value is remembered here, so a caller that changes a state must also
 * set it back.
 */
#include "Render/RenderState.h"

#include "Core/Assert.h"
#include "Render/OpenGL.h"
#include "Render/SceneRenderTask.h"

namespace
{
// Indexed by StencilFunction, so the order must match that enum. It differs from the depth table,
// where GL_EQUAL comes third, so the two cannot be shared.
const GLenum StencilFunctions[RenderState::StencilFunctionCount] = {
    GL_NEVER, GL_LESS, GL_LEQUAL, GL_GREATER, GL_GEQUAL, GL_EQUAL, GL_NOTEQUAL, GL_ALWAYS,
};

// Indexed by StencilOperation; a new operation needs its entry at the same position.
const GLenum StencilOperations[RenderState::StencilOperationCount] = {
    GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_INCR_WRAP, GL_DECR, GL_DECR_WRAP, GL_INVERT,
};

// In the order of DepthFunction.
const GLenum DepthFunctions[] = {
    GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS,
};

bool IsStencilOperation(RenderState::StencilOperation operation)
{
    return operation >= 0 && operation < RenderState::StencilOperationCount;
}

void Enable(GLenum capability, bool enabled)
{
    if (!RenderGL::IsGLAvailable())
        return;
    if (enabled)
        glEnable(capability);
    else
        glDisable(capability);
}
} // namespace

void RenderState::SetDepthTest(bool enabled)
{
    Enable(GL_DEPTH_TEST, enabled);
}

void RenderState::SetDepthWrites(bool enabled)
{
    if (RenderGL::IsGLAvailable())
        glDepthMask(enabled ? GL_TRUE : GL_FALSE);
}

void RenderState::SetDepthFunction(DepthFunction function)
{
    const size_t index = static_cast<size_t>(function);
    // The table's length is the limit: with eight entries 7 is the last index accepted, and 8 is
    // logged and ignored.
    if (index >= sizeof(DepthFunctions) / sizeof(DepthFunctions[0]))
    {
        LogError(L"Invalid depth function: %d", static_cast<int>(function));
        return;
    }
    if (RenderGL::IsGLAvailable())
        glDepthFunc(DepthFunctions[index]);
}

void RenderState::SetBlendEquation(BlendEquation equation)
{
    // Checked before GL availability, so a wrong value is reported even when there is no GL.
    if (equation < 0 || equation >= BlendEquationCount)
    {
        ASSERT(false, L"Unknown blend equation: %d", static_cast<int>(equation));
        return;
    }
    if (!RenderGL::IsGLAvailable())
        return;
    glBlendEquation(equation == BlendEquation_Min ? GL_MIN : GL_FUNC_ADD);
}

void RenderState::SetStencilTest(bool enabled)
{
    Enable(GL_STENCIL_TEST, enabled);
}

void RenderState::SetStencilFunction(StencilFunction function, int32_t reference, uint32_t mask)
{
    if (function < 0 || function >= StencilFunctionCount)
    {
        LogError(L"Invalid stencil function: %d", static_cast<int>(function));
        return;
    }
    // GL applies the mask to both sides and puts the reference on the left. With Stencil_Less,
    // reference 1 and stored value 3, mask 0xFF passes (1 < 3) but mask 1 fails (1 < 1).
    if (RenderGL::IsGLAvailable())
        glStencilFunc(StencilFunctions[function], reference, mask);
}

void RenderState::SetStencilOperations(StencilOperation fail, StencilOperation depthFail, StencilOperation pass)
{
    // One bad operation rejects all three, so the stencil state is never half changed.
    if (!IsStencilOperation(fail) || !IsStencilOperation(depthFail) || !IsStencilOperation(pass))
    {
        LogError(L"Invalid stencil operations: %d, %d, %d", static_cast<int>(fail), static_cast<int>(depthFail),
                 static_cast<int>(pass));
        return;
    }
    if (RenderGL::IsGLAvailable())
        glStencilOp(StencilOperations[fail], StencilOperations[depthFail], StencilOperations[pass]);
}

void RenderState::SetColorMask(bool red, bool green, bool blue, bool alpha)
{
    if (RenderGL::IsGLAvailable())
        glColorMask(red ? GL_TRUE : GL_FALSE, green ? GL_TRUE : GL_FALSE, blue ? GL_TRUE : GL_FALSE,
                    alpha ? GL_TRUE : GL_FALSE);
}
