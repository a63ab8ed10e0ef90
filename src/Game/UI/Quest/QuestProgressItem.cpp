/*
 * Fills one objective row: the constructor looks up the three child elements once, and
 * SetObjective writes the name, the counts and the icon into whichever of them were found.
 */
#include "Game/UI/Quest/QuestProgressItem.h"

#include "Core/Assert.h"
#include "Core/String/StringUtilities.h"
#include "UI/UIImage.h"
#include "UI/UILabel.h"

QuestProgressItem::QuestProgressItem(ScriptTableAccessor& table) : UIElement(table)
{
    m_image = FindElementT<UIImage>(L"QuestProgressObjectiveImage", false);
    m_nameLabel = FindElementT<UILabel>(L"QuestProgressObjectiveLabel", false);
    m_countLabel = FindElementT<UILabel>(L"QuestProgressObjectiveQuantityCountLabel", false);
    if (!m_image || !m_nameLabel || !m_countLabel)
        LogError(L"QuestProgressItem missing required child elements");
}

QuestProgressItem::~QuestProgressItem() {}

std::wstring QuestProgressItem::FormatCount(int32_t current, int32_t required)
{
    // Counts are printed as given, with no clamping: 3 of 5 gives "3 / 5", and 7 of 5 gives "7 /
    // 5".
    return FormatWString(L"%d / %d", current, required);
}

void QuestProgressItem::SetObjective(const std::wstring& name, const std::wstring& icon, int32_t current,
                                     int32_t required)
{
    // Each child is tested on its own, so one missing element does not stop the others from being
    // filled.
    if (m_nameLabel)
        m_nameLabel->SetText(name);
    if (m_countLabel)
        m_countLabel->SetText(FormatCount(current, required));
    if (m_image && !icon.empty())
        m_image->SetTexture(icon);
}
