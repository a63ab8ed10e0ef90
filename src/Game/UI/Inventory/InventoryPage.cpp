/*
 * Shows a character's inventory as a filtered list of rows and as icons in the hand and pocket
 * slots, and lets items be dragged off the panels into the world. SetCharacter chooses whose items
 * are shown, Refresh rebuilds rows and slots from them, and Update calls Refresh when the player's
 * inventory reports a change. A drop takes two steps: HandleDrop notes the item, count and place
 * and opens a box, whose actions then change the count, confirm or cancel. Rows, icons and
 * m_dropItem are plain pointers to items that may vanish during play, so they are cleared on
 * hiding and the drop item is looked up again before it is used.
 */
#include "Game/UI/Inventory/InventoryPage.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/String/StringUtilities.h"
#include "Game/Audio/AudioManager.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/Input/GameInputDeviceManager.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/ItemFactory.h"
#include "Game/Items/ItemPickupFactory.h"
#include "Game/UI/GamePageHost.h"
#include "Game/UI/Inventory/ItemListEntry.h"
#include "Game/UI/Inventory/ItemSlot.h"
#include "Game/UI/Inventory/UIInventoryItem.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/OrthoCamera.h"
#include "UI/UIButton.h"
#include "UI/UIContainer.h"
#include "UI/UILabel.h"
#include "UI/UIManager.h"
#include "UI/UIScrollableList.h"

#include <algorithm>
#include <cstddef>

namespace
{
struct FilterAction
{
    const char* name;
    int32_t filter;
};
const FilterAction FilterActions[] = {
    {"Filter_ALL", InventoryFilter_All},           {"Filter_CLOTHES", InventoryFilter_Clothes},
    {"Filter_WEAPONS", InventoryFilter_Weapons},   {"Filter_FOOD", InventoryFilter_Food},
    {"Filter_BUILDING", InventoryFilter_Building}, {"Filter_QUEST", InventoryFilter_Quest},
};

const wchar_t* const PocketNames[Inventory::QuickSlotCount] = {L"Pocket1", L"Pocket2", L"Pocket3", L"Pocket4",
                                                                L"Pocket5", L"Pocket6", L"Pocket7", L"Pocket8",
                                                                L"Pocket9", L"Pocket10"};

// Each char is widened by itself without any decoding, so only plain ASCII names come through
// unchanged.
std::wstring Widen(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}
} // namespace

InventoryPage::InventoryPage(ScriptTableAccessor& table) : PlayPage(table)
{
    FindPageElements();
}

InventoryPage::~InventoryPage()
{
}

void InventoryPage::SetScriptSpace(ScriptSpace* space)
{
    UIPage::SetScriptSpace(space);
    ScriptTableAccessor globals;
    if (ReadPageGlobals(space, globals))
        m_layout.LoadLayout(globals);
    // The constructor's lookup ran before this script space was set, so the elements are looked up
    // once more.
    FindPageElements();
    DeselectRows(nullptr);
    // The drop box waits hidden until an item is dropped.
    if (UIElement* box = FindElement(L"DropConfirmBox", false))
        box->SetVisible(false);
}

void InventoryPage::FindPageElements()
{
    m_layout.FindElements(this);
    m_itemList = FindElementT<UIScrollableList>(L"ItemScrollList", true);
    for (int32_t i = 0; i < Inventory::QuickSlotCount; ++i)
        m_slots[EquipLocation_Pocket1 + i] = FindElementT<ItemSlot>(PocketNames[i], true);
    m_slots[EquipLocation_PrimaryItem] = FindElementT<ItemSlot>(L"PrimaryItem", true);
    m_slots[EquipLocation_SecondaryItem] = FindElementT<ItemSlot>(L"SecondaryItem", true);
}

Character* InventoryPage::FindPlayer()
{
    GamePageHost* host = GamePageHost::Get();
    return host ? host->GetPlayer() : nullptr;
}

Inventory* InventoryPage::GetInventory() const
{
    return m_character ? m_character->GetInventory() : nullptr;
}

void InventoryPage::EnterPlayPage(const PlayPageEntry& entry)
{
    SetCharacter(entry.player);
}

