/*
 * Creates a GL 2D texture from a description and fills it from a decoded file or leaves it empty
 * for drawing into. The constructor goes through CreateGLTexture, which generates and binds the
 * name, sets the sampling state and hands over to LoadTextureFromDisk or CreateTexture. Those two,
 * GenerateMipmaps and LoadMipMaps act on whatever is bound to GL_TEXTURE_2D, so they must run
 * while that binding stands. Without GL nothing is created or read, and the name stays 0.
 */
#include "Render/Texture/Texture.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Render/OpenGL.h"
#include "Render/Renderer/Renderer.h"
#include "Render/Texture/DDSImage.h"
#include "Render/Texture/TargaImage.h"

namespace
{
// Gives 0 for None, which is no GL format. Unsized layouts describe the bytes handed to GL, sized
// and compressed ones the storage inside the texture.
GLenum ToGL(TextureFormat format)
{
    switch (format)
    {
    case TextureFormat::None: break;
    case TextureFormat::RGBA: return GL_RGBA;
    case TextureFormat::BGRA: return GL_BGRA;
    case TextureFormat::RGB: return GL_RGB;
    case TextureFormat::BGR: return GL_BGR;
    case TextureFormat::Luminance: return GL_LUMINANCE;
    case TextureFormat::RGBA8: return GL_RGBA8;
    case TextureFormat::RGB8: return GL_RGB8;
    case TextureFormat::Luminance8: return GL_LUMINANCE8;
    case TextureFormat::DXT1: return GL_COMPRESSED_RGBA_S3TC_DXT1_EXT;
    case TextureFormat::DXT3: return GL_COMPRESSED_RGBA_S3TC_DXT3_EXT;
    case TextureFormat::DXT5: return GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
    case TextureFormat::Depth: return GL_DEPTH_COMPONENT;
    }
    return 0;
}

GLint ToGL(TextureFilter filter)
{
    switch (filter)
    {
    case TextureFilter::Nearest: return GL_NEAREST;
    case TextureFilter::Linear: return GL_LINEAR;
    case TextureFilter::NearestMipmapNearest: return GL_NEAREST_MIPMAP_NEAREST;
    case TextureFilter::LinearMipmapNearest: return GL_LINEAR_MIPMAP_NEAREST;
    case TextureFilter::NearestMipmapLinear: return GL_NEAREST_MIPMAP_LINEAR;
    case TextureFilter::LinearMipmapLinear: return GL_LINEAR_MIPMAP_LINEAR;
    }
    return GL_LINEAR;
}

GLint ToGL(TextureWrap wrap)
{
    return wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
}
} // namespace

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
    // The name is only handed back to GL while GL is available, but it is zeroed either way, so a
    // second call does nothing.
    if (m_glName != 0 && RenderGL::IsGLAvailable())
        glDeleteTextures(1, &m_glName);
    m_glName = 0;
}

void Texture::ReleaseImage()
{
    delete m_image;
    m_image = nullptr;
}

