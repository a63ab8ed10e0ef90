// The story chapter by chapter in the running program. Each chapter's test starts from a
// save of the chapter's start (the first from a new game), loaded through the game's own
// load, and plays the chapter's main quests through their own goals where play can meet
// them here: each quest's state as it is done, its rewards in the pack, the next quest and
// the narrative section the chapter ends in.

#include "MainRoadPlay.h"

#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/NonPlayerCharacter.h"
#include "Game/GameObject/Creatures/Creature.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/ItemFactory.h"
#include "Game/UI/Conversation/ConversationReplyElement.h"
#include "Game/World/WorldItems.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace
{
class StoryChaptersGameTest : public MainRoadPlayTest
{
protected:
    int32_t CountOf(const wchar_t* item) const
    {
        Inventory* inventory = player ? player->GetInventory() : nullptr;
        return inventory ? inventory->GetItemCount(item) : -1;
    }
    int32_t Money() const
    {
        Inventory* inventory = player ? player->GetInventory() : nullptr;
        return inventory ? inventory->GetMoney() : -1;
    }
    // The quest completes by itself; then its loot has been taken from where it fell.
    void ExpectCompletedWithLoot(const wchar_t* quest, const wchar_t* item, int32_t before, int32_t amount)
    {
        ASSERT_TRUE(RunUntil([&] { return StateOf(quest) == QuestState_Completed; }, 180))
            << WideToUtf8(quest) << "\n" << ReadErrorLog();
        EXPECT_TRUE(RunUntil([&] { return CountOf(item) == before + amount; }, 120))
            << WideToUtf8(quest) << ": " << before << " " << WideToUtf8(item) << " before, " << CountOf(item) << " now";
    }
    // The first reply of the line a person opens when talked to.
    void TakeTheFirstReply(const wchar_t* person, const wchar_t* conversation, const wchar_t* answer)
    {
        const char* talkPage = MainGameSubStates::ConversationPagePath;
        ConversationPage* talk = dynamic_cast<ConversationPage*>(Page(talkPage));
        ASSERT_NE(nullptr, talk);
        NonPlayerCharacter* speaker = dynamic_cast<NonPlayerCharacter*>(world->FindAnyObjectByName(person));
        ASSERT_NE(nullptr, speaker) << WideToUtf8(person);
        speaker->StartInteraction(player);
        ASSERT_TRUE(RunUntil([&] { return talk->GetConversation() && InPlay(MainGameSubState::Conversation); }));
        ASSERT_EQ(conversation, talk->GetConversation()->GetName());
        UIElement* replies = Element(talkPage, L"ReplyListContainer");
        ASSERT_NE(nullptr, replies);
        ASSERT_FALSE(replies->GetChildren().empty());
        ConversationReplyElement* reply = dynamic_cast<ConversationReplyElement*>(replies->GetChildren()[0]);
        ASSERT_NE(nullptr, reply);
        const Vector3 centre = CentreOf(reply->GetTextLabel());
        ClickAt(centre.x, centre.y);
        ASSERT_NO_FATAL_FAILURE(HearOut(answer, speaker->GetName()));
        ASSERT_TRUE(RunUntil([&] { return InPlay(); }));
    }
    // Two creatures of the kind, made beside the player, die.
    void KillTwo(const wchar_t* file)
    {
        for (int i = 0; i < 2; ++i)
        {
            const Vector3 at = player->GetPosition() + Vector3(4.0f + 3.0f * i, 2.0f, 0.0f);
            Creature* creature = dynamic_cast<Creature*>(world->CreateObject(file, &at, 0.0f));
            ASSERT_NE(nullptr, creature) << WideToUtf8(file) << "\n" << ReadErrorLog();
            // In the world, which owns it from here on.
            ASSERT_TRUE(world->AddObject(creature));
            creature->Die();
        }
    }

    // The chapter's start as the chapter before leaves it: the quest that ends that chapter
    // completed where it ends, and the game loaded, from the pause menu, from the autosave its
    // completion wrote (the line it opens heard out first, and what follows it played until
    // the game is in play again: the load takes all that back).
    void StartFromTheAutosaveOf(const wchar_t* landmark, const std::string& file, const std::string& quest,
                                const wchar_t* line = nullptr, const wchar_t* speaker = nullptr)
    {
        TeleportTo(landmark);
        ASSERT_FALSE(HasFatalFailure());
        Quests()->DeleteAllQuests();
        Run("AddQuest('" + file + "', '" + quest + "')");
        Run("CompleteQuest('" + quest + "', true)");
        ASSERT_TRUE(RunUntil([&] { return !play->IsAutosaveRequested(); }, 600));
        const std::wstring section = Section();
        const std::string saves = AppFolder() + "Saves/";
        std::error_code copied;
        std::filesystem::remove(saves + "ChapterStart.bin", copied);
        ASSERT_TRUE(std::filesystem::copy_file(saves + "Autosave.bin", saves + "ChapterStart.bin", copied))
            << copied.message();
        if (line)
        {
            ASSERT_NO_FATAL_FAILURE(HearOut(line, speaker));
        }
        ASSERT_TRUE(RunUntil([&] { return InPlay(); }, 600));
        Frames(30);
        ASSERT_NO_FATAL_FAILURE(LoadTheQuicksaveFromThePauseMenu(L"ChapterStart.bin"));
        Frames(10);
        world = play->GetWorld();
        player = play->GetPlayerCharacter();
        ASSERT_NE(nullptr, player);
        EXPECT_EQ(section, Section());
        EXPECT_EQ(QuestState_Completed, StateOf(NarrowToWide(quest).c_str()));
        Run("SetPlayerInvunerable(true)");
    }
};
} // namespace

