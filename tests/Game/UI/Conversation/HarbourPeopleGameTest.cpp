// The harbour's people in the running program: after a new game the player is taken to the
// harbour, where the townsfolk talk through the conversation screen, the dock master's
// reply opens the dock's register screen, the trainer fills its page and the shopkeeper
// opens the store; a townsman who is killed drops his loot once and fades away.

#include "../MenuProgramFixture.h"

#include "GameplayEventLog.h"

#include "Core/WideFormat.h"
#include "Game/Conversation/Conversation.h"
#include "Game/GameObject/Character/CharacterController.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Character/ShopKeeperCharacter.h"
#include "Game/GameObject/Character/TrainerCharacter.h"
#include "Game/GameObject/Character/Traits/CharacterTraitHandler.h"
#include "Game/GameObject/Pickups/PickupObject.h"
#include "Game/Items/Inventory.h"
#include "Game/Quest/Quest.h"
#include "Game/Quest/QuestManager.h"
#include "Game/States/MainGameState.h"
#include "Game/UI/Conversation/ConversationPage.h"
#include "Game/UI/Conversation/ConversationReplyElement.h"
#include "Game/UI/Trainer/TrainerPage.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldMap.h"
#include "Lua/GlobalScriptSpace.h"
#include "Platform/FileSystem.h"
#include "Render/Animation/Anim2DModel.h"
#include "Render/Animation/Anim2DModelSegment.h"
#include "Render/Quad.h"
#include "Render/Sprite.h"
#include "UI/UILabel.h"

#include <string>
#include <utility>

namespace
{
class HarbourPeopleGameTest : public NewGamePlayTest
{
protected:
    // A new game, then the harbour: the player is taken there and play goes on.
    void SetUp() override
    {
        SetUpAtLandmark(L"Harbour");
        if (HasFatalFailure())
            return;
        Frames(30);
    }

    // How many live objects of the world carry the name.
    int CountNamed(const wchar_t* name) const
    {
        int count = 0;
        for (const auto& entry : world->GetObjects())
            if (entry.second && !entry.second->IsDestroyed() && entry.second->GetNameString() == name)
                ++count;
        return count;
    }

    template <typename T>
    T* Person(const wchar_t* name)
    {
        return dynamic_cast<T*>(world->FindAnyObjectByName(name));
    }
    std::wstring LabelText(const char* page, const wchar_t* name)
    {
        UILabel* label = dynamic_cast<UILabel*>(Element(page, name));
        return label ? label->GetText() : L"(no label)";
    }
    // Closes the screen shown and waits for play.
    void BackToPlay()
    {
        play->SetRequestedSubState(MainGameSubState::Play);
        ASSERT_TRUE(RunUntil([&] { return InPlay(); }));
    }
    // How many of the part's segment sprites carry the data, and of how many.
    static std::pair<int, int> SpritesCarrying(const Anim2DModel* part, const void* data)
    {
        std::pair<int, int> count(0, 0);
        for (const auto& entry : part->GetSegments())
        {
            Sprite* sprite = entry.second ? entry.second->GetSprite() : nullptr;
            if (!sprite || !sprite->GetQuad())
                continue;
            ++count.second;
            if (sprite->GetQuad()->GetRenderObjectData() == data)
                ++count.first;
        }
        return count;
    }
    size_t PickupCount() const
    {
        size_t count = 0;
        for (const auto& entry : world->GetObjects())
            if (dynamic_cast<PickupObject*>(entry.second) && !entry.second->IsDestroyed())
                ++count;
        return count;
    }
};
} // namespace

