#pragma once
// The stash screen ("PlayerStashPage"): the player's inventory on the left, the player's
// stash in the right panel ("StashScrollList"). It works like the store page: select an
// item on one side and move it with the quantity panel ("StashSplitPanelBG"), which shows
// the sell value of what moves, or drag a row to the other side to move the whole stack.
// Taking (1) brings a stashed item into the inventory, stashing (2) the other way.
//
// Page globals besides the frame's: "rightPanelBaseSize", "rightPanelBasePos",
// "stashSplitPanelBaseSize", "stashSplitPanelBasePos", "stashSplitIconBGMultiQuantityPos",
// "stashSplitIconBGSingleQuantityPos". Rows should hold their selection after a click.
//
// Both lists are rebuilt, and any transfer cancelled, whenever the page is given its
// character: items may have been moved or deleted since it last showed (a load, a new
// game), whether or not the stash reported a change.

#include "Game/UI/Inventory/InventoryPage.h"
#include "Game/UI/Store/StorePage.h"

class Stash;

class PlayerStashPage : public InventoryPage
{
public:
    explicit PlayerStashPage(ScriptTableAccessor& table);
    ~PlayerStashPage() override;

    void SetScriptSpace(ScriptSpace* space) override;
    void Update(float dt) override;
    bool HandleAction(const std::string& action, const Vector<std::string>& params) override;
    void OnShow(int32_t width, int32_t height) override;
    void SetVisible(bool visible) override;
    bool HandleDrop(UIElement* dragOwner, UIElement* dragged, Vector3* dragStart, const Vector3& point) override;
    void SelectItem(InventoryItem* item, bool inventorySide, bool selected) override;
    void SetCharacter(Character* character) override;
    bool CanUseItems() const override { return false; }
    bool ListsItem(const InventoryItem& item) const override;

    void RebuildStashList();
    void RequestTransaction(int32_t kind);
    void UpdateTotals();
    void CompleteTransaction();
    void CancelTransaction();

    // The sell value of one item for the page's character (kinds 1 and 2 alike).
    int32_t UnitValue(int32_t kind, const InventoryItem& item) const;
    // The character's stash, or null.
    Stash* GetStash() const;

    InventoryItem* GetSelectedItem() const { return m_selectedItem; }
    int32_t GetTransaction() const { return m_transaction; }
    int32_t GetQuantity() const { return m_quantity; }
    void SetQuantity(int32_t quantity) { m_quantity = quantity; }
    const TradePanels& GetPanels() const { return m_panels; }

private:
    void DeselectAllRows();
    int32_t SelectedCount() const;

    TradePanels m_panels;
    InventoryItem* m_selectedItem = nullptr;
    int32_t m_transaction = Transaction_None;
    int32_t m_quantity = 1;
};
