// The start island's trees, chest and crate in the running program: a tree cut down drops
// loot from its cells and goes, the crate broken open by use drops its loot, and the chest
// searched once says "Already searched.", also after a quicksave is loaded.

#include "../UI/MenuProgramFixture.h"

#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Pickups/PickupObject.h"
#include "Game/GameObject/Placeable/Kinds/DestroyToLootObject.h"
#include "Game/GameObject/Placeable/Kinds/DestroyableTree.h"
#include "Game/GameObject/Placeable/Kinds/SearchForLootObject.h"
#include "Game/States/MainGameState.h"
#include "Game/World/GameWorld.h"
#include "Game/World/SaveManager.h"
#include "Platform/FileSystem.h"

#include <map>
#include <string>

namespace
{
class StoryPlaceablesGameTest : public MenuProgramTest
{
protected:
    WorldArea* Area() { return game->GetMainGameState()->GetWorld()->GetCurrentArea(); }

    // The area's placeable whose bottom-left cell is (x, y), as the kind; null without.
    template <typename Kind>
    Kind* At(int x, int y)
    {
        WorldArea* area = Area();
        if (!area)
            return nullptr;
        for (PlaceableObject* placeable : area->GetPlaceables())
            if (placeable && placeable->GetBottomLeftCoords() == IntVector2(x, y))
                return dynamic_cast<Kind*>(placeable);
        return nullptr;
    }

    // The pickups (items and money) lying in the world.
    int Pickups()
    {
        int count = 0;
        for (const auto& entry : game->GetMainGameState()->GetWorld()->GetObjects())
            count += dynamic_cast<PickupObject*>(entry.second) ? 1 : 0;
        return count;
    }
};
} // namespace

TEST_F(StoryPlaceablesGameTest, ATreeFallsApartTheCrateBreaksOpenAndTheChestIsSearchedOnce)
{
    ClickOn(ui->GetPage(MenuState::MainMenuPagePath)->FindElement(L"NewGameButton", true));
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }));
    ASSERT_NE(nullptr, Area());

    // A tree cut down: shot to pieces, it goes at once and its loot comes down.
    DestroyableTree* tree = At<DestroyableTree>(18, 12);
    ASSERT_NE(nullptr, tree);
    const int before = Pickups();
    DamageDesc axe;
    axe.attackType = AttackType_Melee;
    axe.physicalDamage = 1000.0f;
    HitInfo hit;
    hit.hitPosition = tree->GetWorldCenter();
    EXPECT_TRUE(tree->ApplyDamage(axe, hit));
    Frames(2);
    EXPECT_EQ(nullptr, At<DestroyableTree>(18, 12));
    EXPECT_EQ(Area()->GetBlockInstance(IntVector2(18, 13)).GetForegroundType(), ForegroundEmptyType);
    const int afterTree = Pickups();
    // Seven asks of the tree's loot table, of which a third drop nothing each.
    EXPECT_LT(before, afterTree);

    // The crate opened by use.
    DestroyToLootObject* crate = At<DestroyToLootObject>(16, 12);
    ASSERT_NE(nullptr, crate);
    EXPECT_TRUE(crate->CanInteract());
    EXPECT_EQ(std::wstring(L"Press 'E' to break"), crate->GetInteractionText());
    crate->StartInteraction(nullptr);
    Frames(2);
    EXPECT_EQ(nullptr, At<DestroyToLootObject>(16, 12));

    // The chest searched twice, then saved and loaded.
    SearchForLootObject* chest = At<SearchForLootObject>(28, 12);
    ASSERT_NE(nullptr, chest);
    EXPECT_EQ(std::wstring(L"Press 'E' to search."), chest->GetInteractionText());
    chest->StartInteraction(nullptr);
    Frames(2);
    const int afterSearch = Pickups();
    chest->StartInteraction(nullptr);
    Frames(2);
    EXPECT_EQ(afterSearch, Pickups());
    EXPECT_LT(afterTree, afterSearch);
    EXPECT_EQ(std::wstring(L"Already searched."), chest->GetInteractionText());

    Press("F5");
    SaveManager* saves = SaveManager::Find();
    ASSERT_NE(nullptr, saves);
    const std::wstring quicksave = saves->GetSavePath(saves->GetQuicksaveName());
    ASSERT_TRUE(Platform::FileExists(quicksave));
    game->SetStartType(GameManager::StartType_Load, quicksave.c_str());
    game->ShowLoadingPage();
    Frame();
    ASSERT_TRUE(RunUntil([&] { return InPlay() && Area() != nullptr; }, 120));
    chest = At<SearchForLootObject>(28, 12);
    ASSERT_NE(nullptr, chest);
    EXPECT_EQ(std::wstring(L"Already searched."), chest->GetInteractionText());
    EXPECT_EQ(nullptr, At<DestroyableTree>(18, 12));
    EXPECT_NE(nullptr, At<DestroyableTree>(26, 12));
    EXPECT_EQ(std::vector<std::string>(), ErrorLogMessagesOutsideDrawing()) << ReadErrorLog();
}
