#include "Game/UI/GameUIClasses.h"

#include "Game/UI/CreditsPage.h"
#include "Game/UI/FriendlyErrorPage.h"
#include "Game/UI/GameUISoundPlayer.h"
#include "Game/UI/InformationPage.h"
#include "Game/UI/OptionsPage.h"
#include "Game/UI/LoadingPage.h"
#include "Game/UI/LoginPage.h"
#include "Game/UI/MainMenuBasePage.h"
#include "Game/UI/MainMenuPage.h"
#include "Game/UI/ToolTip.h"
#include "Game/UI/UIPlayerRepresentation.h"
#include "UI/UIManager.h"

namespace
{
GameUISoundPlayer& SoundPlayer()
{
    // Nothing to allocate or release: a plain static outlives every UI manager.
    static GameUISoundPlayer player;
    return player;
}
} // namespace

void RegisterGameUIClasses(UIManager* manager)
{
    if (!manager)
        return;
    RegisterBlueprint(manager->GetPageClasses(), "InformationPage", &CreateBlueprint<UIPage, InformationPage>);
    RegisterBlueprint(manager->GetPageClasses(), "FriendlyErrorPage", &CreateBlueprint<UIPage, FriendlyErrorPage>);
    RegisterBlueprint(manager->GetPageClasses(), "OptionsPage", &CreateBlueprint<UIPage, OptionsPage>);
    RegisterBlueprint(manager->GetPageClasses(), "MainMenuBasePage", &CreateBlueprint<UIPage, MainMenuBasePage>);
    RegisterBlueprint(manager->GetPageClasses(), "MainMenuPage", &CreateBlueprint<UIPage, MainMenuPage>);
    RegisterBlueprint(manager->GetPageClasses(), "CreditsPage", &CreateBlueprint<UIPage, CreditsPage>);
    RegisterBlueprint(manager->GetPageClasses(), "LoadingPage", &CreateBlueprint<UIPage, LoadingPage>);
    RegisterBlueprint(manager->GetPageClasses(), "LoginPage", &CreateBlueprint<UIPage, LoginPage>);
    RegisterBlueprint(manager->GetElementTypes(), "ToolTip", &CreateBlueprint<UIElement, ToolTip>);
    RegisterBlueprint(manager->GetElementTypes(), "UIPlayerRepresentation",
                      &CreateBlueprint<UIElement, UIPlayerRepresentation>);
    manager->SetSoundPlayer(&SoundPlayer());
}
