#pragma once
// Shares fonts by name (compared exactly) for the whole run.

#include "Core/STL/STLTypes.h"
#include "Core/Singleton/Singleton.h"
#include "Render/Font/FontDescription.h"

#include <string>

class Font;

class FontManager : public Singleton<FontManager>
{
public:
    FontManager() {}
    ~FontManager() override;

    virtual void Init() {}
    // Releases every font.
    virtual void Shutdown();

    // The font of the description's name with one new reference for the caller, loaded on
    // first request; null (logged) when it cannot be loaded.
    Font* GetFont(const FontDescription& description);
    size_t GetFontCount() const { return m_fonts.size(); }

private:
    Map<std::wstring, Font*> m_fonts;
};
