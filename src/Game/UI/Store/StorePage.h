#pragma once
// The trading screen of a shop ("StorePage"): an inventory page whose left side lists the
// player's items and whose right panel ("RightPanelBG") lists the shop's stock
// ("StoreScrollList"). Selecting an item on either side (or dragging it to the other side)
// sets up a purchase or a sale, confirmed in the quantity panel ("BuySellPanelBG") with up
// and down buttons, the total and the item's icon. Prices are the item's buy and sell
// prices scaled by the player's price factors, in single precision.
//
// Page globals besides the frame's: "rightPanelBaseSize", "rightPanelBasePos",
// "buySellPanelBaseSize", "buySellPanelBasePos", "buySellIconBGMultiQuantityPos",
// "buySellIconBGSingleQuantityPos". Rows of both lists come from "ItemListEntry" and
// should hold their selection after a click ("holdSelectionAfterClick" = true): a row
// that lets go of it as the button goes up would clear the trade before it is confirmed.
//
// The stash page shares the panel layout, the drag test and the held-button repeat
// through the TradePanels helpers below.

#include "Core/Math/Vector2.h"
#include "Game/UI/Inventory/InventoryPage.h"

#include <cstdint>
#include <functional>

class Store;
class UIInventoryItem;
class UILabel;

enum TransactionKind : int32_t
{
    Transaction_None = 0,
    // An item of the other side comes to the player (a purchase, a take from the stash).
    Transaction_Buy = 1,
    // An item of the player goes to the other side (a sale, a stash).
    Transaction_Sell = 2,
};

// The layout values and elements of the store and stash pages' right panel and quantity
// panel, found by the names each page gives.
struct TradePanels
{
    struct Names
    {
        const char* panelBaseSize;
        const char* panelBasePos;
        const char* iconMultiPos;
        const char* iconSinglePos;
        const wchar_t* panel;
        const wchar_t* list;
        const wchar_t* nameLabel;
        const wchar_t* button1;
        const wchar_t* button2;
        const wchar_t* iconFrame;
        const wchar_t* title;
        const wchar_t* quantity;
        const wchar_t* icon;
        const wchar_t* itemName;
        const wchar_t* total;
    };

    void ReadGlobals(ScriptTableAccessor& globals, const Names& names);
    void FindElements(UIPage& page, const Names& names);
    // The right panel flush with the right window edge, the quantity panel midway between
    // the left and the right panel; both shrink with windows lower than the base height.
    void Layout(CharacterScreensCommon& layout, int32_t width, int32_t height);
    // Whether the point lies over the panel the transaction moves the item to: the
    // player's (big) left panel for 1, the right panel for 2.
    bool IsOverTransactionPanel(CharacterScreensCommon& layout, int32_t transaction, const Vector3& point) const;
    // Every row of the other side's list unselected.
    void DeselectOtherRows() const;
    // Every row of both lists (the player's, then the other side's) unselected but those
    // showing item: the row that was just chosen keeps its selection.
    void DeselectRowsExcept(UIScrollableList* inventoryList, const InventoryItem* item) const;
    // Shows the items in the other side's list, one row each in order (inventory side
    // false, enabled as enabled says): the rows already made are filled again and only
    // what the list lacks is made from the page's "ItemListEntry"; rows left over are
    // hidden without an item. False when a row could not be made (the filling stops).
    bool FillList(UIPage& page, const Vector<InventoryItem*>& items,
                  const std::function<bool(const InventoryItem&)>& enabled) const;
    // The rows let go of their items and hide (the page is hidden: the items may go).
    void ForgetListItems() const;
    // Shows or hides the quantity panel; hiding makes its icon forget the item.
    void ShowPanel(bool show) const;
    // The quantity buttons shown for several, the icon frame at the matching position.
    void ShowQuantityButtons(bool several) const;
    // Whether a quantity button steps now: once on the frame its press is first seen, and,
    // while it stays held past RepeatDelay, every RepeatTime after that (one step a frame at
    // most). A button let go and pressed again starts over, so each click is one step at
    // any frame rate.
    bool RepeatFires(UIButton* button, float dt);
    // Whether a transaction of that kind may open the quantity panel: the panel's elements
    // are all there, the kind is the active one ("Transaction type doesn't match active
    // transaction") and an item is selected ("Selected item is NULL").
    bool CanRequestTransaction(int32_t kind, int32_t active, const InventoryItem* selected) const;

