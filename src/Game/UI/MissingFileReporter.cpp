#include "Game/UI/MissingFileReporter.h"

#include "Core/WideFormat.h"
#include "Game/UI/FriendlyErrorPage.h"
#include "Game/UI/GamePageHost.h"
#include "Game/World/PlayerMessages.h"
#include "UI/UIManager.h"

namespace
{
// The error page after the message was given to it, or null when it cannot show.
FriendlyErrorPage* ShownErrorPage()
{
    UIManager* ui = UIManager::Find();
    if (!ui || !ui->GetPageMap().count(GamePageHost::FriendlyErrorPagePath))
        return nullptr;
    FriendlyErrorPage* page = dynamic_cast<FriendlyErrorPage*>(ui->GetPage(GamePageHost::FriendlyErrorPagePath));
    return page && page->IsVisible() ? page : nullptr;
}
} // namespace

MissingFileReporter& MissingFileReporter::Instance()
{
    static MissingFileReporter reporter;
    return reporter;
}

std::wstring MissingFileReporter::PageText(const std::string& path)
{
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
    if (FriendlyErrorPage* page = ShownErrorPage())
        page->SetCloseAction(FriendlyErrorPage::Close_BackAPage, path);
}

void MissingFileReporter::OnTextureUnavailable(const std::wstring& fileName)
{
    PlayerMessages::ShowFriendlyErrorText(TextureText(fileName));
}

void MissingFileReporter::ReportMissingArea(const std::wstring& areaFile)
{
    PlayerMessages::ShowFriendlyErrorText(AreaText(areaFile));
    if (FriendlyErrorPage* page = ShownErrorPage())
        page->SetCloseAction(FriendlyErrorPage::Close_ToMainMenu);
}
