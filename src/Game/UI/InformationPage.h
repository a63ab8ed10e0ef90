#pragma once
// The game's information overlay: a text line with a background that shows for a given
// time ("../Data/UI/Pages/InformationPage.lua", elements "InformationText" (a label) and
// "InformationBackground").

#include "UI/UIPage.h"

class InformationPage : public UIPage
{
public:
    explicit InformationPage(ScriptTableAccessor& table);
    ~InformationPage() override {}

    // Shows text with its background for that many seconds; an empty text hides both.
    void SetText(const std::wstring& text, float seconds);
};
