#pragma once
// An item row a quest page script may show: the item's picture, name and count. Children:
// "QuestInventoryImage" (UIImage), "QuestInventoryLabel", "QuestQuantityNumberLabel"
// (UILabel); a row without them is reported.

#include "UI/UIElement.h"

#include <cstdint>
#include <string>

class UIImage;
class UILabel;

class QuestInventoryItem : public UIElement
{
public:
    explicit QuestInventoryItem(ScriptTableAccessor& table);
    ~QuestInventoryItem() override;

    void SetItem(const std::wstring& name, int32_t count);

    UIImage* GetImage() const { return m_image; }
    UILabel* GetNameLabel() const { return m_nameLabel; }
    UILabel* GetCountLabel() const { return m_countLabel; }

private:
    UIImage* m_image = nullptr;
    UILabel* m_nameLabel = nullptr;
    UILabel* m_countLabel = nullptr;
};
