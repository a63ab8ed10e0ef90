/*
 * Builds a message that names the unreadable file, has PlayerMessages show it and, for pages and
 * areas, then sets where closing the error page leads. The order matters: SetErrorPageClose does
 * nothing unless the error page is loaded and visible, so the text has to be shown first. A
 * texture failure leaves the close action alone.
 */
#include "Game/UI/MissingFileReporter.h"

#include "Core/WideFormat.h"
#include "Game/UI/FriendlyErrorPage.h"
#include "Game/UI/GamePageHost.h"
#include "Game/World/PlayerMessages.h"

namespace
{
// Tells the error page, when it shows (the message was given to it), where closing it leads.
void SetErrorPageClose(FriendlyErrorPage::CloseAction action, const std::string& missingPath = std::string())
{
    PlayPage* page = PlayPage::FindLoaded(GamePageHost::FriendlyErrorPagePath);
    if (!page || !page->IsVisible())
        return;
    FriendlyErrorClose close;
    close.action = action;
    close.missingPath = missingPath;
    PlayPageEntry entry;
    // The entry points at a local, so the pointer is good only during EnterPlayPage; whatever is
    // needed later has to be copied there.
    entry.errorClose = &close;
    page->EnterPlayPage(entry);
}
} // namespace

MissingFileReporter& MissingFileReporter::Instance()
{
    // Built on the first call, so it does not depend on the order in which other static objects
    // are initialised.
    static MissingFileReporter reporter;
    return reporter;
}

std::wstring MissingFileReporter::PageText(const std::string& path)
{
    // The path is a narrow string, hence %S; the two texts below take wide names with %s.
    return FormatWide(L"A screen of the game could not be shown: its file %S is missing or damaged.", path);
}

std::wstring MissingFileReporter::AreaText(const std::wstring& areaFile)
{
    return FormatWide(L"The area could not be loaded: its file %s is missing or damaged.", areaFile);
}

std::wstring MissingFileReporter::TextureText(const std::wstring& fileName)
{
    return FormatWide(L"A picture of the game could not be loaded: its file %s is missing or damaged.", fileName);
}

void MissingFileReporter::OnPageUnavailable(const std::string& path)
{
    // The error page itself missing has been logged; there is nothing left to show.
    if (path == GamePageHost::FriendlyErrorPagePath)
        return;
    PlayerMessages::ShowFriendlyErrorText(PageText(path));
    SetErrorPageClose(FriendlyErrorPage::Close_BackAPage, path);
}

void MissingFileReporter::OnTextureUnavailable(const std::wstring& fileName)
{
    PlayerMessages::ShowFriendlyErrorText(TextureText(fileName));
}

void MissingFileReporter::ReportMissingArea(const std::wstring& areaFile)
{
    PlayerMessages::ShowFriendlyErrorText(AreaText(areaFile));
    SetErrorPageClose(FriendlyErrorPage::Close_ToMainMenu);
}
