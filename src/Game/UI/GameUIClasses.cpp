#include "Game/UI/GameUIClasses.h"

#include "Game/UI/FriendlyErrorPage.h"
#include "Game/UI/InformationPage.h"
#include "Game/UI/ToolTip.h"
#include "UI/UIManager.h"

void RegisterGameUIClasses(UIManager* manager)
{
    if (!manager)
        return;
    RegisterBlueprint(manager->GetPageClasses(), "InformationPage", &CreateBlueprint<UIPage, InformationPage>);
    RegisterBlueprint(manager->GetPageClasses(), "FriendlyErrorPage", &CreateBlueprint<UIPage, FriendlyErrorPage>);
    RegisterBlueprint(manager->GetElementTypes(), "ToolTip", &CreateBlueprint<UIElement, ToolTip>);
}
