/*
 * Lets a pass draw into textures through a framebuffer object. Attaching takes references on the
 * textures, drops the old ones and builds the framebuffer; the type of the first texture decides
 * whether it becomes the colour or the depth attachment. Resizing recreates the textures and then
 * the framebuffer around them. The completeness check sets m_valid, without which Bind does
 * nothing.
 */
#include "Render/RenderTarget/TextureRenderTarget.h"

#include "Core/Assert.h"
#include "Render/Material/TextureType.h"
#include "Render/OpenGL.h"
#include "Render/Texture/Texture.h"

namespace
{
// Logs the status of an incomplete framebuffer; true when complete.
bool CheckFramebufferStatus(GLenum status)
{
    switch (status)
    {
    case GL_FRAMEBUFFER_COMPLETE_EXT: return true;
    case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_EXT:
        LogError(L"Frame buffer error:  GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_EXT");
        break;
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT_EXT:
        LogError(L"Frame buffer error:  GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT_EXT");
        break;
    case GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS_EXT:
        LogError(L"Frame buffer error:  GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS_EXT");
        break;
    case GL_FRAMEBUFFER_INCOMPLETE_FORMATS_EXT:
        LogError(L"Frame buffer error:  GL_FRAMEBUFFER_INCOMPLETE_FORMATS_EXT");
        break;
    case GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER_EXT:
        LogError(L"Frame buffer error:  GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER_EXT");
        break;
    case GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER_EXT:
        LogError(L"Frame buffer error:  GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER_EXT");
        break;
    case GL_FRAMEBUFFER_UNSUPPORTED_EXT: LogError(L"Frame buffer error:  GL_FRAMEBUFFER_UNSUPPORTED_EXT"); break;
    default: LogError(L"Frame buffer error:  Unknown frambuffer status"); break;
    }
    return false;
}
} // namespace

TextureRenderTarget::TextureRenderTarget(Texture* colorTexture, Texture* depthTexture)
{
    AttachTextures(colorTexture, depthTexture);
}

TextureRenderTarget::~TextureRenderTarget()
{
    // The framebuffer goes first, so that it never outlives the references on the textures
    // attached to it.
    DeleteFramebuffer();
    if (m_colorTexture)
        m_colorTexture->RemoveReference();
    if (m_depthTexture)
        m_depthTexture->RemoveReference();
}

void TextureRenderTarget::DeleteFramebuffer()
{
    if (RenderGL::IsGLAvailable() && GLEW_EXT_framebuffer_object)
    {
        if (m_framebuffer)
            glDeleteFramebuffersEXT(1, &m_framebuffer);
        if (m_depthRenderbuffer)
            glDeleteRenderbuffersEXT(1, &m_depthRenderbuffer);
    }
    // Cleared even without GL, so a second call deletes nothing and CreateFramebuffer starts from
    // empty names.
    m_framebuffer = 0;
    m_depthRenderbuffer = 0;
}

void TextureRenderTarget::AttachTextures(Texture* colorTexture, Texture* depthTexture)
{
    // The code below still copes with a null colour texture: the size becomes 0 and no framebuffer
    // is built.
    ASSERT(colorTexture != nullptr, L"colorTexture0 is NULL");
    ASSERT(!colorTexture || colorTexture->GetDescription().width > 0, L"colorTexture0 width must be greater than zero");
    ASSERT(!colorTexture || colorTexture->GetDescription().height > 0,
           L"colorTexture0 height must be greater than zero");
    // Framebuffers of this extension are incomplete when their attachments differ in size.
    if (colorTexture && depthTexture)
        ASSERT(depthTexture->GetDescription().width == colorTexture->GetDescription().width &&
                   depthTexture->GetDescription().height == colorTexture->GetDescription().height,
               L"colorTexture0 and depth texture sizes to not match");

    // New references are taken before the old ones are dropped, because the same texture may be
    // attached again. With a single reference the count goes 1, 2, 1; the other way round it would
    // reach 0 and the texture would be gone before its reuse.
    if (colorTexture)
        colorTexture->AddReference();
    if (depthTexture)
        depthTexture->AddReference();
    DeleteFramebuffer();
    if (m_colorTexture)
        m_colorTexture->RemoveReference();
    if (m_depthTexture)
        m_depthTexture->RemoveReference();

    m_colorTexture = colorTexture;
    m_depthTexture = depthTexture;
    // The size has to be known before CreateFramebuffer, which allocates the depth renderbuffer
    // with it.
    m_width = colorTexture ? colorTexture->GetDescription().width : 0;
    m_height = colorTexture ? colorTexture->GetDescription().height : 0;
    CreateFramebuffer();
}

