#include "Game/UI/Inventory/ItemListSeperator.h"

#include "UI/UILabel.h"

ItemListSeperator::ItemListSeperator(ScriptTableAccessor& table) : UIElement(table) {}

ItemListSeperator::~ItemListSeperator() {}

void ItemListSeperator::SetText(const std::wstring& text)
{
    if (UILabel* label = FindElementT<UILabel>(L"SeperatorText", true))
        label->SetText(text);
}
