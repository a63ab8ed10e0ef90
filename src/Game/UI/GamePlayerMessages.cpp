/*
 * Passes the world's messages to pages held by the UI manager. Each call finds the manager anew,
 * shows or hides a page by its path, then asks for the page under that same path as its expected
 * class to hand over the text. When no such page comes back, the text is dropped without an error.
 */
#include "Game/UI/GamePlayerMessages.h"

#include "Game/UI/FriendlyErrorPage.h"
#include "Game/UI/Hud/InformationPage.h"
#include "UI/UIManager.h"

#include <algorithm>

namespace
{
const char* const InformationPagePath = "../Data/UI/Pages/InformationPage.lua";
const char* const FriendlyErrorPagePath = "../Data/UI/Pages/FriendlyErrorPage.lua";
} // namespace

void GamePlayerMessages::DoShowInformation(const std::wstring& text, float seconds)
{
    UIManager* ui = UIManager::Find();
    if (!ui)
        return;
    ui->ShowPage(InformationPagePath);
    // Paths reach the player with one kind of separator (the error page does the same).
    std::wstring shown = text;
    // Works on the copy because the text itself is const: "Data\UI" is shown as "Data/UI".
    std::replace(shown.begin(), shown.end(), L'\\', L'/');
    if (InformationPage* page = ui->FindPageT<InformationPage>(InformationPagePath))
        page->SetText(shown, seconds);
}

void GamePlayerMessages::DoHideInformation()
{
    UIManager* ui = UIManager::Find();
    if (!ui)
        return;
    // The old text and its time are replaced before the page is hidden, while the page can still
    // be found by its path.
    if (InformationPage* page = ui->FindPageT<InformationPage>(InformationPagePath))
        page->SetText(std::wstring(), 0.0f);
    ui->HidePage(InformationPagePath);
}

void GamePlayerMessages::DoShowFriendlyError(const std::wstring& text)
{
    UIManager* ui = UIManager::Find();
    if (!ui)
        return;
    ui->ShowPage(FriendlyErrorPagePath);
    if (FriendlyErrorPage* page = ui->FindPageT<FriendlyErrorPage>(FriendlyErrorPagePath))
        page->SetMessage(text);
}