// The first chapter, from a new game: the start island's walk east, the east island's camp
// (its bandits, the gear they took, dressed again, out of the ruin), the basilisks on the
// way, and in the harbour the pilot's job and his tug; mended, the second chapter begins.
TEST_F(StoryChaptersGameTest, TheFirstChapterFromANewGameToTheTugMended)
{
    Frames(10);
    EXPECT_EQ(L"Chapter1", Section());
    ExpectUnderWay(L"StartIslandQuest");
    TeleportTo(L"EastIsland");
    if (HasFatalFailure())
        return;
    Run("SetPlayerInvunerable(true)");
    const int32_t lanterns = CountOf(L"Lantern");
    const int32_t money = Money();
    GameObject* arrival = world->FindAnyObjectByName(L"EastIslandArrival");
    ASSERT_NE(nullptr, arrival);
    player->SetPosition(arrival->GetPosition());
    ASSERT_NO_FATAL_FAILURE(ExpectCompletedWithLoot(L"StartIslandQuest", L"Lantern", lanterns, 3));
    EXPECT_EQ(money + 50, Money());
    ExpectUnderWay(L"Chapter1KillBandits");

    ASSERT_EQ(2, KillTheCampsBandits());
    ASSERT_TRUE(RunUntil([&] { return StateOf(L"Chapter1KillBandits") == QuestState_Completed; }, 60));
    ExpectUnderWay(L"Chapter1GetYourGear");
    EXPECT_EQ(0u, Carried());

    PlaceableObject* pile = GearPileHere();
    ASSERT_NE(nullptr, pile);
    pile->StartInteraction(player);
    ASSERT_TRUE(RunUntil([&] { return StateOf(L"Chapter1GetYourGear") == QuestState_Completed; }, 60));
    EXPECT_EQ(lanterns + 3, CountOf(L"Lantern")) << "the reward came back with the gear";
    ExpectUnderWay(L"Chapter1WearQuest");
    ASSERT_NO_FATAL_FAILURE(Dress());
    GameObject* vaultExit = world->FindAnyObjectByName(L"EastIslandVaultExit");
    ASSERT_NE(nullptr, vaultExit);
    player->SetPosition(vaultExit->GetPosition());
    ASSERT_TRUE(RunUntil([&] { return StateOf(L"Chapter1WearQuest") == QuestState_Completed; }, 60)) << ReadErrorLog();
    ExpectUnderWay(L"Chapter1EscapeEastIsland");

    TeleportTo(L"Harbour");
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(RunUntil([&] { return StateOf(L"Chapter1EscapeEastIsland") == QuestState_Completed; }, 180));
    ExpectUnderWay(L"Chapter1KillBasilisks");
    const int32_t beforeHunt = CountOf(L"Lantern");
    ASSERT_NO_FATAL_FAILURE(KillTwo(L"../Data/Objects/Creatures/Basilisk.lua"));
    ASSERT_NO_FATAL_FAILURE(ExpectCompletedWithLoot(L"Chapter1KillBasilisks", L"Lantern", beforeHunt, 2));

    // The pilot offers his job; taken, the jetty's end completes it and the tug's mending follows.
    ASSERT_NO_FATAL_FAILURE(TakeTheFirstReply(L"Pilot", L"PilotOffer", L"PilotThanks"));
    ExpectUnderWay(L"Chapter1Quest1");
    GameObject* jettyEnd = world->FindAnyObjectByName(L"HarbourJettyEnd");
    ASSERT_NE(nullptr, jettyEnd);
    player->SetPosition(jettyEnd->GetPosition());
    ASSERT_TRUE(RunUntil([&] { return StateOf(L"Chapter1Quest1") == QuestState_Completed; }, 120)) << ReadErrorLog();
    ExpectUnderWay(L"Chapter1Quest2");

    // A hydrogen balloon built onto her deck, left of her panel, as a player builds it (her
    // grid grows to hold it) mends her.
    Airship* tug = dynamic_cast<Airship*>(world->FindAnyObjectByName(L"HarbourTug"));
    ASSERT_NE(nullptr, tug);
    const int32_t beforeTug = Money();
    ASSERT_NO_FATAL_FAILURE(BuildOnto(tug, L"ZeppelinHydrogenBalloon", IntVector2(0, 1), Vector2(0.0f, 1.0f)));
    ASSERT_TRUE(RunUntil([&] { return StateOf(L"Chapter1Quest2") == QuestState_Completed; }, 120)) << ReadErrorLog();
    EXPECT_EQ(beforeTug + 40, Money());
    EXPECT_EQ(L"Chapter2", Section());
    ASSERT_NO_FATAL_FAILURE(HearOut(L"Chapter2WreckRumour", L"Pilot"));
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

// The second chapter, from the autosave of the tug mended: the pilot's word at the jetty's
// end, the skiff's crash on the proving ground with everything carried thrown out; the gear
// found again and put on, the wreck mended with balloons, an engine and propellers, flown
// from her panel up out of the proving ground; home in the harbour the third chapter begins.
TEST_F(StoryChaptersGameTest, TheSecondChapterFromTheTugMendedToTheWayBackToTown)
{
    ASSERT_NO_FATAL_FAILURE(StartFromTheAutosaveOf(L"Harbour", "../Data/Quests/Chapter1Quests.lua", "Chapter1Quest2",
                                                   L"Chapter2WreckRumour", L"Pilot"));
    EXPECT_EQ(L"Chapter2", Section());
    GameObject* jettyEnd = world->FindAnyObjectByName(L"HarbourJettyEnd");
    ASSERT_NE(nullptr, jettyEnd);
    player->SetPosition(jettyEnd->GetPosition());
    ASSERT_NO_FATAL_FAILURE(HearOut(L"Chapter2WreckRumour", L"Pilot"));
    const AreaCoords proving = world->GetWorldMap()->GetLandmarkCoords(L"ProvingGround");
    ASSERT_TRUE(RunUntil([&] { return InPlay() && world->GetWorldMap()->GetCurrentCoords() == proving; }, 600));
    Frames(30);
    player = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    EXPECT_EQ(L"Chapter2JustCrashed", Section());
    ExpectUnderWay(L"Chapter2RepairSkiff");
    EXPECT_EQ(QuestState_InProgress, StateOf(L"Chapter2GetYourGear"));

    // The gear pile gives everything back, then dressed on the way back to the wreck: a lantern.
    PlaceableObject* pile = GearPileHere();
    ASSERT_NE(nullptr, pile);
    pile->StartInteraction(player);
    ASSERT_TRUE(RunUntil([&] { return StateOf(L"Chapter2GetYourGear") == QuestState_Completed; }, 60));
    EXPECT_EQ(QuestState_InProgress, StateOf(L"Chapter2WearQuest"));
    ASSERT_NO_FATAL_FAILURE(Dress());
    const int32_t lanterns = CountOf(L"Lantern");
    GameObject* way = world->FindAnyObjectByName(L"ProvingGroundPileWay");
    ASSERT_NE(nullptr, way);
    player->SetPosition(way->GetPosition());
    ASSERT_NO_FATAL_FAILURE(ExpectCompletedWithLoot(L"Chapter2WearQuest", L"Lantern", lanterns, 1));

    // The wreck mended with a balloon and an engine, her flight, and home.
    Airship* skiff = dynamic_cast<Airship*>(world->FindAnyObjectByName(L"WreckedSkiff"));
    ASSERT_NE(nullptr, skiff);
    ASSERT_NO_FATAL_FAILURE(MendTheSkiffAndComeHome(skiff));
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

// The third chapter, from the autosave of the way back to town: the player's own ship got
// back at her panel, taken with E, the rigger's fitting and the pilot's word; two balloons on
// board or carried give her lift and the fourth chapter.
TEST_F(StoryChaptersGameTest, TheThirdChapterFromTheWayBackToTownToTheShipsLift)
{
    ASSERT_NO_FATAL_FAILURE(
        StartFromTheAutosaveOf(L"Harbour", "../Data/Quests/Chapter2Quests.lua", "Chapter2EscapeProvingGround"));
    EXPECT_EQ(L"Chapter3", Section());
    ExpectUnderWay(L"Chapter3GetShipBack");
    ASSERT_NO_FATAL_FAILURE(TakeTheHelmOfTheOwnShip());
    ASSERT_TRUE(RunUntil([&] { return StateOf(L"Chapter3GetShipBack") == QuestState_Completed; }, 60))
        << ReadErrorLog();
    ASSERT_NO_FATAL_FAILURE(HearOut(L"Chapter3ShipFitting", L"Rigger"));
    ASSERT_NO_FATAL_FAILURE(HearOut(L"PilotChat", L"Pilot"));
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }));
    ExpectUnderWay(L"Chapter3ShipBalloons");
    // The start island's ship is fitted beside the road.
    EXPECT_NE(static_cast<QuestState>(-1), StateOf(L"Chapter3ShipEngine"));

    const int32_t money = Money();
    Run("GiveItem('ZeppelinHydrogenBalloon', 1)");
    Frames(5);
    EXPECT_EQ(QuestState_InProgress, StateOf(L"Chapter3ShipBalloons")) << "one balloon";
    Run("GiveItem('ZeppelinHydrogenBalloon', 1)");
    ASSERT_TRUE(RunUntil([&] { return StateOf(L"Chapter3ShipBalloons") == QuestState_Completed; }, 60)) << ReadErrorLog();
    EXPECT_EQ(money + 100, Money());
    EXPECT_EQ(L"Chapter4", Section());
    ASSERT_NO_FATAL_FAILURE(HearOut(L"Chapter4RaiderRumour", L"Rigger"));
    ExpectUnderWay(L"Chapter4Shot");
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

