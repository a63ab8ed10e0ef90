/*
 * Takes a trade from a chosen row to the store: SelectItem records the item and the direction,
 * RequestTransaction works out the quantity and opens the panel, Update steps that quantity while
 * a button is held, and CompleteTransaction passes it to the store. The page holds a counted
 * reference to the store but plain pointers to items, so the selection and the rows are cleared
 * wherever stock may have changed or gone. TradePanels holds the element pointers, any of which
 * may be null, and reuses list rows instead of making them anew. Elements must be found before the
 * selection is reset or a store is set.
 */
#include "Game/UI/Store/StorePage.h"

#include "Core/Assert.h"
#include "Core/Math/AABB.h"
#include "Core/WideFormat.h"
#include "Game/Audio/AudioManager.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/InventorySetupInfo.h"
#include "Game/Store/Store.h"
#include "Game/UI/Inventory/ItemListEntry.h"
#include "Game/UI/Inventory/ToolTip.h"
#include "Game/UI/Inventory/UIInventoryItem.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/Renderer/Renderer.h"
#include "UI/UIButton.h"
#include "UI/UIContainer.h"
#include "UI/UILabel.h"
#include "UI/UIManager.h"
#include "UI/UIScrollableList.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace
{
// The strings fill Names by position, so their order must follow the struct's fields; two swapped
// names of the same type would still compile. button1 has to be the buying button and button2 the
// selling one, as SelectItem enables them by that rule.
const TradePanels::Names StoreNames = {
    "buySellPanelBaseSize", "buySellPanelBasePos", "buySellIconBGMultiQuantityPos",
    "buySellIconBGSingleQuantityPos", L"BuySellPanelBG", L"StoreScrollList", L"StoreNameLabel",
    L"BuyButton", L"SellButton", L"BuySellIconBG", L"BuySellTitleLabel", L"BuySellQuantityLabel",
    L"BuySellItemIcon", L"BuySellItemNameLabel", L"BuySellItemTotalLabel"};

// Does nothing without an audio manager, so a trade goes through silently.
void PlayTradeSound(const wchar_t* name)
{
    if (AudioManager* audio = AudioManager::Find())
        audio->PlayOneShot(audio->LookupGUID(name));
}
} // namespace

// The shared panels.

void TradePanels::ReadGlobals(ScriptTableAccessor& globals, const Names& names)
{
    rightPanelBaseSize = globals.GetVector2("rightPanelBaseSize", rightPanelBaseSize, true);
    rightPanelBasePos = globals.GetVector2("rightPanelBasePos", rightPanelBasePos, true);
    panelBaseSize = globals.GetVector2(names.panelBaseSize, panelBaseSize, true);
    panelBasePos = globals.GetVector2(names.panelBasePos, panelBasePos, true);
    iconMultiPos = globals.GetVector2(names.iconMultiPos, iconMultiPos, true);
    iconSinglePos = globals.GetVector2(names.iconSinglePos, iconSinglePos, true);
}

void TradePanels::FindElements(UIPage& page, const Names& names)
{
    // This name and those of the two quantity buttons are fixed, so every page using these helpers
    // must give those elements the same names; the rest come from the page's own table.
    rightPanel = page.FindElement(L"RightPanelBG", true);
    panel = page.FindElement(names.panel, true);
    list = page.FindElementT<UIScrollableList>(names.list, true);
    nameLabel = page.FindElementT<UILabel>(names.nameLabel, true);
    upButton = page.FindElementT<UIButton>(L"IncreaseQuantityButton", true);
    downButton = page.FindElementT<UIButton>(L"DecreaseQuantityButton", true);
    button1 = page.FindElementT<UIButton>(names.button1, true);
    button2 = page.FindElementT<UIButton>(names.button2, true);
    iconFrame = page.FindElement(names.iconFrame, true);
    title = page.FindElementT<UILabel>(names.title, true);
    quantityLabel = page.FindElementT<UILabel>(names.quantity, true);
    icon = page.FindElementT<UIInventoryItem>(names.icon, true);
    itemName = page.FindElementT<UILabel>(names.itemName, true);
    total = page.FindElementT<UILabel>(names.total, true);
}

