/*
 * Shows or hides a message on two elements that are looked up afresh at each call, so either may
 * be absent from the page and the other is still handled.
 */
#include "Game/UI/InformationPage.h"

#include "UI/UILabel.h"

InformationPage::InformationPage(ScriptTableAccessor& table) : UIPage(table) {}

void InformationPage::SetText(const std::wstring& text, float seconds)
{
    UILabel* label = FindElementT<UILabel>(L"InformationText", false);
    UIElement* background = FindElement(L"InformationBackground", false);
    UIElement* parts[2] = {label, background};
    for (UIElement* part : parts)
    {
        if (!part)
            continue;
        part->SetVisible(!text.empty());
        part->SetHideTimer(text.empty() ? 0.0f : seconds);
    }
    if (label)
        label->SetText(text);
}
