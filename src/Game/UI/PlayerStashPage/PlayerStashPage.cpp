/*
 * Moves items between the character's inventory and stash through one pending transfer: a selected
 * item, a direction and a quantity. SelectItem sets the item and direction, RequestTransaction
 * opens the quantity panel, and CompleteTransaction attempts the move and then clears the
 * selection whether or not it worked. Dropping the selected item on the transaction panel goes
 * straight to CompleteTransaction. Update rebuilds the stash list when the stash reports a change,
 * which also cancels a pending transfer.
 */
#include "Game/UI/PlayerStashPage/PlayerStashPage.h"

#include "Core/Assert.h"
#include "Core/WideFormat.h"
#include "Game/Audio/AudioManager.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/InventorySetupInfo.h"
#include "Game/Store/Stash.h"
#include "Game/UI/Inventory/ItemListEntry.h"
#include "Game/UI/Inventory/ToolTip.h"
#include "Game/UI/Inventory/UIInventoryItem.h"
#include "Lua/ScriptTableAccessor.h"
#include "UI/UIButton.h"
#include "UI/UIContainer.h"
#include "UI/UILabel.h"
#include "UI/UIManager.h"
#include "UI/UIScrollableList.h"

namespace
{
// Matched by position to the fields of TradePanels::Names, so the order matters. The narrow
// strings name page globals, the wide ones page elements.
const TradePanels::Names StashNames = {
    "stashSplitPanelBaseSize", "stashSplitPanelBasePos", "stashSplitIconBGMultiQuantityPos",
    "stashSplitIconBGSingleQuantityPos", L"StashSplitPanelBG", L"StashScrollList", L"StashNameLabel",
    L"UnStashButton", L"StashButton", L"StashSplitIconBG", L"StashSplitTitleLabel", L"StashSplitQuantityLabel",
    L"StashSplitItemIcon", L"StashSplitItemNameLabel", L"StashSplitItemTotalLabel"};
} // namespace

PlayerStashPage::PlayerStashPage(ScriptTableAccessor& table) : InventoryPage(table) {}

PlayerStashPage::~PlayerStashPage() {}

void PlayerStashPage::SetScriptSpace(ScriptSpace* space)
{
    InventoryPage::SetScriptSpace(space);
    ScriptTableAccessor globals;
    if (ReadPageGlobals(space, globals))
        m_panels.ReadGlobals(globals, StashNames);
    else
        LogError(L"Could not access environment");
    // Runs even when the globals could not be read, and before CancelTransaction, which works on
    // the panel and buttons found here.
    m_panels.FindElements(*this, StashNames);
    DeselectAllRows();
    CancelTransaction();
}

bool PlayerStashPage::ListsItem(const InventoryItem& item) const
{
    // Items marked as not droppable are left out here, while the stash list is filled with a
    // filter that accepts everything.
    return item.GetSetupInfo().inventoryFilter != InventoryFilter_NotDroppable;
}

Stash* PlayerStashPage::GetStash() const
{
    // The cast gives null both for a missing character and for one that is not a player, so
    // callers must check the result.
    PlayerCharacter* player = dynamic_cast<PlayerCharacter*>(m_character);
    return player ? &player->GetStash() : nullptr;
}

void PlayerStashPage::DeselectAllRows()
{
    DeselectRows(nullptr);
    m_panels.DeselectOtherRows();
}

void PlayerStashPage::SetCharacter(Character* character)
{
    InventoryPage::SetCharacter(character);
    // Shown afresh: nothing of the last showing is trusted.
    RebuildStashList();
    CancelTransaction();
    // The list has just been rebuilt. Left set, the flag would make the next Update rebuild it
    // again and cancel whatever was selected in between.
    if (Stash* stash = GetStash())
        stash->SetChanged(false);
}

void PlayerStashPage::SetVisible(bool visible)
{
    if (!visible)
    {
        // The selection and the rows refer to items that may be gone by the next showing, so both
        // are dropped before the page hides.
        CancelTransaction();
        m_panels.ForgetListItems();
    }
    InventoryPage::SetVisible(visible);
}

