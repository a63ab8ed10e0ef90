#include "Game/UI/Inventory/ItemListEntry.h"

ItemListEntry::ItemListEntry(ScriptTableAccessor& table) : UIElement(table) {}

ItemListEntry::~ItemListEntry() {}

void ItemListEntry::Initialise(UIElement* parent, UIPage* page)
{
    UIElement::Initialise(parent, page);
}

void ItemListEntry::SetVisible(bool visible)
{
    UIElement::SetVisible(visible);
}

void ItemListEntry::SetEnabled(bool enabled)
{
    m_rowEnabled = enabled;
}

void ItemListEntry::OnMousePressed(const Vector3&) {}
void ItemListEntry::OnMouseOver(const Vector3&) {}
void ItemListEntry::OnMouseUp(const Vector3&) {}
void ItemListEntry::OnMouseEnter(const Vector3&) {}
void ItemListEntry::OnMouseLeave(const Vector3&) {}
void ItemListEntry::OnRightMouseReleased(const Vector3&) {}
void ItemListEntry::OnMouseWheel(const Vector3&, int) {}

void ItemListEntry::SetItem(InventoryItem* item, bool inventorySide)
{
    m_item = item;
    m_inventorySide = inventorySide;
}

void ItemListEntry::RefreshVisuals() {}
void ItemListEntry::RefreshEquippedMark() {}

void ItemListEntry::Deselect()
{
    m_selected = false;
}

void ItemListEntry::HideOwnToolTip() {}
