// Non-player characters, the shopkeeper and the trainer: their keys, the weighted draw of
// a conversation, what using them asks of the game's flow (a stand-in link here), the
// quest hand-off of a giver, and the end of a corpse (its loot drops once, it fades for a
// second and is gone, or stays when told to).

#include "../../Quest/QuestTestSupport.h"
#include "CharacterWorldFixture.h"

#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Core/Math/Random.h"
#include "Core/Math/Vector4.h"
#include "Game/Conversation/Conversation.h"
#include "Game/Conversation/ConversationManager.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/GameObject/Character/NonPlayerCharacterLink.h"
#include "Game/GameObject/Character/ShopKeeperCharacter.h"
#include "Game/GameObject/Character/TrainerCharacter.h"
#include "Game/GameObject/UnSerializeGameObject.h"
#include "Game/Store/Store.h"
#include "Game/World/WorldLoot.h"
#include "Lua/GlobalScriptConfig.h"
#include "Lua/GlobalScriptSpace.h"
#include "Render/Animation/Anim2DModel.h"
#include "Render/Animation/Anim2DModelSegment.h"

#include <string>
#include <vector>

namespace
{
// The game's flow as the characters see it: what they asked for, and whether the game is
// in its main game state.
class FakeNpcLink : public NonPlayerCharacterLink
{
public:
    // The call is recorded before the answer is given, so a refused request is also in the list. A
    // test that turns the game state off therefore can't read the list's size as the number of
    // conversations that opened.
    bool StartConversationWith(NonPlayerCharacter* character) override
    {
        conversationsWith.push_back(character);
        return inMainGameState;
    }
    bool OpenStore(Store* store) override
    {
        storesOpened.push_back(store);
        return inMainGameState;
    }
    bool RequestTrainerScreen() override
    {
        ++trainerRequests;
        return inMainGameState;
    }
    // Unlike the three requests above, this one doesn't look at inMainGameState: it answers true
    // in any state. The trainer test relies on that when it uses the trainer a second time with
    // the flag off.
    bool ShowTraining(const TrainingOptions& options) override
    {
        trainingShown.push_back(options);
        return true;
    }

    // Tests switch this off halfway through. Google Test builds a new fixture for each test, so
    // the next one starts with true again.
    bool inMainGameState = true;
    // The pointers are borrowed and serve only to be compared. They dangle once the world has
    // destroyed the character, so don't follow them after that.
    std::vector<NonPlayerCharacter*> conversationsWith;
    std::vector<Store*> storesOpened;
    int trainerRequests = 0;
    std::vector<TrainingOptions> trainingShown;
};

// The loot table as the world sees it: every drop asked for.
class RecordingLoot : public WorldLoot
{
public:
    struct Drop
    {
        // The name is copied into a string of its own, so the record stays readable after the
        // corpse that passed the pointer has been removed.
        std::wstring source;
        Vector3 position;
    };
    void SpawnLoot(const wchar_t* sourceName, const Vector3& position) override
    {
        // A null name is stored as an empty string, because building a std::wstring from a null
        // pointer is undefined behaviour.
        drops.push_back(Drop{sourceName ? sourceName : L"", position});
    }
    std::vector<Drop> drops;
};

// Gives each test a world with an island to stand on, the script and quest singletons, and the two
// recorders in place of the game's flow and its loot. Tests make characters with Spawn, act on
// them, then read link, loot and the error log.
class NonPlayerCharacterTest : public CharacterWorldTest
{
protected:
    void SetUp() override
    {
        CharacterWorldTest::SetUp();
        // A failed ASSERT in the base's SetUp leaves only that function, so control comes back
        // here. Without this check the next line would use a world that may not have been made.
        if (HasFatalFailure())
            return;
        // The names registered here are the ones that Spawn takes as objectType and hands on to
        // the character's file. A test for a further class needs its blueprint added here first.
        BlueprintMap<GameObject>& types = gameWorld->GetFactory().GetObjectTypes();
        RegisterBlueprint(types, "NonPlayerCharacter", &CreateBlueprint<GameObject, NonPlayerCharacter>);
        RegisterBlueprint(types, "ShopKeeperCharacter", &CreateBlueprint<GameObject, ShopKeeperCharacter>);
        RegisterBlueprint(types, "TrainerCharacter", &CreateBlueprint<GameObject, TrainerCharacter>);
        // The bring-up of the test world may have made the script singletons already.
        ownsScriptConfig = !GlobalScriptConfig::Find();
        if (ownsScriptConfig)
            GlobalScriptConfig::Create();
        // The flag remembers who made the singleton, so that TearDown destroys it only when this
        // fixture created it.
        ownsScriptSpace = !GlobalScriptSpace::Find();
        if (ownsScriptSpace)
            GlobalScriptSpace::Create();
        ConversationManager::Create();
        QuestManager::Create();
        QuestManager::GetInstance()->RegisterQuestKinds();
        // Weather and Market are the characters' own lines in the tests; QuestGoing and QuestDone
        // are the names that AddGiversQuest writes into its quest. The tests look conversations up
        // by these names, so a rename has to be made in both places.
        for (const wchar_t* name : {L"Weather", L"Market", L"QuestGoing", L"QuestDone"})
            ConversationManager::GetInstance()->AddConversation(ENGINE_NEW Conversation(name, L"Words"));
        // From here on the game code holds pointers to members of this fixture. TearDown has to
        // withdraw them before the fixture is destroyed.
        NonPlayerCharacterLink::Register(&link);
        WorldLoot::Register(&loot);
        island = MakeIsland({"....................", "####################"}, Vector3(-10.0f, -2.0f, 0.0f));
        ASSERT_NE(nullptr, island);
        // Many tests expect an empty log or exactly one message, so whatever the set-up logged is
        // dropped here.
        ClearErrorLog();
    }

