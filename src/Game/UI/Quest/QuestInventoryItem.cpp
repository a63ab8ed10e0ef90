/*
 * Fills a row's name and count labels, found once by name when the row is built.
 */
#include "Game/UI/Quest/QuestInventoryItem.h"

#include "Core/Assert.h"
#include "Core/String/StringUtilities.h"
#include "UI/UIImage.h"
#include "UI/UILabel.h"

QuestInventoryItem::QuestInventoryItem(ScriptTableAccessor& table) : UIElement(table)
{
    m_image = FindElementT<UIImage>(L"QuestInventoryImage", false);
    m_nameLabel = FindElementT<UILabel>(L"QuestInventoryLabel", false);
    m_countLabel = FindElementT<UILabel>(L"QuestQuantityNumberLabel", false);
    // A missing child is logged but the row is still made, so SetItem tests each label and fills
    // those it has.
    if (!m_image || !m_nameLabel || !m_countLabel)
        LogError(L"QuestInventoryItem missing required child elements");
}

QuestInventoryItem::~QuestInventoryItem() {}

void QuestInventoryItem::SetItem(const std::wstring& name, int32_t count)
{
    if (m_nameLabel)
        m_nameLabel->SetText(name);
    if (m_countLabel)
        m_countLabel->SetText(FormatWString(L"%d", count));
}
