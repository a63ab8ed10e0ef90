/*
 * Links one equipment location to the character's inventory and shows the result as a single child
 * icon. A press detaches the icon, gives it to the page and unequips the item; a drop enters
 * through AcceptDragObject, where CanEquip both checks and equips, after which the icon is
 * attached, swapped with the source slot's or duplicated there. The inventory is thus changed
 * before the icons are, and the icon helpers themselves leave it alone. Replaced icons are handed
 * to the page for later deletion, because the handlers run inside its event walk.
 */
#include "Game/UI/Inventory/ItemSlot.h"

#include "Core/Assert.h"
#include "Core/WideFormat.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/Items/EquipInfo.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Quest/QuestManager.h"
#include "Game/UI/Inventory/CharacterScreensCommon.h"
#include "Game/UI/Inventory/InventoryPage.h"
#include "Game/UI/Inventory/ToolTip.h"
#include "Game/UI/Inventory/UIInventoryItem.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/TextRenderTextureObject.h"
#include "UI/UIImage.h"
#include "UI/UILabel.h"
#include "UI/UIManager.h"

#include <algorithm>

namespace
{
const Vector4 LockedColour(1.0f, 0.0f, 0.0f, 1.0f);
const Vector4 FrameColour(0.3f, 0.3f, 0.3f, 1.0f);
const Vector4 ItemNameColour(1.0f, 1.0f, 1.0f, 1.0f);
const Vector4 EmptyColour(0.36f, 0.6f, 0.93f, 1.0f);
const wchar_t* const EmptySlotText = L"- Empty Slot -";
const char* const IconTemplate = "UIInventoryItem";

void SetLabelColour(UILabel* label, const Vector4& colour)
{
    if (label && label->GetTextObject())
        label->GetTextObject()->SetColor(colour);
}

bool IsPocketLocation(int32_t location)
{
    // Both ends count. Callers subtract EquipLocation_Pocket1 to get a quick slot index, so
    // Pocket1 gives 0 and Pocket10 gives 9.
    return location >= EquipLocation_Pocket1 && location <= EquipLocation_Pocket10;
}

bool IsHandLocation(int32_t location)
{
    return location == EquipLocation_PrimaryItem || location == EquipLocation_SecondaryItem;
}

bool IsDefaultItem(const Inventory* inventory, const InventoryItem* item)
{
    // The null test on the item matters: without it a null item would match an inventory that has
    // no bare-hand item.
    return inventory && item &&
           (item == inventory->GetDefaultPrimaryItem() || item == inventory->GetDefaultSecondaryItem());
}

// Whether the inventory holds the item (or it is one of its bare-hand items), found by
// identity: an icon may outlive its item, which is then never dereferenced.
bool Holds(const Inventory* inventory, const InventoryItem* item)
{
    // The inventory must not be null: IsDefaultItem tolerates that, but the list access after it
    // does not.
    if (IsDefaultItem(inventory, item))
        return true;
    const Vector<InventoryItem*>& items = inventory->GetItems();
    return std::find(items.begin(), items.end(), item) != items.end();
}

bool InTutorial()
{
    // Without a quest manager the game counts as being outside the tutorial, so no slot is locked.
    QuestManager* quests = QuestManager::Find();
    return quests && quests->IsInTutorial();
}
} // namespace

ItemSlot::ItemSlot(ScriptTableAccessor& table) : UIElement(table)
{
    const std::string location = table.GetString("equipLocation", "", false);
    // A slot without the key keeps the location's initial value.
    if (!location.empty())
        m_equipLocation = EquipLocationFromName(location.c_str());
    m_frameImage = FindElementT<UIImage>(L"EquipSlotImage", true);
    m_nameLabel = FindElementT<UILabel>(L"EquipSlotNameLabel", true);
    m_weightLabel = FindElementT<UILabel>(L"EquipSlotWeightLabel", true);
    RefreshLabels(false);
}