void PlayerStashPage::OnShow(int32_t width, int32_t height)
{
    GetLayout().Layout(width, height);
    const Vector2 base = GetLayout().GetScreenBaseSize();
    // The tooltip scales by window size over base size on each axis: a base of 1920 x 1080 in a
    // 2560 x 1080 window gives about 1.33 and 1. A base size of zero falls back to 1 instead of
    // dividing by it.
    if (ToolTip* tip = FindElementT<ToolTip>(L"PageToolTip", false))
        tip->SetScalePair(Vector2(base.x != 0.0f ? width / base.x : 1.0f, base.y != 0.0f ? height / base.y : 1.0f));
    m_panels.Layout(GetLayout(), width, height);
}

int32_t PlayerStashPage::UnitValue(int32_t kind, const InventoryItem& item) const
{
    // Without a character the price factor is 1. Transaction_None gives 0 silently, while an
    // unknown kind gives 0 with an error.
    if (kind == Transaction_Buy || kind == Transaction_Sell)
        return StorePage::UnitPrice(item.GetSetupInfo().sellPrice,
                                    m_character ? m_character->GetSellPriceFactor() : 1.0f);
    if (kind != Transaction_None)
        LogError(L"Invalid active transaction type: %d", kind);
    return 0;
}

int32_t PlayerStashPage::SelectedCount() const
{
    return m_selectedItem ? m_selectedItem->GetCount() : 0;
}

void PlayerStashPage::RebuildStashList()
{
    if (!m_panels.list)
        return;
    Stash* stash = GetStash();
    if (!stash)
    {
        // Without a stash the rows are emptied, so none of an earlier character's items stay
        // listed.
        m_panels.ForgetListItems();
        return;
    }
    m_panels.FillList(*this, stash->GetItems(), [](const InventoryItem&) { return true; });
}

// Returns the page to idle: no item, no direction, panel hidden, both buttons off. m_quantity
// keeps its old value, since RequestTransaction sets it again before showing the panel.
void PlayerStashPage::CancelTransaction()
{
    m_selectedItem = nullptr;
    m_panels.ShowPanel(false);
    m_transaction = Transaction_None;
    if (m_panels.button1)
        m_panels.button1->SetEnabled(false);
    if (m_panels.button2)
        m_panels.button2->SetEnabled(false);
}

void PlayerStashPage::SelectItem(InventoryItem* item, bool inventorySide, bool selected)
{
    if (!m_panels.button1 || !m_panels.button2)
        return;
    // A null item, or deselecting the current one, cancels; selecting a different one replaces the
    // choice. Anything else changes nothing, so a deselect arriving for the former row cannot
    // cancel the new selection.
    if (!item || (item == m_selectedItem && !selected))
        CancelTransaction();
    else if (item != m_selectedItem && selected)
    {
        CancelTransaction();
        m_panels.DeselectRowsExcept(GetItemList(), item);
        m_selectedItem = item;
        m_transaction = inventorySide ? Transaction_Sell : Transaction_Buy;
    }
    // At most one button is enabled: the first for taking, the second for stashing, neither while
    // idle.
    m_panels.button1->SetEnabled(m_transaction == Transaction_Buy);
    m_panels.button2->SetEnabled(m_transaction == Transaction_Sell);
}

void PlayerStashPage::RequestTransaction(int32_t kind)
{
    if (!m_panels.CanRequestTransaction(kind, m_transaction, m_selectedItem))
        return;
    // The quantity starts at the whole stack, so a stack of 12 opens the panel at 12 and the
    // player steps down from there.
    m_quantity = SelectedCount();
    if (m_quantity < 1)
    {
        LogError(L"Requested transaction on something that isn't possible");
        return;
    }
    m_panels.ShowPanel(true);
    if (kind == Transaction_Buy)
        m_panels.title->SetText(L"TAKE");
    else if (kind == Transaction_Sell)
        m_panels.title->SetText(L"STASH");
    else
        LogError(L"Invalid active transaction type: %d", kind);
    m_panels.icon->SetItem(m_selectedItem);
    m_panels.itemName->SetText(m_selectedItem->GetShownName());
    UpdateTotals();
}

void PlayerStashPage::UpdateTotals()
{
    if (!m_panels.quantityLabel || !m_panels.total || !m_selectedItem)
        return;
    m_panels.quantityLabel->SetText(FormatWide(L"%d", m_quantity));
    // A unit value of 15 and a quantity of 4 show a total of 60. The value follows m_transaction,
    // which SelectItem has set.
    m_panels.total->SetText(FormatWide(L"Total:  %d", UnitValue(m_transaction, *m_selectedItem) * m_quantity));
    // A single item leaves no quantity to choose, so the step buttons are shown only for larger
    // stacks.
    m_panels.ShowQuantityButtons(SelectedCount() > 1);
}

