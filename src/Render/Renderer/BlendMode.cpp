/*
 * Maps a blend mode number to a string literal, so the caller has nothing to free; BlendModeEnd
 * (9) has no name and takes the path of an invalid number.
 */
#include "Render/Renderer/BlendMode.h"

#include "Core/Assert.h"

const char* BlendModeToString(int mode)
{
    switch (mode)
    {
    case BlendDisable: return "BlendDisable";
    case BlendAlpha: return "BlendAlpha";
    case BlendPremultipliedAlpha: return "BlendPremultipliedAlpha";
    case BlendMultiply: return "BlendMultiply";
    case BlendAlphaRef: return "BlendAlphaRef";
    case BlendAdditive: return "BlendAdditive";
    case BlendAlphaAdditive: return "BlendAlphaAdditive";
    case BlendInvert: return "BlendInvert";
    default: break;
    }
    LogError(L"Invalid mode: %d", mode);
    return "";
}