    // Google Test runs this even when SetUp stopped early, hence the tests for null and the calls
    // to Find. The order is roughly SetUp's reversed: first the world, then the registrations,
    // then the managers, and the script singletons last.
    void TearDown() override
    {
        if (gameWorld)
        {
            // The characters go while link, loot and the managers still exist, so anything they
            // ask for on their way out still finds its receiver.
            gameWorld->Clear();
            delete gameWorld;
            // The pointer is cleared so that it doesn't name a freed world when the base's
            // TearDown runs.
            gameWorld = nullptr;
        }
        NonPlayerCharacterLink::Register(nullptr);
        WorldLoot::Register(nullptr);
        if (QuestManager::Find())
            QuestManager::Destroy();
        if (ConversationManager::Find())
            ConversationManager::Destroy();
        // Both flags start as false, so after an early return from SetUp nothing is destroyed that
        // this fixture didn't make.
        if (ownsScriptSpace && GlobalScriptSpace::Find())
            GlobalScriptSpace::Destroy();
        if (ownsScriptConfig && GlobalScriptConfig::Find())
            GlobalScriptConfig::Destroy();
        CharacterWorldTest::TearDown();
    }

    // A character of the class with the extra keys, standing on the island, without a
    // controller; null (with a failure) when it could not be made.
    template <typename T = NonPlayerCharacter>
    T* Spawn(const std::string& extra, const char* objectType = "NonPlayerCharacter")
    {
        // The counter gives a new file to each spawn, Npc0.lua, then Npc1.lua and so on, so a test
        // that loops over cases never reads the keys of an earlier case.
        const std::string file = "Npc" + std::to_string(m_files++) + ".lua";
        WriteText(file, CharacterWorld::CharacterFile(extra, objectType));
        // The position is that of the character's centre, so the distance from feet to centre is
        // added to the top of the cell. The extra 0.02 starts the feet just clear of the block
        // instead of inside it. Column 10 is the middle of the 20 columns.
        const Vector3 position = CellTop(island, 10, 1) + Vector3(0.0f, FeetToCentre + 0.02f, 0.0f);
        T* character = gameWorld->CreateObjectOfType<T>(WidePath(file), &position, 0.0f);
        // ASSERT_NE can't be used here because it returns without a value and this function
        // returns a pointer. So the failure is noted, null is returned, and the callers assert on
        // the result.
        EXPECT_NE(nullptr, character) << ReadErrorLog();
        if (!character)
            return nullptr;
        EXPECT_TRUE(gameWorld->AddObject(character));
        return character;
    }

    // A quest of the test kind given by the character named "Walker", added to the manager.
    GoalQuest* AddGiversQuest()
    {
        ScriptSpace space;
        EXPECT_EQ(0, space.RunString("visibleName = 'Q' description = 'D' sideQuest = false "
                                     "conversations = { inProgress = 'QuestGoing', completed = 'QuestDone' }"));
        ScriptTableAccessor table;
        table.InitFromGlobals(space);
        GoalQuest* quest = ENGINE_NEW GoalQuest(table);
        if (!quest)
            return nullptr;
        quest->SetName(L"WalkersQuest");
        quest->SetKindName(L"GoalQuest");
        // The giver is written in lower case while the character's loot is recorded under
        // "Walker". The tests that find this quest through the character thus also depend on the
        // names matching whatever their case.
        quest->SetGiverName(L"walker");
        // The caller gets a pointer to look at, not to delete: from here the quest is removed
        // through the manager, by RemoveQuest, DeleteAllQuests or the manager's own end.
        QuestManager::GetInstance()->AddQuest(quest);
        return quest;
    }

    // The alpha of the part's first segment.
    static float AlphaOf(const Anim2DModel* part)
    {
        // Only the first segment that isn't null is read. A part without one gives -1, which lies
        // outside the range of an alpha and so fails the comparison instead of passing by chance.
        for (const auto& entry : part->GetSegments())
            if (entry.second)
                return entry.second->GetColor().w;
        return -1.0f;
    }

    static std::wstring Name(const Conversation* conversation)
    {
        // A null conversation turns into a readable word, so a wrong result shows up as a failed
        // comparison of names and not as a crash.
        return conversation ? conversation->GetName() : L"(none)";
    }

