/*
 * Turns mouse events on a list row into selection, dragging and use of the borrowed item that
 * SetItem binds and paints. A press stores its position and reports to the page; hovering while
 * pressed measures the distance from there and may hand the item to the page's PickUpItem; the
 * button going up ends both press and drag. The handlers share the selected, pressed, hovering and
 * drag-started flags, and RefreshVisuals turns them into highlights. As the item can vanish before
 * the row does, a right click first looks the pointer up in the character's list.
 */
#include "Game/UI/Inventory/ItemListEntry.h"

#include "Core/Assert.h"
#include "Core/WideFormat.h"
#include "Game/Audio/AudioGUIDs.h"
#include "Game/Audio/AudioManager.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/UI/GamePageHost.h"
#include "Game/UI/Inventory/InventoryPage.h"
#include "Game/UI/Inventory/SetColouredIconImage.h"
#include "Game/UI/Inventory/ToolTip.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/TextRenderTextureObject.h"
#include "UI/UIImage.h"
#include "UI/UILabel.h"

#include <algorithm>

namespace
{
void SetLabelColour(UILabel* label, const Vector4& colour)
{
    if (label && label->GetTextObject())
        label->GetTextObject()->SetColor(colour);
}

// Whether the player holds the item in a hand or wears it.
bool IsEquippedByPlayer(const InventoryItem* item)
{
    // The comparison uses the host's player, not the character the page is bound to.
    GamePageHost* host = GamePageHost::Get();
    Character* player = host ? host->GetPlayer() : nullptr;
    Inventory* inventory = player ? player->GetInventory() : nullptr;
    if (!inventory || !item)
        return false;
    if (item == inventory->GetPrimaryItem() || item == inventory->GetSecondaryItem())
        return true;
    // Both end locations are included, and pointers are compared, so a second item of the same
    // kind gets no mark.
    for (int32_t location = EquipLocation_Helmet; location <= EquipLocation_Feet; ++location)
        if (inventory->GetEquippedAt(location) == item)
            return true;
    return false;
}
} // namespace

ItemListEntry::ItemListEntry(ScriptTableAccessor& table) : UIElement(table)
{
    m_mouseOverHighlight = FindElementT<UIElement>(L"ListEntryMouseOver", true);
    m_selectionHighlight = FindElementT<UIElement>(L"ListEntrySelected", true);
    m_itemIcon = FindElementT<UIImage>(L"ItemIcon", true);
    m_nameLabel = FindElementT<UILabel>(L"ItemNameLabel", true);
    m_quantityLabel = FindElementT<UILabel>(L"ItemQuantityLabel", true);
    m_enabledColour = table.GetVector4("enabledColor", m_enabledColour, false);
    m_disabledColour = table.GetVector4("disabledColor", m_disabledColour, false);
    m_holdSelectionAfterClick = table.GetBool("holdSelectionAfterClick", false, true);
    m_mouseOverSound = GetAudioGUIDField(table, "mouseOverSound", false);
    // A pressed row takes the keyboard focus from whatever held it.
    SetFocusable(true);
    // Neither selected nor under the mouse yet.
    RefreshVisuals();
}

ItemListEntry::~ItemListEntry() {}

void ItemListEntry::Initialise(UIElement* parent, UIPage* page)
{
    UIElement::Initialise(parent, page);
    // The cast yields null on another kind of page, which is why the handlers test m_inventoryPage
    // before each use.
    m_inventoryPage = dynamic_cast<InventoryPage*>(page);
    if (page && !m_inventoryPage)
        LogError(L"ItemListEntry isn't on an inventory page");
}

void ItemListEntry::SetVisible(bool visible)
{
    // The base call comes first so that the equipped state has the last word on the mark's
    // visibility.
    UIElement::SetVisible(visible);
    RefreshEquippedMark();
}

void ItemListEntry::SetEnabled(bool enabled)
{
    // The row keeps taking events while disabled: it still shows its tooltip.
    m_rowEnabled = enabled;
    const Vector4& colour = enabled ? m_enabledColour : m_disabledColour;
    SetLabelColour(m_nameLabel, colour);
    SetLabelColour(m_quantityLabel, colour);
}

void ItemListEntry::SetItem(InventoryItem* item, bool inventorySide)
{
    // Only the item and its side change here: selection, press and enabled state carry over when a
    // row is filled again.
    m_item = item;
    m_inventorySide = inventorySide;
    if (item && m_itemIcon)
        ApplyItemIcon(item, m_itemIcon->GetSprite());
    if (m_nameLabel)
        m_nameLabel->SetText(item ? item->GetShownName() : std::wstring());
    if (m_quantityLabel)
    {
        // A count of 1500 shows as 999 and -3 as 0; a row without an item shows empty text instead
        // of a number.
        const int32_t count = item ? std::min(std::max(item->GetCount(), 0), MaxShownCount) : 0;
        m_quantityLabel->SetText(item ? FormatWide(L"%d", count) : std::wstring());
    }
    RefreshEquippedMark();
}

