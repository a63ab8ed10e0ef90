/*
 * Keeps the live play pages in a doubly linked list maintained by the constructor and destructor,
 * so that a plain page pointer can be recognised as a play page. FindLoaded looks a path up in the
 * UI manager's map and passes the result through Of.
 */
#include "Game/UI/PlayPage.h"

#include "UI/UIManager.h"

namespace
{
PlayPage* g_newestPlayPage = nullptr;
} // namespace

PlayPage::PlayPage(ScriptTableAccessor& table) : UIPage(table)
{
    m_older = g_newestPlayPage;
    if (m_older)
        m_older->m_newer = this;
    g_newestPlayPage = this;
}

PlayPage::~PlayPage()
{
    // With no newer neighbour this page is the head, so the head moves to the next older page.
    if (m_newer)
        m_newer->m_older = m_older;
    else
        g_newestPlayPage = m_older;
    if (m_older)
        m_older->m_newer = m_newer;
}

PlayPage* PlayPage::FindLoaded(const char* path)
{
    UIManager* ui = UIManager::Find();
    if (!path || !ui)
        return nullptr;
    const Map<std::string, UIPage*>& pages = ui->GetPageMap();
    Map<std::string, UIPage*>::const_iterator found = pages.find(path);
    return found != pages.end() ? Of(found->second) : nullptr;
}

PlayPage* PlayPage::Of(const UIPage* page)
{
    if (!page)
        return nullptr;
    // Only addresses are compared; the page passed in is never read.
    for (PlayPage* live = g_newestPlayPage; live; live = live->m_older)
        if (live == page)
            return live;
    return nullptr;
}
