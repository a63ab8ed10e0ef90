#pragma once
// Draws into textures through a framebuffer object: a colour texture with a depth texture
// or a depth renderbuffer, or (for depth and shadow textures) the texture as the depth
// attachment alone.

#include "Render/RenderTarget/RenderTarget.h"

#include <cstdint>

class Texture;

class TextureRenderTarget : public RenderTarget
{
public:
    // Holds a reference on each texture; depthTexture may be null.
    TextureRenderTarget(Texture* colorTexture, Texture* depthTexture);
    ~TextureRenderTarget() override;

    // Nothing unless the framebuffer is complete.
    void Bind() override;
    void Unbind() override;
    // Recreates both textures at the new size and builds the framebuffer again.
    void Resize(int32_t width, int32_t height) override;

    void AttachTextures(Texture* colorTexture, Texture* depthTexture);

    bool IsValid() const { return m_valid; }
    Texture* GetColorTexture() const { return m_colorTexture; }
    Texture* GetDepthTexture() const { return m_depthTexture; }
    uint32_t GetFramebuffer() const { return m_framebuffer; }
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }

private:
    void CreateFramebuffer();
    void DeleteFramebuffer();

    bool m_valid = true;
    bool m_framebufferOwned = true;
    Texture* m_colorTexture = nullptr;
    Texture* m_depthTexture = nullptr;
    uint32_t m_framebuffer = 0;
    uint32_t m_depthRenderbuffer = 0;
    int32_t m_width = 0;
    int32_t m_height = 0;
};