void ItemListEntry::RefreshVisuals()
{
    if (m_mouseOverHighlight && m_selectionHighlight)
    {
        // Selection wins over hover, so the two highlights are not shown together.
        m_mouseOverHighlight->SetVisible(!m_selected && m_mouseIsOver);
        m_selectionHighlight->SetVisible(m_selected);
    }
    RefreshEquippedMark();
}

void ItemListEntry::RefreshEquippedMark()
{
    UIImage* mark = FindElementT<UIImage>(L"EquipSlotImageFull", false);
    if (mark)
        mark->SetVisible(IsEquippedByPlayer(m_item));
}

void ItemListEntry::Deselect()
{
    // The page is not told, so it can deselect rows while handling SelectItem without being called
    // back.
    m_selected = false;
    RefreshVisuals();
}

void ItemListEntry::HideOwnToolTip()
{
    // Without an item any tooltip goes: it cannot be this row's.
    HideItemToolTip(m_page, m_item);
}

void ItemListEntry::OnMousePressed(const Vector3& point)
{
    // The press counts as the row's release for the focus.
    UIElement::OnMouseReleased(point);
    m_pressPosition = point;
    m_pressed = true;
    // Without holding, a press on an enabled row selects it every time; with holding, a second
    // press deselects it. A disabled row ends up unselected either way, and the page still hears
    // of it.
    m_selected = m_rowEnabled && (!m_holdSelectionAfterClick || !m_selected);
    if (m_inventoryPage)
        m_inventoryPage->SelectItem(m_item, m_inventorySide, m_selected);
    HideOwnToolTip();
    RefreshVisuals();
}

void ItemListEntry::OnMouseOver(const Vector3& point)
{
    UIElement::OnMouseOver(point);
    m_mouseIsOver = true;
    if (m_pressed)
    {
        const Vector3 moved = point - m_pressPosition;
        // Squared lengths avoid a root: moving 0.08 on two axes gives 0.0128 and starts the drag,
        // 0.06 on both gives 0.0072 and does not.
        const float distanceSquared = moved.x * moved.x + moved.y * moved.y + moved.z * moved.z;
        if (!m_dragStarted && m_rowEnabled && distanceSquared > DragDistanceSquared && m_inventoryPage && m_item)
        {
            // Set before the pickup so that one press makes only one dragged icon. The row is then
            // selected again, even if the press had just toggled it off.
            m_dragStarted = true;
            m_inventoryPage->PickUpItem(m_item);
            m_selected = true;
            m_inventoryPage->SelectItem(m_item, m_inventorySide, true);
        }
        RefreshVisuals();
        return;
    }
    if (!m_selected && m_item)
        ShowItemToolTip(m_page, m_item, point,
                        m_inventorySide ? ToolTipAnchor_BelowRight : ToolTipAnchor_BelowLeft);
    RefreshVisuals();
}

void ItemListEntry::OnMouseUp(const Vector3&)
{
    // This also arrives on frames without a preceding press, so the page's SelectItem must bear
    // repeated calls with the same state.
    m_pressed = false;
    m_dragStarted = false;
    if (!m_holdSelectionAfterClick)
        m_selected = false;
    if (m_inventoryPage)
        m_inventoryPage->SelectItem(m_item, m_inventorySide, m_selected);
    RefreshVisuals();
}

void ItemListEntry::OnMouseEnter(const Vector3& point)
{
    UIElement::OnMouseEnter(point);
    if (m_selected || IsNullGUID(m_mouseOverSound))
        return;
    if (AudioManager* audio = AudioManager::Find())
        audio->PlayOneShot(m_mouseOverSound);
}

void ItemListEntry::OnMouseLeave(const Vector3& point)
{
    UIElement::OnMouseLeave(point);
    // Only the hover ends here; a press lasts until OnMouseUp.
    m_mouseIsOver = false;
    if (m_item)
        HideItemToolTip(m_page, m_item);
    RefreshVisuals();
}

void ItemListEntry::OnRightMouseReleased(const Vector3&)
{
    if (!m_item || !m_rowEnabled || !m_inventoryPage)
        return;
    Character* character = m_inventoryPage->GetCharacter();
    Inventory* inventory = character ? character->GetInventory() : nullptr;
    if (!inventory || !m_inventoryPage->CanUseItems())
        return;
    // The row may outlive its item until the page rebuilds the list: only an item the
    // character still carries is used.
    const Vector<InventoryItem*>& items = inventory->GetItems();
    if (std::find(items.begin(), items.end(), m_item) == items.end())
        return;
    // The local copy outlives m_item, which is cleared below before the inventory removes the
    // item, so the row keeps no pointer to it.
    InventoryItem* item = m_item;
    if (item->QuickUse(character))
    {
        m_item = nullptr;
        HideItemToolTip(m_page, item);
        inventory->RemoveItem(item, true);
    }
    // Runs whether or not the item was removed, so a use that leaves it in the list is announced
    // too.
    inventory->MarkChanged();
}

void ItemListEntry::OnMouseWheel(const Vector3&, int) {}