void InventoryPage::SetCharacter(Character* character)
{
    // Set before Refresh, which reaches the inventory through it. With a null character Refresh
    // empties the slots but leaves the rows alone; those are cleared by ForgetShownItems.
    m_character = character;
    Refresh();
    m_layout.UpdateCapacityAndMoney(m_character);
}

void InventoryPage::SelectItem(InventoryItem* /*item*/, bool /*inventorySide*/, bool /*selected*/)
{
}

void InventoryPage::SetVisible(bool visible)
{
    UIPage::SetVisible(visible);
    if (!visible)
    {
        // A box left open would act on an item the next character may not have; rows and
        // icons kept while hidden would name items that play may use up meanwhile.
        CancelDrop();
        m_character = nullptr;
        ForgetShownItems();
    }
}

// Rows lose their item and are hidden but stay in the container, where RebuildItemList fills them
// again. Slot icons are destroyed outright, as RefreshSlots makes new ones each time.
void InventoryPage::ForgetShownItems()
{
    UIContainer* container = m_itemList ? m_itemList->GetContainer() : nullptr;
    if (container)
        for (UIElement* child : container->GetChildren())
            if (ItemListEntry* row = dynamic_cast<ItemListEntry*>(child))
            {
                row->SetItem(nullptr, true);
                row->Deselect();
                row->SetVisible(false);
            }
    for (ItemSlot* slot : m_slots)
        if (slot)
            slot->DestroyIcon();
}

void InventoryPage::OnShow(int32_t width, int32_t height)
{
    m_layout.Layout(width, height);
}

void InventoryPage::Update(float dt)
{
    // Checked before the elements are updated: the box's icon, the rows and the slot icons
    // must not read an item that has left the inventory (and may be deleted) since the last
    // frame, so a changed inventory is shown afresh first.
    if (m_dropItem && !FindLiveDropItem())
        CancelDrop();
    Character* player = FindPlayer();
    Inventory* inventory = player ? player->GetInventory() : nullptr;
    if (inventory && inventory->HasChanged())
    {
        Refresh();
        // Cleared once rows and slots are up to date; left set, it would cause a rebuild at every
        // frame.
        inventory->ClearChanged();
    }
    UIPage::Update(dt);
}

void InventoryPage::Refresh()
{
    RebuildItemList();
    RefreshSlots();
    if (m_character)
        m_layout.UpdateCapacityAndMoney(m_character);
}

void InventoryPage::RebuildItemList()
{
    Inventory* inventory = GetInventory();
    if (!inventory || !m_itemList)
        return;
    UIContainer* container = m_itemList->GetContainer();
    if (!container)
    {
        m_itemList->ClearElements(); // reports the missing container
        return;
    }
    // The rows already made are shown again with the new items, in list order; only what
    // the list lacks is made from the template, and rows left over are hidden, without an
    // item, for the next time the list grows. Making a row costs far more than filling
    // one, so does deleting it, and the list is laid out once at the end rather than at
    // every row.
    Vector<UIElement*> rows = container->GetChildren();
    // Rows before this index are filled, and those from it on are free. With five rows and three
    // matching items, rows 0 to 2 are filled and 3 and 4 hidden; with seven items, two rows are
    // added.
    size_t used = 0;
    for (InventoryItem* item : inventory->GetItems())
    {
        if (m_filter != InventoryFilter_All && item->GetSetupInfo().inventoryFilter != m_filter)
            continue;
        if (!ListsItem(*item))
            continue;
        ItemListEntry* row = nullptr;
        // Erasing a foreign element moves the next one to the same index, so used does not advance
        // here. The loop ends at the first real row or at the end of the list.
        while (!row && used < rows.size())
        {
            row = dynamic_cast<ItemListEntry*>(rows[used]);
            if (!row)
            {
                // Not a row: it has no place in the list.
                container->RemoveChild(rows[used]);
                DeleteElement(rows[used]);
                rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(used));
            }
        }
        if (row)
        {
            row->Deselect();
            row->SetVisible(true);
        }
        else
        {
            row = CreateDynamicElementT<ItemListEntry>("ItemListEntry");
            // The list stops short if no row can be made, but the rows filled so far are still
            // laid out below.
            if (!row)
                break;
            rows.push_back(row);
            // The qualified call goes straight to the base class and passes by any AddChild of the
            // container's own; the layout is left to the one call at the end.
            container->UIElement::AddChild(row);
        }
        row->SetItem(item, true);
        ++used;
    }
    for (size_t i = used; i < rows.size(); ++i)
    {
        if (ItemListEntry* spare = dynamic_cast<ItemListEntry*>(rows[i]))
        {
            // A spare row must not keep its old item, which may be deleted while the row is
            // hidden.
            spare->SetItem(nullptr, true);
            spare->Deselect();
        }
        rows[i]->SetVisible(false);
    }
    container->Layout();
}

