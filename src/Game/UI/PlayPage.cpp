#include "Game/UI/PlayPage.h"

#include "UI/UIManager.h"
#include "UI/UIPage.h"

PlayPage* PlayPage::FindLoaded(const char* path)
{
    UIManager* ui = UIManager::Find();
    if (!path || !ui || ui->GetPageMap().count(path) == 0)
        return nullptr;
    return dynamic_cast<PlayPage*>(ui->GetPage(path));
}
