// Item list rows with a player in play: the mark of what the player holds or wears.

#include "../MenuProgramFixture.h"

#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/States/MainGameState.h"
#include "Game/UI/Inventory/ItemListEntry.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "UI/TextJustify.h"

// Plays a new game from the main menu and asks rows about the items of the starting kit. Its page
// is empty apart from a row template, from which Marked makes a fresh row for each question.
class ItemRowsInPlayTest : public MenuProgramTest
{
protected:
    void SetUp() override
    {
        MenuProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        MainGameState* play = game->GetMainGameState();
        ASSERT_NE(nullptr, play);
        ClickOn(ui->GetPage(MenuState::MainMenuPagePath)->FindElement(L"NewGameButton", true));
        // Two separate waits, since the first character is looked for only after the main game
        // state has become current. Each is capped at 60 frames, and the assert below reports a
        // game that did not get there.
        for (int i = 0; i < 60 && game->GetCurrentState() != play; ++i)
            Frame();
        for (int i = 0; i < 60 && !game->GetFirstCharacter(); ++i)
            Frame();
        player = game->GetFirstCharacter();
        ASSERT_NE(nullptr, player);
        inventory = player->GetInventory();
        ASSERT_NE(nullptr, inventory);
        ScriptSpace* space = ENGINE_NEW ScriptSpace();
        ASSERT_NE(nullptr, space);
        space->ExportEnum("TextJustify", &GetTextJustifyName, 1, 7);
        ASSERT_EQ(0, space->RunString("dofile('../Data/UI/Parts/ItemRows.lua') objectType = 'UIPage' name = 'Rows'"
                                      " elements = {} dynamicElements = { ItemListEntry = ItemListEntryTemplate(false) }"));
        {
            ScriptTableAccessor globals;
            globals.InitFromGlobals(*space);
            page = CreateFromBlueprint(ui->GetPageClasses(), globals);
        }
        // Frees the space by hand, as there is no page to take it over and the assert leaves the
        // function.
        if (!page)
            delete space;
        ASSERT_NE(nullptr, page);
        page->SetScriptSpace(space);
    }
    void TearDown() override
    {
        delete page;
        MenuProgramTest::TearDown();
    }

    // Whether a row of the item marks it as held or worn.
    bool Marked(InventoryItem* item)
    {
        // The row is not added to the page, so it is deleted here and leaves nothing behind for
        // the next call.
        ItemListEntry* row = page->CreateDynamicElementT<ItemListEntry>("ItemListEntry");
        EXPECT_NE(nullptr, row);
        if (!row)
            return false;
        row->SetItem(item, true);
        UIElement* mark = row->FindElement(L"EquipSlotImageFull");
        EXPECT_NE(nullptr, mark);
        // EXPECT does not stop the function, so a mark that was not found must still be guarded
        // against.
        const bool shown = mark && mark->IsVisible();
        DeleteElement(row);
        return shown;
    }

    Character* player = nullptr;
    Inventory* inventory = nullptr;
    UIPage* page = nullptr;
};

TEST_F(ItemRowsInPlayTest, RowsMarkWhatThePlayerHoldsOrWears)
{
    InventoryItem* worn = nullptr;
    // Stops at the first worn piece in the range; which one it is does not matter.
    for (int32_t location = EquipLocation_Helmet; location <= EquipLocation_Feet && !worn; ++location)
        worn = inventory->GetEquippedAt(location);
    ASSERT_NE(nullptr, worn) << "the starting kit wears clothes";
    InventoryItem* primary = inventory->GetPrimaryItem();
    ASSERT_NE(nullptr, primary);
    // A pocket's item that neither hand holds.
    InventoryItem* pocketOnly = nullptr;
    for (int32_t i = 0; i < Inventory::QuickSlotCount && !pocketOnly; ++i)
    {
        InventoryItem* item = inventory->GetQuickSlot(i);
        // A pocket's item may also be in a hand, and would then be marked for that reason.
        // Skipping those leaves an item that is merely in a pocket.
        if (item && item != primary && item != inventory->GetSecondaryItem())
            pocketOnly = item;
    }
    ASSERT_NE(nullptr, pocketOnly);

    EXPECT_TRUE(Marked(primary));
    EXPECT_TRUE(Marked(worn));
    EXPECT_FALSE(Marked(pocketOnly));
    // A row without an item must cope with null and show no mark.
    EXPECT_FALSE(Marked(nullptr));
    // Taken off, it is no longer marked.
    inventory->UnequipClothing(worn);
    EXPECT_FALSE(Marked(worn));
}