    FakeNpcLink link;
    RecordingLoot loot;
    BlockGridObject* island = nullptr;
    bool ownsScriptConfig = false;
    bool ownsScriptSpace = false;

private:
    int m_files = 0;
};
} // namespace

TEST_F(NonPlayerCharacterTest, KeysAndTheirDefaults)
{
    struct Case
    {
        const char* extra;
        bool shouldInteract;
        bool removeWhenDead;
        int entries;
        const char* message; // logged once; empty for none
    };
    const Case cases[] = {
        {"", false, true, 0, ""},
        {"shouldInteract = true removeWhenDead = false", true, false, 0, ""},
        {"conversations = { { name = 'Weather', weight = 2 }, { name = 'Market', weight = 1 } }", false, true, 2, ""},
        // An entry that is not a table is skipped with the character's name.
        {"conversations = { 'Weather', { name = 'Market', weight = 1 } }", false, true, 1,
         "Error getting NPC Walker's conversations"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.extra);
        ClearErrorLog();
        // The newline keeps this key apart from whatever the case's text ends with. The key asks
        // for limited ammunition on purpose, so that the check of HasInfiniteAmmo below shows the
        // class overriding its file.
        NonPlayerCharacter* npc = Spawn(std::string(c.extra) + "\ninfiniteAmmo = false");
        ASSERT_NE(nullptr, npc);
        EXPECT_EQ(c.shouldInteract, npc->CanInteract());
        EXPECT_EQ(c.removeWhenDead, npc->ShouldRemoveWhenDead());
        EXPECT_EQ(c.entries, npc->GetConversations().GetNumSelections());
        // A non-player character never runs out of ammunition, whatever its file says.
        EXPECT_TRUE(npc->HasInfiniteAmmo());
        EXPECT_EQ(L"Press 'E' to use", npc->GetInteractionText());
        EXPECT_FALSE(npc->CanBeExamined());
        // An empty message means that the case must log nothing. The log was cleared at the top of
        // the pass, so messages from earlier cases don't count here.
        if (*c.message)
            EXPECT_EQ(1, ErrorLogCount(c.message)) << ReadErrorLog();
        else
            EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
    }
}

TEST_F(NonPlayerCharacterTest, AMissingWeightIsReportedAndCountsAsOne)
{
    NonPlayerCharacter* npc = Spawn("conversations = { { name = 'Weather' }, { name = 'Market', weight = 1 } }");
    ASSERT_NE(nullptr, npc);
    // The entry without a weight is kept, not dropped, so both are counted. Compare the entry that
    // isn't a table in the test above, which is skipped.
    ASSERT_EQ(2, npc->GetConversations().GetNumSelections());
    EXPECT_FLOAT_EQ(1.0f, npc->GetConversations().GetSelections()[0].weight);
    EXPECT_FALSE(ErrorLogMessagesOutsideDrawing().empty());
}

TEST_F(NonPlayerCharacterTest, WeightsOneAndThreeAreDrawnAQuarterAndThreeQuartersOfTheTime)
{
    NonPlayerCharacter* npc = Spawn("conversations = { { name = 'Weather', weight = 1 }, { name = 'Market', weight = 3 } }");
    ASSERT_NE(nullptr, npc);
    // Construction has drawn one already.
    EXPECT_TRUE(npc->GetCurrentConversation() == L"Weather" || npc->GetCurrentConversation() == L"Market");
    // The seed is set after the spawn, because the character's construction draws too. From here
    // the sequence of draws is the same on each run.
    RandomSeed(1234);
    const int draws = 8000;
    int weather = 0;
    for (int i = 0; i < draws; ++i)
    {
        npc->SelectRandomConversation();
        if (npc->GetCurrentConversation() == L"Weather")
            ++weather;
    }
    // Weather's share is 1 / (1 + 3) = 0.25, or about 2000 of the 8000 draws. The tolerance of
    // 0.02 allows 160 draws either way, roughly four standard deviations (the square root of 8000
    // * 0.25 * 0.75 is about 39).
    EXPECT_NEAR(0.25, static_cast<double>(weather) / draws, 0.02);
}