void InventoryPage::RefreshSlots()
{
    // Emptied before the inventory is looked for, so that no old icon stays when there is none.
    for (ItemSlot* slot : m_slots)
        if (slot)
            slot->DestroyIcon();
    Inventory* inventory = GetInventory();
    if (!inventory)
        return;
    // Makes an icon for an item and offers it to the slot. The icon is the slot's only if SetIcon
    // accepts it; until then it belongs to this code, which deletes it on a refusal.
    auto fill = [this](int32_t location, InventoryItem* item) {
        ItemSlot* slot = m_slots[location];
        if (!slot || !item)
            return;
        UIInventoryItem* icon = CreateDynamicElementT<UIInventoryItem>("UIInventoryItem");
        if (!icon)
            return;
        icon->SetItem(item);
        if (!slot->SetIcon(icon))
            DeleteElement(icon);
    };
    fill(EquipLocation_PrimaryItem, inventory->GetPrimaryItem());
    fill(EquipLocation_SecondaryItem, inventory->GetSecondaryItem());
    for (int32_t i = 0; i < Inventory::QuickSlotCount; ++i)
        fill(EquipLocation_Pocket1 + i, inventory->GetQuickSlot(i));
}

// Matches without regard to case. An unknown name gives -1, which makes SetFilter keep the filter
// it has.
int32_t InventoryPage::FilterOfAction(const std::string& action)
{
    for (const FilterAction& entry : FilterActions)
        if (CaseInsensitiveEqual(action, std::string(entry.name)))
            return entry.filter;
    return -1;
}

void InventoryPage::SetFilter(const std::string& buttonName)
{
    // An empty or overlong name is turned away before it is used for a lookup, and changes neither
    // the buttons nor the list.
    if (buttonName.empty() || buttonName.size() > MaxFilterNameLength)
        return;
    UIButton* button = FindElementT<UIButton>(Widen(buttonName), true);
    UIElement* indicator = FindElement(L"FilterIndicator", true);
    // The old button is released only if it is still pressed, so a state given to it meanwhile is
    // kept. This comes before the new button is pressed, because the two may be the same one.
    if (m_filterButton && m_filterButton->GetState() == UIButton::State_Pressed)
        m_filterButton->SetState(UIButton::State_Idle);
    m_filterButton = nullptr;
    if (button && indicator)
    {
        const Vector3 at = indicator->GetLocalPosition();
        // Only the height follows the button: an indicator at (12, 80, 0) goes to (12, 140, 0) for
        // a button at y = 140.
        indicator->SetLocalPosition(Vector3(at.x, button->GetLocalPosition().y, at.z));
        button->SetState(UIButton::State_Pressed);
        m_filterButton = button;
    }
    // Taken from the name and not from the button, so the list is filtered even where the button
    // or the indicator is absent.
    const int32_t filter = FilterOfAction(buttonName);
    if (filter >= 0)
        m_filter = filter;
    Refresh();
}

// Deselects the rows other than the given one; with null no row is spared.
void InventoryPage::DeselectRows(ItemListEntry* except)
{
    UIContainer* container = m_itemList ? m_itemList->GetContainer() : nullptr;
    if (!container)
        return;
    for (UIElement* child : container->GetChildren())
    {
        ItemListEntry* row = dynamic_cast<ItemListEntry*>(child);
        if (row && row != except)
            row->Deselect();
    }
}

