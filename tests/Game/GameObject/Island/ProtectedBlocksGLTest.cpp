// A protected grid refuses to give up a block the player did not build: the information
// line tells the player so for four seconds, and the block stays as a crater.

#include "../UI/UITestFixture.h"

#include "Box2D/Box2DManager.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Generation/ContentWorldSetup.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/SharedBlockInfo.h"
#include "Game/GameObject/Pickups/Kinds/ItemPickupObject.h"
#include "Game/World/GameWorld.h"
#include "UI/UILabel.h"
#include "Game/UI/GamePlayerMessages.h"
#include "Game/World/PlayerMessages.h"

#include <string>

namespace
{
// Holds a two-cell grid whose cells differ only in the last two SetBlockType flags, so the test
// can hit both with the same damage and compare the results.
class ProtectedBlocksGLTest : public UITest
{
protected:
    void SetUp() override
    {
        // Dropped items fall as bodies.
        managers = managers.With(GameBringUp::Entry::Box2DManager);
        // The base set-up runs after the manager list is extended, because it works from that
        // list.
        UITest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the code below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        // The refusal reaches the information page as it does in the game.
        PlayerMessages::Register(&messages);
        gameWorld = ENGINE_NEW GameWorld();
        ASSERT_NE(nullptr, gameWorld);
        gameWorld->RegisterObjectTypes();
        ContentWorldSetup::RegisterWith(*gameWorld);
        // Plates drop an item of the catalogue.
        gameWorld->GetSharedBlockInfo(SteelPlateType, false)->SetItemToDrop(L"Stone");
        grid = ENGINE_NEW BlockGridObject(L"Town");
        ASSERT_NE(nullptr, grid);
        const Vector3 position(1.0f, 0.5f, 0.0f);
        grid->Initialize(1, gameWorld, &position, 0.0f);
        grid->Resize(2, 1);
        // Cell (0, 0) has both closing flags false: this is the block the protected grid refuses
        // to give up.
        grid->SetBlockType(IntVector2(0, 0), SteelPlateType, BackgroundIronBlockType, true, false, false);
        // Cell (1, 0) has them true and counts as the player's own.
        grid->SetBlockType(IntVector2(1, 0), SteelPlateType, BackgroundIronBlockType, true, true, true);
        grid->SetProtected(true);
        // Drops whatever set-up logged, so the empty-log check at the end covers the test body
        // alone.
        ClearErrorLog();
    }
    void TearDown() override
    {
        // Both pointers stay null when SetUp stops early. The grid goes before the world it was
        // initialized with.
        if (grid)
        {
            grid->Uninitialize();
            delete grid;
        }
        if (gameWorld)
        {
            gameWorld->Clear();
            delete gameWorld;
        }
        // Unregisters the messages member before the fixture, and the member with it, is
        // destroyed.
        PlayerMessages::Register(nullptr);
        UITest::TearDown();
    }

    GamePlayerMessages messages;

    int Pickups() const
    {
        int count = 0;
        for (const auto& entry : gameWorld->GetObjects())
            count += dynamic_cast<const ItemPickupObject*>(entry.second) ? 1 : 0;
        return count;
    }

    GameWorld* gameWorld = nullptr;
    BlockGridObject* grid = nullptr;
};

TEST_F(ProtectedBlocksGLTest, TheRefusalIsShownForFourSecondsAndTheBlockStays)
{
    DamageDesc dismantle;
    dismantle.attackType = AttackType_Mining;
    dismantle.physicalDamage = 1000.0f;
    dismantle.dismantleOnDestroy = true;

    // The player's own block goes without a word, and leaves its item.
    EXPECT_TRUE(grid->DamageBlock(IntVector2(1, 0), dismantle, HitInfo()));
    EXPECT_EQ(ForegroundEmptyType, grid->GetBlockInstance(IntVector2(1, 0)).GetForegroundType());
    EXPECT_EQ(1, Pickups());
    // The page may not exist before the first message, so null passes as well as hidden.
    UIPage* page = ui->GetPage("../Data/UI/Pages/InformationPage.lua");
    EXPECT_TRUE(page == nullptr || !page->IsVisible());

    // The hit still returns true here; the refusal shows only in the cell, the item count and the
    // page.
    EXPECT_TRUE(grid->DamageBlock(IntVector2(0, 0), dismantle, HitInfo()));
    const BlockInstance cell = grid->GetBlockInstance(IntVector2(0, 0));
    // A crater keeps its foreground type and is flagged destroyed, unlike the dismantled cell,
    // whose type became empty.
    EXPECT_EQ(SteelPlateType, cell.GetForegroundType());
    EXPECT_TRUE(cell.IsForegroundDestroyed());
    // Still the one item from the first block: the refused one dropped nothing.
    EXPECT_EQ(1, Pickups());

    page = ui->GetPage("../Data/UI/Pages/InformationPage.lua");
    ASSERT_NE(nullptr, page);
    EXPECT_TRUE(page->IsVisible());
    UILabel* label = page->FindElementT<UILabel>(L"InformationLabel", true);
    ASSERT_NE(nullptr, label);
    EXPECT_EQ(std::wstring(L"You don't own this property.  It will be restored when you revisit the area."),
              label->GetText());
    // The two steps bracket the four seconds: shown at 3.9, gone at 3.9 + 0.2 = 4.1.
    ui->Update(3.9f);
    EXPECT_TRUE(label->IsVisible());
    ui->Update(0.2f);
    EXPECT_FALSE(label->IsVisible());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
} // namespace
