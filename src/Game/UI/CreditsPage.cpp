/*
 * Plays the credits in three phases: team pages that fade in and out one by one, a rolling column
 * of backer images, then end pages that cycle like the first ones. Update pauses a running game
 * and passes the frame time to CyclePages or RollBackers, which call EnterPhase when their part is
 * over. The phases share m_phaseTimer, and the two page phases also share m_pageList and
 * m_pageIndex. Showing the page restarts the sequence; the last end page closes it through the
 * "HideCredits" action.
 */
#include "Game/UI/CreditsPage.h"

#include "Core/String/StringUtilities.h"
#include "Game/States/MenuState.h"
#include "Game/UI/GamePageHost.h"
#include "Game/UI/MenuLayout.h"
#include "UI/UIImage.h"
#include "UI/UIManager.h"

namespace
{
constexpr float SecondsPerPage = 4.0f;
// The fades use the elapsed seconds directly as alpha, which holds only while this is 1.
constexpr float FadeSeconds = 1.0f;
constexpr float RollStart = 300.0f;
// Units per second. A column 2000 high rolls from 300 to 2540, which takes 11.2 seconds after the
// two seconds of fading.
constexpr float RollSpeed = 200.0f;
// How far beyond its own height the column rolls before the end pages.
constexpr float RollOvershoot = 540.0f;
constexpr float DesignWidth = 1920.0f;
constexpr float DesignHeight = 1080.0f;
constexpr float DesignAspect = 16.0f / 9.0f;

const Vector4 White(float alpha)
{
    return Vector4(1.0f, 1.0f, 1.0f, alpha);
}
} // namespace

CreditsPage::CreditsPage(ScriptTableAccessor& table) : UIPage(table)
{
    m_container = FindElement(L"CreditsContainer", true);
    m_background = FindElementT<UIImage>(L"background", true);
    m_teamPages = FindElement(L"CreditsTeamPages", true);
    m_backerPages = FindElement(L"CreditsBackerPages", true);
    m_endPages = FindElement(L"CreditsEndPages", true);
    m_kickHeader = FindElementT<UIImage>(L"KickHeader", true);
    m_backPage1 = FindElementT<UIImage>(L"CreditsBackPage1", true);
    m_backPage2 = FindElementT<UIImage>(L"CreditsBackPage2", true);
}

void CreditsPage::OnShow(int32_t width, int32_t height)
{
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // A height of zero would divide by zero, so the design aspect stands in.
    const float aspect = h > 0.0f ? w / h : DesignAspect;
    if (m_container)
    {
        m_container->SetLocalScale(Vector2(1.0f, 1.0f));
        // The container must fit inside the screen and the background must cover it, so they pick
        // opposite sides. At 1280 x 1024 (aspect 1.25) the container scales by 1280 / 1920 = 0.67
        // and the background by 1024 / 1080 = 0.95.
        const float fit = aspect < DesignAspect ? w / DesignWidth : h / DesignHeight;
        m_container->SetLocalScale(Vector2(fit, fit));
    }
    if (m_background)
    {
        const float cover = aspect > DesignAspect ? w / DesignWidth : h / DesignHeight;
        m_background->SetLocalScale(Vector2(cover, cover));
    }
}

void CreditsPage::SetVisible(bool visible)
{
    m_phaseTimer = 0.0f;
    UIPage::SetVisible(visible);
    if (visible)
    {
        // Hides the pages still listed from an earlier showing, before the list is cleared.
        HideAll();
        m_phase = Phase_TeamPages;
        m_pageList.clear();
        m_backerList.clear();
        m_pageIndex = 0;
        if (m_teamPages)
            m_pageList = m_teamPages->GetChildren();
        if (m_backerPages)
            m_backerList = m_backerPages->GetChildren();
        // Needed a second time because m_pageList now holds the team pages, which the first call
        // may not have reached.
        HideAll();
        return;
    }
    GamePageHost* host = GamePageHost::Get();
    // Lifts the pause that Update sets while the credits run.
    if (host && host->IsInGame() && host->IsPaused())
        host->SetPaused(false);
}

void CreditsPage::Update(float dt)
{
    // The world stands still under the credits.
    GamePageHost* host = GamePageHost::Get();
    // Tested on each update, so a game that was resumed in the meantime is paused again.
    if (host && host->IsInGame() && !host->IsPaused())
        host->SetPaused(true);
    UIPage::Update(dt);
    if (m_phase == Phase_BackerRoll)
        RollBackers(dt);
    else
        CyclePages(dt);
}

bool CreditsPage::HandleAction(const std::string& action, const Vector<std::string>& params)
{
    if (!CaseInsensitiveEqual(action, "HideCredits"))
        return UIPage::HandleAction(action, params);
    // Hidden before the menu is told. The action counts as handled even when there is no main menu
    // page to pass it to.
    SetVisible(false);
    // The main menu takes the same action: its buttons show again.
    if (UIManager* ui = UIManager::Find())
        if (UIPage* menu = ui->GetPage(MenuState::MainMenuPagePath))
            menu->HandleAction(action, params);
    return true;
}

