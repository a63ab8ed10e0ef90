#pragma once
// The information bar: one line of text near the bottom of the window over a strip as wide
// as the window, shown for a number of seconds ("../Data/UI/Pages/InformationPage.lua",
// elements "InformationLabel" (a UILabel) and "TextBackgroundQuad" (a unit quad that the
// layout stretches)). There is no queue: a new text replaces the one on show and restarts
// its time.
//
// Page keys besides the page's own: baseScreenSize = { w, h }, the window the layout is
// designed for; distFromBottom, the height of the bar's centre above the bottom edge in
// base-screen units (it grows and shrinks with the window's height); and
// backgroundEnlargeAmount, how far the strip reaches above and below the text.

#include "Core/Math/Vector2.h"
#include "UI/UIPage.h"

class UILabel;

class InformationPage : public UIPage
{
public:
    explicit InformationPage(ScriptTableAccessor& table);
    ~InformationPage() override {}

    void SetScriptSpace(ScriptSpace* space) override;
    void OnShow(int32_t width, int32_t height) override;

    // Shows text with its strip for that many seconds (0: until replaced); an empty text
    // hides both. Either way the bar is laid out again for the window.
    void SetText(const std::wstring& text, float seconds);

    UILabel* GetLabel() const { return m_label; }
    UIElement* GetBackground() const { return m_background; }
    const Vector2& GetBaseScreenSize() const { return m_baseScreenSize; }
    float GetDistFromBottom() const { return m_distFromBottom; }
    float GetBackgroundEnlargeAmount() const { return m_backgroundEnlargeAmount; }

private:
    UILabel* m_label = nullptr;
    UIElement* m_background = nullptr;
    Vector2 m_baseScreenSize = Vector2(1.0f, 1.0f);
    float m_distFromBottom = 0.0f;
    float m_backgroundEnlargeAmount = 0.0f;
};