// The icon is a child: the element's destructor deletes it.
ItemSlot::~ItemSlot() {}

bool ItemSlot::IsPocket() const
{
    return IsPocketLocation(m_equipLocation);
}

bool ItemSlot::IsHand() const
{
    return IsHandLocation(m_equipLocation);
}

bool ItemSlot::IsLocked() const
{
    // The location range alone locks nothing; the same slots are free once the tutorial is over.
    return m_equipLocation >= LockedLocationFirst && m_equipLocation <= LockedLocationLast && InTutorial();
}

InventoryPage* ItemSlot::GetInventoryPage() const
{
    return dynamic_cast<InventoryPage*>(m_page);
}

Inventory* ItemSlot::GetInventory() const
{
    InventoryPage* page = GetInventoryPage();
    Character* character = page ? page->GetCharacter() : nullptr;
    return character ? character->GetInventory() : nullptr;
}

void ItemSlot::Update(float dt)
{
    // Set on each update, so a change of the lock shows without anyone notifying the slot.
    if (m_frameImage)
        m_frameImage->SetColor(IsLocked() ? LockedColour : FrameColour);
    // Repeated here so that a hand emptied by a drag gets its bare-hand icon back.
    ShowDefaultItem();
    UIElement::Update(dt);
}

void ItemSlot::UpdateTransform()
{
    UIElement::UpdateTransform();
}

AABB ItemSlot::GetBoundingBox(bool includeChildren)
{
    // This box is also the drop area tested by AcceptDragObject; without a frame image the
    // element's own box serves.
    if (!m_frameImage)
        return UIElement::GetBoundingBox(includeChildren);
    AABB box = m_frameImage->GetBoundingBox(false);
    // The icon's own picture: its count badge lies within the frame.
    if (includeChildren && m_icon && m_icon->IsVisible())
        box.Merge(m_icon->GetBoundingBox(false));
    return box;
}

void ItemSlot::ShowDefaultItem()
{
    if (!IsHand() || m_icon)
        return;
    Inventory* inventory = GetInventory();
    if (!inventory)
        return;
    // The bare-hand item is shown when the inventory reports nothing in this hand or that very
    // item.
    const bool primary = m_equipLocation == EquipLocation_PrimaryItem;
    InventoryItem* held = primary ? inventory->GetPrimaryItem() : inventory->GetSecondaryItem();
    InventoryItem* bare = primary ? inventory->GetDefaultPrimaryItem() : inventory->GetDefaultSecondaryItem();
    // A hand holding something else is shown by the page's next refresh.
    if (!bare || (held && held != bare))
        return;
    // Tried once for each bare hand: a page without the template would report every frame.
    if (m_defaultIconRefused == bare)
        return;
    // The page cannot be null here, since GetInventory above reached the inventory through it.
    UIInventoryItem* icon = GetInventoryPage()->CreateDynamicElementT<UIInventoryItem>(IconTemplate);
    if (!icon)
    {
        m_defaultIconRefused = bare;
        return;
    }
    icon->SetItem(bare);
    // AttachIcon suffices because the slot is known to have no icon; the inventory is not touched.
    AttachIcon(icon);
}

void ItemSlot::OnMouseOver(const Vector3& point)
{
    UIElement::OnMouseOver(point);
    if (m_icon && m_icon->GetItem() && GetInventoryPage())
        ShowItemToolTip(m_page, m_icon->GetItem(), point, ToolTipAnchor_AboveLeft);
}

void ItemSlot::OnMouseLeave(const Vector3& point)
{
    UIElement::OnMouseLeave(point);
    if (m_icon && m_icon->GetItem())
        HideItemToolTip(m_page, m_icon->GetItem());
}

