#pragma once
// The window's back buffer.

#include "Render/RenderTarget/RenderTarget.h"

class BackBufferRenderTarget : public RenderTarget
{
public:
    // A viewport at (0, 0) of the given window size.
    BackBufferRenderTarget(int32_t width, int32_t height);
    ~BackBufferRenderTarget() override {}

    // Binds the default framebuffer and sets the viewport (a height of 0 counts as 1).
    void Bind() override;
    void Unbind() override {}
    void Resize(int32_t width, int32_t height) override;

    // Moves the viewport's lower left corner (pixels from the bottom left of the window).
    void SetPosition(int32_t x, int32_t y)
    {
        m_x = x;
        m_y = y;
    }
    int32_t GetX() const { return m_x; }
    int32_t GetY() const { return m_y; }
    bool HasFramebufferObjects() const { return m_framebufferObjects; }
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }

private:
    bool m_framebufferObjects = false;
    int32_t m_x = 0;
    int32_t m_y = 0;
    int32_t m_width;
    int32_t m_height;
};
