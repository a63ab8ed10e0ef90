#pragma once
// Shares textures by file name (without case) for the whole run, and preloads the
// textures listed in "../Data/Config/PreloadTextures.lua".

#include "Core/STL/STLTypes.h"
#include "Core/Singleton/Singleton.h"
#include "Render/Texture/TextureDescription.h"

#include <string>

class Texture;
class TextureFailureListener;

class TextureManager : public Singleton<TextureManager>
{
public:
    TextureManager() {}
    ~TextureManager() override;

    // The texture of the description's file, created on first request; the caller gets a
    // reference of its own. Null when the texture could not be created. When its file
    // could not be read the failure listener is told the file's name.
    Texture* GetTexture(const TextureDescription& description);
    // The cached texture with one new reference, or null; never creates.
    Texture* FindTexture(const std::wstring& fileName);
    void PreloadTextures();
    // Releases the preloaded textures and the cache's references, reporting any texture
    // someone else still holds.
    void Shutdown();

    // Not owned; null for none.
    void SetFailureListener(TextureFailureListener* listener) { m_failureListener = listener; }
    TextureFailureListener* GetFailureListener() const { return m_failureListener; }

    size_t GetTextureCount() const { return m_textures.size(); }
    size_t GetPreloadedCount() const { return m_preloaded.size(); }

private:
    Map<std::wstring, Texture*> m_textures;
    Vector<Texture*> m_preloaded;
    TextureFailureListener* m_failureListener = nullptr;
};