void ItemSlot::OnMousePressed(const Vector3& point)
{
    if (!m_icon || !m_icon->GetItem())
        return;
    Inventory* inventory = GetInventory();
    InventoryItem* item = m_icon->GetItem();
    // The bare-hand items stand for an empty hand: there is nothing to pick up.
    if (!inventory || IsLocked() || IsDefaultItem(inventory, item) || !Holds(inventory, item))
        return;
    UIManager* manager = UIManager::Find();
    // Nothing has changed yet at this point, so a refused drag leaves the icon in place and the
    // item equipped.
    if (!manager || !manager->BeginDrag(m_icon, this))
        return;
    HideItemToolTip(m_page, item);
    // The icon must stop being this slot's child before it becomes an element of the page.
    UIInventoryItem* icon = DetachIcon();
    // Inside the page's event walk: the icon joins the page's elements after it.
    m_page->AddElementLater(icon);
    icon->SetWorldPosition(point);
    RefreshLabels(true);
    // From here the item is only carried by the drag; a slot that takes it equips it again through
    // CanEquip.
    Unequip(item);
}

// The slot's location selects the inventory call, and in the primary hand the item's type does
// too, as clothing there is taken off by another call than a held item.
void ItemSlot::Unequip(InventoryItem* item)
{
    Inventory* inventory = GetInventory();
    if (!inventory)
        return;
    if (m_equipLocation == EquipLocation_PrimaryItem)
    {
        if (item->GetItemType() == ItemType_Clothing)
            inventory->UnequipClothing(item);
        else
            inventory->UnequipHeldItem(item);
    }
    else if (m_equipLocation == EquipLocation_SecondaryItem || CharacterScreensCommon::IsClothingLocation(m_equipLocation))
        inventory->UnequipItem(item);
    else if (IsPocket())
        inventory->ClearQuickSlot(m_equipLocation - EquipLocation_Pocket1);
    else
        LogError(L"Unknown equip location: %d", m_equipLocation);
}

// True means the icon found a place, here or back in its source slot; false leaves it to the
// caller.
bool ItemSlot::AcceptDragObject(UIElement* dragged, const Vector3& point, bool)
{
    if (!UIBoxContains(GetBoundingBox(true), point))
        return false;
    UIManager* manager = UIManager::Find();
    // Null when the drag began elsewhere, for example in a list row; there is then no slot to
    // return to or swap with.
    ItemSlot* source = manager ? dynamic_cast<ItemSlot*>(manager->GetDragOwner()) : nullptr;
    UIInventoryItem* element = dynamic_cast<UIInventoryItem*>(dragged);
    // A locked slot takes nothing; what came from another slot goes back there rather than
    // being put away by the page (which would leave it unequipped).
    if (IsLocked())
        return source && source != this && element ? ReturnToSource(source, element) : false;
    UIInventoryItem* current = m_icon;
    // A bare-hand icon stands for an empty hand: nothing to swap with.
    if (current && IsDefaultItem(GetInventory(), current->GetItem()))
        current = nullptr;
    // On success this call has already equipped the item here, so all that follows only arranges
    // icons, apart from the source slot's own CanEquip calls.
    if (!CanEquip(dragged, this))
        return source ? ReturnToSource(source, element) : false;
    if (source && source != this)
    {
        // A swap needs a real item here and two slots of the same kind. Dragging Pocket2 onto an
        // empty Pocket5 falls through to SetIcon instead.
        const bool bothPockets = IsPocket() && source->IsPocket();
        const bool bothHands = IsHand() && source->IsHand();
        if (current && (bothPockets || bothHands))
            return SwapIcons(source, this, current, element);
        // An item may sit in a hand and a pocket at once, so a drag between the two leaves it
        // shown in both.
        if ((IsPocket() && source->IsHand()) || (IsHand() && source->IsPocket()))
            return CopyToSource(this, source, element);
    }
    return SetIcon(element);
}

bool ItemSlot::ReturnToSource(ItemSlot* source, UIInventoryItem* element)
{
    // The press that began the drag unequipped the item, so CanEquip is needed here to equip it in
    // the source again, not just to ask.
    if (!element || !CanEquip(element, source))
        return false;
    return source->SetIcon(element);
}