void TradePanels::Layout(CharacterScreensCommon& layout, int32_t width, int32_t height)
{
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const Vector2 base = layout.GetScreenBaseSize();
    // The scale follows the height alone and never exceeds 1: with a base height of 720, a window
    // 540 high gives 0.75 and one 1440 high gives 1. A base height of zero falls back to 1 instead
    // of dividing by it.
    const float sy = base.y != 0.0f ? h / base.y : 1.0f;
    const float s = std::min(sy, 1.0f);
    // World x runs from -w/2 to w/2, so without a right panel the quantity panel is centred
    // against the window's right edge.
    float rightPanelLeft = w / 2.0f;
    if (rightPanel)
    {
        const Vector2 size(rightPanelBaseSize.x * s, rightPanelBaseSize.y * s);
        // The position is the panel's middle: in a window 1000 wide, a scaled width of 300 puts
        // the middle at 350 and the left edge at 200.
        rightPanel->SetWorldPosition(Vector3(w / 2.0f - size.x / 2.0f, rightPanelBasePos.y * s, 0.0f));
        rightPanel->SetLocalScale(Vector2(s, s));
        rightPanelLeft = w / 2.0f - size.x;
    }
    if (panel)
    {
        // Reads the left panel's edge from the shared layout, which must already be laid out for
        // this window size; OnShow does that first.
        const float x = (layout.GetLeftPanelRightEdge() + rightPanelLeft) / 2.0f;
        panel->SetWorldPosition(Vector3(x, panelBasePos.y * s, 0.0f));
        panel->SetLocalScale(Vector2(s, s));
    }
}

bool TradePanels::IsOverTransactionPanel(CharacterScreensCommon& layout, int32_t transaction,
                                         const Vector3& point) const
{
    // Stays null for any other kind, so with no transaction set up no point counts as over the
    // panel.
    UIElement* target = nullptr;
    if (transaction == Transaction_Buy)
        target = layout.IsBigLayout() && layout.GetLeftPanelBig() ? layout.GetLeftPanelBig() : layout.GetLeftPanel();
    else if (transaction == Transaction_Sell)
        target = rightPanel;
    return target && UIBoxContains(target->GetBoundingBox(true), point);
}

void TradePanels::DeselectOtherRows() const
{
    UIContainer* container = list ? list->GetContainer() : nullptr;
    if (!container)
        return;
    for (UIElement* child : container->GetChildren())
        if (ItemListEntry* row = dynamic_cast<ItemListEntry*>(child))
            row->Deselect();
}

void TradePanels::DeselectRowsExcept(UIScrollableList* inventoryList, const InventoryItem* item) const
{
    // Either list may be missing; its null entry is skipped and the other list is still handled.
    UIContainer* containers[] = {inventoryList ? inventoryList->GetContainer() : nullptr,
                                 list ? list->GetContainer() : nullptr};
    for (UIContainer* container : containers)
        if (container)
            for (UIElement* child : container->GetChildren())
                if (ItemListEntry* row = dynamic_cast<ItemListEntry*>(child))
                    if (row->GetItem() != item)
                        row->Deselect();
}

namespace
{
// Fills the row at used (made when the list has none left), moving used on; false when no
// row could be made.
bool FillTradeRow(UIPage& page, UIContainer& container, Vector<UIElement*>& rows, size_t& used, InventoryItem* item,
                  bool enabled)
{
    ItemListEntry* row = nullptr;
    // Erasing an entry moves the next one into the same index, so used stays put until a real row
    // turns up or the rows run out.
    while (!row && used < rows.size())
    {
        row = dynamic_cast<ItemListEntry*>(rows[used]);
        if (!row)
        {
            // Not a row: it has no place in the list.
            container.RemoveChild(rows[used]);
            // Deleted only after the container has let go of it, so the container is not left with
            // a dangling child.
            DeleteElement(rows[used]);
            rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(used));
        }
    }
    if (row)
    {
        // A reused row may still be selected for its former item; that must not carry over to the
        // new one.
        row->Deselect();
        row->SetVisible(true);
    }
    else
    {
        row = page.CreateDynamicElementT<ItemListEntry>("ItemListEntry");
        if (!row)
            return false;
        rows.push_back(row);
        // The qualified call runs UIElement's own AddChild even if the container overrides it; the
        // layout is done once for all rows in FinishTradeRows.
        container.UIElement::AddChild(row);
    }
    row->SetItem(item, false);
    row->SetEnabled(enabled);
    ++used;
    return true;
}

