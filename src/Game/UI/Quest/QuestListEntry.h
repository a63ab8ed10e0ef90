#pragma once
// One row of the quest log's list: the quest's title and progress, a mouse-over and a
// selection highlight, and the mark of the active quest. Children: "QuestMouseOverHighlight",
// "QuestSelectedHighlight", "ActiveQuestIndicator" (UIImage, hidden at first),
// "QuestNameLabel", "QuestProgressPercentageLabel" (UILabel). A click selects its quest on
// the page. The page sends it "ToggleActiveQuest" after the active quest changed and
// "SetSelectedQuest" after the selection changed.
//
//   QuestListEntry* row = page->CreateDynamicElementT<QuestListEntry>("QuestListEntry");
//   row->SetQuestName(quest->GetName());
//   row->SetProgress(quest->GetPercentProgress());

#include "UI/UIElement.h"

#include <string>

class QuestLogPage;
class UIImage;
class UILabel;

class QuestListEntry : public UIElement
{
public:
    explicit QuestListEntry(ScriptTableAccessor& table);
    ~QuestListEntry() override;

    // Hiding hides every child; showing shows every child but the three images, which keep
    // their state.
    void SetVisible(bool visible) override;
    void OnMouseReleased(const Vector3& point) override;
    void OnMouseOver(const Vector3& point) override;
    void OnMouseLeave(const Vector3& point) override;
    // "ToggleActiveQuest" and "SetSelectedQuest" (letter case aside); anything else goes up.
    void SendAction(const std::string& action, const Vector<std::string>& params) override;

    // "%3.0f%%" of the fraction; one outside 0 to 1 is reported and held to the range.
    void SetProgress(float fraction);
    void SetQuestName(const std::wstring& name) { m_questName = name; }
    const std::wstring& GetQuestName() const { return m_questName; }

    UIImage* GetMouseOverHighlight() const { return m_mouseOverHighlight; }
    UIImage* GetSelectedHighlight() const { return m_selectedHighlight; }
    UIImage* GetActiveIndicator() const { return m_activeIndicator; }
    UILabel* GetNameLabel() const { return m_nameLabel; }
    UILabel* GetPercentageLabel() const { return m_percentageLabel; }

private:
    // The owning quest log, or null (reported).
    QuestLogPage* FindLogPage() const;

    UIImage* m_mouseOverHighlight = nullptr;
    UIImage* m_selectedHighlight = nullptr;
    UIImage* m_activeIndicator = nullptr;
    UILabel* m_nameLabel = nullptr;
    UILabel* m_percentageLabel = nullptr;
    std::wstring m_questName;
};
