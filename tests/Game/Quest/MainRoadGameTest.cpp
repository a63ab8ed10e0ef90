// The main road's quests in the running program, each leading to the next by its events: a
// quest whose goal is met completes itself and hands out the next. On the east island the
// camp's bandits killed give the gear quest (everything carried is taken; a quicksave keeps
// it so), the gear pile in the vault gives it back and the wear quest follows, checked at the top of the vault's
// shaft, and leaving the island gives the basilisk hunt. In the harbour the pilot's job at the jetty's end gives the tug's mending,
// during which he waits at the tug's panel; once the tug floats and he has had his word the
// skiff crashes on the proving ground, where the wreck, "WreckedSkiff", mended with a hydrogen
// balloon and an engine, gives its flight (a propeller and a second balloon), which, flown
// out of the proving ground, opens the way back to town (the crash's autosave is written
// once the player is there); at the helm of the player's own ship again, her fitting for the long flight
// begins; the raiders come for the harbour, then for the east island's ruin, each time only
// where the player is, and home through the ruin's gate the ending plays.

#include "MainRoadPlay.h"

#include "Game/Conversation/Conversation.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/NonPlayerCharacter.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Pickups/Kinds/ItemPickupObject.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/GameObject/Ship/Components/ControlPanelShipComponent.h"
#include "Game/GameObject/Ship/ConnectedComponentCluster.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/ItemFactory.h"
#include "Game/Quest/DefendAreaQuest.h"
#include "Game/Quest/NarrativeSection.h"
#include "Game/Quest/Quest.h"
#include "Game/Quest/QuestManager.h"
#include "Game/States/MainGameState.h"
#include "Game/States/MainGameSubStates.h"
#include "Game/UI/Conversation/ConversationPage.h"
#include "Game/UI/GamePageHost.h"
#include "Game/World/GameWorld.h"
#include "Game/World/SaveManager.h"
#include "Game/World/WorldItems.h"
#include "Game/World/WorldMap.h"
#include "Lua/GlobalScriptSpace.h"
#include "UI/UILabel.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
class MainRoadGameTest : public MainRoadPlayTest
{
};
} // namespace

// A new player walks east from where he wakes over the gear the start island lays out on the
// ground (what a first hut is built of, clothes, ammunition, platforms) and on to the east
// island: the starting kit leaves the pack room for all of it, so every stack on the way is
// taken whole, the player is never encumbered and runs and jumps as he started, and the first
// quest's reward, three lanterns, goes into the pack on arrival. (The kit's artillery
// shells once weighed a third of the pack, and the pile's last stacks filled it to the brim.)
TEST_F(MainRoadGameTest, ANewPlayerTakesTheStartGearWholeAndIsNeverEncumberedOnTheWayEast)
{
    Frames(60);
    ExpectUnderWay(L"StartIslandQuest");
    Inventory* inventory = player->GetInventory();
    ASSERT_NE(nullptr, inventory);
    const float capacity = player->GetPackCapacity();
    ASSERT_GT(capacity, 0.0f);
    const float runSpeed = player->GetMaxRunSpeed();
    const float jump = player->GetJumpImpulse();
    // The stacks on the ground between the player and the ship's deck, and what they add.
    struct Stack
    {
        std::wstring name;
        int32_t count;
        int before;
    };
    std::vector<Stack> stacks;
    float laidOut = 0.0f;
    for (const auto& entry : world->GetObjects())
    {
        ItemPickupObject* pickup = dynamic_cast<ItemPickupObject*>(entry.second);
        if (!pickup || pickup->IsDestroyed() || !pickup->GetItem())
            continue;
        const float x = pickup->GetPosition().x;
        if (x < player->GetPosition().x || x > 8.0f)
            continue;
        const InventoryItem& item = *pickup->GetItem();
        stacks.push_back({item.GetName(), item.GetCount(), inventory->GetItemCount(item.GetName().c_str())});
        laidOut += item.GetWeight() * static_cast<float>(item.GetCount());
    }
    ASSERT_GE(stacks.size(), 6u);
    EXPECT_LT(inventory->GetCarriedWeight() + laidOut, capacity);

    // East over the pile, over the ship and off the island's edge: the quest completes.
    WorldMap* map = world->GetWorldMap();
    const AreaCoords start = map->GetCurrentCoords();
    bool encumbered = false;
    float slowest = runSpeed;
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "d", true));
    const bool arrived = RunUntil([&] {
        if (PlayerCharacter* walker = play->GetPlayerCharacter())
            if (Inventory* carried = walker->GetInventory())
            {
                encumbered = encumbered || carried->IsEncumbered();
                slowest = std::min(slowest, walker->GetMaxRunSpeed());
            }
        return StateOf(L"StartIslandQuest") == QuestState_Completed;
    }, 1200);
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "d", false));
    player = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    ASSERT_TRUE(arrived) << "the player at " << player->GetPosition().x << ", " << player->GetPosition().y;
    EXPECT_EQ(AreaCoords(start.x + 1, start.y), map->GetCurrentCoords());
    Frames(30);
    inventory = player->GetInventory();
    ASSERT_NE(nullptr, inventory);
    // Each stack is taken whole (a shirt lying in the dip the runner leaps over stays whole
    // on the ground); the first hut's pieces, the ammunition and the platforms lie on the way.
    for (const Stack& stack : stacks)
    {
        const int carried = inventory->GetItemCount(stack.name.c_str());
        EXPECT_TRUE(carried == stack.before + stack.count || carried == stack.before)
            << WideToUtf8(stack.name) << ": " << carried << " carried, " << stack.before << " before";
    }
    for (const wchar_t* piece : {L"StoneBrick", L"BackgroundGirder", L"SmallEngine", L"AirPurifier", L"RifleAmmo", L"WoodPlatform"})
    {
        const auto stack = std::find_if(stacks.begin(), stacks.end(), [&](const Stack& s) { return s.name == piece; });
        ASSERT_NE(stacks.end(), stack) << WideToUtf8(piece);
        EXPECT_EQ(stack->before + stack->count, inventory->GetItemCount(piece)) << WideToUtf8(piece);
    }
    EXPECT_FALSE(encumbered) << "carrying " << inventory->GetCarriedWeight() << " of " << capacity;
    EXPECT_LT(inventory->GetCarriedWeight(), capacity);
    EXPECT_FLOAT_EQ(runSpeed, slowest);
    EXPECT_FLOAT_EQ(runSpeed, player->GetMaxRunSpeed());
    EXPECT_FLOAT_EQ(jump, player->GetJumpImpulse());
    EXPECT_EQ(3, inventory->GetItemCount(L"Lantern"));
}

