#pragma once
// The credits roll ("../Data/UI/Pages/CreditsPage.lua"), shown from the main menu and from
// game scripts. It runs in three phases:
//   0  the team pages (image children of "CreditsTeamPages"), 4 s each: 1 s fade in,
//      2 s shown, 1 s fade out;
//   1  the backer roll: "KickHeader" fades in for 1 s, then "CreditsBackPage1" and
//      "CreditsBackPage2" for 1 s, then the image children of "CreditsBackerPages",
//      stacked into one column, roll up at 200 units a second from 300 until the column
//      has passed its own height plus 540;
//   2  the end pages (children of "CreditsEndPages"), 4 s each, then "HideCredits".
// Over a running game the credits pause it, and hiding them resumes it.
// "CreditsContainer" fits a 1920 x 1080 layout into the window; "background" covers it.

#include "UI/UIPage.h"

#include <cstdint>

class UIImage;

class CreditsPage : public UIPage
{
public:
    enum Phase : int32_t
    {
        Phase_TeamPages = 0,
        Phase_BackerRoll = 1,
        Phase_EndPages = 2,
    };

    explicit CreditsPage(ScriptTableAccessor& table);
    ~CreditsPage() override {}

    void Update(float dt) override;
    // "HideCredits" hides the credits and hands the action to the main menu page.
    bool HandleAction(const std::string& action, const Vector<std::string>& params) override;
    // Showing starts the roll again from the first team page.
    void SetVisible(bool visible) override;
    void OnShow(int32_t width, int32_t height) override;

    int32_t GetPhase() const { return m_phase; }
    uint32_t GetPageIndex() const { return m_pageIndex; }
    float GetPhaseTimer() const { return m_phaseTimer; }
    float GetBackerHeight() const { return m_backerHeight; }
    float GetRollOffset() const { return m_rollOffset; }
    const Vector<UIElement*>& GetPageList() const { return m_pageList; }

private:
    void HideAll();
    void ShowEntry(uint32_t index, float alpha);
    void EnterPhase(int32_t phase);
    void CyclePages(float dt);
    void RollBackers(float dt);
    // The header and both back panels, when all three exist.
    bool HasBackerFrame() const { return m_kickHeader && m_backPage1 && m_backPage2; }
    void PlaceBackers();

    int32_t m_phase = Phase_TeamPages;
    Vector<UIElement*> m_pageList;
    Vector<UIElement*> m_backerList;
    uint32_t m_pageIndex = 0;
    float m_phaseTimer = 0.0f;
    float m_backerHeight = 0.0f;
    float m_rollOffset = 0.0f;

    UIElement* m_container = nullptr;
    UIImage* m_background = nullptr;
    UIElement* m_teamPages = nullptr;
    UIElement* m_backerPages = nullptr;
    UIElement* m_endPages = nullptr;
    UIImage* m_kickHeader = nullptr;
    UIImage* m_backPage1 = nullptr;
    UIImage* m_backPage2 = nullptr;
};