TEST_F(HarbourPeopleGameTest, TheTownsPeopleTalkTrainSellAndADeadTownsmanDropsLootOnceAndFades)
{
    NonPlayerCharacter* townsman = Person<NonPlayerCharacter>(L"Townsman");
    ASSERT_NE(nullptr, townsman);
    ASSERT_NE(nullptr, Person<NonPlayerCharacter>(L"Townswoman"));
    NonPlayerCharacter* dockMaster = Person<NonPlayerCharacter>(L"DockMaster");
    ASSERT_NE(nullptr, dockMaster);
    TrainerCharacter* trainer = Person<TrainerCharacter>(L"HarbourTrainer");
    ASSERT_NE(nullptr, trainer);
    ShopKeeperCharacter* keeper = Person<ShopKeeperCharacter>(L"HarbourShopKeeper");
    ASSERT_NE(nullptr, keeper);
    EXPECT_NE(nullptr, world->FindAnyObjectByName(L"LeftDockSpawnPoint"));
    EXPECT_TRUE(townsman->CanInteract());
    // The picking pass finds him through the record both parts of his model carry.
    EXPECT_EQ(townsman->GetId(), townsman->GetPickingInfo().objectId);
    ASSERT_NE(nullptr, townsman->GetModel());
    for (const Anim2DModel* part : {townsman->GetModel()->GetTorso(), townsman->GetModel()->GetLegs()})
    {
        ASSERT_NE(nullptr, part);
        const std::pair<int, int> carrying = SpritesCarrying(part, &townsman->GetPickingInfo());
        EXPECT_GT(carrying.second, 0);
        EXPECT_EQ(carrying.second, carrying.first);
    }

    // A townsman talks: one of his own conversations, without replies; the continue key
    // ends it. The quests hear whom the player talked to.
    const char* talkPage = MainGameSubStates::ConversationPagePath;
    GameplayEventLog events;
    townsman->StartInteraction(player);
    ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::Conversation); }));
    ConversationPage* talk = dynamic_cast<ConversationPage*>(Page(talkPage));
    ASSERT_NE(nullptr, talk);
    ASSERT_TRUE(RunUntil([&] { return talk->GetConversation() != nullptr; }));
    EXPECT_EQ(0u, talk->GetConversation()->GetName().find(L"Townsfolk"));
    EXPECT_EQ(L"Townsman", LabelText(talkPage, L"CharacterName"));
    EXPECT_EQ(talk->GetConversation()->GetText(), LabelText(talkPage, L"ConversationText"));
    EXPECT_TRUE(Element(talkPage, L"ReplyListContainer")->GetChildren().empty());
    Frames(2);
    Press("E");
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }));
    EXPECT_EQ(nullptr, talk->GetConversation());
    std::vector<GameplayEventLog::Entry> talks = events.Of(GameplayEventType::CharacterTalkedTo);
    ASSERT_EQ(1u, talks.size());
    EXPECT_EQ(townsman, talks[0].subject);

    // The dock master's first reply, lit under the mouse and clicked, opens the dock's
    // register screen.
    dockMaster->StartInteraction(player);
    ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::Conversation); }));
    ASSERT_TRUE(RunUntil([&] { return talk->GetConversation() != nullptr; }));
    EXPECT_EQ(L"DockMasterGreeting", talk->GetConversation()->GetName());
    // Scripts find him as "DockMaster"; the panel names him as people do.
    EXPECT_EQ(L"Dock Master", LabelText(talkPage, L"CharacterName"));
    UIElement* replies = Element(talkPage, L"ReplyListContainer");
    ASSERT_NE(nullptr, replies);
    ASSERT_EQ(3u, replies->GetChildren().size());
    ConversationReplyElement* reply = dynamic_cast<ConversationReplyElement*>(replies->GetChildren()[0]);
    ASSERT_NE(nullptr, reply);
    ASSERT_NE(nullptr, reply->GetTextLabel());
    EXPECT_EQ(L"I would like to register the ship in the dock.", reply->GetTextLabel()->GetText());
    const Vector3 centre = CentreOf(reply->GetTextLabel());
    ClickAt(centre.x, centre.y);
    ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::DockRegister); }));
    EXPECT_EQ(nullptr, talk->GetConversation());
    talks = events.Of(GameplayEventType::CharacterTalkedTo);
    ASSERT_EQ(2u, talks.size());
    EXPECT_EQ(dockMaster, talks[1].subject);
    BackToPlay();

    // The trainer fills her page.
    trainer->StartInteraction(player);
    ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::Trainer); }));
    const char* trainerPage = "../Data/UI/Pages/TrainerPage.lua";
    EXPECT_EQ(L"Training Type: Strength", LabelText(trainerPage, L"TypeLabel"));
    EXPECT_EQ(L"Max Training Available: 40", LabelText(trainerPage, L"AvailableLabel"));
    EXPECT_EQ(0u, LabelText(trainerPage, L"CurrentLevelLabel").find(L"Your rating: "));
    BackToPlay();

    // The shopkeeper opens his store.
    keeper->StartInteraction(player);
    ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::Store); }));
    EXPECT_EQ(keeper->GetStore(), play->GetOpenStore());
    BackToPlay();

    // A killed townsman drops his loot once, fades and is gone within a second or so.
    const GameObjectId id = townsman->GetId();
    const size_t pickupsBefore = PickupCount();
    townsman->SetHealth(0.0f);
    ASSERT_TRUE(RunUntil([&] { return townsman->GetMovementState() == CharacterState_FadingOut; }, 600));
    EXPECT_TRUE(townsman->HasDroppedLoot());
    const size_t pickupsAfterDeath = PickupCount();
    EXPECT_GT(pickupsAfterDeath, pickupsBefore);
    ASSERT_TRUE(RunUntil([&] { return world->FindObjectById(id) == nullptr; }, 90));
    EXPECT_LE(PickupCount(), pickupsAfterDeath);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(HarbourPeopleGameTest, AQuicksaveInTheHarbourBringsEachPersonBackOnceAsWhatTheyWere)
{
    // The rigger teaches agility: a point bought and accepted is the player's for good.
    TrainerCharacter* rigger = Person<TrainerCharacter>(L"Rigger");
    ASSERT_NE(nullptr, rigger);
    EXPECT_EQ(TrainingType_Agility, rigger->GetTrainingOptions().trainingType);
    EXPECT_FLOAT_EQ(30.0f, rigger->GetTrainingOptions().agilityMax);
    const float agility = player->GetTraitHandler().GetBaseStats().agility;
    player->GetInventory()->SetMoney(100000);
    rigger->StartInteraction(player);
    ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::Trainer); }));
    TrainerPage* training = dynamic_cast<TrainerPage*>(Page("../Data/UI/Pages/TrainerPage.lua"));
    ASSERT_NE(nullptr, training);
    EXPECT_EQ(L"Training Type: Agility", LabelText("../Data/UI/Pages/TrainerPage.lua", L"TypeLabel"));
    ClickOn(Element("../Data/UI/Pages/TrainerPage.lua", L"TrainButton"));
    EXPECT_FLOAT_EQ(1.0f, training->GetPointsBooked());
    const int32_t cost = static_cast<int32_t>((agility + 1.0f) * 100.0f);
    ClickOn(Element("../Data/UI/Pages/TrainerPage.lua", L"AcceptButton"));
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }));
    EXPECT_FLOAT_EQ(agility + 1.0f, player->GetTraitHandler().GetBaseStats().agility);
    EXPECT_EQ(100000 - cost, player->GetInventory()->GetMoney());

    Press("F5");
    Frames(2);
    LoadTheQuicksaveFromThePauseMenu();
    if (HasFatalFailure())
        return;
    Frames(10);
    player = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    EXPECT_FLOAT_EQ(agility + 1.0f, player->GetTraitHandler().GetBaseStats().agility);
    for (const wchar_t* name :
         {L"Townsman", L"Townswoman", L"HarbourShopKeeper", L"HarbourTrainer", L"DockMaster", L"Rigger", L"Pilot",
          L"Lamplighter", L"Net Mender", L"Salvager"})
        EXPECT_EQ(1, CountNamed(name)) << WideToUtf8(name);
    ShopKeeperCharacter* keeper = Person<ShopKeeperCharacter>(L"HarbourShopKeeper");
    ASSERT_NE(nullptr, keeper);
    EXPECT_NE(nullptr, keeper->GetStore());
    TrainerCharacter* trainer = Person<TrainerCharacter>(L"HarbourTrainer");
    ASSERT_NE(nullptr, trainer);
    EXPECT_EQ(TrainingType_Strength, trainer->GetTrainingOptions().trainingType);
    NonPlayerCharacter* townsman = Person<NonPlayerCharacter>(L"Townsman");
    ASSERT_NE(nullptr, townsman);
    EXPECT_EQ(3, townsman->GetConversations().GetNumSelections());
    EXPECT_FALSE(townsman->GetCurrentConversation().empty());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(HarbourPeopleGameTest, TheWelcomeHoldsTheNewcomerAndTheRiggerHasTheLastWord)
{
    const char* talkPage = MainGameSubStates::ConversationPagePath;
    ConversationPage* talk = dynamic_cast<ConversationPage*>(Page(talkPage));
    ASSERT_NE(nullptr, talk);
    NonPlayerCharacter* lamplighter = Person<NonPlayerCharacter>(L"Lamplighter");
    ASSERT_NE(nullptr, lamplighter);
    ASSERT_NE(nullptr, Person<NonPlayerCharacter>(L"Pilot"));
    ASSERT_NE(nullptr, Person<NonPlayerCharacter>(L"Net Mender"));
    ASSERT_NE(nullptr, Person<NonPlayerCharacter>(L"Salvager"));

    // Onto the west shore: the townsman wonders at the stranger, naming the town, and the
    // newcomer stands still.
    player->SetPosition(Vector3(-68.0f, -1.0f, 0.0f));
    ASSERT_TRUE(RunUntil([&] { return talk->GetConversation() != nullptr && InPlay(MainGameSubState::Conversation); },
                         120));
    EXPECT_EQ(L"Chapter1HarbourRumour", talk->GetConversation()->GetName());
    EXPECT_EQ(L"Townsman", LabelText(talkPage, L"CharacterName"));
    EXPECT_NE(std::wstring::npos, LabelText(talkPage, L"ConversationText").find(L"A stranger, in Harbour?"))
        << WideToUtf8(LabelText(talkPage, L"ConversationText"));
    EXPECT_TRUE(talk->IsHoldingPlayer());
    ASSERT_NE(nullptr, player->GetController());
    EXPECT_FALSE(player->GetController()->IsEnabled());

    // The continue key: the lamplighter (standing on the ground there) welcomes the newcomer
    // by name and names the town, the newcomer still held.
    Frames(2);
    Press("E");
    ASSERT_TRUE(RunUntil([&] { return talk->GetConversation() && talk->GetConversation()->GetName() == L"HarbourWelcome"; }));
    EXPECT_EQ(L"Lamplighter", LabelText(talkPage, L"CharacterName"));
    const std::wstring text = LabelText(talkPage, L"ConversationText");
    EXPECT_NE(std::wstring::npos, text.find(std::wstring(L"Welcome to Harbour, ") + player->GetName() + L"!")) << WideToUtf8(text);
    EXPECT_TRUE(talk->IsHoldingPlayer());
    ASSERT_NE(nullptr, player->GetController());
    EXPECT_FALSE(player->GetController()->IsEnabled());
    // He stands on the town's ground, not falling.
    const float standing = lamplighter->GetPosition().y;
    Frames(30);
    EXPECT_NEAR(standing, lamplighter->GetPosition().y, 0.1f);
    EXPECT_GT(standing, -8.0f);

    // Again: the rigger speaks next, the player still held.
    Frames(2);
    Press("E");
    ASSERT_TRUE(RunUntil([&] {
        return talk->GetConversation() && talk->GetConversation()->GetName() == L"HarbourWelcomeRigger";
    }));
    EXPECT_EQ(L"Rigger", LabelText(talkPage, L"CharacterName"));
    EXPECT_FALSE(player->GetController()->IsEnabled());
    // Once more: back to play, and the player moves again.
    Frames(2);
    Press("E");
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }));
    EXPECT_TRUE(player->GetController()->IsEnabled());
    EXPECT_FALSE(talk->IsHoldingPlayer());
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