TEST_F(NonPlayerCharacterTest, UsingACharacterTalksOnlyWhenItHasAConversation)
{
    GlobalScriptSpace::GetInstance()->RunString("used = 0");
    WriteText("Used.lua", "used = used + 1");
    // Both characters run the same script, which adds one to a global variable, so the count tells
    // how many uses ran their event.
    const std::string event = "\ninteractEvent = '" + Path("Used.lua") + "'";
    NonPlayerCharacter* silent = Spawn("shouldInteract = true" + event);
    NonPlayerCharacter* talker = Spawn("shouldInteract = true conversations = { { name = 'Weather', weight = 1 } }" + event);
    ASSERT_NE(nullptr, silent);
    ASSERT_NE(nullptr, talker);
    // Even as a quest giver, a character without conversations of its own opens none.
    ASSERT_NE(nullptr, AddGiversQuest());
    // This player is never added to the world. It only serves as the user whose address the
    // characters record.
    Character player(L"Player");

    silent->StartInteraction(&player);
    EXPECT_TRUE(silent->GetCurrentConversation().empty());
    EXPECT_TRUE(link.conversationsWith.empty());
    // The user is recorded even though no conversation opened. Shopkeepers and trainers differ:
    // their tests expect no user.
    EXPECT_EQ(&player, silent->GetInteractor().object);

    talker->StartInteraction(&player);
    ASSERT_EQ(1u, link.conversationsWith.size());
    EXPECT_EQ(talker, link.conversationsWith[0]);

    ScriptTableAccessor globals;
    globals.InitFromGlobals(*GlobalScriptSpace::GetInstance());
    // One for the silent character and one for the talker: the event runs with or without a
    // conversation. The count is read before the refused attempt below, which isn't part of it.
    EXPECT_EQ(2, globals.GetInt("used", 0, true));

    // Outside the main game state nothing opens and the attempt is logged.
    link.inMainGameState = false;
    talker->StartInteraction(&player);
    EXPECT_EQ(1, ErrorLogCount("Current state must be the main game state to start a conversation.")) << ReadErrorLog();
}

TEST_F(NonPlayerCharacterTest, AGiverShowsItsQuestsConversationsAndKeepsTheQuestHandedIn)
{
    NonPlayerCharacter* npc = Spawn("conversations = { { name = 'Weather', weight = 1 } }");
    ASSERT_NE(nullptr, npc);
    GoalQuest* quest = AddGiversQuest();
    ASSERT_NE(nullptr, quest);
    ASSERT_EQ(QuestState_InProgress, quest->GetState());

    // In progress: the quest's conversation every time.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(L"QuestGoing", Name(npc->ChooseConversation()));

    // Ready: the completed conversation once; the quest is handed in and kept as completed,
    // and from then on the giver speaks its own lines without a complaint.
    quest->goalMet = true;
    // Choosing a conversation isn't a mere query: this call also hands the quest in. Calling it
    // once more just to look would already give the giver's own line.
    EXPECT_EQ(L"QuestDone", Name(npc->ChooseConversation()));
    ASSERT_EQ(quest, QuestManager::GetInstance()->FindQuest(L"WalkersQuest"));
    EXPECT_EQ(QuestState_Completed, quest->GetState());
    // The completed quest can still be found by its name, as checked above, but no longer through
    // its giver. That is why the next talks fall back to Weather.
    EXPECT_EQ(nullptr, QuestManager::GetInstance()->FindQuestForCharacter(npc));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(L"Weather", Name(npc->ChooseConversation()));
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

TEST_F(NonPlayerCharacterTest, WhatAGiverSaysForEachStateOfItsQuest)
{
    struct Case
    {
        QuestState state;
        bool goalMet;
        const wchar_t* shown;
        int complaints; // "There is no conversation for the quests current state"
        QuestState after;
    };
    // Only a quest that hasn't started draws a complaint: it has no line for that state, so the
    // giver says its own Market line and the state stays as it was. The ready quest is the only
    // one whose state changes, from ready to completed.
    const Case cases[] = {
        {QuestState_NotStarted, false, L"Market", 1, QuestState_NotStarted},
        {QuestState_InProgress, false, L"QuestGoing", 0, QuestState_InProgress},
        {QuestState_ReadyToComplete, true, L"QuestDone", 0, QuestState_Completed},
        // A quest handed in before (or completed by a script) is no longer the giver's.
        {QuestState_Completed, true, L"Market", 0, QuestState_Completed},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.state));
        ClearErrorLog();
        NonPlayerCharacter* npc = Spawn("conversations = { { name = 'Market', weight = 1 } }");
        ASSERT_NE(nullptr, npc);
        GoalQuest* quest = AddGiversQuest();
        ASSERT_NE(nullptr, quest);
        quest->goalMet = c.goalMet;
        quest->SetState(c.state);
        EXPECT_EQ(c.shown, Name(npc->ChooseConversation()));
        EXPECT_EQ(c.complaints, ErrorLogCount("There is no conversation for the quests current state"))
            << ReadErrorLog();
        ASSERT_EQ(quest, QuestManager::GetInstance()->FindQuest(L"WalkersQuest"));
        EXPECT_EQ(c.after, quest->GetState());
        // The next pass adds a quest of the same name and a character of the same name, so both
        // are taken away here.
        QuestManager::GetInstance()->RemoveQuest(L"WalkersQuest");
        gameWorld->DestroyObject(npc);
    }
}

