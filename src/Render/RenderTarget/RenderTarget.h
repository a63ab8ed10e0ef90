#pragma once
// Where a pass draws: the window's back buffer or a texture.

#include "Core/RefObject.h"

#include <cstdint>

class RenderTarget : public RefObject
{
public:
    ~RenderTarget() override {}

    virtual void Bind() = 0;
    virtual void Unbind() = 0;
    virtual void Resize(int32_t width, int32_t height) = 0;
};
