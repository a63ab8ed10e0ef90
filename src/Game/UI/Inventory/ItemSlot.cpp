#include "Game/UI/Inventory/ItemSlot.h"

#include "Game/UI/Inventory/UIInventoryItem.h"

ItemSlot::ItemSlot(ScriptTableAccessor& table) : UIElement(table) {}

ItemSlot::~ItemSlot() {}

void ItemSlot::Update(float dt)
{
    UIElement::Update(dt);
}

void ItemSlot::OnMouseOver(const Vector3& point)
{
    UIElement::OnMouseOver(point);
}

void ItemSlot::OnMousePressed(const Vector3&) {}

void ItemSlot::OnMouseLeave(const Vector3& point)
{
    UIElement::OnMouseLeave(point);
}

bool ItemSlot::AcceptDragObject(UIElement*, const Vector3&, bool)
{
    return false;
}

void ItemSlot::UpdateTransform()
{
    UIElement::UpdateTransform();
}

bool ItemSlot::SetIcon(UIInventoryItem*)
{
    return false;
}

bool ItemSlot::AttachIcon(UIInventoryItem*)
{
    return false;
}

UIInventoryItem* ItemSlot::DetachIcon()
{
    UIInventoryItem* icon = m_icon;
    m_icon = nullptr;
    return icon;
}

void ItemSlot::DestroyIcon() {}
void ItemSlot::RefreshLabels(bool) {}

bool ItemSlot::IsLocked() const
{
    return false;
}

bool ItemSlot::IsPocket() const
{
    return m_equipLocation >= 8 && m_equipLocation <= 17;
}

bool ItemSlot::IsHand() const
{
    return m_equipLocation == 6 || m_equipLocation == 7;
}

bool ItemSlot::CanEquip(UIElement*, ItemSlot*)
{
    return false;
}

InventoryPage* ItemSlot::GetInventoryPage() const
{
    return nullptr;
}

Inventory* ItemSlot::GetInventory() const
{
    return nullptr;
}

void ItemSlot::DiscardIcon(UIInventoryItem*) {}
void ItemSlot::Unequip(InventoryItem*) {}
void ItemSlot::ShowDefaultItem() {}

bool ItemSlot::ReturnToSource(ItemSlot*, UIInventoryItem*)
{
    return false;
}

bool ItemSlot::SwapIcons(ItemSlot*, ItemSlot*, UIInventoryItem*, UIInventoryItem*)
{
    return false;
}

bool ItemSlot::CopyToSource(ItemSlot*, ItemSlot*, UIInventoryItem*)
{
    return false;
}
