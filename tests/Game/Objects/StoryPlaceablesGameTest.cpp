// The story placeables in the running program. On the start island: a tree cut down drops
// loot from its cells and goes, the crate broken open by use drops its loot, and the chest
// searched once says "Already searched.", also after a quicksave is loaded. On the East
// island: a barnacle of the ruin's vault lashes the player, the lever gives its ingot once,
// the monument glows for it and wakes the meat ring, the display object spins, and the
// teleporter works only in its stretch of the story. The frames are saved as
// <build>/Testing/EastIsland*.png.

#include "../UI/MenuProgramFixture.h"

#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Pickups/PickupObject.h"
#include "Core/Math/Random.h"
#include "Core/String/StringUtilities.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Island/Processors/BlockProcessor.h"
#include "Game/GameObject/Placeable/Kinds/Barnacle.h"
#include "Game/GameObject/Placeable/Kinds/DestroyToLootObject.h"
#include "Game/GameObject/Placeable/Kinds/DestroyableTree.h"
#include "Game/GameObject/Placeable/Kinds/DreadnaughtTeleporter.h"
#include "Game/GameObject/Placeable/Kinds/MagnumOpusObject.h"
#include "Game/GameObject/Placeable/Kinds/MeatRingMonument.h"
#include "Game/GameObject/Placeable/Kinds/ScriptedUseObject.h"
#include "Game/GameObject/Placeable/Kinds/SearchForLootObject.h"
#include "Game/Items/Inventory.h"
#include "Game/States/MainGameState.h"
#include "Game/World/GameWorld.h"
#include "Game/World/SaveManager.h"
#include "Game/World/WorldMap.h"
#include "Lua/GlobalScriptSpace.h"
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
        for (PlaceableObject* placeable : area->GetPlaceableSlots().GetSlots())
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

TEST_F(StoryPlaceablesGameTest, ATreeComesDownTheCrateBreaksOpenAndTheChestIsSearchedOnce)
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
    // The loot draws from here on are fixed: whatever drew before in the running program
    // moves the shared sequence, and a search may rightly find nothing.
    RandomSeed(11);
    const int beforeSearch = Pickups();
    chest->StartInteraction(nullptr);
    // Its money and rounds come out within a few frames.
    EXPECT_TRUE(RunUntil([&] { return Pickups() > beforeSearch; }, 30)) << "the search dropped nothing";
    Frames(2);
    const int afterSearch = Pickups();
    chest->StartInteraction(nullptr);
    Frames(10);
    // A second search drops nothing (loose pickups may only leave meanwhile).
    EXPECT_LE(Pickups(), afterSearch);
    EXPECT_LT(beforeSearch, afterSearch);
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

TEST_F(StoryPlaceablesGameTest, TheEastIslandsVaultBitesAndItsShrineMovesTheStory)
{
    ClickOn(ui->GetPage(MenuState::MainMenuPagePath)->FindElement(L"NewGameButton", true));
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }));
    MainGameState* play = game->GetMainGameState();
    GlobalScriptSpace* space = GlobalScriptSpace::GetInstance();
    ASSERT_NE(nullptr, space);
    auto run = [&](const std::string& text) { EXPECT_EQ(0, space->RunString(text.c_str())) << text; };
    auto arrive = [&](const wchar_t* landmark) {
        const AreaCoords target = play->GetWorld()->GetWorldMap()->GetLandmarkCoords(landmark);
        run("TeleportToLandmark('" + WideToUtf8(landmark) + "')");
        return RunUntil([&] { return InPlay() && play->GetWorld()->GetWorldMap()->GetCurrentCoords() == target; },
                        600);
    };
    ASSERT_TRUE(arrive(L"EastIsland"));
    Frames(5);
    PlayerCharacter* player = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    WorldArea* area = Area();
    auto feetOn = [&](int x, int y) {
        return area->GetCellCentre(IntVector2(x, y)) + area->GetCollisionOffset() + Vector3(0.0f, 0.52f, 0.0f);
    };

    // The vault: the player put down two cells left of the first barnacle is lashed.
    Barnacle* barnacle = At<Barnacle>(31, 9);
    ASSERT_NE(nullptr, barnacle);
    const float health = player->GetHealth();
    player->SetPosition(feetOn(29, 9));
    ASSERT_TRUE(RunUntil([&] { return barnacle->GetAttackingTentacle() == Barnacle::LeftTentacle; }, 30));
    EXPECT_TRUE(RunUntil([&] { return player->GetHealth() < health; }, 60));
    probe->savePath = TestSupport::BuildDir() + "/Testing/EastIslandVault.png";
    Frame();

    // The shrine: the lever gives the ingot once; near the monument with it, the monument
    // glows, and used it wakes the meat ring and is gone.
    player->SetPosition(feetOn(58, 14));
    Frames(10);
    ScriptedUseObject* lever = At<ScriptedUseObject>(61, 15);
    MeatRingMonument* monument = At<MeatRingMonument>(59, 14);
    DreadnaughtTeleporter* teleporter = At<DreadnaughtTeleporter>(57, 14);
    MagnumOpusObject* display = At<MagnumOpusObject>(55, 13);
    ASSERT_TRUE(lever && monument && teleporter && display);
    EXPECT_FALSE(monument->CanActivate());
    lever->StartInteraction(player);
    lever->StartInteraction(player);
    Frames(2);
    EXPECT_EQ(1, player->GetInventory()->GetItemCount(L"FirestoneIngot"));
    EXPECT_TRUE(RunUntil([&] { return monument->CanActivate() && monument->GetGlow().IsActive(); }, 10));
    const float spin = display->GetSpinAngle();
    Frames(5);
    EXPECT_NE(spin, display->GetSpinAngle());
    probe->savePath = TestSupport::BuildDir() + "/Testing/EastIslandShrine.png";
    Frame();

    // Outside its window the teleporter does nothing; in it, it sends the player on.
    EXPECT_FALSE(teleporter->CanActivate());
    teleporter->StartInteraction(player);
    EXPECT_EQ(DreadnaughtTeleporter::Idle, teleporter->GetTeleporterState());
    monument->StartInteraction(player);
    Frames(2);
    EXPECT_EQ(nullptr, At<MeatRingMonument>(59, 14));
    ASSERT_NE(nullptr, area->GetCrumbling().GetBlockProcessor());
    EXPECT_EQ(BlockProcessor_GenerateMeatRing, area->GetCrumbling().GetBlockProcessor()->GetType());
    EXPECT_EQ(1, player->GetInventory()->GetItemCount(L"FirestoneIngot"));
    Frames(30);
    probe->savePath = TestSupport::BuildDir() + "/Testing/EastIslandMeatRing.png";
    Frame();

    run("StartNarrativeSection('Chapter6')");
    Frames(2);
    EXPECT_TRUE(teleporter->CanActivate());
    teleporter->StartInteraction(player);
    EXPECT_EQ(DreadnaughtTeleporter::Teleporting, teleporter->GetTeleporterState());
    const AreaCoords harbour = play->GetWorld()->GetWorldMap()->GetLandmarkCoords(L"Harbour");
    EXPECT_TRUE(RunUntil([&] { return InPlay() && play->GetWorld()->GetWorldMap()->GetCurrentCoords() == harbour; }, 600));
}
