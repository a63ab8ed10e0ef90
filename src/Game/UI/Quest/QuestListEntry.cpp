/*
 * Keeps one list row in step with its page. The row stores a quest name, not a pointer, and
 * compares it with the active or selected quest whenever an action reaches it. Clicks go the other
 * way: the row hands its name to the page's SelectQuest, which answers by sending
 * "SetSelectedQuest" to the rows of the list. The page must therefore have updated its selection
 * before it sends that action.
 */
#include "Game/UI/Quest/QuestListEntry.h"

#include "Core/Assert.h"
#include "Core/Math/MathUtils.h"
#include "Core/String/StringUtilities.h"
#include "Game/Quest/Quest.h"
#include "Game/Quest/QuestManager.h"
#include "Game/UI/Quest/QuestLogPage.h"
#include "UI/UIImage.h"
#include "UI/UILabel.h"

QuestListEntry::QuestListEntry(ScriptTableAccessor& table) : UIElement(table)
{
    m_mouseOverHighlight = FindElementT<UIImage>(L"QuestMouseOverHighlight", true);
    m_selectedHighlight = FindElementT<UIImage>(L"QuestSelectedHighlight", true);
    m_activeIndicator = FindElementT<UIImage>(L"ActiveQuestIndicator", true);
    m_nameLabel = FindElementT<UILabel>(L"QuestNameLabel", true);
    m_percentageLabel = FindElementT<UILabel>(L"QuestProgressPercentageLabel", true);
    for (UIImage* image : {m_mouseOverHighlight, m_selectedHighlight, m_activeIndicator})
        if (image)
            image->SetVisible(false);
}

QuestListEntry::~QuestListEntry() {}

void QuestListEntry::SetVisible(bool visible)
{
    m_visible = visible;
    // The three images are told apart by pointer. Showing the row must not light them, since each
    // stands for a state of its own: mouse over, selected, active.
    for (UIElement* child : m_children)
    {
        if (!visible)
            child->SetVisible(false);
        else if (child != m_mouseOverHighlight && child != m_selectedHighlight && child != m_activeIndicator)
            child->SetVisible(true);
    }
}

QuestLogPage* QuestListEntry::FindLogPage() const
{
    // The cast gives null both for a row without a page and for a page of another type.
    QuestLogPage* page = dynamic_cast<QuestLogPage*>(m_page);
    if (!page)
        LogError(L"QuestListEntry is not part of a QuestLogPage. This should never happen.");
    return page;
}

void QuestListEntry::OnMouseReleased(const Vector3& point)
{
    UIElement::OnMouseReleased(point);
    if (QuestLogPage* page = FindLogPage())
        page->SelectQuest(m_questName);
}

void QuestListEntry::OnMouseOver(const Vector3& point)
{
    UIElement::OnMouseOver(point);
    if (m_mouseOverHighlight)
        m_mouseOverHighlight->SetVisible(true);
}

void QuestListEntry::OnMouseLeave(const Vector3& point)
{
    UIElement::OnMouseLeave(point);
    if (m_mouseOverHighlight)
        m_mouseOverHighlight->SetVisible(false);
}

void QuestListEntry::SendAction(const std::string& action, const Vector<std::string>& params)
{
    if (CaseInsensitiveEqual(action, "ToggleActiveQuest"))
    {
        QuestManager* quests = QuestManager::Find();
        Quest* active = quests ? quests->GetActiveQuest() : nullptr;
        if (!m_activeIndicator)
            return;
        if (!active)
            m_activeIndicator->SetVisible(false);
        else if (m_activeIndicator->IsVisible() && active->GetName() != m_questName)
            m_activeIndicator->SetVisible(false);
        else if (CaseInsensitiveEqual(active->GetName(), m_questName))
            m_activeIndicator->SetVisible(true);
        return;
    }
    // With nothing selected the test below is false for every row, which is how ClearSelectedQuest
    // puts the highlight out.
    if (CaseInsensitiveEqual(action, "SetSelectedQuest"))
    {
        QuestLogPage* page = FindLogPage();
        if (!page || !m_selectedHighlight)
            return;
        Quest* selected = page->GetSelectedQuest();
        m_selectedHighlight->SetVisible(selected && CaseInsensitiveEqual(selected->GetName(), m_questName));
        return;
    }
    UIElement::SendAction(action, params);
}

void QuestListEntry::SetProgress(float fraction)
{
    // Written as a negated range test so that not-a-number, which fails every comparison, is
    // reported too.
    if (!(fraction >= 0.0f && fraction <= 1.0f))
        LogError(L"Quest progress percentage for quest %s was outside the 0 to 1 range. It will be limited to "
                 L"this range.",
                 m_nameLabel ? m_nameLabel->GetText() : std::wstring());
    // Not a number reads as nothing done.
    const float held = fraction == fraction ? Clamp(fraction, 0.0f, 1.0f) : 0.0f;
    // The number is padded to three places: 0.256 becomes " 26%" and 1.0 becomes "100%". A
    // fraction of 1.5 has been held to 1 and also reads "100%".
    if (m_percentageLabel)
        m_percentageLabel->SetText(FormatWString(L"%3.0f%%", static_cast<double>(held * 100.0f)));
}
