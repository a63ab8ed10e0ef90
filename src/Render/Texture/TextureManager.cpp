/*
 * Keeps one texture for each file name and hands out counted references to it. GetTexture looks up
 * the lower-cased name and creates the texture on a miss; PreloadTextures runs a script and sends
 * its entries through the same path. The cache keeps the reference a texture is created with,
 * while callers and the preload list hold their own, which Shutdown relies on when it counts what
 * is left.
 */
#include "Render/Texture/TextureManager.h"

#include "Core/Assert.h"
#include "Core/IO/FileUtilities.h"
#include "Core/Memory/MemoryManager.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/Texture/Texture.h"
#include "Render/Texture/TextureFailureListener.h"

namespace
{
const char* const PreloadFile = "../Data/Config/PreloadTextures.lua";
}

TextureManager::~TextureManager()
{
    Shutdown();
}

Texture* TextureManager::GetTexture(const TextureDescription& description)
{
    std::wstring key = LowerCaseTextureName(description.fileName);
    Map<std::wstring, Texture*>::iterator found = m_textures.find(key);
    if (found != m_textures.end())
    {
        Texture* texture = found->second;
        ASSERT(texture->GetDescription() == description,
               L"Texture: '%s' already created with a different description.  Ignoring new one.  If the texture is "
               L"preloaded, check the preload description.",
               texture->GetDescription().fileName);
        texture->AddReference();
        return texture;
    }
    Texture* texture = ENGINE_NEW Texture(description);
    if (!texture)
        return nullptr;
    if (texture->LoadFailed() && m_failureListener)
    {
        // The listener names the file; the bare reason the file layer kept would only
        // repeat the failure without saying which file it was.
        LastFileError = 0;
        m_failureListener->OnTextureUnavailable(description.fileName);
    }
    // Without a GL name the texture is dropped uncached, so a later request tries again. One whose
    // file failed but has a name is cached blank, and later requests get it without telling the
    // listener again.
    if (texture->GetGLName() == 0)
    {
        texture->RemoveReference();
        return nullptr;
    }
    texture->AddReference();
    m_textures[key] = texture;
    return texture;
}

Texture* TextureManager::FindTexture(const std::wstring& fileName)
{
    Map<std::wstring, Texture*>::iterator found = m_textures.find(LowerCaseTextureName(fileName));
    if (found == m_textures.end())
        return nullptr;
    found->second->AddReference();
    return found->second;
}

void TextureManager::PreloadTextures()
{
    ScriptSpace space;
    if (!space.RunFile(PreloadFile))
        return;
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    ScriptTableAccessor list;
    if (!globals.GetTable("preloadTextures", list))
        return;
    ScriptTableIterator step(list);
    while (step.Next())
    {
        Texture* texture = nullptr;
        {
            ScriptTableAccessor entry;
            if (!step.GetTable(entry))
                continue;
            TextureDescription description(entry);
            texture = GetTexture(description);
        }
        // An entry listed twice is stored twice, with a reference for each.
        if (texture)
            m_preloaded.push_back(texture);
    }
}

void TextureManager::Shutdown()
{
    // The preload references go first, so that only the cache's should remain below. For a texture
    // preloaded twice the count falls from 3 to 1.
    for (size_t i = 0; i < m_preloaded.size(); ++i)
        m_preloaded[i]->RemoveReference();
    m_preloaded.clear();
    for (Map<std::wstring, Texture*>::iterator it = m_textures.begin(); it != m_textures.end(); ++it)
    {
        int32_t count = it->second->GetReferenceCount();
        ASSERT(count == 1, L"%d texture references remaining while texture manager is deleted:  %S", count,
               WideToUtf8(it->first));
        it->second->RemoveReference();
    }
    // With both containers empty, the destructor's second call finds nothing to release.
    m_textures.clear();
}
