#pragma once
// An equipment slot of an inventory page, bound to one equipment location ("equipLocation",
// a name such as "PrimaryItem" or "Pocket3"): it holds the icon of what is equipped there,
// equips an item icon dropped on it, unequips what is dragged out of it and names the item
// and its weight. Children: "EquipSlotImage" (UIImage, the frame, red while the slot is
// locked), "EquipSlotNameLabel" and "EquipSlotWeightLabel" (UILabel).
//
// While the game is in a tutorial section the secondary hand and Pocket1 to Pocket3 are
// locked: they neither take nor give icons. The bare-hand items a hand falls back to are
// never picked up, and an empty hand slot shows its bare-hand item.
//
// Handlers run inside the page's event walk: icons are added and destroyed through the
// page's deferred calls there.

#include "UI/UIElement.h"

#include <cstdint>

class Inventory;
class InventoryItem;
class InventoryPage;
class UIImage;
class UIInventoryItem;
class UILabel;

class ItemSlot : public UIElement
{
public:
    explicit ItemSlot(ScriptTableAccessor& table);
    // Destroys the icon it holds.
    ~ItemSlot() override;

    void Update(float dt) override;
    void OnMouseOver(const Vector3& point) override;
    // Picks the icon up (starts dragging it) and unequips its item.
    void OnMousePressed(const Vector3& point) override;
    void OnMouseLeave(const Vector3& point) override;
    // Equips a dropped item icon here, swapping or copying with the slot it came from.
    bool AcceptDragObject(UIElement* dragged, const Vector3& point, bool returning) override;
    void UpdateTransform() override;
    // The frame, and with children the icon in it: the captions under the frame take
    // neither the pointer nor drops, so slots side by side never reach into each other.
    AABB GetBoundingBox(bool includeChildren) override;

    // Replaces (and destroys) the icon, attaches the new one and names it; whether the new
    // icon was attached.
    bool SetIcon(UIInventoryItem* icon);
    // Makes icon a child at the slot's centre; false for null.
    bool AttachIcon(UIInventoryItem* icon);
    // Takes the icon out of the slot without destroying it; the slot's icon becomes null.
    UIInventoryItem* DetachIcon();
    // Detaches and destroys the icon.
    void DestroyIcon();
    // The name and weight of the icon's item, or "- Empty Slot -" (always when showEmpty).
    void RefreshLabels(bool showEmpty);
    // The secondary hand and Pocket1 to Pocket3 during a tutorial section.
    bool IsLocked() const;

    int32_t GetEquipLocation() const { return m_equipLocation; }
    UIInventoryItem* GetIcon() const { return m_icon; }
    bool IsPocket() const;
    bool IsHand() const;

    // Whether the icon's item may go to the slot's location; when it may, it is equipped
    // there.
    static bool CanEquip(UIElement* icon, ItemSlot* slot);

    UIImage* GetFrameImage() const { return m_frameImage; }
    UILabel* GetNameLabel() const { return m_nameLabel; }
    UILabel* GetWeightLabel() const { return m_weightLabel; }

    static constexpr int32_t LockedLocationFirst = 7;
    static constexpr int32_t LockedLocationLast = 10;

private:
    // The page as an inventory page, or null.
    InventoryPage* GetInventoryPage() const;
    // The inventory of the page's character, or null.
    Inventory* GetInventory() const;
    // Destroys an icon: later when the slot is on a page (handlers run in its event walk).
    void DiscardIcon(UIInventoryItem* icon);
    // Unequips what the slot held after its icon was picked up.
    void Unequip(InventoryItem* item);
    // A hand slot without an icon shows the hand's bare-hand item.
    void ShowDefaultItem();

    static bool ReturnToSource(ItemSlot* source, UIInventoryItem* element);
    static bool SwapIcons(ItemSlot* source, ItemSlot* target, UIInventoryItem* targetIcon, UIInventoryItem* element);
    static bool CopyToSource(ItemSlot* target, ItemSlot* source, UIInventoryItem* element);

    int32_t m_equipLocation = -1;
    UIInventoryItem* m_icon = nullptr;
    UIImage* m_frameImage = nullptr;
    UILabel* m_nameLabel = nullptr;
    UILabel* m_weightLabel = nullptr;
    // The bare-hand item whose icon could not be made (not tried again).
    const InventoryItem* m_defaultIconRefused = nullptr;
};