// The fourth chapter, from the autosave of the ship's lift: ore for the guns' shot (two
// lanterns), four lanterns hung about the harbour or carried (money), the helm of the
// player's own ship taken with E at her panel; the raiders come and the townsman's call opens
// the fifth chapter.
TEST_F(StoryChaptersGameTest, TheFourthChapterFromTheShipsLiftToTheCallToArms)
{
    ASSERT_NO_FATAL_FAILURE(StartFromTheAutosaveOf(L"Harbour", "../Data/Quests/Chapter3Quests.lua",
                                                   "Chapter3ShipBalloons", L"Chapter4RaiderRumour", L"Rigger"));
    EXPECT_EQ(L"Chapter4", Section());
    ExpectUnderWay(L"Chapter4Shot");

    const int32_t lanterns = CountOf(L"Lantern");
    const int32_t ore = CountOf(L"IronOre");
    ASSERT_LT(ore, 10);
    Run("GiveItem('IronOre', " + std::to_string(10 - ore) + ")");
    ASSERT_NO_FATAL_FAILURE(ExpectCompletedWithLoot(L"Chapter4Shot", L"Lantern", lanterns, 2));
    ExpectUnderWay(L"Chapter4Lights");

    const int32_t money = Money();
    Run("GiveItem('Lantern', " + std::to_string(std::max(0, 4 - CountOf(L"Lantern"))) + ")");
    ASSERT_TRUE(RunUntil([&] { return StateOf(L"Chapter4Lights") == QuestState_Completed; }, 60)) << ReadErrorLog();
    EXPECT_EQ(money + 120, Money());
    ExpectUnderWay(L"Chapter4AtTheHelm");

    ASSERT_NO_FATAL_FAILURE(TakeTheHelmOfTheOwnShip());
    ASSERT_TRUE(RunUntil([&] { return StateOf(L"Chapter4AtTheHelm") == QuestState_Completed; }, 60))
        << ReadErrorLog();
    EXPECT_EQ(L"Chapter5", Section());
    ASSERT_NO_FATAL_FAILURE(HearOut(L"Chapter5DefenceCall", L"Townsman"));
    ExpectUnderWay(L"Chapter5Quest1");
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

// The fifth chapter, from the autosave of the call to arms: two raiders come to the harbour
// and go down (money), then two to the east island's ruin (money); the sixth chapter begins
// with the ruin's gate awake.
TEST_F(StoryChaptersGameTest, TheFifthChapterFromTheCallToArmsToTheRuinHeld)
{
    ASSERT_NO_FATAL_FAILURE(StartFromTheAutosaveOf(L"Harbour", "../Data/Quests/Chapter4Quests.lua",
                                                   "Chapter4AtTheHelm", L"Chapter5DefenceCall", L"Townsman"));
    EXPECT_EQ(L"Chapter5", Section());
    ExpectUnderWay(L"Chapter5Quest1");
    struct Defence
    {
        const wchar_t* quest;
        const wchar_t* landmark;
        const wchar_t* next;
    };
    const Defence defences[] = {
        {L"Chapter5Quest1", nullptr, L"Chapter5DefendEastIsland"},
        {L"Chapter5DefendEastIsland", L"EastIsland", L"Chapter6ThroughTheGate"},
    };
    for (const Defence& defence : defences)
    {
        SCOPED_TRACE(WideToUtf8(defence.quest));
        if (defence.landmark)
        {
            TeleportTo(defence.landmark);
            ASSERT_FALSE(HasFatalFailure());
        }
        DefendAreaQuest* quest = dynamic_cast<DefendAreaQuest*>(Quests()->FindQuest(defence.quest));
        ASSERT_NE(nullptr, quest);
        ASSERT_TRUE(RunUntil([&] { return quest->GetShipsSpawned() == DefendAreaQuest::ShipCount; }, 120))
            << ReadErrorLog();
        Frames(5);
        EXPECT_EQ(QuestState_InProgress, quest->GetState()) << "the raiders are crewed";
        const int32_t money = Money();
        SinkTheRaiders(*quest);
        ASSERT_TRUE(RunUntil([&] { return StateOf(defence.quest) == QuestState_Completed; }, 60)) << ReadErrorLog();
        EXPECT_EQ(money + 300, Money());
        ExpectUnderWay(defence.next);
    }
    EXPECT_EQ(L"Chapter6", Section());
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

// The sixth chapter, from the autosave of the ruin held: through the gate and home (money),
// the harbour's farewell, the ending, and the story's end.
TEST_F(StoryChaptersGameTest, TheSixthChapterFromTheRuinHeldToTheEnding)
{
    ASSERT_NO_FATAL_FAILURE(
        StartFromTheAutosaveOf(L"EastIsland", "../Data/Quests/Chapter5Quests.lua", "Chapter5DefendEastIsland"));
    EXPECT_EQ(L"Chapter6", Section());
    ExpectUnderWay(L"Chapter6ThroughTheGate");
    const int32_t money = Money();
    TeleportTo(L"Harbour");
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(RunUntil([&] { return StateOf(L"Chapter6ThroughTheGate") == QuestState_Completed; }, 180))
        << ReadErrorLog();
    EXPECT_EQ(money + 500, Money());
    EXPECT_NE(static_cast<QuestState>(-1), StateOf(L"Chapter6HomeAgain"));
    ASSERT_NO_FATAL_FAILURE(HearOut(L"Chapter6Farewell", L"Lamplighter"));
    skippedCutscenes.clear();
    ASSERT_TRUE(RunUntil([&] { return Section() == L"End"; }, 1200)) << ReadErrorLog();
    ASSERT_FALSE(skippedCutscenes.empty());
    EXPECT_EQ(L"Ending", skippedCutscenes.back());
    EXPECT_EQ(QuestState_Completed, StateOf(L"Chapter6HomeAgain"));
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}