TEST_F(MainRoadGameTest, TheEastIslandsQuestsLeadOneToTheNext)
{
    Frames(10);
    ExpectUnderWay(L"StartIslandQuest");
    TeleportTo(L"EastIsland");
    if (HasFatalFailure())
        return;
    // The teleport lands on the hill, which the shrine's turret watches: the player is
    // kept alive for the walk through the quests.
    Run("SetPlayerInvunerable(true)");
    Run("CompleteQuest('StartIslandQuest', true)");
    EXPECT_EQ(L"Chapter1", Section());
    ExpectUnderWay(L"Chapter1KillBandits");

    // The reward's lanterns are picked up first.
    Frames(60);
    // The camp's two bandits die: the kill quest completes itself and the gear is taken.
    const size_t carried = Carried();
    ASSERT_GT(carried, 0u);
    ASSERT_EQ(2, KillTheCampsBandits());
    Frames(5);
    EXPECT_EQ(QuestState_Completed, StateOf(L"Chapter1KillBandits")) << ReadErrorLog();
    ExpectUnderWay(L"Chapter1GetYourGear");
    EXPECT_EQ(0u, Carried());

    // A quicksave here loads with the gear still taken and the road's events still to run.
    Frames(30);
    Press("F5");
    Frames(2);
    ASSERT_NO_FATAL_FAILURE(LoadTheQuicksaveFromThePauseMenu());
    Frames(10);
    player = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    ExpectUnderWay(L"Chapter1GetYourGear");
    EXPECT_EQ(QuestState_Completed, StateOf(L"Chapter1KillBandits"));
    EXPECT_EQ(0u, Carried());

    // The pile in the vault gives it back: the wear quest follows.
    PlaceableObject* pile = GearPileHere();
    ASSERT_NE(nullptr, pile);
    pile->StartInteraction(player);
    Frames(5);
    EXPECT_GT(Carried(), 0u);
    EXPECT_EQ(QuestState_Completed, StateOf(L"Chapter1GetYourGear"));
    ExpectUnderWay(L"Chapter1WearQuest");

    // Climbing out of the vault is where it is checked: undressed, nothing; in trousers and
    // boots, it leads out of the ruin.
    GameObject* vaultExit = world->FindAnyObjectByName(L"EastIslandVaultExit");
    ASSERT_NE(nullptr, vaultExit);
    // Its foot is the open top of the shaft, over the shaft itself.
    for (float below : {1.5f, 2.5f})
    {
        IntVector2 cell;
        world->GetCurrentArea()->GetCellCoords(vaultExit->GetPosition() - Vector3(0.0f, below, 0.0f), cell);
        EXPECT_EQ(42, cell.x);
        EXPECT_FALSE(world->GetCurrentArea()->GetBlockInstance(cell).IsSolid()) << cell.x << ", " << cell.y;
    }
    Inventory* inventory = player->GetInventory();
    ASSERT_NE(nullptr, inventory);
    for (int32_t location : {3, 5})
        if (InventoryItem* worn = inventory->GetEquippedAt(location))
            inventory->UnequipClothing(worn);
    player->SetPosition(vaultExit->GetPosition());
    Frames(10);
    EXPECT_EQ(QuestState_InProgress, StateOf(L"Chapter1WearQuest"));
    player->SetPosition(Vector3(-25.0f, -2.0f, 0.0f));
    Frames(10);
    for (const wchar_t* clothing : {L"BlueParatrooperPants", L"LeatherBoots"})
    {
        InventoryItem* item = world->GetItemFactory()->CreateItem(clothing, 1);
        ASSERT_NE(nullptr, item) << WideToUtf8(clothing);
        inventory->AddItem(item);
        item = inventory->FindItem(clothing);
        ASSERT_NE(nullptr, item);
        inventory->EquipClothing(item);
    }
    player->SetPosition(vaultExit->GetPosition());
    ASSERT_TRUE(RunUntil([&] { return StateOf(L"Chapter1WearQuest") == QuestState_Completed; }, 60)) << ReadErrorLog();
    ExpectUnderWay(L"Chapter1EscapeEastIsland");

    // Out of the east island for more than a second: the basilisk hunt.
    EXPECT_FALSE(player->IsDyingOrDead());
    TeleportTo(L"Harbour");
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(RunUntil([&] { return StateOf(L"Chapter1EscapeEastIsland") == QuestState_Completed; }, 180))
        << "state " << StateOf(L"Chapter1EscapeEastIsland") << ", the player's " << int(player->GetMovementState());
    ExpectUnderWay(L"Chapter1KillBasilisks");
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

TEST_F(MainRoadGameTest, ThePilotsJobLeadsToTheWreckedSkiffAndBackToTheHarboursDefence)
{
    TeleportTo(L"Harbour");
    if (HasFatalFailure())
        return;
    // Who comes to the harbour by the road has done the quests before it: the harbour's part
    // of the road is tried alone.
    Quests()->DeleteAllQuests();
    NonPlayerCharacter* pilot = dynamic_cast<NonPlayerCharacter*>(world->FindAnyObjectByName(L"Pilot"));
    ASSERT_NE(nullptr, pilot);
    // The pilot's reply hands out his job; the jetty's end completes it, and the tug's
    // mending follows, with the pilot at the tug's panel.
    Run("AddQuest('../Data/Quests/Chapter1Quests.lua', 'Chapter1Quest1')");
    ExpectUnderWay(L"Chapter1Quest1");
    GameObject* jettyEnd = world->FindAnyObjectByName(L"HarbourJettyEnd");
    ASSERT_NE(nullptr, jettyEnd);
    player->SetPosition(jettyEnd->GetPosition());
    ASSERT_TRUE(RunUntil([&] { return StateOf(L"Chapter1Quest1") == QuestState_Completed; }, 120)) << ReadErrorLog();
    ExpectUnderWay(L"Chapter1Quest2");
    EXPECT_TRUE(RunUntil([&] { return pilot->GetMovementState() == CharacterState_AtControlPanel; }, 120));

    // The tug mended: the second chapter opens with the pilot's word at her panel; once he has
    // had it, the skiff comes down on the proving ground, the story stranded there, and all
    // the player carried is thrown out.
    const AreaCoords proving = world->GetWorldMap()->GetLandmarkCoords(L"ProvingGround");
    Run("CompleteQuest('Chapter1Quest2', true)");
    EXPECT_EQ(L"Chapter2", Section());
    ASSERT_NO_FATAL_FAILURE(HearOut(L"Chapter2WreckRumour", L"Pilot"));
    ASSERT_TRUE(RunUntil([&] { return Section() == L"Chapter2JustCrashed"; }, 60));
    ExpectUnderWay(L"Chapter2RepairSkiff");
    EXPECT_EQ(QuestState_InProgress, StateOf(L"Chapter2GetYourGear"));
    EXPECT_TRUE(player->GetInventory()->GetItems().empty());
    ASSERT_TRUE(RunUntil([&] { return InPlay() && world->GetWorldMap()->GetCurrentCoords() == proving; }, 600));
    Frames(30);
    Airship* skiff = dynamic_cast<Airship*>(world->FindAnyObjectByName(L"WreckedSkiff"));
    ASSERT_NE(nullptr, skiff) << ReadErrorLog();
    Quest* repair = Quests()->FindQuest(L"Chapter2RepairSkiff");
    ASSERT_NE(nullptr, repair);
    EXPECT_EQ(QuestState_InProgress, repair->GetState()) << "the wreck has no balloon";
    repair->GetProgressItems();
    ASSERT_EQ(1u, repair->GetProgressEntries().size());
    EXPECT_EQ(0, repair->GetProgressEntries()[0].current);
    EXPECT_EQ(100, repair->GetProgressEntries()[0].required);

    // A hydrogen balloon and an engine built onto its deck mend it; with a propeller and a
    // second balloon it flies, and flown up out of the proving ground it opens the way back
    // to town.
    ASSERT_NO_FATAL_FAILURE(MendTheSkiffAndComeHome(skiff));

    // At the helm of the player's own ship again: the rigger says what she wants for the long
    // flight, and the pilot has a word after him; her lift is the road, and the start
    // island's ship is fitted beside it.
    Run("CompleteQuest('Chapter3GetShipBack', true)");
    ExpectUnderWay(L"Chapter3ShipBalloons");
    EXPECT_EQ(QuestState_InProgress, StateOf(L"Chapter3ShipEngine"));
    ASSERT_NO_FATAL_FAILURE(HearOut(L"Chapter3ShipFitting", L"Rigger"));
    ASSERT_NO_FATAL_FAILURE(HearOut(L"PilotChat", L"Pilot"));
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }));
    EXPECT_EQ(L"Chapter3", Section());
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

