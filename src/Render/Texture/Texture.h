#pragma once
// One GL 2D texture, decoded from a Targa or DDS file or created empty at a given size.

#include "Core/RefObject.h"
#include "Render/Texture/TextureDescription.h"

class Image;

class Texture : public RefObject
{
public:
    // Creates the GL texture from the description (when GL is available).
    explicit Texture(const TextureDescription& description);
    ~Texture() override;

    // Generates the GL texture, sets its filters and wraps, then decodes the file or
    // creates an empty image.
    void CreateGLTexture(const TextureDescription& description);
    // Deletes the GL texture (render targets recreate it at a new size).
    void DeleteGLTexture();
    // Deletes the decoded image when one was kept.
    void ReleaseImage();

    const TextureDescription& GetDescription() const { return m_description; }
    TextureDescription& GetDescription() { return m_description; }
    uint32_t GetGLName() const { return m_glName; }
    // Whether its file was to be read and could not be (the texture is then blank).
    bool LoadFailed() const { return m_loadFailed; }
    // Only while the description asks to keep it.
    Image* GetImage() const { return m_image; }

private:
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    void LoadTextureFromDisk(const TextureDescription& description);
    void CreateTexture();
    void GenerateMipmaps();
    void LoadMipMaps();

    TextureDescription m_description;
    uint32_t m_glName = 0;
    bool m_loadFailed = false;
    Image* m_image = nullptr;
};