// Hides the rows from used on, without items, and lays the list out.
void FinishTradeRows(UIContainer& container, const Vector<UIElement*>& rows, size_t used)
{
    // With five rows and three items, the rows at 3 and 4 lose their items and are hidden. A
    // leftover child that is not a row is hidden as well.
    for (size_t i = used; i < rows.size(); ++i)
    {
        if (ItemListEntry* spare = dynamic_cast<ItemListEntry*>(rows[i]))
        {
            spare->SetItem(nullptr, false);
            spare->Deselect();
        }
        rows[i]->SetVisible(false);
    }
    container.Layout();
}
} // namespace

bool TradePanels::FillList(UIPage& page, const Vector<InventoryItem*>& items,
                           const std::function<bool(const InventoryItem&)>& enabled) const
{
    UIContainer* container = list ? list->GetContainer() : nullptr;
    if (!container)
    {
        if (list)
            list->ClearElements(); // reports the missing container
        return false;
    }
    // A copy, because adding and removing rows changes the container's own children during the
    // loop.
    Vector<UIElement*> rows = container->GetChildren();
    size_t used = 0;
    bool complete = true;
    // Null items take no row and are never passed to enabled.
    for (InventoryItem* item : items)
        if (item && !FillTradeRow(page, *container, rows, used, item, enabled(*item)))
        {
            complete = false;
            break;
        }
    // Runs even after a failed row, so rows beyond the last one filled do not keep showing old
    // items.
    FinishTradeRows(*container, rows, used);
    return complete;
}

void TradePanels::ForgetListItems() const
{
    // The rows stay in the container, ready for the next FillList to refill.
    UIContainer* container = list ? list->GetContainer() : nullptr;
    if (!container)
        return;
    for (UIElement* child : container->GetChildren())
        if (ItemListEntry* row = dynamic_cast<ItemListEntry*>(child))
        {
            row->SetItem(nullptr, false);
            row->Deselect();
            row->SetVisible(false);
        }
}

void TradePanels::ShowPanel(bool show) const
{
    if (panel)
        panel->SetVisible(show);
    // A closed panel names no item: the stack it showed may be gone by the next time.
    if (!show && icon)
        icon->ClearItem();
}

bool TradePanels::CanRequestTransaction(int32_t kind, int32_t active, const InventoryItem* selected) const
{
    // Covers the elements that RequestTransaction then uses without testing them. A missing
    // element refuses the request without a log entry, unlike the two cases below.
    if (!panel || !title || !quantityLabel || !icon || !itemName || !total)
        return false;
    if (kind != active)
    {
        LogError(L"Transaction type doesn't match active transaction");
        return false;
    }
    if (!selected)
    {
        LogError(L"Selected item is NULL");
        return false;
    }
    return true;
}

void TradePanels::ShowQuantityButtons(bool several) const
{
    if (upButton)
        upButton->SetVisible(several);
    if (downButton)
        downButton->SetVisible(several);
    if (iconFrame)
    {
        const Vector2& at = several ? iconMultiPos : iconSinglePos;
        iconFrame->SetLocalPosition(Vector3(at.x, at.y, 0.0f));
    }
}

// With frames of 0.25 s, the press steps at once and sets the timer to 0.4; the next frame leaves
// 0.15 and does nothing, the one after reaches -0.1 and steps, and from then on each frame steps.
// Both quantity buttons share the one timer, so repeatButton tells whose hold it is measuring.
bool TradePanels::RepeatFires(UIButton* button, float dt)
{
    if (!button)
        return false;
    const int32_t state = button->GetState();
    if (state != UIButton::State_Pressed && state != UIButton::State_Holding)
    {
        // Let go: the next press steps at once again.
        if (repeatButton == button)
            repeatButton = nullptr;
        return false;
    }
    if (repeatButton != button)
    {
        repeatButton = button;
        repeatTimer = RepeatDelay;
        return true;
    }
    repeatTimer -= dt;
    if (repeatTimer > 0.0f)
        return false;
    // A long frame steps once; the next step is a whole repeat time away.
    repeatTimer = RepeatTime;
    return true;
}

// The store page.

StorePage::StorePage(ScriptTableAccessor& table) : InventoryPage(table) {}

StorePage::~StorePage()
{
    // Null if the page was hidden last, as SetVisible has already released the reference then.
    if (m_store)
        m_store->RemoveReference();
}

