/*
 * Shows a timed text over a background strip and places the two together. SetText changes the
 * content and the timers, then calls OnShow itself, because the strip's height depends on the
 * measured text. OnShow can also run alone for a new window size, and both methods do nothing
 * unless both elements were found.
 */
#include "Game/UI/Hud/InformationPage.h"

#include "Lua/ScriptTableAccessor.h"
#include "UI/UILabel.h"
#include "Engine/Window/Window.h"
#include "Render/Renderer/Renderer.h"

InformationPage::InformationPage(ScriptTableAccessor& table) : UIPage(table)
{
    m_baseScreenSize = table.GetVector2("baseScreenSize", m_baseScreenSize, true);
    m_distFromBottom = table.GetFloat("distFromBottom", m_distFromBottom, true);
    m_backgroundEnlargeAmount = table.GetFloat("backgroundEnlargeAmount", m_backgroundEnlargeAmount, true);
}

void InformationPage::SetScriptSpace(ScriptSpace* space)
{
    UIPage::SetScriptSpace(space);
    m_label = FindElementT<UILabel>(L"InformationLabel", true);
    m_background = FindElement(L"TextBackgroundQuad", true);
}

void InformationPage::SetText(const std::wstring& text, float seconds)
{
    if (!m_label || !m_background)
        return;
    if (text.empty())
    {
        // Hidden and emptied: nothing of the old text is left to come back.
        m_label->SetText(text);
        m_label->SetVisible(false);
        m_background->SetVisible(false);
    }
    else
    {
        m_label->SetHideTimer(seconds);
        m_label->SetVisible(true);
        m_label->SetText(text);
        m_background->SetVisible(true);
        // The same time as the label's, so that text and strip run out together.
        m_background->SetHideTimer(seconds);
    }
    int32_t width = 0, height = 0;
    Renderer* renderer = Renderer::Find();
    if (Window* window = renderer ? renderer->GetWindow() : nullptr)
    {
        width = window->GetWidth();
        height = window->GetHeight();
    }
    // Comes after the text is set, so that the box measured is that of the new text. Without a
    // window the layout runs with a size of 0 by 0.
    OnShow(width, height);
}

void InformationPage::OnShow(int32_t width, int32_t height)
{
    if (!m_label || !m_background)
        return;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const AABB box = m_label->GetBoundingBox(true);
    const Vector3 centre = box.GetCentre();
    const float textHeight = box.max.y - box.min.y;
    m_background->SetLocalScale(Vector2(w, 2.0f * m_backgroundEnlargeAmount + textHeight));
    m_background->UpdateTransform();
    // Guards the division below against a base height of zero.
    const float baseHeight = m_baseScreenSize.y != 0.0f ? m_baseScreenSize.y : 1.0f;
    // Heights count from the middle of the window, hence the half height taken off. With a base
    // height of 720, a distance of 90 and a window 1080 high, y is 1.5 * 90 - 540 = -405.
    const Vector3 position(centre.x, (h / baseHeight) * m_distFromBottom - h * 0.5f, centre.z);
    m_background->SetLocalPosition(position);
    m_label->SetLocalPosition(position);
}