bool ItemSlot::SwapIcons(ItemSlot* source, ItemSlot* target, UIInventoryItem* targetIcon, UIInventoryItem* element)
{
    // This equips the displaced item in the source slot. If it is refused there, the dragged icon
    // simply replaces the displaced one, which SetIcon discards.
    if (!CanEquip(targetIcon, source))
        return target->SetIcon(element);
    // Detached rather than destroyed, because this icon moves on to the source slot.
    target->DetachIcon();
    const bool attached = target->AttachIcon(element);
    // The press emptied the source, but ShowDefaultItem may have put a bare-hand icon there during
    // the drag.
    source->DestroyIcon();
    if (!source->AttachIcon(targetIcon))
        source->DiscardIcon(targetIcon);
    return attached;
}

// Dragging a weapon from the primary hand to Pocket2 has already set quick slot 1; the copy then
// puts the weapon back in the hand, so each slot has its own icon.
bool ItemSlot::CopyToSource(ItemSlot* target, ItemSlot* source, UIInventoryItem* element)
{
    InventoryPage* page = target->GetInventoryPage();
    UIInventoryItem* copy = page ? page->CreateDynamicElementT<UIInventoryItem>(IconTemplate) : nullptr;
    if (copy)
    {
        copy->SetItem(element->GetItem());
        // A copy the source refuses has no owner and must be discarded; the target still gets the
        // dragged icon.
        if (!CanEquip(copy, source) || !source->SetIcon(copy))
            target->DiscardIcon(copy);
    }
    return target->SetIcon(element);
}

bool ItemSlot::SetIcon(UIInventoryItem* icon)
{
    // An icon dropped back on the slot that still holds it must not be destroyed just before it is
    // attached.
    if (icon != m_icon)
        DestroyIcon();
    const bool attached = AttachIcon(icon);
    // AttachIcon returns early for null, so this call is what keeps the labels right when
    // SetIcon(nullptr) empties the slot.
    RefreshLabels(false);
    return attached;
}

// Overwrites m_icon without removing an earlier one, so callers detach or destroy that first. Null
// is the only refusal.
bool ItemSlot::AttachIcon(UIInventoryItem* icon)
{
    if (!icon)
        return false;
    m_icon = icon;
    RefreshLabels(false);
    AddChild(icon);
    // A dragged icon arrives with the position it was moved to, so it is put back at the slot's
    // origin and at full size.
    icon->SetLocalPosition(Vector3(0.0f, 0.0f, 0.0f));
    icon->SetLocalScale(Vector2(1.0f, 1.0f));
    return true;
}

// Ownership passes to the caller: once removed from the children, the icon is no longer deleted
// with the slot.
UIInventoryItem* ItemSlot::DetachIcon()
{
    UIInventoryItem* icon = m_icon;
    m_icon = nullptr;
    if (icon)
        RemoveChild(icon);
    return icon;
}

void ItemSlot::DestroyIcon()
{
    if (!m_icon)
        return;
    DiscardIcon(DetachIcon());
    RefreshLabels(false);
}

// Deletion goes through the icon's own page, or this slot's page if it has none; only without
// either is the icon deleted at once.
void ItemSlot::DiscardIcon(UIInventoryItem* icon)
{
    if (!icon)
        return;
    // Unlinked first so that no parent keeps a pointer to an icon about to be deleted.
    if (icon->GetParent())
        icon->GetParent()->RemoveChild(icon);
    // The slot's handlers run inside the page's event walk: the page deletes it after.
    if (UIPage* page = icon->GetPage() ? icon->GetPage() : m_page)
        page->DestroyElementLater(icon);
    else
        delete icon;
}