void StorePage::SetScriptSpace(ScriptSpace* space)
{
    // The order matters: the elements have to be found before the calls at the end, which deselect
    // rows and hide the panel through them. When the globals cannot be read, the layout values
    // stay as they were and the elements are still looked up.
    InventoryPage::SetScriptSpace(space);
    ScriptTableAccessor globals;
    if (ReadPageGlobals(space, globals))
        m_panels.ReadGlobals(globals, StoreNames);
    else
        LogError(L"Could not access environment");
    m_panels.FindElements(*this, StoreNames);
    // The filter column starts at every item, its button shown pressed.
    SetFilter("Filter_ALL");
    DeselectAllRows();
    ClearTransaction();
}

bool StorePage::ListsItem(const InventoryItem& item) const
{
    return item.GetSetupInfo().inventoryFilter != InventoryFilter_NotDroppable;
}

void StorePage::DeselectAllRows()
{
    // The inventory page clears the player's side, the panels clear the store's.
    DeselectRows(nullptr);
    m_panels.DeselectOtherRows();
}

void StorePage::EnterPlayPage(const PlayPageEntry& entry)
{
    // The character goes first because SetStore builds the stock rows, and whether a row is
    // enabled depends on the player's money and price factor.
    SetCharacter(entry.player);
    SetStore(entry.store);
}

void StorePage::SetStore(Store* store)
{
    // The new reference is taken before the old one is released, so setting the same store again
    // cannot drop its last reference in between.
    if (store)
        store->AddReference();
    if (m_store)
        m_store->RemoveReference();
    m_store = store;
    if (m_panels.nameLabel)
        m_panels.nameLabel->SetText(store ? store->GetStoreName() : std::wstring());
    RebuildStoreList();
    // The selected item may belong to the store just left, so it must not outlive the switch.
    m_selectedItem = nullptr;
    m_panels.ShowPanel(false);
}

void StorePage::SetVisible(bool visible)
{
    if (!visible)
    {
        // Hiding gives up the store, so SetStore or EnterPlayPage has to run again before the page
        // can list stock.
        if (m_store)
            m_store->RemoveReference();
        m_store = nullptr;
        ClearTransaction();
        // The rows must not name stock the store no longer holds when the page is shown again.
        m_panels.ForgetListItems();
    }
    InventoryPage::SetVisible(visible);
}

void StorePage::OnShow(int32_t width, int32_t height)
{
    GetLayout().Layout(width, height);
    const Vector2 base = GetLayout().GetScreenBaseSize();
    // The tooltip scales on each axis separately and without the panels' cap of 1: a 1920 x 1080
    // window over a 1280 x 720 base gives 1.5 on both.
    if (ToolTip* tip = FindElementT<ToolTip>(L"PageToolTip", false))
        tip->SetScalePair(Vector2(base.x != 0.0f ? width / base.x : 1.0f, base.y != 0.0f ? height / base.y : 1.0f));
    m_panels.Layout(GetLayout(), width, height);
}

int32_t StorePage::UnitPrice(int32_t price, float factor)
{
    const float product = factor * static_cast<float>(price);
    // Any fraction rounds up, for sales as well as purchases: a price of 5 at a factor of 0.5 is
    // 2.5 and becomes 3. A float holds whole numbers exactly only up to 16777216, so larger prices
    // may shift slightly.
    return static_cast<int32_t>(std::ceil(product));
}

int32_t StorePage::UnitPrice(int32_t kind, const InventoryItem& item) const
{
    // Without a character the factor is 1, the plain item price. No transaction gives 0 quietly,
    // while an unknown kind gives 0 and is logged.
    if (kind == Transaction_Buy)
        return UnitPrice(item.GetSetupInfo().buyPrice, m_character ? m_character->GetBuyPriceFactor() : 1.0f);
    if (kind == Transaction_Sell)
        return UnitPrice(item.GetSetupInfo().sellPrice, m_character ? m_character->GetSellPriceFactor() : 1.0f);
    if (kind != Transaction_None)
        LogError(L"Invalid active transaction type: %d", kind);
    return 0;
}

int32_t StorePage::MaxQuantity(int32_t count, bool buying, int32_t money, int32_t unitPrice)
{
    // The division rounds down: 25 money at 10 each pays for 2 of a stack of 10, and 5 money pays
    // for none. Testing for a positive price avoids dividing by zero and leaves free items limited
    // by the count alone.
    if (buying && unitPrice > 0)
        return std::min(count, money / unitPrice);
    return count;
}

