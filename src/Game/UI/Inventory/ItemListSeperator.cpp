/*
 * A heading row that can copy itself and writes its text into a child label.
 */
#include "Game/UI/Inventory/ItemListSeperator.h"

#include "Core/Memory/MemoryManager.h"
#include "UI/UILabel.h"

#include <typeinfo>

ItemListSeperator::ItemListSeperator(ScriptTableAccessor& table) : UIElement(table) {}

ItemListSeperator::~ItemListSeperator() {}

ItemListSeperator* ItemListSeperator::Clone() const
{
    // A derived class without its own Clone gets null rather than a sliced copy.
    return typeid(*this) == typeid(ItemListSeperator) ? ENGINE_NEW ItemListSeperator(*this) : nullptr;
}

void ItemListSeperator::SetText(const std::wstring& text)
{
    if (UILabel* label = FindElementT<UILabel>(L"SeperatorText", true))
        label->SetText(text);
}