TEST_F(HarbourPeopleGameTest, ThePilotsJobTakenFromHisReplyKeepsHimAsItsGiverAcrossASave)
{
    if (!Platform::FileExists(L"../Data/Quests/Chapter1Quests.lua"))
        GTEST_SKIP() << "the first chapter's quest file is not in this tree";
    const char* talkPage = MainGameSubStates::ConversationPagePath;
    ConversationPage* talk = dynamic_cast<ConversationPage*>(Page(talkPage));
    ASSERT_NE(nullptr, talk);
    NonPlayerCharacter* pilot = Person<NonPlayerCharacter>(L"Pilot");
    ASSERT_NE(nullptr, pilot);
    pilot->StartInteraction(player);
    ASSERT_TRUE(RunUntil([&] { return talk->GetConversation() && InPlay(MainGameSubState::Conversation); }));
    ASSERT_EQ(L"PilotOffer", talk->GetConversation()->GetName());
    UIElement* replies = Element(talkPage, L"ReplyListContainer");
    ASSERT_NE(nullptr, replies);
    ASSERT_EQ(2u, replies->GetChildren().size());
    ConversationReplyElement* accept = dynamic_cast<ConversationReplyElement*>(replies->GetChildren()[0]);
    ASSERT_NE(nullptr, accept);
    const Vector3 centre = CentreOf(accept->GetTextLabel());
    ClickAt(centre.x, centre.y);
    ASSERT_TRUE(RunUntil([&] {
        return talk->GetConversation() && talk->GetConversation()->GetName() == L"PilotThanks";
    }));
    Quest* quest = QuestManager::GetInstance()->FindQuest(L"Chapter1Quest1");
    ASSERT_NE(nullptr, quest) << ReadErrorLog();
    EXPECT_EQ(L"Pilot", quest->GetGiverName());
    Frames(2);
    Press("E");
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }));

    Press("F5");
    Frames(2);
    LoadTheQuicksaveFromThePauseMenu();
    if (HasFatalFailure())
        return;
    quest = QuestManager::GetInstance()->FindQuest(L"Chapter1Quest1");
    ASSERT_NE(nullptr, quest);
    EXPECT_EQ(L"Pilot", quest->GetGiverName());
    pilot = Person<NonPlayerCharacter>(L"Pilot");
    ASSERT_NE(nullptr, pilot);
    EXPECT_EQ(quest, QuestManager::GetInstance()->FindQuestForCharacter(pilot));
}