void CreditsPage::HideAll()
{
    // The backers are hidden as a group through their parent, the pages one by one.
    if (m_backerPages)
        m_backerPages->SetVisible(false);
    for (UIElement* page : m_pageList)
        page->SetVisible(false);
    // The end pages aren't in m_pageList until their phase begins, so they are hidden separately.
    if (m_endPages)
        for (UIElement* page : m_endPages->GetChildren())
            page->SetVisible(false);
}

void CreditsPage::ShowEntry(uint32_t index, float alpha)
{
    // The index runs through the pages and then the backers. With 5 pages and 40 backers, 0 to 4
    // show a page, 5 to 44 show the whole backer group without using alpha, and 45 shows nothing.
    if (index >= m_pageList.size() + m_backerList.size())
        return;
    if (index < m_pageList.size())
    {
        if (UIImage* page = dynamic_cast<UIImage*>(m_pageList[index]))
        {
            page->SetVisible(true);
            page->SetColor(White(alpha));
        }
    }
    else if (m_backerPages)
        m_backerPages->SetVisible(true);
}

void CreditsPage::CyclePages(float dt)
{
    m_phaseTimer += dt;
    if (m_phaseTimer > SecondsPerPage)
    {
        ++m_pageIndex;
        m_phaseTimer = 0.0f;
        HideAll();
        // The index is left one past the last page here; EnterPhase relies on that to make
        // ShowEntry pick the backers.
        if (m_pageIndex >= m_pageList.size())
        {
            if (m_phase == Phase_EndPages)
                HandleAction("HideCredits", Vector<std::string>());
            else
                EnterPhase(Phase_BackerRoll);
        }
        // Phase, list and timer may just have changed, so the next page first appears on the
        // following update, when its fade starts.
        return;
    }
    float alpha = 1.0f;
    // Fades in during the first second and out during the last: 0.25 s gives 0.25, 2 s gives 1 and
    // 3.6 s gives 1 - (3.6 - 3) = 0.4.
    if (m_phaseTimer < FadeSeconds)
        alpha = m_phaseTimer;
    else if (m_phaseTimer > SecondsPerPage - FadeSeconds)
        alpha = 1.0f - (m_phaseTimer - (SecondsPerPage - FadeSeconds));
    ShowEntry(m_pageIndex, alpha);
}

void CreditsPage::EnterPhase(int32_t phase)
{
    m_phaseTimer = 0.0f;
    HideAll();
    if (phase == Phase_BackerRoll)
    {
        float running = 0.0f;
        if (m_backerPages)
        {
            for (UIElement* child : m_backerPages->GetChildren())
            {
                UIImage* backer = dynamic_cast<UIImage*>(child);
                if (!backer)
                    continue;
                const float height = ImageTextureSize(backer).y;
                Vector3 position = backer->GetLocalPosition();
                // Stacks the images downwards without gaps, each placed by its centre. Heights of
                // 100 and 60 give y = -50 and y = -(30 + 100) = -130, with a total of 160.
                // Children that aren't images are neither moved nor counted.
                position.y = -(height * 0.5f + running);
                backer->SetLocalPosition(position);
                running += height;
            }
        }
        m_backerHeight = running;
        m_rollOffset = RollStart;
        ShowEntry(m_pageIndex, 1.0f);
        PlaceBackers();
        if (HasBackerFrame())
        {
            m_kickHeader->SetColor(White(0.0f));
            m_backPage1->SetColor(White(0.0f));
            m_backPage2->SetColor(White(0.0f));
        }
    }
    else if (phase == Phase_EndPages)
    {
        m_pageIndex = 0;
        // The end pages take the place of the team pages in the list, which lets CyclePages serve
        // both phases.
        m_pageList.clear();
        if (m_endPages)
            m_pageList = m_endPages->GetChildren();
    }
    m_phase = phase;
}

void CreditsPage::RollBackers(float dt)
{
    m_phaseTimer += dt;
    // The header fades in during the first second and the two back pages during the next; the
    // column starts to move after that.
    if (m_phaseTimer < FadeSeconds)
    {
        if (HasBackerFrame())
        {
            m_kickHeader->SetColor(White(m_phaseTimer));
            m_backPage1->SetColor(White(0.0f));
            m_backPage2->SetColor(White(0.0f));
        }
    }
    else if (m_phaseTimer < 2.0f * FadeSeconds)
    {
        if (HasBackerFrame())
        {
            m_backPage1->SetColor(White(m_phaseTimer - FadeSeconds));
            m_backPage2->SetColor(White(m_phaseTimer - FadeSeconds));
        }
    }
    else if (m_rollOffset < m_backerHeight + RollOvershoot)
        m_rollOffset += RollSpeed * dt;
    else
        EnterPhase(Phase_EndPages);
    // EnterPhase resets the timer to 0, so the column isn't placed again on the update that moves
    // on to the end pages.
    if (m_phaseTimer >= 2.0f * FadeSeconds)
        PlaceBackers();
}

void CreditsPage::PlaceBackers()
{
    // Moving the parent carries the whole column, as the images were placed relative to it.
    if (m_backerPages)
        m_backerPages->SetLocalPosition(Vector3(0.0f, m_rollOffset, 0.0f));
}