    static constexpr float RepeatDelay = 0.4f;
    static constexpr float RepeatTime = 0.05f;

    Vector2 rightPanelBaseSize = Vector2(1.0f, 1.0f);
    Vector2 rightPanelBasePos = Vector2(0.0f, 0.0f);
    Vector2 panelBaseSize = Vector2(1.0f, 1.0f);
    Vector2 panelBasePos = Vector2(0.0f, 0.0f);
    Vector2 iconMultiPos = Vector2(0.0f, 0.0f);
    Vector2 iconSinglePos = Vector2(0.0f, 0.0f);
    UIElement* rightPanel = nullptr;
    UIElement* panel = nullptr;
    UIScrollableList* list = nullptr;
    UILabel* nameLabel = nullptr;
    UIButton* upButton = nullptr;
    UIButton* downButton = nullptr;
    UIButton* button1 = nullptr;
    UIButton* button2 = nullptr;
    UIElement* iconFrame = nullptr;
    UILabel* title = nullptr;
    UILabel* quantityLabel = nullptr;
    UIInventoryItem* icon = nullptr;
    UILabel* itemName = nullptr;
    UILabel* total = nullptr;
    // The quantity button whose press has stepped and is still held; null when none is.
    UIButton* repeatButton = nullptr;
    float repeatTimer = 0.0f;
};

class StorePage : public InventoryPage
{
public:
    explicit StorePage(ScriptTableAccessor& table);
    ~StorePage() override;

    void SetScriptSpace(ScriptSpace* space) override;
    void Update(float dt) override;
    bool HandleAction(const std::string& action, const Vector<std::string>& params) override;
    void SetVisible(bool visible) override;
    void OnShow(int32_t width, int32_t height) override;
    bool HandleDrop(UIElement* dragOwner, UIElement* dragged, Vector3* dragStart, const Vector3& point) override;
    void SelectItem(InventoryItem* item, bool inventorySide, bool selected) override;
    bool CanUseItems() const override { return false; }
    // Items that never leave the inventory are not offered for sale.
    bool ListsItem(const InventoryItem& item) const override;

    // Takes a reference to the store (releasing the old one) and lists its stock.
    void SetStore(Store* store);
    // Entering the store screen: the player, then the store being visited.
    void EnterPlayPage(const PlayPageEntry& entry) override;
    void RebuildStoreList();
    void RequestTransaction(int32_t kind);
    void UpdateTotals();
    void CompleteTransaction();
    void CancelTransaction();
    void ClearTransaction();

    // ceil(factor x price) in single precision.
    static int32_t UnitPrice(int32_t price, float factor);
    // The unit price of the item for the transaction kind and the page's character.
    int32_t UnitPrice(int32_t kind, const InventoryItem& item) const;
    // The selected item's count, for a purchase at most what the money pays for.
    int32_t MaxQuantity() const;
    // The count, at most money / unit price when buying at a positive unit price.
    static int32_t MaxQuantity(int32_t count, bool buying, int32_t money, int32_t unitPrice);
    // The quantity one step up or down, wrapping within 1 .. most.
    static int32_t StepQuantity(int32_t quantity, int32_t step, int32_t most);

    Store* GetStore() const { return m_store; }
    InventoryItem* GetSelectedItem() const { return m_selectedItem; }
    int32_t GetTransaction() const { return m_transaction; }
    int32_t GetQuantity() const { return m_quantity; }
    void SetQuantity(int32_t quantity) { m_quantity = quantity; }
    const TradePanels& GetPanels() const { return m_panels; }

private:
    void DeselectAllRows();

    TradePanels m_panels;
    Store* m_store = nullptr;
    InventoryItem* m_selectedItem = nullptr;
    int32_t m_transaction = Transaction_None;
    int32_t m_quantity = 1;
};
