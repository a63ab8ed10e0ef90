#pragma once
// One inventory item shown as a picture: the item's icon in its colours and, for items
// that stack, a count badge in the bottom-right corner (the child label
// "UIInventoryItemCountLabel" on the child image "UIInventoryItemCountBackground"). The
// icon never owns its item. A right click uses the item at once when the player carries
// it; the badge hides while the icon is dragged. Pages build icons from the
// "UIInventoryItem" template of Data/UI/Parts/InventoryIcon.lua.
//
//   UIInventoryItem* icon = page->CreateDynamicElementT<UIInventoryItem>("UIInventoryItem");
//   icon->SetItem(item);
//   icon->LayoutCountBadge(Vector2(64.0f, 64.0f));

#include "Core/Math/Vector2.h"
#include "UI/UIImage.h"

class InventoryItem;
class UILabel;

class UIInventoryItem : public UIImage
{
public:
    explicit UIInventoryItem(ScriptTableAccessor& table);
    ~UIInventoryItem() override;

    // Stores the item and paints the icon with it; nothing without a sprite or an item.
    void SetItem(InventoryItem* item);
    InventoryItem* GetItem() const { return m_item; }
    // Forgets the item without repainting (its holder is about to delete it).
    void ClearItem() { m_item = nullptr; }

    void Update(float dt) override;
    // The count of a stackable item on the badge; the badge hidden for any other.
    void RefreshCountLabel();
    // Puts the badge into the bottom-right corner of a cell of that size.
    void LayoutCountBadge(const Vector2& cellSize);

    // Uses the item when the player's inventory holds it; an item used up is removed from
    // that inventory and deleted, and the icon is left empty.
    void OnRightMouseReleased(const Vector3& point) override;
    void OnDragStart() override;
    void OnDropped() override;

    UILabel* GetCountLabel() const { return m_countLabel; }
    UIImage* GetCountBackground() const { return m_countBackground; }

private:
    bool HasBadge() const { return m_countLabel && m_countBackground; }
    void ShowBadge(bool show);

    InventoryItem* m_item = nullptr;
    UILabel* m_countLabel = nullptr;
    UIImage* m_countBackground = nullptr;
};