// Filters, wraps and the size of an empty texture come from m_description, while the choice of
// file or empty comes from the argument. To recreate a texture at a new size, first delete the old
// one, because its name is overwritten here, and put the new size in m_description.
void Texture::CreateGLTexture(const TextureDescription& description)
{
    if (!RenderGL::IsGLAvailable())
        return;
    glGenTextures(1, &m_glName);
    glBindTexture(GL_TEXTURE_2D, m_glName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, ToGL(m_description.minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, ToGL(m_description.magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, ToGL(m_description.wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, ToGL(m_description.wrapT));
    if (description.loadFromDisk)
        LoadTextureFromDisk(description);
    else
        CreateTexture();
}

void Texture::CreateTexture()
{
    if (m_description.format == TextureFormat::Depth)
    {
        // A sized 24-bit depth format: an unsized one may pick a format that a framebuffer
        // refuses as its depth attachment.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, m_description.width, m_description.height, 0,
                     GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    }
    else
    {
        // One value serves as both the storage format and the layout of the bytes, so it must be
        // legal as both: RGBA is, the sized RGBA8 is not a layout. The null data reserves the
        // level without defined contents.
        const GLenum format = ToGL(m_description.format);
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), m_description.width, m_description.height, 0, format,
                     GL_UNSIGNED_BYTE, nullptr);
    }
    if (m_description.useMipmapping)
        GenerateMipmaps();
    Renderer::CheckGLError(L"Texture::CreateTexture");
}

// Fills the smaller levels from level 0, which must therefore be uploaded first. Minification has
// to use one of the four mipmap filters, as the others never read those levels. The core function
// is preferred, then the extension's, and with neither nothing is generated.
void Texture::GenerateMipmaps()
{
    const TextureFilter filter = m_description.minFilter;
    bool mipmapFilter = filter == TextureFilter::NearestMipmapNearest || filter == TextureFilter::LinearMipmapNearest ||
                        filter == TextureFilter::NearestMipmapLinear || filter == TextureFilter::LinearMipmapLinear;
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
    // Only what follows the last dot counts: "wall.old.tga" gives "tga". The comparison is exact,
    // so other spellings, or a name without a dot, end in the error branch.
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
        m_loadFailed = true;
        return;
    }
    if (!image)
        return;
    // An image kept from an earlier load is deleted before its pointer is replaced.
    ReleaseImage();
    m_image = image;

    bool loaded = image->Load(name.c_str());
    ASSERT(loaded, L"Error loading texture: %s", name);
    m_loadFailed = !loaded;
    if (loaded && description.uploadImage)
    {
        ASSERT(image->GetBitsPerPixel() == 32, L"Wrong color depth");
        GLsizei width = static_cast<GLsizei>(image->GetWidth());
        GLsizei height = static_cast<GLsizei>(image->GetHeight());
        const uint8_t* data = image->GetData();
        GLsizei size = static_cast<GLsizei>(image->GetDataSize());
        // The data of such an image holds all its levels together, so level 0 must be uploaded
        // with its own size, not that of the whole buffer.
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
            glCompressedTexImage2D(GL_TEXTURE_2D, 0, ToGL(image->GetInternalFormat()), width, height, 0, size, data);
        else
            glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(ToGL(image->GetInternalFormat())), width, height, 0,
                         ToGL(image->GetFormat()), GL_UNSIGNED_BYTE, data);
        // Levels stored in the file win over generated ones, whatever useMipmapping says.
        if (image->HasMipmaps())
            LoadMipMaps();
        else if (description.useMipmapping)
            GenerateMipmaps();
        // Back to GL's initial value, because the setting belongs to the context and not to this
        // texture. It comes after LoadMipMaps, whose rows need the alignment of 1 too.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        Renderer::CheckGLError(L"Texture::LoadTextureFromDisk");
        // The description now carries the file's real size. Comparing descriptions ignores the
        // size, so later requests still match.
        m_description.width = static_cast<int32_t>(image->GetWidth());
        m_description.height = static_cast<int32_t>(image->GetHeight());
    }
    // Comes last because LoadMipMaps reads m_image. A failed image is dropped here as well unless
    // it is to be kept.
    if (!description.keepImage)
        ReleaseImage();
}

void Texture::LoadMipMaps()
{
    // Level 0 is already uploaded. The loop relies on GetMipmap giving null data past the last
    // level, so it ends one beyond it: an 8 x 8 image with levels 8, 4 and 2 stops at level 3 and
    // the maximum becomes 2. With no further level it becomes 0.
    int32_t level = 1;
    for (;; ++level)
    {
        Image::Mipmap mipmap = m_image->GetMipmap(level);
        if (!mipmap.data)
            break;
        if (m_image->IsCompressed())
            glCompressedTexImage2D(GL_TEXTURE_2D, level, ToGL(m_image->GetInternalFormat()),
                                   static_cast<GLsizei>(mipmap.width), static_cast<GLsizei>(mipmap.height), 0,
                                   static_cast<GLsizei>(mipmap.size), mipmap.data);
        else
            glTexImage2D(GL_TEXTURE_2D, level, static_cast<GLint>(ToGL(m_image->GetInternalFormat())),
                         static_cast<GLsizei>(mipmap.width), static_cast<GLsizei>(mipmap.height), 0,
                         ToGL(m_image->GetFormat()), GL_UNSIGNED_BYTE, mipmap.data);
    }
    // A chain that stops before 1 x 1 leaves the texture incomplete (sampling black) unless
    // the levels it lacks are excluded.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level - 1);
    Renderer::CheckGLError(L"Texture::LoadMipMaps");
}
