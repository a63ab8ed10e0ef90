#pragma once
// The page behind every screen that lists a character's items ("InventoryPage", and the
// base of the equipment, crafting, store and stash pages): the character-screen frame
// (CharacterScreensCommon), the items in the scroll list "ItemScrollList" through a filter,
// the two hands and the ten pockets in ItemSlots ("PrimaryItem", "SecondaryItem",
// "Pocket1" .. "Pocket10"), rows dragged out of the list, and an item dropped into the
// world once the box "DropConfirmBox" has asked how many.
//
// Dynamic elements: "ItemListEntry" (the rows) and "UIInventoryItem" (the icons). The drop
// box holds "BuySellItemIcon" (UIInventoryItem) and "BuySellQuantityLabel" (UILabel); the
// filter buttons are named after their actions ("Filter_ALL" .. "Filter_QUEST"), which
// every page of the frame handles, and the element "FilterIndicator" follows the pressed
// one.
//
// A sub-state shows the page and binds its character; hiding forgets the character and
// cancels the drop box. The drop box keeps the item only while the character's list holds
// that very item: whatever takes it away in the meantime (a use, a drag) closes the box.
//
//   InventoryPage* page = ui->FindPageT<InventoryPage>("../Data/UI/Pages/ClothingPage.lua");
//   page->SetCharacter(player);

#include "Core/Math/Vector3.h"
#include "Game/UI/Inventory/CharacterScreensCommon.h"
#include "Game/UI/PlayPage.h"
#include "UI/UIPage.h"

#include <cstdint>
#include <string>

class Character;
class Inventory;
class InventoryItem;
class ItemListEntry;
class ItemSlot;
class UIButton;
class UIInventoryItem;
class UIScrollableList;

// The item lists' filters; an item's "InventoryFilter" is compared with the value.
enum InventoryFilterKind : int32_t
{
    InventoryFilter_All = 0,
    InventoryFilter_Clothes = 1,
    InventoryFilter_Weapons = 2,
    InventoryFilter_Food = 3,
    InventoryFilter_Building = 4,
    InventoryFilter_Quest = 5,
    // Items of this filter never leave the inventory by a drop.
    InventoryFilter_NotDroppable = 10,
};

class InventoryPage : public PlayPage
{
public:
    // One slot entry per equipment location 0 to 17.
    static constexpr int32_t SlotCount = 18;
    // Filter button names longer than this are ignored.
    static constexpr size_t MaxFilterNameLength = 20;

    explicit InventoryPage(ScriptTableAccessor& table);
    ~InventoryPage() override;

    void SetScriptSpace(ScriptSpace* space) override;
    void Update(float dt) override;
    bool HandleAction(const std::string& action, const Vector<std::string>& params) override;
    void SetVisible(bool visible) override;
    void OnShow(int32_t width, int32_t height) override;
    // A dragged element let go where no element took it: over a panel it is only put
    // away; elsewhere an item icon opens the drop box at the point.
    bool HandleDrop(UIElement* dragOwner, UIElement* dragged, Vector3* dragStart, const Vector3& point) override;

    // Binds the character (not owned; null for none) and shows its items.
    virtual void SetCharacter(Character* character);
    // Entering its screen: the player becomes the page's character.
    void EnterPlayPage(const PlayPageEntry& entry) override;
    // A list row was selected or deselected.
    virtual void SelectItem(InventoryItem* item, bool inventorySide, bool selected);
    // Whether a right click on a list row uses the item.
    virtual bool CanUseItems() const { return true; }
    virtual void Refresh();
    virtual void RebuildItemList();
    // Whether the player's list shows the item (besides the filter): every item here.
    virtual bool ListsItem(const InventoryItem& item) const
    {
        (void)item;
        return true;
    }

    // New icons for the hands and the pockets.
    void RefreshSlots();
    // Presses the filter button of that name, moves the indicator to it and lists the
    // filter's items; an unknown name keeps the filter but still refreshes.
    void SetFilter(const std::string& buttonName);
    // Every row but except (null for none) unselected.
    void DeselectRows(ItemListEntry* except);
    // Starts dragging a new icon of the item (a row being dragged out of the list).
    void PickUpItem(InventoryItem* item);
    // The dragged icon leaves the page.
    void FinishDrop(UIElement* element);
    // Whether the point lies over any visible top-level element but the dragged one.
    bool IsOverPanel(const Vector3& point, UIElement* dragged);
    // Drops the drop count of the item at the drop position: the whole stack goes into the
    // pickup itself, a part as a new item.
    void DropItem(InventoryItem* item);

    Character* GetCharacter() const { return m_character; }
    // The character's inventory, or null.
    Inventory* GetInventory() const;
    // The player (the played world's first character), or null.
    static Character* FindPlayer();
    UIScrollableList* GetItemList() const { return m_itemList; }
    CharacterScreensCommon& GetLayout() { return m_layout; }
    int32_t GetFilter() const { return m_filter; }
    UIButton* GetFilterButton() const { return m_filterButton; }
    ItemSlot* GetSlot(int32_t location) const
    {
        return location >= 0 && location < SlotCount ? m_slots[location] : nullptr;
    }
    // The item waiting in the open drop box; null when the box is closed.
    InventoryItem* GetDropItem() const { return m_dropItem; }
    int32_t GetDropCount() const { return m_dropCount; }
    const Vector3& GetDropPosition() const { return m_dropPosition; }
    // The filter value of a filter action ("Filter_ALL" ..., without regard to case); -1
    // for another name.
    static int32_t FilterOfAction(const std::string& action);

protected:
    // Closes the drop box: hidden, its icon without item, no drop item.
    void CancelDrop();
    // The rows (hidden) and the slots let go of their items.
    virtual void ForgetShownItems();
    // The drop item when the character's list still holds that very item, else null. Found
    // by identity: the pointer is compared before anything is read through it.
    InventoryItem* FindLiveDropItem() const;

    Character* m_character = nullptr;

private:
    void FindPageElements();
    void ShowDropCount();
    void PlayUISound(const wchar_t* eventName);

    UIScrollableList* m_itemList = nullptr;
    CharacterScreensCommon m_layout;
    int32_t m_filter = InventoryFilter_All;
    UIButton* m_filterButton = nullptr;
    InventoryItem* m_dropItem = nullptr;
    int32_t m_dropCount = 0;
    Vector3 m_dropPosition;
    ItemSlot* m_slots[SlotCount] = {};
};
