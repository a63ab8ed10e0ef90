#pragma once
// A marker on the quest log's world map (a town or ruins icon, a quest destination, the
// ship, the active quest's mark). While the mouse is over a marker that has a hover text,
// the page's "HoverImage" stands 50 units above it with the text in its "HoverText" label.

#include "UI/UIElement.h"

#include <string>

class MapIndicatorItem : public UIElement
{
public:
    // How far above the marker the hover picture stands.
    static constexpr float HoverRise = 50.0f;

    explicit MapIndicatorItem(ScriptTableAccessor& table);
    ~MapIndicatorItem() override;

    void OnMouseOver(const Vector3& point) override;
    void OnMouseLeave(const Vector3& point) override;

    void SetHoverText(const std::wstring& text)
    {
        m_hoverText = text;
        m_hasHoverText = !text.empty();
    }
    const std::wstring& GetHoverText() const { return m_hoverText; }
    bool HasHoverText() const { return m_hasHoverText; }
    bool IsHoverShown() const { return m_hoverShown; }

private:
    bool m_hoverShown = false;
    bool m_hasHoverText = false;
    std::wstring m_hoverText;
};
