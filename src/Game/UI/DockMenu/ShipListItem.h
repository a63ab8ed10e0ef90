#pragma once
// One row of the dock page's ship list: a cached ship's slot and name. Its label
// ("ShipListItemName") shows the name; its background ("ShipListItemBG") shows whether the
// row is hovered or selected. Clicking a row selects it on its page. Rows are made from the
// page file's dynamic element "ShipListItem".

#include "Core/Math/Vector4.h"
#include "UI/UIElement.h"

#include <string>

class DockMenuPage;
class UIImage;
class UILabel;

class ShipListItem : public UIElement
{
public:
    enum Highlight : int32_t
    {
        Highlight_Normal = 0,
        Highlight_Hovered = 1,
        Highlight_Selected = 2,
    };

    explicit ShipListItem(ScriptTableAccessor& table);
    ~ShipListItem() override {}

    // Finds its page ("Missing Dock Page" when it is not on a dock page) and colours its
    // background.
    void Initialise(UIElement* parent, UIPage* page) override;
    void OnMouseReleased(const Vector3& point) override;
    void OnMouseEnter(const Vector3& point) override;
    void OnMouseLeave(const Vector3& point) override;

    void SetSlotId(int32_t slot) { m_slotId = slot; }
    int32_t GetSlotId() const { return m_slotId; }
    void SetShipName(const std::wstring& name) { m_shipName = name; }
    const std::wstring& GetShipName() const { return m_shipName; }
    // The text the row shows (the name, and what the page adds to it).
    void SetLabelText(const std::wstring& text);
    std::wstring GetLabelText() const;
    void SetHighlight(int32_t highlight);
    int32_t GetHighlight() const { return m_highlight; }

    // The background colours of the three states.
    static Vector4 ColourOf(int32_t highlight);

private:
    int32_t m_slotId = -1;
    std::wstring m_shipName;
    int32_t m_highlight = Highlight_Normal;
    DockMenuPage* m_dockPage = nullptr;
    UILabel* m_nameLabel = nullptr;
    UIImage* m_background = nullptr;
};