void InventoryPage::PickUpItem(InventoryItem* item)
{
    UIManager* manager = UIManager::Find();
    // Only one element can be dragged at a time, so a second pick-up does nothing while a drag is
    // under way.
    if (!manager || manager->GetDraggedElement() || !item)
        return;
    UIInventoryItem* icon = CreateDynamicElementT<UIInventoryItem>("UIInventoryItem");
    if (!icon)
        return;
    icon->SetItem(item);
    icon->SetWorldPosition(manager->GetMousePosition());
    // A refused drag leaves the icon with this method, which has to delete it; an accepted one
    // goes on to join the page's elements.
    if (!manager->BeginDrag(icon, nullptr))
    {
        DeleteElement(icon);
        return;
    }
    // Rows pick items up inside the page's event walk.
    AddElementLater(icon);
    PlayUISound(L"AUDIO_EVENT_SOUND_UI_MOUSEPICKUP");
}

void InventoryPage::FinishDrop(UIElement* element)
{
    // Still the manager's dragged element until the drop is over: destroyed after it.
    if (element)
        DestroyElementLater(element);
    DeselectRows(nullptr);
    PlayUISound(L"AUDIO_EVENT_SOUND_UI_MOUSEDROP");
}

bool InventoryPage::IsOverPanel(const Vector3& point, UIElement* dragged)
{
    for (UIElement* element : GetElements())
    {
        // The dragged element lies under the mouse itself, so counting it would make every drop
        // look like one on a panel.
        if (element == dragged || !element->IsVisible())
            continue;
        if (UIBoxContains(element->GetBoundingBox(true), point))
            return true;
    }
    return false;
}

bool InventoryPage::HandleDrop(UIElement* /*dragOwner*/, UIElement* dragged, Vector3* /*dragStart*/,
                               const Vector3& point)
{
    if (!dragged)
        return false;
    // Letting go over a visible element of the page only ends the drag; the item stays in the
    // inventory.
    if (IsOverPanel(point, dragged))
    {
        FinishDrop(dragged);
        return true;
    }
    UIInventoryItem* icon = dynamic_cast<UIInventoryItem*>(dragged);
    InventoryItem* item = icon ? icon->GetItem() : nullptr;
    if (item)
    {
        if (item->GetSetupInfo().inventoryFilter == InventoryFilter_NotDroppable)
        {
            FinishDrop(dragged);
            return true;
        }
        // The item is only noted here and stays in the inventory until the box is confirmed. The
        // count starts at the whole stack.
        m_dropItem = item;
        m_dropCount = item->GetCount();
    }

    // The place in the world is taken now, because the mouse will have moved to the box's buttons
    // by the time the drop is confirmed. Without a host, input devices or a camera it stays at the
    // origin.
    m_dropPosition = Vector3(0.0f, 0.0f, 0.0f);
    GamePageHost* host = GamePageHost::Get();
    if (host && host->GetInputDevices() && host->GetCamera())
        m_dropPosition = host->GetInputDevices()->GetMouseWorldPosition(host->GetCamera());

    if (UIElement* box = FindElement(L"DropConfirmBox", true))
    {
        box->SetVisible(true);
        box->SetWorldPosition(point);
        if (item)
        {
            // The box's icon names the item as well, so CancelDrop has to clear it along with
            // m_dropItem.
            if (UIInventoryItem* boxIcon = FindElementT<UIInventoryItem>(L"BuySellItemIcon", true))
                boxIcon->SetItem(item);
            ShowDropCount();
        }
    }
    FinishDrop(dragged);
    return true;
}

void InventoryPage::ShowDropCount()
{
    if (UILabel* label = FindElementT<UILabel>(L"BuySellQuantityLabel", false))
        label->SetText(std::to_wstring(m_dropCount));
}

InventoryItem* InventoryPage::FindLiveDropItem() const
{
    Inventory* inventory = GetInventory();
    if (!m_dropItem || !inventory)
        return nullptr;
    // Compares pointers only and never reads through m_dropItem, which may point to an item
    // already deleted.
    const Vector<InventoryItem*>& items = inventory->GetItems();
    return std::find(items.begin(), items.end(), m_dropItem) != items.end() ? m_dropItem : nullptr;
}