void ItemSlot::RefreshLabels(bool showEmpty)
{
    if (!m_nameLabel || !m_weightLabel)
        return;
    InventoryItem* item = m_icon ? m_icon->GetItem() : nullptr;
    const EquipInfo* equip = item ? item->GetEquipInfo() : nullptr;
    // With showEmpty set, the empty text is written even if an icon is present.
    if (!showEmpty && equip)
    {
        SetLabelColour(m_nameLabel, ItemNameColour);
        m_nameLabel->SetText(item->GetShownName());
        // The %g format drops trailing zeros, so 2.50 reads "Weight: 2.5".
        m_weightLabel->SetText(FormatWide(L"Weight: %g", static_cast<double>(equip->GetSetup().traits.weight)));
        return;
    }
    SetLabelColour(m_nameLabel, EmptyColour);
    m_nameLabel->SetText(EmptySlotText);
    m_weightLabel->SetText(std::wstring());
}

// Despite its name this is no mere query: when it returns true, the item has been equipped in the
// slot's location. Call it once per intended move, and place the icon only after it succeeds.
bool ItemSlot::CanEquip(UIElement* icon, ItemSlot* slot)
{
    UIInventoryItem* inventoryIcon = dynamic_cast<UIInventoryItem*>(icon);
    InventoryItem* item = inventoryIcon ? inventoryIcon->GetItem() : nullptr;
    if (!item || !slot)
        return false;
    const int32_t location = slot->m_equipLocation;
    InventoryPage* page = slot->GetInventoryPage();
    Character* character = page ? page->GetCharacter() : nullptr;
    Inventory* inventory = character ? character->GetInventory() : nullptr;
    // Only an item the page's character carries is equipped: an icon may outlive its item,
    // and equipping a stranger's item would take it into this inventory.
    if (inventory && !Holds(inventory, item))
        return false;

    const bool pocket = IsPocketLocation(location);
    const ItemType type = item->GetItemType();
    const bool usable = type == ItemType_Weapon || type == ItemType_Usable || type == ItemType_Consumable ||
                        type == ItemType_Radio;
    if (pocket && !usable)
        return false;
    const EquipInfo* equip = item->GetEquipInfo();
    const bool clothingLocation = CharacterScreensCommon::IsClothingLocation(location);
    if (!equip && (IsHandLocation(location) || clothingLocation))
        return false;
    // Pockets take items by type alone; any other slot also needs equip data that lists its
    // location.
    if (!pocket)
    {
        if (!equip)
            return false;
        // A negative location is turned away before UsesLocation sees it.
        if (location < 0)
        {
            LogError(L"Unknown equipment location %d", location);
            return false;
        }
        if (!equip->UsesLocation(location))
            return false;
    }
    if (type != ItemType_Clothing && clothingLocation)
        return false;

    // These checks come before the first unconditional use of the inventory; the carried-item test
    // above was skipped if there was none.
    if (!page)
    {
        LogError(L"Clothing page is not the proper type");
        return false;
    }
    if (!character)
    {
        LogError(L"Couldn't get clothing page character");
        return false;
    }
    if (!inventory)
        return false;

    // In the tutorial, an item in one of the first three quick slots or the secondary hand can
    // only go to the primary hand. One in quick slot 0 is refused by Pocket4, for instance.
    if (InTutorial() && location != EquipLocation_PrimaryItem)
    {
        for (int32_t quickSlot = 0; quickSlot < 3; ++quickSlot)
            if (inventory->GetQuickSlot(quickSlot) == item)
                return false;
        if (inventory->GetSecondaryItem() == item)
            return false;
    }

    // A hand is passed on explicitly because there are two to choose from, while clothing is
    // equipped without naming the location. A pocket becomes an index, so Pocket4 sets quick slot
    // 3.
    if (IsHandLocation(location))
        inventory->EquipItemAt(item, location);
    else if (clothingLocation)
        inventory->EquipItem(item);
    else if (pocket)
        inventory->SetQuickSlot(location - EquipLocation_Pocket1, item);
    else
    {
        // Nothing was equipped: the slot must not show the item as if it had been.
        LogError(L"Unknown equip location: %d", location);
        return false;
    }
    return true;
}
