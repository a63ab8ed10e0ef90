#pragma once
// Render objects that switch drawing state in the middle of a render queue: the stencil
// test and its function and operations, and the colour write mask. Scroll lists use them
// to clip their items to the shape of their background.

#include "Render/RenderObject.h"
#include "Render/RenderState.h"

#include <cstdint>

class StencilBufferRenderObject : public RenderObject
{
public:
    enum Mode : int32_t
    {
        Mode_Enable = 0,     // enables the stencil test
        Mode_Disable = 1,    // disables it, then sets function and operations
        Mode_SetFunction = 2 // sets function and operations
    };

    StencilBufferRenderObject(int32_t mode, RenderState::StencilFunction function, int32_t reference, uint32_t mask,
                              RenderState::StencilOperation fail, RenderState::StencilOperation depthFail,
                              RenderState::StencilOperation pass)
        : m_mode(mode), m_function(function), m_reference(reference), m_mask(mask), m_fail(fail),
          m_depthFail(depthFail), m_pass(pass)
    {
    }
    ~StencilBufferRenderObject() override {}

    void Render(GraphicsEffect* effect) override;
    Matrix44 GetWorldMatrix() override { return Matrix44(); }

    int32_t GetMode() const { return m_mode; }
    RenderState::StencilFunction GetFunction() const { return m_function; }
    int32_t GetReference() const { return m_reference; }
    RenderState::StencilOperation GetPassOperation() const { return m_pass; }

private:
    int32_t m_mode;
    RenderState::StencilFunction m_function;
    int32_t m_reference;
    uint32_t m_mask;
    RenderState::StencilOperation m_fail;
    RenderState::StencilOperation m_depthFail;
    RenderState::StencilOperation m_pass;
};

class ColorMaskRenderObject : public RenderObject
{
public:
    ColorMaskRenderObject(bool red, bool green, bool blue, bool alpha)
        : m_red(red ? 1 : 0), m_green(green ? 1 : 0), m_blue(blue ? 1 : 0), m_alpha(alpha ? 1 : 0)
    {
    }
    ~ColorMaskRenderObject() override {}

    void Render(GraphicsEffect* effect) override;
    Matrix44 GetWorldMatrix() override { return Matrix44(); }

    bool WritesColor() const { return m_red != 0; }

private:
    uint8_t m_red, m_green, m_blue, m_alpha;
};