// The pilot's tug lies moored beside the jetty; while his job is under way he waits at its
// panel; once the player has come up onto the landing at the jetty's end that part is done
// and the tug's mending follows, for which he stays; with neither under way he leaves.
TEST_F(HarbourPeopleGameTest, ThePilotWaitsAtTheTugsPanelUntilTheJettysEndCompletesHisJob)
{
    if (!Platform::FileExists(L"../Data/Quests/Chapter1Quests.lua"))
        GTEST_SKIP() << "the first chapter's quest file is not in this tree";
    NonPlayerCharacter* pilot = Person<NonPlayerCharacter>(L"Pilot");
    ASSERT_NE(nullptr, pilot);
    ASSERT_NE(nullptr, world->FindAnyObjectByName(L"HarbourTug"));
    Frames(60);
    EXPECT_NE(CharacterState_AtControlPanel, pilot->GetMovementState()) << "no job yet";

    ASSERT_EQ(0, GlobalScriptSpace::GetInstance()->RunString(
                     "AddQuest('../Data/Quests/Chapter1Quests.lua', 'Chapter1Quest1')"));
    Quest* quest = QuestManager::GetInstance()->FindQuest(L"Chapter1Quest1");
    ASSERT_NE(nullptr, quest) << ReadErrorLog();
    ASSERT_TRUE(RunUntil([&] { return pilot->GetMovementState() == CharacterState_AtControlPanel; }, 120));
    Frames(120);
    EXPECT_EQ(CharacterState_AtControlPanel, pilot->GetMovementState()) << "he stays while the job runs";
    EXPECT_NE(QuestState_Completed, quest->GetState());

    GameObject* jettyEnd = world->FindAnyObjectByName(L"HarbourJettyEnd");
    ASSERT_NE(nullptr, jettyEnd);
    player->SetPosition(jettyEnd->GetPosition());
    ASSERT_TRUE(RunUntil([&] { return quest->GetState() == QuestState_Completed; }, 120)) << ReadErrorLog();
    // The job goes on with the tug's mending, and he stays at the panel for it; with neither
    // under way he leaves it.
    Quest* mending = QuestManager::GetInstance()->FindQuest(L"Chapter1Quest2");
    ASSERT_NE(nullptr, mending) << ReadErrorLog();
    EXPECT_EQ(QuestState_InProgress, mending->GetState());
    Frames(60);
    EXPECT_EQ(CharacterState_AtControlPanel, pilot->GetMovementState());
    QuestManager::GetInstance()->RemoveQuest(L"Chapter1Quest2");
    EXPECT_TRUE(RunUntil([&] { return pilot->GetMovementState() != CharacterState_AtControlPanel; }, 60));
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

// The whole of the pilot's job as a player meets it: his offer, his thanks, his words while
// it is under way, the jetty's end completing it, and from then on his own words for the
// job done (not the offer again) every time he is spoken to; the panel names him.
TEST_F(HarbourPeopleGameTest, ThePilotSpeaksHisOwnLinesForEachStateOfHisJob)
{
    if (!Platform::FileExists(L"../Data/Quests/Chapter1Quests.lua"))
        GTEST_SKIP() << "the first chapter's quest file is not in this tree";
    const char* talkPage = MainGameSubStates::ConversationPagePath;
    ConversationPage* talk = dynamic_cast<ConversationPage*>(Page(talkPage));
    ASSERT_NE(nullptr, talk);
    NonPlayerCharacter* pilot = Person<NonPlayerCharacter>(L"Pilot");
    ASSERT_NE(nullptr, pilot);
    // Talks to him and waits for his line; empty when none showed.
    const auto talkTo = [&]() -> std::wstring {
        pilot->StartInteraction(player);
        if (!RunUntil([&] { return talk->GetConversation() && InPlay(MainGameSubState::Conversation); }))
            return std::wstring();
        EXPECT_EQ(L"Pilot", LabelText(talkPage, L"CharacterName"));
        return talk->GetConversation()->GetName();
    };
    const auto moveOn = [&]() {
        Frames(2);
        Press("E");
        EXPECT_TRUE(RunUntil([&] { return InPlay(); }));
    };

    ASSERT_EQ(L"PilotOffer", talkTo());
    UIElement* replies = Element(talkPage, L"ReplyListContainer");
    ASSERT_NE(nullptr, replies);
    ASSERT_EQ(2u, replies->GetChildren().size());
    ConversationReplyElement* accept = dynamic_cast<ConversationReplyElement*>(replies->GetChildren()[0]);
    ASSERT_NE(nullptr, accept);
    const Vector3 centre = CentreOf(accept->GetTextLabel());
    ClickAt(centre.x, centre.y);
    ASSERT_TRUE(RunUntil([&] {
        return talk->GetConversation() && talk->GetConversation()->GetName() == L"PilotThanks";
    }));
    moveOn();
    Quest* quest = QuestManager::GetInstance()->FindQuest(L"Chapter1Quest1");
    ASSERT_NE(nullptr, quest) << ReadErrorLog();
    ASSERT_TRUE(RunUntil([&] { return pilot->GetMovementState() == CharacterState_AtControlPanel; }, 240));
    EXPECT_EQ(L"PilotQuestInProgress", talkTo());
    moveOn();

    GameObject* jettyEnd = world->FindAnyObjectByName(L"HarbourJettyEnd");
    ASSERT_NE(nullptr, jettyEnd);
    player->SetPosition(jettyEnd->GetPosition());
    ASSERT_TRUE(RunUntil([&] { return quest->GetState() == QuestState_Completed; }, 120)) << ReadErrorLog();
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        const std::wstring line = talkTo();
        EXPECT_EQ(L"PilotQuestCompleted", line);
        EXPECT_TRUE(Element(talkPage, L"ReplyListContainer")->GetChildren().empty());
        moveOn();
    }
    EXPECT_EQ(QuestState_Completed, quest->GetState());
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

// What the player has done in the harbour outlasts leaving the game: a job taken and handed
// in through the pilot's conversation and a point of agility bought from the rigger, saved
// under a name, the game left for the main menu and the save loaded from there. The pilot
// speaks the line of a job done, not his offer, and the statistics page reads as before.
TEST_F(HarbourPeopleGameTest, AJobTalkedThroughAndAPointTrainedOutlastLeavingForTheMenuAndLoading)
{
    if (!Platform::FileExists(L"../Data/Quests/Chapter1Quests.lua"))
        GTEST_SKIP() << "the first chapter's quest file is not in this tree";
    const char* talkPage = MainGameSubStates::ConversationPagePath;
    const char* statsPage = "../Data/UI/Pages/CharacterStatsPage.lua";
    ConversationPage* talk = dynamic_cast<ConversationPage*>(Page(talkPage));
    ASSERT_NE(nullptr, talk);
    const auto talkToPilot = [&]() -> std::wstring {
        NonPlayerCharacter* pilot = Person<NonPlayerCharacter>(L"Pilot");
        if (!pilot)
            return L"(no pilot)";
        pilot->StartInteraction(player);
        if (!RunUntil([&] { return talk->GetConversation() && InPlay(MainGameSubState::Conversation); }))
            return std::wstring();
        return talk->GetConversation()->GetName();
    };
    const auto moveOn = [&]() {
        Frames(2);
        Press("E");
        EXPECT_TRUE(RunUntil([&] { return InPlay(); }));
    };
    // The statistics page opened on the player: each bar's value label, then the status.
    const auto readStatsPage = [&]() -> std::wstring {
        play->SetRequestedSubState(MainGameSubState::CharacterStats);
        if (!RunUntil([&] { return InPlay(MainGameSubState::CharacterStats); }))
            return L"(no statistics page)";
        std::wstring shown;
        for (const wchar_t* bar : {L"AgilityBar", L"StrengthBar", L"IntelligenceBar", L"VitalityBar"})
        {
            UIElement* element = Element(statsPage, bar);
            UILabel* label = element ? element->FindElementT<UILabel>(L"statCurrentValueLabel", true) : nullptr;
            shown += std::wstring(bar) + L" " + (label ? label->GetText() : L"(no label)") + L"; ";
        }
        shown += LabelText(statsPage, L"CharacterStatusValueLabel");
        BackToPlay();
        return shown;
    };

    // The job offered, taken and done, and handed in by talking to him again.
    ASSERT_EQ(L"PilotOffer", talkToPilot());
    UIElement* replies = Element(talkPage, L"ReplyListContainer");
    ASSERT_NE(nullptr, replies);
    ASSERT_EQ(2u, replies->GetChildren().size());
    ConversationReplyElement* accept = dynamic_cast<ConversationReplyElement*>(replies->GetChildren()[0]);
    ASSERT_NE(nullptr, accept);
    const Vector3 centre = CentreOf(accept->GetTextLabel());
    ClickAt(centre.x, centre.y);
    ASSERT_TRUE(RunUntil([&] { return talk->GetConversation() && talk->GetConversation()->GetName() == L"PilotThanks"; }));
    moveOn();
    Quest* quest = QuestManager::GetInstance()->FindQuest(L"Chapter1Quest1");
    ASSERT_NE(nullptr, quest) << ReadErrorLog();
    GameObject* jettyEnd = world->FindAnyObjectByName(L"HarbourJettyEnd");
    ASSERT_NE(nullptr, jettyEnd);
    player->SetPosition(jettyEnd->GetPosition());
    ASSERT_TRUE(RunUntil([&] { return quest->GetState() == QuestState_Completed; }, 120)) << ReadErrorLog();
    EXPECT_EQ(L"PilotQuestCompleted", talkToPilot());
    moveOn();

    // A point of agility from the rigger.
    TrainerCharacter* rigger = Person<TrainerCharacter>(L"Rigger");
    ASSERT_NE(nullptr, rigger);
    const float agility = player->GetTraitHandler().GetBaseStats().agility;
    player->GetInventory()->SetMoney(100000);
    rigger->StartInteraction(player);
    ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::Trainer); }));
    ClickOn(Element("../Data/UI/Pages/TrainerPage.lua", L"TrainButton"));
    ClickOn(Element("../Data/UI/Pages/TrainerPage.lua", L"AcceptButton"));
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }));
    ASSERT_FLOAT_EQ(agility + 1.0f, player->GetTraitHandler().GetBaseStats().agility);
    const CharacterStats base = player->GetTraitHandler().GetBaseStats();
    const std::wstring statsBefore = readStatsPage();
    EXPECT_NE(std::wstring::npos, statsBefore.find(L"AgilityBar ")) << WideToUtf8(statsBefore);

    // Saved under a name, the game left for the main menu and the save loaded from there.
    ASSERT_NO_FATAL_FAILURE(SaveUnderANameAndLoadItFromTheMainMenu("Pilot"));
    Frames(10);
    ASSERT_NE(nullptr, player);

    const CharacterStats loaded = player->GetTraitHandler().GetBaseStats();
    EXPECT_FLOAT_EQ(base.agility, loaded.agility);
    EXPECT_FLOAT_EQ(base.strength, loaded.strength);
    EXPECT_FLOAT_EQ(base.intelligence, loaded.intelligence);
    EXPECT_FLOAT_EQ(base.health, loaded.health);
    EXPECT_EQ(statsBefore, readStatsPage());
    quest = QuestManager::GetInstance()->FindQuest(L"Chapter1Quest1");
    ASSERT_NE(nullptr, quest);
    EXPECT_EQ(QuestState_Completed, quest->GetState());
    EXPECT_EQ(L"Pilot", quest->GetGiverName());
    EXPECT_EQ(L"PilotQuestCompleted", talkToPilot());
    moveOn();
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}
