#pragma once
// GL state switches for drawing code that changes state between the draws of a pass: the
// depth test, depth writes and the depth comparison, the blend equation, the stencil test with its function and operations, and
// the colour write mask.
// The settings are named here so that callers need no GL. Every call does nothing until the
// renderer's Init has made GL available.

#include <cstdint>

enum class DepthFunction : uint8_t;

class RenderState
{
public:
    // How the reference value is compared with the stored stencil value.
    enum StencilFunction : int32_t
    {
        Stencil_Never = 0,
        Stencil_Less,
        Stencil_LessEqual,
        Stencil_Greater,
        Stencil_GreaterEqual,
        Stencil_Equal,
        Stencil_NotEqual,
        Stencil_Always,
        StencilFunctionCount
    };

    // What happens to the stored stencil value.
    enum StencilOperation : int32_t
    {
        StencilOp_Keep = 0,
        StencilOp_Zero,
        StencilOp_Replace,
        StencilOp_Increment,
        StencilOp_IncrementWrap,
        StencilOp_Decrement,
        StencilOp_DecrementWrap,
        StencilOp_Invert,
        StencilOperationCount
    };

    // How a blended fragment combines with the stored colour once both are weighted by the
    // blend factors: their sum (the usual), or the smaller of the two per channel (the
    // factors are ignored then).
    enum BlendEquation : int32_t
    {
        BlendEquation_Add = 0,
        BlendEquation_Min,
        BlendEquationCount
    };

    static void SetDepthTest(bool enabled);
    static void SetDepthWrites(bool enabled);
    // An unknown function is reported and nothing is set.
    static void SetDepthFunction(DepthFunction function);
    // An unknown equation is reported and nothing is set.
    static void SetBlendEquation(BlendEquation equation);
    static void SetStencilTest(bool enabled);
    // An unknown function is reported and nothing is set.
    static void SetStencilFunction(StencilFunction function, int32_t reference, uint32_t mask);
    // On stencil fail, on depth fail, on pass; an unknown operation is reported and nothing
    // is set.
    static void SetStencilOperations(StencilOperation fail, StencilOperation depthFail, StencilOperation pass);
    static void SetColorMask(bool red, bool green, bool blue, bool alpha);
};
