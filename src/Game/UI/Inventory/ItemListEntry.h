#pragma once
// One row of an item list on an inventory page: the item's icon, name and count, a
// mouse-over and a selection highlight, a mark for equipped items, the item's tooltip on
// hover, a drag out of the row to pick the item up and a right click to use it. Pages make
// rows from their "ItemListEntry" dynamic element and fill them with SetItem.
//
// Keys: "enabledColor", "disabledColor" (Vector4 tables), "holdSelectionAfterClick"
// (required bool: false, a press selects and the button going up deselects; true, each
// press toggles), "mouseOverSound" (an audio event name). Children: "ListEntryMouseOver",
// "ListEntrySelected", "ItemIcon" (UIImage), "ItemNameLabel", "ItemQuantityLabel"
// (UILabel), and "EquipSlotImageFull" (UIImage) marking an equipped item.
//
//   ItemListEntry* row = page->CreateDynamicElementT<ItemListEntry>("ItemListEntry");
//   row->SetItem(item, true);

#include "Core/Math/Vector3.h"
#include "Core/Math/Vector4.h"
#include "Game/Audio/AudioGUID.h"
#include "UI/UIElement.h"

#include <cstdint>

class InventoryItem;
class InventoryPage;
class UIImage;
class UILabel;

class ItemListEntry : public UIElement
{
public:
    // The count shown is clamped to this.
    static constexpr int32_t MaxShownCount = 999;
    // How far (squared) the mouse moves while pressed before the item is picked up.
    static constexpr float DragDistanceSquared = 0.01f;

    explicit ItemListEntry(ScriptTableAccessor& table);
    ~ItemListEntry() override;

    // The page must be an inventory page ("ItemListEntry isn't on an inventory page"
    // otherwise: the row then works without one).
    void Initialise(UIElement* parent, UIPage* page) override;
    void SetVisible(bool visible) override;
    void SetEnabled(bool enabled) override;

    // The press: selects (or toggles, holding the selection), tells the page.
    void OnMousePressed(const Vector3& point) override;
    // Hover: the tooltip, and while pressed a drag once the mouse has moved far enough.
    void OnMouseOver(const Vector3& point) override;
    // Every frame the left button is up over the row: the press is over.
    void OnMouseUp(const Vector3& point) override;
    void OnMouseEnter(const Vector3& point) override;
    void OnMouseLeave(const Vector3& point) override;
    // Uses the item (when the page lets its rows use items).
    void OnRightMouseReleased(const Vector3& point) override;
    // Rows do not scroll anything.
    void OnMouseWheel(const Vector3& point, int delta) override;

    // Stores the item (not owned) and which side of the page it belongs to, and shows it.
    void SetItem(InventoryItem* item, bool inventorySide);
    // Shows the highlights for the selection and the mouse, then the equipped mark.
    void RefreshVisuals();
    // Shows "EquipSlotImageFull" exactly when the player holds or wears the item.
    void RefreshEquippedMark();
    void Deselect();

    InventoryItem* GetItem() const { return m_item; }
    bool IsInventorySide() const { return m_inventorySide; }
    InventoryPage* GetInventoryPage() const { return m_inventoryPage; }
    bool IsSelected() const { return m_selected; }
    bool IsPressed() const { return m_pressed; }
    bool IsDragStarted() const { return m_dragStarted; }
    bool HoldsSelectionAfterClick() const { return m_holdSelectionAfterClick; }
    const Vector4& GetEnabledColour() const { return m_enabledColour; }
    const Vector4& GetDisabledColour() const { return m_disabledColour; }
    const AudioGUID& GetMouseOverSound() const { return m_mouseOverSound; }

    UIElement* GetMouseOverHighlight() const { return m_mouseOverHighlight; }
    UIElement* GetSelectionHighlight() const { return m_selectionHighlight; }
    UIImage* GetItemIcon() const { return m_itemIcon; }
    UILabel* GetNameLabel() const { return m_nameLabel; }
    UILabel* GetQuantityLabel() const { return m_quantityLabel; }

private:
    // Hides the page's tooltip when it shows this row's item (or the row has none).
    void HideOwnToolTip();

    InventoryPage* m_inventoryPage = nullptr;
    UIElement* m_mouseOverHighlight = nullptr;
    UIElement* m_selectionHighlight = nullptr;
    UIImage* m_itemIcon = nullptr;
    UILabel* m_nameLabel = nullptr;
    UILabel* m_quantityLabel = nullptr;
    Vector4 m_enabledColour = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
    Vector4 m_disabledColour = Vector4(1.0f, 0.5f, 0.5f, 1.0f);
    InventoryItem* m_item = nullptr;
    bool m_inventorySide = false;
    bool m_holdSelectionAfterClick = false;
    Vector3 m_pressPosition;
    bool m_pressed = false;
    bool m_mouseIsOver = false;
    bool m_dragStarted = false;
    bool m_selected = false;
    AudioGUID m_mouseOverSound;
    bool m_rowEnabled = true;
};
