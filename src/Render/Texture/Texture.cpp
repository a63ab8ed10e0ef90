#include "Render/Texture/Texture.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Render/Renderer/Renderer.h"
#include "Render/Texture/DDSImage.h"
#include "Render/Texture/TargaImage.h"

Texture::Texture(const TextureDescription& description) : m_description(description)
{
    CreateGLTexture(description);
}

Texture::~Texture()
{
    DeleteGLTexture();
    ReleaseImage();
}

void Texture::DeleteGLTexture()
{
    if (m_glName != 0 && RenderGL::IsGLAvailable())
        glDeleteTextures(1, &m_glName);
    m_glName = 0;
}

void Texture::ReleaseImage()
{
    delete m_image;
    m_image = nullptr;
}

void Texture::CreateGLTexture(const TextureDescription& description)
{
    if (!RenderGL::IsGLAvailable())
        return;
    glGenTextures(1, &m_glName);
    glBindTexture(GL_TEXTURE_2D, m_glName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(m_description.minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(m_description.magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(m_description.wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(m_description.wrapT));
    if (description.loadFromDisk)
        LoadTextureFromDisk(description);
    else
        CreateTexture();
}

void Texture::CreateTexture()
{
    if (m_description.format == GL_DEPTH_COMPONENT)
    {
        // A sized 24-bit depth format: an unsized one may pick a format that a framebuffer
        // refuses as its depth attachment.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, m_description.width, m_description.height, 0,
                     GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    }
    else
    {
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(m_description.format), m_description.width,
                     m_description.height, 0, m_description.format, GL_UNSIGNED_BYTE, nullptr);
    }
    if (m_description.useMipmapping)
        GenerateMipmaps();
    Renderer::CheckGLError(L"Texture::CreateTexture");
}

void Texture::GenerateMipmaps()
{
    GLenum filter = m_description.minFilter;
    bool mipmapFilter = filter == GL_NEAREST_MIPMAP_NEAREST || filter == GL_LINEAR_MIPMAP_NEAREST ||
                        filter == GL_NEAREST_MIPMAP_LINEAR || filter == GL_LINEAR_MIPMAP_LINEAR;
    ASSERT(mipmapFilter, L"Filtering settings on texture %s does not support the generation of mipmaps",
           m_description.fileName);
    if (glGenerateMipmap)
        glGenerateMipmap(GL_TEXTURE_2D);
    else if (glGenerateMipmapEXT)
        glGenerateMipmapEXT(GL_TEXTURE_2D);
}

void Texture::LoadTextureFromDisk(const TextureDescription& description)
{
    const std::wstring& name = description.fileName;
    if (name.empty())
    {
        LogError(L"Name is empty in texture description while trying to load.");
        return;
    }
    size_t dot = name.rfind(L'.');
    std::wstring extension = dot == std::wstring::npos ? std::wstring() : name.substr(dot + 1);
    Image* image = nullptr;
    if (extension == L"tga")
        image = ENGINE_NEW TargaImage();
    else if (extension == L"dds")
        image = ENGINE_NEW DDSImage();
    else
    {
        LogError(L"Invalid file extension %s while trying to load texture file %s", extension, name);
        return;
    }
    if (!image)
        return;
    ReleaseImage();
    m_image = image;

    bool loaded = image->Load(name.c_str());
    ASSERT(loaded, L"Error loading texture: %s", name);
    if (loaded && description.uploadImage)
    {
        ASSERT(image->GetBitsPerPixel() == 32, L"Wrong color depth");
        GLsizei width = static_cast<GLsizei>(image->GetWidth());
        GLsizei height = static_cast<GLsizei>(image->GetHeight());
        const uint8_t* data = image->GetData();
        GLsizei size = static_cast<GLsizei>(image->GetDataSize());
        if (image->HasMipmaps())
        {
            Image::Mipmap first = image->GetMipmap(0);
            width = static_cast<GLsizei>(first.width);
            height = static_cast<GLsizei>(first.height);
            data = first.data;
            size = static_cast<GLsizei>(first.size);
        }
        // Rows of 24-bit and 8-bit images are packed without padding.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (image->IsCompressed())
            glCompressedTexImage2D(GL_TEXTURE_2D, 0, image->GetInternalFormat(), width, height, 0, size, data);
        else
            glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(image->GetInternalFormat()), width, height, 0,
                         image->GetFormat(), GL_UNSIGNED_BYTE, data);
        if (image->HasMipmaps())
            LoadMipMaps();
        else if (description.useMipmapping)
            GenerateMipmaps();
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        Renderer::CheckGLError(L"Texture::LoadTextureFromDisk");
        m_description.width = static_cast<int32_t>(image->GetWidth());
        m_description.height = static_cast<int32_t>(image->GetHeight());
    }
    if (!description.keepImage)
        ReleaseImage();
}

void Texture::LoadMipMaps()
{
    int32_t level = 1;
    for (;; ++level)
    {
        Image::Mipmap mipmap = m_image->GetMipmap(level);
        if (!mipmap.data)
            break;
        if (m_image->IsCompressed())
            glCompressedTexImage2D(GL_TEXTURE_2D, level, m_image->GetInternalFormat(),
                                   static_cast<GLsizei>(mipmap.width), static_cast<GLsizei>(mipmap.height), 0,
                                   static_cast<GLsizei>(mipmap.size), mipmap.data);
        else
            glTexImage2D(GL_TEXTURE_2D, level, static_cast<GLint>(m_image->GetInternalFormat()),
                         static_cast<GLsizei>(mipmap.width), static_cast<GLsizei>(mipmap.height), 0,
                         m_image->GetFormat(), GL_UNSIGNED_BYTE, mipmap.data);
    }
    // A chain that stops before 1 x 1 leaves the texture incomplete (sampling black) unless
    // the levels it lacks are excluded.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level - 1);
    Renderer::CheckGLError(L"Texture::LoadMipMaps");
}