// Also the clean-up after a confirmed drop and on hiding the page. It touches only the box and the
// notes about the drop, not the item.
void InventoryPage::CancelDrop()
{
    if (UIElement* box = FindElement(L"DropConfirmBox", true))
        box->SetVisible(false);
    if (UIInventoryItem* boxIcon = FindElementT<UIInventoryItem>(L"BuySellItemIcon", false))
        boxIcon->ClearItem();
    m_dropItem = nullptr;
    m_dropCount = 0;
}

bool InventoryPage::HandleAction(const std::string& action, const Vector<std::string>& params)
{
    // The frame's tab actions are tried first, then the page's own, and what is left goes to the
    // base page.
    if (m_layout.HandleAction(action, params))
        return true;
    // The frame's filter column lists the player's items through the filter on every page
    // of the frame (told apart with case, as the equipment page does).
    if (action.compare(0, 7, "Filter_") == 0)
    {
        SetFilter(action);
        return true;
    }
    if (CaseInsensitiveEqual(action, std::string("DropItemCancel")))
    {
        CancelDrop();
        return true;
    }
    if (CaseInsensitiveEqual(action, std::string("DropItemConfirm")))
    {
        // The item may have been used up or moved while the box was open: only an item
        // the list still holds is dropped, and never more of it than there is.
        InventoryItem* item = FindLiveDropItem();
        if (item)
        {
            // If 5 were chosen and only 3 are left, the count becomes 3 and the whole item is
            // dropped; the lower bound keeps it at 1 or more.
            m_dropCount = std::max(1, std::min(m_dropCount, item->GetCount()));
            DropItem(item);
        }
        // Closed whether or not something was dropped, and before Refresh, so the box lets go of
        // the item first.
        CancelDrop();
        Refresh();
        return true;
    }
    if (CaseInsensitiveEqual(action, std::string("DropCountUp")))
    {
        InventoryItem* item = FindLiveDropItem();
        if (item && m_dropCount < item->GetCount())
        {
            ++m_dropCount;
            ShowDropCount();
        }
        return true;
    }
    if (CaseInsensitiveEqual(action, std::string("DropCountDown")))
    {
        // The count stops at 1: from 2 it goes to 1, and from 1 it stays. The item is not read
        // here, so a null check is enough.
        if (m_dropItem && m_dropCount >= 2)
        {
            --m_dropCount;
            ShowDropCount();
        }
        return true;
    }
    return UIPage::HandleAction(action, params);
}

void InventoryPage::DropItem(InventoryItem* item)
{
    Inventory* inventory = GetInventory();
    if (!inventory || !item)
        return;
    GamePageHost* host = GamePageHost::Get();
    GameWorld* world = host ? host->GetWorld() : nullptr;
    // With the full count the item itself changes hands: 5 out of 5 moves it as it is, while 2 out
    // of 5 makes a new item of 2 below and takes 2 off the stack.
    if (m_dropCount >= item->GetCount())
    {
        // Out of the inventory first: the pickup takes the item over (and deletes it when
        // none can be made), so the inventory must no longer name it.
        inventory->RemoveItem(item, false);
        ItemPickupFactory::CreateItemPickup(world, item, Vector3(0.0f, 0.0f, 0.0f), m_dropPosition);
        return;
    }
    ItemFactory* factory = ItemFactory::GetMain();
    InventoryItem* part = factory ? factory->CreateItem(item->GetName().c_str(), m_dropCount) : nullptr;
    if (!part)
        return;
    // A copy of the name, so that RemoveItemAmount is not handed text belonging to an item it may
    // change or delete.
    const std::wstring name = item->GetName();
    // The stack shrinks only once the pickup exists, so a failed drop costs the character nothing.
    if (ItemPickupFactory::CreateItemPickup(world, part, Vector3(0.0f, 0.0f, 0.0f), m_dropPosition))
        inventory->RemoveItemAmount(name.c_str(), m_dropCount);
}

// Without an audio manager the page simply stays silent.
void InventoryPage::PlayUISound(const wchar_t* eventName)
{
    AudioManager* audio = AudioManager::Find();
    if (audio)
        audio->PlayOneShot(audio->LookupGUID(eventName));
}
