/*
 * Loads a font on the first request for its name and hands the same object to later callers. The
 * name alone is the key, so a later description with other files still gets the first font.
 */
#include "Render/Font/FontManager.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Render/Font/Font.h"

FontManager::~FontManager()
{
    Shutdown();
}

void FontManager::Shutdown()
{
    for (Map<std::wstring, Font*>::iterator it = m_fonts.begin(); it != m_fonts.end(); ++it)
        it->second->RemoveReference();
    m_fonts.clear();
}

Font* FontManager::GetFont(const FontDescription& description)
{
    Map<std::wstring, Font*>::iterator found = m_fonts.find(description.name);
    if (found != m_fonts.end())
    {
        found->second->AddReference();
        return found->second;
    }
    Font* font = ENGINE_NEW Font();
    if (!font)
        return nullptr;
    if (!font->Load(description))
    {
        font->RemoveReference();
        LogError(L"Error loading font: %s", description.name);
        return nullptr;
    }
    // One reference stays with the map until Shutdown; this second one is the caller's to release.
    font->AddReference();
    m_fonts[description.name] = font;
    return font;
}