int32_t StorePage::MaxQuantity() const
{
    if (!m_selectedItem)
        return 0;
    const Inventory* inventory = GetInventory();
    // Without an inventory the money counts as 0, so nothing with a price can be bought; a sale is
    // not limited by money.
    return MaxQuantity(m_selectedItem->GetCount(), m_transaction == Transaction_Buy,
                       inventory ? inventory->GetMoney() : 0, UnitPrice(m_transaction, *m_selectedItem));
}

int32_t StorePage::StepQuantity(int32_t quantity, int32_t step, int32_t most)
{
    // With most at 5, a step up from 5 gives 1 and a step down from 1 gives 5.
    const int32_t next = quantity + step;
    if (next > most)
        return 1;
    if (next < 1)
        return most;
    return next;
}

void StorePage::RebuildStoreList()
{
    if (!m_panels.list)
        return;
    if (!m_store)
    {
        m_panels.ForgetListItems();
        return;
    }
    const Inventory* inventory = GetInventory();
    const int32_t money = inventory ? inventory->GetMoney() : 0;
    const Vector<InventoryItem*>& stock = m_store->GetStock();
    // FillList passes over null entries without a word, so they are reported here first.
    for (size_t i = 0; i < stock.size(); ++i)
        if (!stock[i])
            LogError(L"Invalid index when accessing the store's inventory items (%d)", static_cast<int32_t>(i));
    // A row is enabled when the money covers a single unit; how many it covers is worked out later
    // by MaxQuantity.
    m_panels.FillList(*this, stock,
                      [this, money](const InventoryItem& item) { return money >= UnitPrice(Transaction_Buy, item); });
}

void StorePage::ClearTransaction()
{
    m_selectedItem = nullptr;
    m_panels.ShowPanel(false);
    // Resetting the kind is what sets this apart from CancelTransaction, which leaves it alone.
    m_transaction = Transaction_None;
}

void StorePage::CancelTransaction()
{
    m_selectedItem = nullptr;
    m_panels.ShowPanel(false);
}

void StorePage::SelectItem(InventoryItem* item, bool inventorySide, bool selected)
{
    if (!m_panels.button1 || !m_panels.button2)
        return;
    // Deselecting the current item ends the trade. Deselecting some other row, or selecting the
    // current item again, matches neither branch and leaves the trade as it is.
    if (!item || (item == m_selectedItem && !selected))
        ClearTransaction();
    else if (item != m_selectedItem && selected)
    {
        CancelTransaction();
        // Runs while m_selectedItem is still null: should a row report its deselection back
        // through SelectItem, it matches neither branch and cannot clear the trade being set up.
        m_panels.DeselectRowsExcept(GetItemList(), item);
        m_selectedItem = item;
        m_transaction = inventorySide ? Transaction_Sell : Transaction_Buy;
    }
    // At most one of the two buttons is enabled, and neither is when no transaction is set up.
    m_panels.button1->SetEnabled(m_transaction == Transaction_Buy);
    m_panels.button2->SetEnabled(m_transaction == Transaction_Sell);
}

void StorePage::RequestTransaction(int32_t kind)
{
    if (!m_panels.CanRequestTransaction(kind, m_transaction, m_selectedItem))
        return;
    // The quantity starts at the most possible, not at 1: for a stack of 12 at 10 each and 75
    // money it starts at 7.
    m_quantity = MaxQuantity();
    // Reached, for example, when the player cannot pay for even one unit; the panel is not opened
    // then.
    if (m_quantity < 1)
    {
        LogError(L"Requested transaction on something that isn't possible");
        return;
    }
    m_panels.ShowPanel(true);
    m_panels.title->SetText(kind == Transaction_Buy ? L"BUY" : L"SELL");
    m_panels.icon->SetItem(m_selectedItem);
    m_panels.itemName->SetText(m_selectedItem->GetShownName());
    UpdateTotals();
}