TEST_F(MainRoadGameTest, TheCrashsAutosaveLoadsOnTheProvingGround)
{
    TeleportTo(L"Harbour");
    if (HasFatalFailure())
        return;
    Quests()->DeleteAllQuests();
    Run("AddQuest('../Data/Quests/Chapter1Quests.lua', 'Chapter1Quest2')");
    ExpectUnderWay(L"Chapter1Quest2");
    // The tug mended and the pilot heard out: the section starts and the wreck's quest is
    // handed out in the frame
    // the teleport is asked for; the autosave they ask for is written once the player has
    // arrived.
    const AreaCoords proving = world->GetWorldMap()->GetLandmarkCoords(L"ProvingGround");
    const AreaCoords harbour = world->GetWorldMap()->GetLandmarkCoords(L"Harbour");
    ASSERT_NE(proving, harbour);
    Run("CompleteQuest('Chapter1Quest2', true)");
    ASSERT_NO_FATAL_FAILURE(HearOut(L"Chapter2WreckRumour", L"Pilot"));
    ASSERT_TRUE(RunUntil([&] { return InPlay() && world->GetWorldMap()->GetCurrentCoords() == proving; }, 600));
    Frames(30);
    EXPECT_FALSE(play->IsAutosaveRequested());

    // Loaded, the autosave puts the player on the proving ground, the story stranded there.
    ASSERT_NO_FATAL_FAILURE(LoadTheQuicksaveFromThePauseMenu(L"Autosave.bin"));
    Frames(10);
    player = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    EXPECT_EQ(proving, world->GetWorldMap()->GetCurrentCoords());
    EXPECT_TRUE(world->GetCurrentArea()->GetBoundsWithBorder().Contains(player->GetPosition()))
        << player->GetPosition().x << ", " << player->GetPosition().y;
    EXPECT_FALSE(player->IsDyingOrDead());
    EXPECT_EQ(L"Chapter2JustCrashed", Section());
    EXPECT_EQ(QuestState_Completed, StateOf(L"Chapter1Quest2"));
    ExpectUnderWay(L"Chapter2RepairSkiff");
    EXPECT_NE(nullptr, dynamic_cast<Airship*>(world->FindAnyObjectByName(L"WreckedSkiff"))) << ReadErrorLog();
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

// The tug mended, the game saves before the pilot has had his word: loaded from there, the
// jetty's end has him ask again, and the skiff takes off and crashes as before.
TEST_F(MainRoadGameTest, AGameSavedBeforeTheSkiffTakesOffGoesOnAtTheJettysEnd)
{
    TeleportTo(L"Harbour");
    if (HasFatalFailure())
        return;
    Quests()->DeleteAllQuests();
    Run("AddQuest('../Data/Quests/Chapter1Quests.lua', 'Chapter1Quest2')");
    Run("CompleteQuest('Chapter1Quest2', true)");
    Frames(5);
    EXPECT_EQ(L"Chapter2", Section());
    const std::string saves = AppFolder() + "Saves/";
    std::error_code copied;
    ASSERT_TRUE(std::filesystem::copy_file(saves + "Autosave.bin", saves + "BeforeTheSkiff.bin", copied)) << copied.message();
    ASSERT_NO_FATAL_FAILURE(HearOut(L"Chapter2WreckRumour", L"Pilot"));
    const AreaCoords proving = world->GetWorldMap()->GetLandmarkCoords(L"ProvingGround");
    ASSERT_TRUE(RunUntil([&] { return InPlay() && world->GetWorldMap()->GetCurrentCoords() == proving; }, 600));
    Frames(30);

    ASSERT_NO_FATAL_FAILURE(LoadTheQuicksaveFromThePauseMenu(L"BeforeTheSkiff.bin"));
    Frames(10);
    player = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    EXPECT_EQ(world->GetWorldMap()->GetLandmarkCoords(L"Harbour"), world->GetWorldMap()->GetCurrentCoords());
    EXPECT_EQ(L"Chapter2", Section());
    EXPECT_EQ(QuestState_Completed, StateOf(L"Chapter1Quest2"));
    EXPECT_EQ(-1, StateOf(L"Chapter2RepairSkiff"));
    GameObject* jettyEnd = world->FindAnyObjectByName(L"HarbourJettyEnd");
    ASSERT_NE(nullptr, jettyEnd);
    player->SetPosition(jettyEnd->GetPosition());
    ASSERT_NO_FATAL_FAILURE(HearOut(L"Chapter2WreckRumour", L"Pilot"));
    ASSERT_TRUE(RunUntil([&] { return InPlay() && world->GetWorldMap()->GetCurrentCoords() == proving; }, 600));
    EXPECT_EQ(L"Chapter2JustCrashed", Section());
    ExpectUnderWay(L"Chapter2RepairSkiff");
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

// The crash throws out all the player carried: it lies in a pile on the proving ground's
// floor east of the wreck, and the way back from it to the wreck checks that the player is
// dressed again.
TEST_F(MainRoadGameTest, TheCrashsGearLiesBesideTheWreckAndTheWayBackFromItChecksTheClothes)
{
    TeleportTo(L"Harbour");
    if (HasFatalFailure())
        return;
    Quests()->DeleteAllQuests();
    Run("SetPlayerInvunerable(true)");
    Run("AddQuest('../Data/Quests/Chapter1Quests.lua', 'Chapter1Quest2')");
    Run("CompleteQuest('Chapter1Quest2', true)");
    ASSERT_NO_FATAL_FAILURE(HearOut(L"Chapter2WreckRumour", L"Pilot"));
    ASSERT_TRUE(RunUntil([&] { return Section() == L"Chapter2JustCrashed"; }, 60));
    EXPECT_EQ(QuestState_InProgress, StateOf(L"Chapter2GetYourGear"));
    EXPECT_EQ(0u, Carried());
    const AreaCoords proving = world->GetWorldMap()->GetLandmarkCoords(L"ProvingGround");
    ASSERT_TRUE(RunUntil([&] { return InPlay() && world->GetWorldMap()->GetCurrentCoords() == proving; }, 600));
    Frames(30);
    player = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    ExpectUnderWay(L"Chapter2RepairSkiff");
    const size_t pickedUp = Carried();

    // The pile stands on the floor, open above it; using it gives everything back.
    WorldArea* area = world->GetCurrentArea();
    ASSERT_NE(nullptr, area);
    PlaceableObject* pile = GearPileHere();
    ASSERT_NE(nullptr, pile);
    const Vector3 pileAt = pile->GetPosition();
    IntVector2 pileCell;
    ASSERT_TRUE(area->GetCellCoords(pileAt, pileCell));
    IntVector2 floor = pileCell;
    while (floor.y > 0 && !area->GetBlockInstance(floor).IsSolid())
        --floor.y;
    EXPECT_EQ(12, floor.y) << "the floor's top row";
    for (int32_t above = 4; above <= 6; ++above)
        EXPECT_FALSE(area->GetBlockInstance(IntVector2(pileCell.x, floor.y + above)).IsSolid()) << above;
    // Used, the pile is gone with what it held.
    pile->StartInteraction(player);
    pile = nullptr;
    Frames(5);
    EXPECT_GT(Carried(), pickedUp);
    EXPECT_EQ(QuestState_Completed, StateOf(L"Chapter2GetYourGear"));
    EXPECT_EQ(QuestState_InProgress, StateOf(L"Chapter2WearQuest"));

    // Between the wreck and the pile, on the floor: undressed nothing, dressed it is done and
    // gives a lantern.
    Airship* skiff = dynamic_cast<Airship*>(world->FindAnyObjectByName(L"WreckedSkiff"));
    ASSERT_NE(nullptr, skiff);
    GameObject* way = world->FindAnyObjectByName(L"ProvingGroundPileWay");
    ASSERT_NE(nullptr, way);
    EXPECT_GT(way->GetPosition().x, skiff->GetPosition().x + 6.0f) << "east of the wreck's grid";
    EXPECT_LT(way->GetPosition().x, pileAt.x - 1.0f);
    IntVector2 wayCell;
    ASSERT_TRUE(area->GetCellCoords(way->GetPosition() - Vector3(0.0f, 1.5f, 0.0f), wayCell));
    EXPECT_FALSE(area->GetBlockInstance(wayCell).IsSolid());
    EXPECT_TRUE(area->GetBlockInstance(IntVector2(wayCell.x, floor.y)).IsSolid());
    Inventory* inventory = player->GetInventory();
    ASSERT_NE(nullptr, inventory);
    for (int32_t location : {3, 5})
        if (InventoryItem* worn = inventory->GetEquippedAt(location))
            inventory->UnequipClothing(worn);
    player->SetPosition(way->GetPosition());
    Frames(10);
    EXPECT_EQ(QuestState_InProgress, StateOf(L"Chapter2WearQuest"));
    player->SetPosition(pileAt + Vector3(0.0f, 1.0f, 0.0f));
    Frames(10);
    ASSERT_NO_FATAL_FAILURE(Dress());
    const int32_t lanterns = inventory->GetItemCount(L"Lantern");
    player->SetPosition(way->GetPosition());
    ASSERT_TRUE(RunUntil([&] { return StateOf(L"Chapter2WearQuest") == QuestState_Completed; }, 60)) << ReadErrorLog();
    ASSERT_TRUE(RunUntil([&] { return inventory->GetItemCount(L"Lantern") == lanterns + 1; }, 120))
        << lanterns << " before, " << inventory->GetItemCount(L"Lantern") << " now";
    ExpectUnderWay(L"Chapter2RepairSkiff");
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

// The third and fourth chapters in the harbour, from the helm of the player's own ship: two
// hydrogen balloons' lift, and the fourth chapter's news; ore for the guns' shot, lanterns hung
// about the harbour or carried, the helm again; then the call to the harbour's defence.
TEST_F(MainRoadGameTest, TheShipsLiftOpensTheFourthChapterWhoseHarbourReadiesForTheRaid)
{
    TeleportTo(L"Harbour");
    if (HasFatalFailure())
        return;
    Quests()->DeleteAllQuests();
    Run("SetPlayerInvunerable(true)");
    Run("StartNarrativeSection('Chapter3')");
    Run("AddQuest('../Data/Quests/Chapter3Quests.lua', 'Chapter3GetShipBack')");
    Run("CompleteQuest('Chapter3GetShipBack', true)");
    ASSERT_NO_FATAL_FAILURE(HearOut(L"Chapter3ShipFitting", L"Rigger"));
    ASSERT_NO_FATAL_FAILURE(HearOut(L"PilotChat", L"Pilot"));
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }));
    ExpectUnderWay(L"Chapter3ShipBalloons");
    Inventory* inventory = player->GetInventory();
    ASSERT_NE(nullptr, inventory);

    // Two balloons in the pack: the fourth chapter begins with the rigger's news.
    const int32_t money = inventory->GetMoney();
    Run("GiveItem('ZeppelinHydrogenBalloon', 2)");
    ASSERT_TRUE(RunUntil([&] { return StateOf(L"Chapter3ShipBalloons") == QuestState_Completed; }, 60)) << ReadErrorLog();
    EXPECT_EQ(money + 100, inventory->GetMoney());
    EXPECT_EQ(L"Chapter4", Section());
    ASSERT_NO_FATAL_FAILURE(HearOut(L"Chapter4RaiderRumour", L"Rigger"));
    ExpectUnderWay(L"Chapter4Shot");

    // Ten lumps of iron ore for the guns' shot: two lanterns.
    const int32_t lanternsBefore = inventory->GetItemCount(L"Lantern");
    const int32_t ore = inventory->GetItemCount(L"IronOre");
    ASSERT_LT(ore, 10);
    Run("GiveItem('IronOre', " + std::to_string(9 - ore) + ")");
    Frames(5);
    EXPECT_EQ(QuestState_InProgress, StateOf(L"Chapter4Shot")) << "nine lumps";
    Run("GiveItem('IronOre', 1)");
    ASSERT_TRUE(RunUntil([&] { return StateOf(L"Chapter4Shot") == QuestState_Completed; }, 60)) << ReadErrorLog();
    ASSERT_TRUE(RunUntil([&] { return inventory->GetItemCount(L"Lantern") == lanternsBefore + 2; }, 120))
        << lanternsBefore << " before, " << inventory->GetItemCount(L"Lantern") << " now";
    ExpectUnderWay(L"Chapter4Lights");

    // Lanterns: those hung in the harbour count with those carried.
    Quest* lights = Quests()->FindQuest(L"Chapter4Lights");
    ASSERT_NE(nullptr, lights);
    const InventoryItem* carriedLanterns = inventory->FindItem(L"Lantern");
    const int32_t lanterns = carriedLanterns ? carriedLanterns->GetCount() : 0;
    ASSERT_LT(lanterns, 4);
    const int32_t beforeLights = inventory->GetMoney();
    WorldItems* items = world->GetItems();
    ASSERT_NE(nullptr, items);
    WorldArea* area = world->GetCurrentArea();
    ASSERT_NE(nullptr, area);
    IntVector2 ground;
    ASSERT_TRUE(area->GetCellCoords(player->GetPosition(), ground));
    while (ground.y > 0 && !area->GetBlockInstance(ground).IsSolid())
        --ground.y;
    for (int32_t hung = 0; hung < 4 - lanterns; ++hung)
    {
        EXPECT_EQ(QuestState_InProgress, lights->GetState()) << hung << " hung";
        PlaceableObject* lantern = items->CreatePlaceableOfItem(world, L"Lantern", true);
        ASSERT_NE(nullptr, lantern);
        lantern->PlaceOnGrid(IntVector2(ground.x + 2 * hung - 3, ground.y + 1), Vector2(0.0f, 1.0f), area, -0.5f, false);
        ASSERT_EQ(area, lantern->GetGrid());
        Frames(3);
    }
    ASSERT_TRUE(RunUntil([&] { return StateOf(L"Chapter4Lights") == QuestState_Completed; }, 60)) << ReadErrorLog();
    EXPECT_EQ(beforeLights + 120, inventory->GetMoney());
    ExpectUnderWay(L"Chapter4AtTheHelm");

    // At the helm: the raiders come, and the townsman calls every ship to the harbour.
    Run("CompleteQuest('Chapter4AtTheHelm', true)");
    EXPECT_EQ(L"Chapter5", Section());
    ASSERT_NO_FATAL_FAILURE(HearOut(L"Chapter5DefenceCall", L"Townsman"));
    ExpectUnderWay(L"Chapter5Quest1");
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

TEST_F(MainRoadGameTest, TheRaidersComeToTheAreaTheyAreAfterAndTheRoadEndsWithTheEnding)
{
    Frames(10);
    Run("SetPlayerInvunerable(true)");
    Quests()->DeleteAllQuests();
    // Handed out on the start island, the harbour's defence sends nothing there.
    Run("AddQuest('../Data/Quests/Chapter5Quests.lua', 'Chapter5Quest1')");
    ExpectUnderWay(L"Chapter5Quest1");
    DefendAreaQuest* harbour = dynamic_cast<DefendAreaQuest*>(Quests()->FindQuest(L"Chapter5Quest1"));
    ASSERT_NE(nullptr, harbour);
    Frames(30);
    EXPECT_EQ(0, harbour->GetShipsSpawned());

    // In the harbour the two raiders come; beaten, the raiders turn to the east island.
    TeleportTo(L"Harbour");
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(RunUntil([&] { return harbour->GetShipsSpawned() == DefendAreaQuest::ShipCount; }, 120))
        << ReadErrorLog();
    Frames(5);
    EXPECT_EQ(QuestState_InProgress, harbour->GetState()) << "the raiders are crewed";
    SinkTheRaiders(*harbour);
    ASSERT_TRUE(RunUntil([&] { return StateOf(L"Chapter5Quest1") == QuestState_Completed; }, 60)) << ReadErrorLog();
    ExpectUnderWay(L"Chapter5DefendEastIsland");
    DefendAreaQuest* ruin = dynamic_cast<DefendAreaQuest*>(Quests()->FindQuest(L"Chapter5DefendEastIsland"));
    ASSERT_NE(nullptr, ruin);
    Frames(30);
    EXPECT_EQ(0, ruin->GetShipsSpawned()) << "none comes to the harbour";

    // On the east island they come; beaten, the road is done and the ending plays.
    TeleportTo(L"EastIsland");
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(RunUntil([&] { return ruin->GetShipsSpawned() == DefendAreaQuest::ShipCount; }, 120))
        << ReadErrorLog();
    for (int32_t slot = 0; slot < DefendAreaQuest::ShipCount; ++slot)
    {
        Airship* raider = world->GetObjectAs<Airship>(ruin->GetShipId(slot), true);
        ASSERT_NE(nullptr, raider);
        EXPECT_TRUE(world->GetCurrentArea()->GetBoundsWithBorder().Contains(raider->GetPosition()));
    }
    Frames(5);
    EXPECT_EQ(QuestState_InProgress, ruin->GetState());
    SinkTheRaiders(*ruin);
    ASSERT_TRUE(RunUntil([&] { return StateOf(L"Chapter5DefendEastIsland") == QuestState_Completed; }, 60))
        << ReadErrorLog();

    // The sixth chapter: the ruin's teleporter wakes and leads home. Out of the east island,
    // the lamplighter says the harbour's farewell, the last chapter starts and the ending plays.
    EXPECT_EQ(L"Chapter6", Section());
    ExpectUnderWay(L"Chapter6ThroughTheGate");
    TeleportTo(L"Harbour");
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(RunUntil([&] { return StateOf(L"Chapter6ThroughTheGate") == QuestState_Completed; }, 180))
        << ReadErrorLog();
    ASSERT_NO_FATAL_FAILURE(HearOut(L"Chapter6Farewell", L"Lamplighter"));
    ASSERT_TRUE(RunUntil([&] { return Section() == L"End"; }, 1200)) << ReadErrorLog();
    EXPECT_EQ(QuestState_Completed, StateOf(L"Chapter5DefendEastIsland"));
    ASSERT_FALSE(skippedCutscenes.empty());
    EXPECT_EQ(L"Ending", skippedCutscenes.back());
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

// Through the gate and home, the game saves for the quest completed, a moment before the
// harbour's farewell. Loaded from that save (the farewell since heard and the ending played),
// the game is home again all the same: the farewell comes, then the ending and the story's end.
TEST_F(MainRoadGameTest, AGameSavedThroughTheGateBeforeTheFarewellStillEndsWithTheEnding)
{
    TeleportTo(L"Harbour");
    if (HasFatalFailure())
        return;
    Run("SetPlayerInvunerable(true)");
    Quests()->DeleteAllQuests();
    Run("StartNarrativeSection('Chapter6')");
    Run("AddQuest('../Data/Quests/Chapter6Quests.lua', 'Chapter6ThroughTheGate')");
    ASSERT_TRUE(RunUntil([&] { return StateOf(L"Chapter6ThroughTheGate") == QuestState_Completed; }, 180))
        << ReadErrorLog();
    Frames(1);
    EXPECT_FALSE(play->IsAutosaveRequested());
    const std::string saves = AppFolder() + "Saves/";
    std::error_code copied;
    ASSERT_TRUE(std::filesystem::copy_file(saves + "Autosave.bin", saves + "ThroughTheGate.bin", copied))
        << copied.message();
    ASSERT_NO_FATAL_FAILURE(HearOut(L"Chapter6Farewell", L"Lamplighter"));
    ASSERT_TRUE(RunUntil([&] { return Section() == L"End"; }, 1200)) << ReadErrorLog();
    ASSERT_FALSE(skippedCutscenes.empty());
    EXPECT_EQ(L"Ending", skippedCutscenes.back());
    skippedCutscenes.clear();

    SaveManager* saveManager = SaveManager::Find();
    ASSERT_NE(nullptr, saveManager);
    saveManager->RefreshSaveList(true);
    const std::wstring throughTheGate = saveManager->GetSavePath(L"ThroughTheGate.bin");
    ASSERT_FALSE(throughTheGate.empty());
    ASSERT_NE(nullptr, GamePageHost::Get());
    GamePageHost::Get()->LoadGame(throughTheGate);
    ASSERT_TRUE(RunUntil([&] { return InPlay() && Section() == L"Chapter6"; }, 600)) << ReadErrorLog();
    EXPECT_EQ(QuestState_Completed, StateOf(L"Chapter6ThroughTheGate"));
    ASSERT_NO_FATAL_FAILURE(HearOut(L"Chapter6Farewell", L"Lamplighter"));
    ASSERT_TRUE(RunUntil([&] { return Section() == L"End"; }, 1200)) << ReadErrorLog();
    ASSERT_FALSE(skippedCutscenes.empty());
    EXPECT_EQ(L"Ending", skippedCutscenes.back());
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

// The third chapter's tablets lie in the east island's ruin: each rests on its floor where
// its quest says, and picking it up completes the quest.
TEST_F(MainRoadGameTest, TheRuinsTabletsLieOnTheEastIslandForTheirQuests)
{
    Frames(10);
    Quests()->DeleteAllQuests();
    TeleportTo(L"EastIsland");
    if (HasFatalFailure())
        return;
    Run("SetPlayerInvunerable(true)");
    Frames(60);
    struct Case
    {
        const wchar_t* quest;
        const wchar_t* item;
        // The columns of the place it lies in and the row of the floor's top cell there.
        int32_t firstColumn, lastColumn, floorRow;
    };
    const Case cases[] = {
        {L"Chapter3GetJadeSteelTablet", L"JadeSteelTablet", 25, 42, 9},   // the vault under the hill
        {L"Chapter3GetCloudstoneTablet", L"CloudstoneTablet", 55, 63, 15}, // the shrine
    };
    WorldArea* area = world->GetCurrentArea();
    ASSERT_NE(nullptr, area);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(WideToUtf8(c.item));
        Run("AddQuest('../Data/Quests/Chapter3Quests.lua', '" + WideToUtf8(c.quest) + "')");
        EXPECT_EQ(QuestState_InProgress, StateOf(c.quest));
        ItemPickupObject* tablet = nullptr;
        int found = 0;
        for (const auto& entry : world->GetObjects())
        {
            ItemPickupObject* pickup = dynamic_cast<ItemPickupObject*>(entry.second);
            if (pickup && !pickup->IsDestroyed() && pickup->GetItem() && pickup->GetItem()->GetName() == c.item)
            {
                tablet = pickup;
                ++found;
            }
        }
        ASSERT_EQ(1, found);
        // At rest on the floor: its cell open, the one below it solid.
        IntVector2 cell;
        ASSERT_TRUE(area->GetCellCoords(tablet->GetPosition(), cell));
        EXPECT_GE(cell.x, c.firstColumn);
        EXPECT_LE(cell.x, c.lastColumn);
        EXPECT_EQ(c.floorRow + 1, cell.y);
        EXPECT_FALSE(area->GetBlockInstance(cell).IsSolid());
        EXPECT_TRUE(area->GetBlockInstance(IntVector2(cell.x, cell.y - 1)).IsSolid());

        player->SetPosition(tablet->GetPosition() + Vector3(0.0f, 0.5f, 0.0f));
        ASSERT_TRUE(RunUntil([&] { return StateOf(c.quest) == QuestState_Completed; }, 120))
            << "state " << StateOf(c.quest) << "\n" << ReadErrorLog();
        EXPECT_EQ(1, player->GetInventory()->GetItemCount(c.item));
    }
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

// The road's flight: at the starter ship's panel, up out of the valley high enough to
// pass over the east island's hill and the mast of its ruin's turret, and under the wreck
// hanging over them, then east over the start island's edge and on over the east island's
// far edge into the wild beside it, and back west over that edge. Each arrival stands at
// the edge crossed, with the
// pilot at the panel; the ship arrives with every cell of its hull (the turret may land a
// shot on the keel in passing, as it does on any hostile in its reach).
TEST_F(MainRoadGameTest, TheStarterShipFliesTwoAreasEastAndOneBackArrivingAtEachEdgeCrossed)
{
    Frames(60);
    Airship* ship = dynamic_cast<Airship*>(world->FindAnyObjectByName(L"StarterShip"));
    ASSERT_NE(nullptr, ship);
    ControlPanelShipComponent* panel = dynamic_cast<ControlPanelShipComponent*>(ship->GetPlaceableSlots().GetAt(IntVector2(4, 3)));
    ASSERT_NE(nullptr, panel);
    WorldMap* map = world->GetWorldMap();
    const AreaCoords start = map->GetCurrentCoords();
    // The new game's seed picks the wild area's layout: the flight takes the rocky one.
    AreaInfo* wild = map->GetAreaInfo(AreaCoords(start.x + 2, start.y));
    ASSERT_NE(nullptr, wild);
    wild->areaFile = WildRocksLayout;
    const auto hull = [&] { return MenuTest::CellHitPoints(*ship); };
    const std::vector<int> before = hull();
    const auto hold = [&](const char* key, const std::function<bool()>& done, int frames) {
        EXPECT_TRUE(Platform::Test::PushKey(window->GetHandle(), key, true));
        const bool reached = RunUntil(done, frames);
        EXPECT_TRUE(Platform::Test::PushKey(window->GetHandle(), key, false));
        return reached;
    };
    const auto expectAtEdge = [&](const AreaCoords& coords, bool west, const char* what) {
        EXPECT_EQ(coords, map->GetCurrentCoords()) << what;
        WorldArea* area = world->GetCurrentArea();
        ASSERT_NE(nullptr, area) << what;
        const AABB bounds = area->GetOwnBoundsWithBorder();
        EXPECT_NEAR(west ? bounds.min.x : bounds.max.x, player->GetPosition().x, 2.0f)
            << what << ": bounds " << bounds.min.x << " to " << bounds.max.x;
        EXPECT_EQ(CharacterState_AtControlPanel, player->GetMovementState()) << what;
        EXPECT_EQ(ship, player->GetControlledAirship()) << what;
    };

    ASSERT_NO_FATAL_FAILURE(TakeTheControlsAt(panel->GetAnchorPosition()));
    const float startY = ship->GetPosition().y;
    // W held for a quarter of the height: the ship coasts on up while the hover's brake fades
    // in, and comes to rest over the hill and under the wreck.
    ASSERT_TRUE(hold("w", [&] { return ship->GetPosition().y > startY + 2.5f; }, 1500))
        << "the ship at " << ship->GetPosition().y << ", from " << startY;
    ASSERT_TRUE(RunUntil([&] { return std::fabs(ship->GetVelocity().y) < 0.1f; }, 600));
    ASSERT_GT(ship->GetPosition().y, startY + 9.0f);
    ASSERT_LT(ship->GetPosition().y, startY + 12.5f);

    ASSERT_TRUE(hold("d", [&] { return map->GetCurrentCoords() != start; }, 600))
        << "the ship at " << ship->GetPosition().x << ", " << ship->GetPosition().y;
    expectAtEdge(AreaCoords(start.x + 1, start.y), true, "the east island");
    ASSERT_TRUE(hold("d", [&] { return map->GetCurrentCoords().x != start.x + 1; }, 1200))
        << "the ship at " << ship->GetPosition().x << ", " << ship->GetPosition().y;
    expectAtEdge(AreaCoords(start.x + 2, start.y), true, "the wild");
    ASSERT_TRUE(hold("a", [&] { return map->GetCurrentCoords().x != start.x + 2; }, 1200))
        << "the ship at " << ship->GetPosition().x << ", " << ship->GetPosition().y;
    expectAtEdge(AreaCoords(start.x + 1, start.y), false, "back over the east island");

    Frames(30);
    EXPECT_EQ(CharacterState_AtControlPanel, player->GetMovementState());
    ASSERT_NE(nullptr, ship->GetCluster());
    EXPECT_EQ(player, ship->GetCluster()->GetPilot());
    EXPECT_FALSE(player->IsDyingOrDead());
    const std::vector<int> after = hull();
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(before[i] > 0, after[i] > 0) << "cell " << i % static_cast<size_t>(ship->GetWidth()) << ", "
                                               << i / static_cast<size_t>(ship->GetWidth());
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}
