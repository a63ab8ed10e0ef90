#pragma once
// Tells the player, on the friendly error page, about a file of the game that could not be
// read, naming it: a page (closing the message goes back a page, or to the main menu), an
// area to play in (closing it goes to the main menu) or a picture (closing only closes).
// One instance lives for the whole run; RegisterGameUIClasses registers it with the UI and
// texture managers.

#include "Render/Texture/TextureFailureListener.h"
#include "UI/UIPageFailureHandler.h"

class MissingFileReporter : public UIPageFailureHandler, public TextureFailureListener
{
public:
    static MissingFileReporter& Instance();

    void OnPageUnavailable(const std::string& path) override;
    void OnTextureUnavailable(const std::wstring& fileName) override;
    // The area a new or loaded game was to start in could not be read.
    void ReportMissingArea(const std::wstring& areaFile);

    // The texts shown, for the path as given.
    static std::wstring PageText(const std::string& path);
    static std::wstring AreaText(const std::wstring& areaFile);
    static std::wstring TextureText(const std::wstring& fileName);
};
