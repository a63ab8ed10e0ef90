#pragma once
// One objective row of the quest log's details panel: the objective's icon, its name and
// "current / required". Children: "QuestProgressObjectiveImage" (UIImage),
// "QuestProgressObjectiveLabel", "QuestProgressObjectiveQuantityCountLabel" (UILabel); a
// row without them is reported and shows nothing.

#include "UI/UIElement.h"

#include <cstdint>
#include <string>

class UIImage;
class UILabel;

class QuestProgressItem : public UIElement
{
public:
    explicit QuestProgressItem(ScriptTableAccessor& table);
    ~QuestProgressItem() override;

    // The objective's name and counts, and its icon (an empty icon keeps the template's).
    void SetObjective(const std::wstring& name, const std::wstring& icon, int32_t current, int32_t required);
    // "current / required".
    static std::wstring FormatCount(int32_t current, int32_t required);

    UIImage* GetImage() const { return m_image; }
    UILabel* GetNameLabel() const { return m_nameLabel; }
    UILabel* GetCountLabel() const { return m_countLabel; }

private:
    UIImage* m_image = nullptr;
    UILabel* m_nameLabel = nullptr;
    UILabel* m_countLabel = nullptr;
};