// Expects both GL names to be 0, as DeleteFramebuffer leaves them; generating over a live name
// would leak the old object.
void TextureRenderTarget::CreateFramebuffer()
{
    if (!RenderGL::IsGLAvailable() || !GLEW_EXT_framebuffer_object)
    {
        m_valid = false;
        m_framebufferOwned = false;
        LogError(L"FBO extension not supported on this computer.  Texture render target will not work");
        return;
    }
    // Stays false on every early return below, so Bind ignores a target that was not completed.
    m_valid = false;
    if (!m_colorTexture)
        return;
    int32_t type = m_colorTexture->GetDescription().textureType;
    if (type == Color2DType)
    {
        glGenFramebuffersEXT(1, &m_framebuffer);
        // The attach calls and the status query act on the bound framebuffer, so it stays bound
        // until the check is done.
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, m_framebuffer);
        glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D,
                                  m_colorTexture->GetGLName(), 0);
        if (m_depthTexture)
        {
            glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_TEXTURE_2D,
                                      m_depthTexture->GetGLName(), 0);
        }
        else
        {
            // Without a depth texture the target gets a 24-bit depth buffer of its own, so that
            // depth testing works. It cannot be sampled as a texture, and it must have the size of
            // the colour texture.
            glGenRenderbuffersEXT(1, &m_depthRenderbuffer);
            glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, m_depthRenderbuffer);
            glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT24, m_width, m_height);
            glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT,
                                         m_depthRenderbuffer);
        }
    }
    else if (type == Depth2DType || type == Shadow2DType)
    {
        // For these types the texture passed as the colour texture is itself the depth attachment,
        // which leaves no place for a second one.
        ASSERT(m_depthTexture == nullptr, L"Depth texture will be ignored for this type of render target");
        glGenFramebuffersEXT(1, &m_framebuffer);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, m_framebuffer);
        glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_TEXTURE_2D,
                                  m_colorTexture->GetGLName(), 0);
    }
    else
    {
        ASSERT(false, L"invalid type");
        return;
    }
    m_valid = CheckFramebufferStatus(glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT));
    // Leaves the window's framebuffer bound, whatever was bound before the call.
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    ASSERT(m_valid, L"Error creating FBO");
}

void TextureRenderTarget::Bind()
{
    // An invalid target changes no GL state: the framebuffer and viewport set earlier stay in
    // force.
    if (!m_valid || !m_colorTexture || !RenderGL::IsGLAvailable())
        return;
    glViewport(0, 0, m_width, m_height == 0 ? 1 : m_height);
    int32_t type = m_colorTexture->GetDescription().textureType;
    if (type == Color2DType)
    {
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, m_framebuffer);
        glDrawBuffer(GL_COLOR_ATTACHMENT0_EXT);
    }
    else if (type == Depth2DType || type == Shadow2DType)
    {
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, m_framebuffer);
        // There is no colour attachment to write or read here, so both colour buffers are switched
        // off and only depth is drawn.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
    }
    else
    {
        ASSERT(false, L"invalid type");
    }
}

void TextureRenderTarget::Unbind()
{
    // The viewport keeps this target's size; the next target sets its own when it is bound.
    if (RenderGL::IsGLAvailable() && GLEW_EXT_framebuffer_object)
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
}

void TextureRenderTarget::Resize(int32_t width, int32_t height)
{
    m_width = width;
    m_height = height;
    Texture* textures[2] = {m_colorTexture, m_depthTexture};
    for (Texture* texture : textures)
    {
        if (!texture)
            continue;
        // The old GL texture is dropped before the new size is written, and the size is written
        // before the creation that reads it from the description. The texture objects stay the
        // same, so other holders see the new size as well.
        texture->DeleteGLTexture();
        texture->ReleaseImage();
        texture->GetDescription().width = width;
        texture->GetDescription().height = height;
        texture->CreateGLTexture(texture->GetDescription());
    }
    // Rebuilt last, because the old framebuffer still refers to the deleted textures, and its own
    // depth renderbuffer, if it has one, still has the old size.
    DeleteFramebuffer();
    CreateFramebuffer();
}
