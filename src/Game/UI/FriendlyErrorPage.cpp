#include "Game/UI/FriendlyErrorPage.h"

#include "UI/UILabel.h"

FriendlyErrorPage::FriendlyErrorPage(ScriptTableAccessor& table) : UIPage(table) {}

void FriendlyErrorPage::SetMessage(const std::wstring& text)
{
    m_message = text;
    if (UILabel* label = FindElementT<UILabel>(L"ErrorMessage", false))
        label->SetText(text);
}