void StorePage::UpdateTotals()
{
    if (!m_panels.quantityLabel || !m_panels.total || !m_selectedItem || !m_panels.upButton ||
        !m_panels.downButton || !m_panels.iconFrame)
        return;
    m_panels.quantityLabel->SetText(FormatWide(L"%d", m_quantity));
    // Rounding happens per unit before multiplying: three units at 2.5 each are priced at 3 and
    // total 9, not 8.
    m_panels.total->SetText(FormatWide(L"Total:  %d", UnitPrice(m_transaction, *m_selectedItem) * m_quantity));
    // With a maximum of one there is nothing to step to, so the buttons are hidden and the icon
    // frame moves to its single position.
    m_panels.ShowQuantityButtons(MaxQuantity() >= 2);
}

void StorePage::CompleteTransaction()
{
    if (m_transaction == Transaction_Buy)
    {
        // A missing store or item is handled like a refusal by the store: it is logged and no
        // sound plays.
        if (!m_store || !m_selectedItem || !m_store->BuyItem(m_character, m_selectedItem, m_quantity))
            LogError(L"Error completing buy transaction");
        else
            PlayTradeSound(L"AUDIO_EVENT_SOUND_UI_BUY");
    }
    else if (m_transaction == Transaction_Sell)
    {
        if (!m_store || !m_selectedItem || !m_store->SellItem(m_character, m_selectedItem, m_quantity))
            LogError(L"Error completing sell transaction");
        else
        {
            PlayTradeSound(L"AUDIO_EVENT_SOUND_UI_SELL");
            // The sold stack may have joined the store's and be gone: no row may name it.
            Refresh();
        }
    }
    else if (m_transaction != Transaction_None)
        LogError(L"Invalid active transaction type: %d", m_transaction);
    // The selection is dropped whether the trade succeeded or failed, so another trade needs a
    // fresh choice of item.
    m_selectedItem = nullptr;
    m_panels.ShowPanel(false);
    DeselectAllRows();
}

bool StorePage::HandleAction(const std::string& action, const Vector<std::string>& params)
{
    // The trade actions count as handled even when the request is refused; other actions go on to
    // the inventory page.
    if (action == "RequestSellItem")
        RequestTransaction(Transaction_Sell);
    else if (action == "RequestBuyItem")
        RequestTransaction(Transaction_Buy);
    else if (action == "BuySellItemConfirm")
        CompleteTransaction();
    else if (action == "BuySellItemCancel")
    {
        CancelTransaction();
        DeselectAllRows();
    }
    else
        return InventoryPage::HandleAction(action, params);
    return true;
}

bool StorePage::HandleDrop(UIElement* dragOwner, UIElement* dragged, Vector3* dragStart, const Vector3& point)
{
    UIInventoryItem* icon = dynamic_cast<UIInventoryItem*>(dragged);
    if (!icon)
        return InventoryPage::HandleDrop(dragOwner, dragged, dragStart, point);
    // Dropping an item on the opposite panel does not trade it yet; it opens the quantity panel,
    // just as the request actions do.
    if (m_panels.IsOverTransactionPanel(GetLayout(), m_transaction, point))
    {
        // The request works on m_selectedItem and not on the dragged icon, so the two must agree
        // or the wrong item would be offered.
        if (icon->GetItem() != m_selectedItem)
            LogError(L"Dragged item isn't the same as the selected item.");
        else
            RequestTransaction(m_transaction);
        FinishDrop(dragged);
        return true;
    }
    // A purchase dropped elsewhere ends here, so the inventory page's drop handling is not given a
    // stock item as if it were the player's.
    if (m_transaction == Transaction_Buy)
    {
        FinishDrop(dragged);
        return true;
    }
    return InventoryPage::HandleDrop(dragOwner, dragged, dragStart, point);
}

void StorePage::Update(float dt)
{
    InventoryPage::Update(dt);
    // Stock changes are noticed by checking the flag each frame. The selected item may be among
    // what went, so the selection and the panel are cleared with the rebuild, and the flag is
    // reset to avoid rebuilding on every frame.
    if (m_store && m_store->IsChanged())
    {
        RebuildStoreList();
        m_selectedItem = nullptr;
        m_panels.ShowPanel(false);
        m_store->SetChanged(false);
    }
    if (m_panels.RepeatFires(m_panels.upButton, dt))
    {
        // The maximum is worked out anew at each step, so it follows the present money and stack
        // count.
        m_quantity = StepQuantity(m_quantity, 1, MaxQuantity());
        UpdateTotals();
    }
    if (m_panels.RepeatFires(m_panels.downButton, dt))
    {
        m_quantity = StepQuantity(m_quantity, -1, MaxQuantity());
        UpdateTotals();
    }
}