// A character whose own line offers a quest the player already holds (handed out by a
// script or another person, or handed in, or completed by a script) says that quest's line
// instead; an errand's "completed" line that offers the next errand is followed the same way.
TEST_F(NonPlayerCharacterTest, AnOfferOfAHeldQuestGivesWayToThatQuestsOwnLine)
{
    // Offer builds a line whose "Yes" reply hands out the named quest. The lines chain up: Offer
    // gives First, FirstDone gives Second, and SecondDone gives nothing. Loop and LoopingDone both
    // give Looping, which makes the circle for the last case.
    WriteText("Errands.lua",
              "local function Offer(name, text, quest) return { name = name, text = text, replies = { "
              "{ replyText = 'Yes', questFile = 'Errands.lua', questName = quest }, { replyText = 'No' } } } end "
              "ConversationList = { Offer('Offer', 'Help?', 'First'), { name = 'FirstGoing', text = 'Go on.' }, "
              "Offer('FirstDone', 'Thanks. More?', 'Second'), { name = 'SecondGoing', text = 'Go on again.' }, "
              "{ name = 'SecondDone', text = 'All done.' }, Offer('Loop', 'Again?', 'Looping'), "
              "Offer('LoopingDone', 'Again and again?', 'Looping') }");
    ConversationManager::GetInstance()->LoadConversationFile(WidePath("Errands.lua").c_str());
    // If the file failed to load, each case below would fail with a confusing name. This stops the
    // test earlier and prints the log.
    ASSERT_NE(nullptr, ConversationManager::GetInstance()->FindConversation(L"SecondDone")) << ReadErrorLog();

    const auto addQuest = [](const wchar_t* name, const char* giver, QuestState state) {
        ScriptSpace space;
        const std::string prefix = WideToUtf8(name);
        // The names of the lines are built from the quest's name: First gets FirstGoing and
        // FirstDone, which have to match the names in Errands.lua.
        const std::string text = "visibleName = 'Q' description = 'D' sideQuest = false conversations = { "
                                 "inProgress = '" + prefix + "Going', completed = '" + prefix + "Done' }";
        EXPECT_EQ(0, space.RunString(text.c_str()));
        ScriptTableAccessor table;
        table.InitFromGlobals(space);
        GoalQuest* quest = ENGINE_NEW GoalQuest(table);
        // Inside a lambda a failed ASSERT leaves only the lambda. The test goes on and the case
        // then fails at its own checks.
        ASSERT_NE(nullptr, quest);
        quest->SetName(name);
        quest->SetKindName(L"GoalQuest");
        quest->SetGiverName(NarrowToWide(giver));
        QuestManager::GetInstance()->AddQuest(quest);
        quest->SetState(state);
    };
    // Marks a quest that the case leaves out altogether, as opposed to one that is held but not
    // started.
    const QuestState None = static_cast<QuestState>(-1);
    struct Case
    {
        const char* offer;
        QuestState first;
        const char* firstGiver;
        QuestState second;
        const wchar_t* shown;
    };
    // Take First completed and Second in progress: Offer gives way to FirstDone, that line offers
    // Second, which is held too, and so SecondGoing is said. A quest that hasn't started doesn't
    // count as held, so its offer is still made.
    const Case cases[] = {
        {"Offer", None, "", None, L"Offer"},
        {"Offer", QuestState_NotStarted, "", None, L"Offer"},
        {"Offer", QuestState_InProgress, "", None, L"FirstGoing"},
        {"Offer", QuestState_InProgress, "someone else", None, L"FirstGoing"},
        // Completed by a script (or handed in before): what the giver says once it is done.
        {"Offer", QuestState_Completed, "walker", None, L"FirstDone"},
        {"Offer", QuestState_Completed, "", None, L"FirstDone"},
        {"Offer", QuestState_Completed, "walker", QuestState_InProgress, L"SecondGoing"},
        {"Offer", QuestState_Completed, "walker", QuestState_Completed, L"SecondDone"},
        // A quest's line that offers the same quest again ends the chain there.
        {"Loop", None, "", None, L"LoopingDone"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(WideToUtf8(c.shown) + " " + std::to_string(static_cast<int>(c.first)));
        ClearErrorLog();
        NonPlayerCharacter* npc = Spawn(std::string("conversations = { { name = '") + c.offer + "', weight = 1 } }");
        ASSERT_NE(nullptr, npc);
        if (c.first != None)
            addQuest(L"First", c.firstGiver, c.first);
        if (c.second != None)
            addQuest(L"Second", "", c.second);
        if (std::string(c.offer) == "Loop")
            addQuest(L"Looping", "", QuestState_Completed);
        // The second talk has to give the same line as the first, which shows that following the
        // chain leaves the quests as they are.
        for (int talk = 0; talk < 2; ++talk)
            EXPECT_EQ(c.shown, Name(npc->ChooseConversation()));
        EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
        for (const wchar_t* name : {L"First", L"Second", L"Looping"})
            if (QuestManager::GetInstance()->FindQuest(name))
                QuestManager::GetInstance()->RemoveQuest(name);
        gameWorld->DestroyObject(npc);
    }
}

// The model's sprites carrying the record are checked where there is a renderer to make
// sprites (the harbour's game test).
TEST_F(NonPlayerCharacterTest, InitializeNamesTheCharacterInItsPickingRecord)
{
    NonPlayerCharacter* npc = Spawn("");
    ASSERT_NE(nullptr, npc);
    EXPECT_EQ(npc->GetId(), npc->GetPickingInfo().objectId);
}

TEST_F(NonPlayerCharacterTest, ACorpseDropsItsLootOnceFadesForASecondAndIsGone)
{
    NonPlayerCharacter* npc = Spawn("");
    ASSERT_NE(nullptr, npc);
    // The id is kept because the pointer dangles once the corpse has been removed. After that,
    // only the id may be used to ask the world about it.
    const GameObjectId id = npc->GetId();
    Frames(10);
    npc->Die();
    ASSERT_TRUE(FramesUntil(600, [&] { return npc->GetMovementState() == CharacterState_FadingOut; }));
    // The drop is already there on the first frame in which the fade is seen, so the loot doesn't
    // wait for the corpse to vanish.
    ASSERT_EQ(1u, loot.drops.size());
    EXPECT_EQ(L"Walker", loot.drops[0].source);
    // Above the centre segment, where the corpse lay when the drop was asked for.
    const Vector3 centre = npc->GetCenterSegmentPosition();
    EXPECT_NEAR(centre.x, loot.drops[0].position.x, 0.5f);
    EXPECT_NEAR(centre.y + NonPlayerCharacter::LootDropHeight, loot.drops[0].position.y, 0.5f);

    // Half way: half faded.
    while (npc->GetFadeTimer() < 0.5f)
        Frames(1);
    // The loop ends on the first frame at or past 0.5, so the alpha may lie slightly under one
    // half; the tolerance covers that step. Torso and legs are checked separately, since both
    // parts have to fade together.
    EXPECT_NEAR(0.5f, AlphaOf(npc->GetModel()->GetTorso()), 0.05f);
    EXPECT_NEAR(0.5f, AlphaOf(npc->GetModel()->GetLegs()), 0.05f);
    EXPECT_TRUE(gameWorld->FindObjectById(id) != nullptr);

    // One second after the fade began the character is gone; no second drop.
    Frames(32);
    EXPECT_EQ(nullptr, gameWorld->FindObjectById(id));
    EXPECT_EQ(1u, loot.drops.size());
}

TEST_F(NonPlayerCharacterTest, ACorpseThatStaysDropsItsLootOnlyOnce)
{
    NonPlayerCharacter* npc = Spawn("removeWhenDead = false");
    ASSERT_NE(nullptr, npc);
    const GameObjectId id = npc->GetId();
    Frames(10);
    npc->Die();
    ASSERT_TRUE(FramesUntil(600, [&] { return npc->GetMovementState() == CharacterState_Dead; }));
    // The fading corpse of the test above is gone 32 frames after the middle of its fade. With 180
    // frames, a corpse that faded by mistake would be missing by now, and a drop repeated while it
    // lies there would be counted.
    Frames(180);
    EXPECT_EQ(CharacterState_Dead, npc->GetMovementState());
    EXPECT_EQ(npc, gameWorld->FindObjectById(id));
    EXPECT_EQ(1u, loot.drops.size());
}

// A corpse saved and read back does not drop its loot a second time.
TEST_F(NonPlayerCharacterTest, ACorpseReadBackFromASaveDoesNotDropItsLootAgain)
{
    NonPlayerCharacter* npc = Spawn("removeWhenDead = false");
    ASSERT_NE(nullptr, npc);
    Frames(10);
    npc->SetHealth(0.0f);
    npc->Die();
    ASSERT_TRUE(FramesUntil(600, [&] { return npc->GetMovementState() == CharacterState_Dead; }));
    ASSERT_EQ(1u, loot.drops.size());

    MemoryOutputArchive out(1024);
    npc->Serialize(out, SaveKind_FullSave);
    // The length is passed explicitly because the record is binary and holds zero bytes, at which
    // a plain C string would end. The copy also no longer depends on the archive's buffer.
    const std::string bytes(reinterpret_cast<const char*>(out.GetBuffer()), static_cast<size_t>(out.Size()));
    // The original goes before the copy is loaded, and one frame is run in between, so that the
    // two aren't in the world together.
    gameWorld->DestroyObject(npc);
    Frames(1);

    MemoryInputArchive in(bytes.data(), static_cast<int32_t>(bytes.size()));
    // The record opens with a tag of 0, which the caller has to read before the object itself is
    // loaded.
    ASSERT_EQ(0, in.ReadInt32());
    NonPlayerCharacter* loaded = UnSerializeGameObjectT<NonPlayerCharacter>(in, gameWorld);
    ASSERT_NE(nullptr, loaded) << ReadErrorLog();
    loaded->PostLoad();
    ASSERT_TRUE(gameWorld->AddObject(loaded));
    EXPECT_EQ(CharacterState_Dead, loaded->GetMovementState());
    // The record carries this flag. Without it, the loaded corpse would have nothing to tell it
    // that its loot had already been dropped.
    EXPECT_TRUE(loaded->HasDroppedLoot());
    Frames(60);
    EXPECT_EQ(CharacterState_Dead, loaded->GetMovementState());
    // The one drop is the one made before the save, since the recorder isn't cleared in between.
    EXPECT_EQ(1u, loot.drops.size());
}

// A paused world holds a fading corpse where it is.
TEST_F(NonPlayerCharacterTest, AFadingCorpseWaitsWhileTheWorldIsPaused)
{
    NonPlayerCharacter* npc = Spawn("");
    ASSERT_NE(nullptr, npc);
    const GameObjectId id = npc->GetId();
    Frames(10);
    npc->Die();
    ASSERT_TRUE(FramesUntil(600, [&] { return npc->GetMovementState() == CharacterState_FadingOut; }));
    // A few frames bring the fade under way, so the pause is tested on a timer that was running.
    Frames(5);
    const float fade = npc->GetFadeTimer();
    gameWorld->SetPaused(true);
    // This is longer than the whole fade takes, so a timer that ignored the pause would have
    // removed the corpse by now.
    Frames(120);
    EXPECT_FLOAT_EQ(fade, npc->GetFadeTimer());
    EXPECT_EQ(npc, gameWorld->FindObjectById(id));
    gameWorld->SetPaused(false);
    Frames(90);
    EXPECT_EQ(nullptr, gameWorld->FindObjectById(id));
}

TEST_F(NonPlayerCharacterTest, AShopkeeperOpensItsStoreAndACopyHasItsOwn)
{
    const std::string store = "shouldInteract = true storeName = 'Goods' maxItemsToSelect = 0 itemSelectInfo = { }"
                              " conversations = { { name = 'Weather', weight = 1 } }";
    ShopKeeperCharacter* keeper = Spawn<ShopKeeperCharacter>(store, "ShopKeeperCharacter");
    ASSERT_NE(nullptr, keeper);
    ASSERT_NE(nullptr, keeper->GetStore());
    EXPECT_EQ(L"Goods", keeper->GetStore()->GetStoreName());

    Character player(L"Player");
    keeper->StartInteraction(&player);
    ASSERT_EQ(1u, link.storesOpened.size());
    EXPECT_EQ(keeper->GetStore(), link.storesOpened[0]);
    // Shopping is not talking: no conversation, no user recorded.
    EXPECT_TRUE(link.conversationsWith.empty());
    EXPECT_EQ(nullptr, keeper->GetInteractor().object);

    // The copy isn't added to the world, so the test owns it and deletes it below.
    ShopKeeperCharacter* copy = dynamic_cast<ShopKeeperCharacter*>(keeper->Clone());
    ASSERT_NE(nullptr, copy);
    ASSERT_NE(nullptr, copy->GetStore());
    EXPECT_NE(keeper->GetStore(), copy->GetStore());
    EXPECT_EQ(L"Weather", copy->GetCurrentConversation());
    // The keeper is destroyed first and the copy's store read afterwards: a store shared by the
    // two would have gone with the keeper.
    gameWorld->DestroyObject(keeper);
    Frames(1);
    EXPECT_EQ(L"Goods", copy->GetStore()->GetStoreName());
    delete copy;

    link.inMainGameState = false;
    ShopKeeperCharacter* other = Spawn<ShopKeeperCharacter>(store, "ShopKeeperCharacter");
    ASSERT_NE(nullptr, other);
    other->StartInteraction(&player);
    EXPECT_EQ(1, ErrorLogCount("Current state must be the main game state to start shopping.")) << ReadErrorLog();
}

TEST_F(NonPlayerCharacterTest, ATrainerTeachesTheFirstStatisticWithAMaximum)
{
    struct Case
    {
        const char* options;
        int32_t type;
        float maximum;
    };
    // The first row shows that order decides and not size: strength with 40 wins over wisdom with
    // 60. In the last row, maximums of zero and below count as absent, which leaves no training at
    // all and logs nothing.
    const Case cases[] = {
        {"trainingOptions = { strengthMax = 40, wisdomMax = 60 }", TrainingType_Strength, 40.0f},
        {"trainingOptions = { agilityMax = 10, vitalityMax = 30 }", TrainingType_Agility, 10.0f},
        {"trainingOptions = { wisdomMax = 25 }", TrainingType_Wisdom, 25.0f},
        {"trainingOptions = { vitalityMax = 5 }", TrainingType_Vitality, 5.0f},
        {"trainingOptions = { agilityMax = 0, strengthMax = -3 }", TrainingType_None, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.options);
        TrainerCharacter* trainer = Spawn<TrainerCharacter>(c.options, "TrainerCharacter");
        ASSERT_NE(nullptr, trainer);
        EXPECT_EQ(c.type, trainer->GetTrainingOptions().trainingType);
        EXPECT_FLOAT_EQ(c.maximum, trainer->GetTrainingOptions().GetMaximum());
    }
    // The log isn't cleared between the cases, so this one check covers all five of them. It has
    // to come before the trainer without options, which does log a message.
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();

    TrainerCharacter* untrained = Spawn<TrainerCharacter>("", "TrainerCharacter");
    ASSERT_NE(nullptr, untrained);
    EXPECT_EQ(TrainingType_None, untrained->GetTrainingOptions().trainingType);
    EXPECT_EQ(1, ErrorLogCount("Failed to find trainingOptions")) << ReadErrorLog();
}

TEST_F(NonPlayerCharacterTest, UsingATrainerAsksForItsScreenAndFillsThePageInAnyState)
{
    TrainerCharacter* trainer = Spawn<TrainerCharacter>("trainingOptions = { wisdomMax = 60 }", "TrainerCharacter");
    ASSERT_NE(nullptr, trainer);
    Character player(L"Player");
    trainer->StartInteraction(&player);
    EXPECT_EQ(1, link.trainerRequests);
    ASSERT_EQ(1u, link.trainingShown.size());
    EXPECT_EQ(TrainingType_Wisdom, link.trainingShown[0].trainingType);
    EXPECT_FLOAT_EQ(60.0f, link.trainingShown[0].wisdomMax);
    EXPECT_EQ(nullptr, trainer->GetInteractor().object);

    link.inMainGameState = false;
    trainer->StartInteraction(&player);
    // The request for the screen is now answered with false, yet the page is filled again, so the
    // count goes from one to two.
    EXPECT_EQ(2u, link.trainingShown.size());
}

// A giver's kept quest whose completed line offered the next quest, turned down then: the
// next talk makes the offer again, with the next quest's own offer line when there is one;
// once the next quest is taken (or with another giver's quest) the giver speaks its own lines.
TEST_F(NonPlayerCharacterTest, AnOfferTurnedDownIsMadeAgainOnTheNextTalk)
{
    ScriptSpace space;
    ASSERT_EQ(0, space.RunString("line = { name = 'DoneOffersNext', text = 'Thanks. One more job?', replies = {\n"
                                 "  { replyText = 'Yes', questFile = 'Next.lua', questName = 'NextQuest' },\n"
                                 "  { replyText = 'No' } } }"));
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    ScriptTableAccessor line;
    ASSERT_TRUE(globals.GetTable("line", line));
    ConversationManager* conversations = ConversationManager::GetInstance();
    // Added once, before the loop, because all the cases share this line: it is the completed line
    // of the quests that they add.
    conversations->AddConversation(ENGINE_NEW Conversation(line));

    struct Case
    {
        const char* what;
        const wchar_t* giver;
        bool ownOfferLine;
        bool nextTaken;
        const wchar_t* shown;
    };
    // The order of the rows matters. NextQuestOffer stays in the manager once it has been added,
    // so the row that expects the giver to do without it has to come first.
    const Case cases[] = {
        {"turned down: the line that offered it", L"walker", false, false, L"DoneOffersNext"},
        {"turned down: its own offer line", L"walker", true, false, L"NextQuestOffer"},
        {"taken", L"walker", true, true, L"Weather"},
        {"another giver's", L"someone else", true, false, L"Weather"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ClearErrorLog();
        // The second, third and fourth rows all want this line, and the lookup keeps it from being
        // added more than once.
        if (c.ownOfferLine && !conversations->GetConversations().count(L"NextQuestOffer"))
            conversations->AddConversation(ENGINE_NEW Conversation(L"NextQuestOffer", L"Changed your mind?"));
        NonPlayerCharacter* npc = Spawn("conversations = { { name = 'Weather', weight = 1 } }");
        ASSERT_NE(nullptr, npc);
        // The giver's quest, handed in and kept; its completed line made the offer.
        const auto add = [&](const wchar_t* name, QuestState state) {
            ScriptSpace questSpace;
            EXPECT_EQ(0, questSpace.RunString("visibleName = 'Q' description = 'D' sideQuest = true "
                                              "conversations = { inProgress = 'QuestGoing', completed = 'DoneOffersNext' }"));
            ScriptTableAccessor table;
            table.InitFromGlobals(questSpace);
            GoalQuest* quest = ENGINE_NEW GoalQuest(table);
            ASSERT_NE(nullptr, quest);
            quest->SetName(name);
            quest->SetKindName(L"GoalQuest");
            quest->SetGiverName(c.giver);
            QuestManager::GetInstance()->AddQuest(quest);
            quest->SetState(state);
        };
        // The completed line of this quest offers NextQuest. When NextQuest is held as well, as in
        // the "taken" row, there is nothing left to offer and the giver says Weather.
        add(L"WalkersQuest", QuestState_Completed);
        if (c.nextTaken)
            add(L"NextQuest", QuestState_Completed);
        // Twice: the offer stays open until it is taken.
        for (int talk = 0; talk < 2; ++talk)
            EXPECT_EQ(c.shown, Name(npc->ChooseConversation()));
        EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
        // The next case adds quests under the same names, so none may be left over from this one.
        QuestManager::GetInstance()->DeleteAllQuests();
        gameWorld->DestroyObject(npc);
    }
}