void PlayerStashPage::CompleteTransaction()
{
    if (!m_selectedItem)
    {
        LogError(L"m_SelectedItem is NULL");
        return;
    }
    Stash* stash = GetStash();
    InventoryItem* item = m_selectedItem;
    // The sound is the item's; a whole stack that moves may be merged and deleted.
    const AudioGUID sound = item->GetSetupInfo().pickupSound;
    bool moved = false;
    if (m_transaction == Transaction_Buy)
    {
        // A missing stash counts as a failed move and is logged like a refusal by TakeItem.
        moved = stash && stash->TakeItem(m_character, m_quantity, item);
        if (!moved)
            LogError(L"Error taking an item from the stash");
    }
    else if (m_transaction == Transaction_Sell)
    {
        moved = stash && stash->StashItem(m_character, m_quantity, item);
        if (!moved)
            LogError(L"Error putting an item into the stash");
    }
    else
        LogError(L"Invalid active transaction type: %d", m_transaction);
    if (moved)
        if (AudioManager* audio = AudioManager::Find())
            audio->PlayOneShot(sound);
    // After a move the item may no longer exist, so the pointer is dropped before the rows are
    // deselected. A failed move ends the same way, and the player has to select again.
    CancelTransaction();
    DeselectAllRows();
}

bool PlayerStashPage::HandleAction(const std::string& action, const Vector<std::string>& params)
{
    if (action == "RequestStashItem")
        RequestTransaction(Transaction_Sell);
    else if (action == "RequestUnStashItem")
        RequestTransaction(Transaction_Buy);
    else if (action == "StashSplitItemConfirm")
        CompleteTransaction();
    else if (action == "StashSplitItemCancel")
    {
        // CancelTransaction leaves the row highlights alone, so they are cleared separately.
        CancelTransaction();
        DeselectAllRows();
    }
    else
        return InventoryPage::HandleAction(action, params);
    return true;
}

bool PlayerStashPage::HandleDrop(UIElement* dragOwner, UIElement* dragged, Vector3* dragStart, const Vector3& point)
{
    UIInventoryItem* icon = dynamic_cast<UIInventoryItem*>(dragged);
    if (!icon)
        return InventoryPage::HandleDrop(dragOwner, dragged, dragStart, point);
    if (m_panels.IsOverTransactionPanel(GetLayout(), m_transaction, point))
    {
        // With nothing selected and an icon that holds no item, both sides are null: neither
        // branch acts and the drag simply ends.
        if (icon->GetItem() != m_selectedItem)
            LogError(L"Dragged item isn't the same as the selected item.");
        else if (m_selectedItem)
        {
            // A dragged stack always moves whole.
            m_quantity = SelectedCount();
            CompleteTransaction();
        }
        FinishDrop(dragged);
        return true;
    }
    // Outside the panel, a drag while stashing is an ordinary inventory drop for the base page. In
    // the other states the drag ends here without moving anything, so a stashed item never reaches
    // the inventory's drop handling.
    if (m_transaction == Transaction_Sell)
        return InventoryPage::HandleDrop(dragOwner, dragged, dragStart, point);
    FinishDrop(dragged);
    return true;
}

void PlayerStashPage::Update(float dt)
{
    InventoryPage::Update(dt);
    Stash* stash = GetStash();
    // Any reported change cancels the transfer, because the selected item may have been merged or
    // deleted. Clearing the flag keeps this from repeating every frame.
    if (stash && stash->IsChanged())
    {
        RebuildStashList();
        CancelTransaction();
        stash->SetChanged(false);
    }
    if (m_panels.RepeatFires(m_panels.upButton, dt))
    {
        // With nothing selected SelectedCount gives 0 and UpdateTotals returns early, so a step
        // taken while idle leaves the labels untouched.
        m_quantity = StorePage::StepQuantity(m_quantity, 1, SelectedCount());
        UpdateTotals();
    }
    if (m_panels.RepeatFires(m_panels.downButton, dt))
    {
        m_quantity = StorePage::StepQuantity(m_quantity, -1, SelectedCount());
        UpdateTotals();
    }
}
