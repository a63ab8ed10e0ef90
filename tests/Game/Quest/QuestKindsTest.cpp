// The quest kinds on a small world of the test's own: each kind's goal, progress rows and
// percentage over its edge cases, and the state moves the game's event channel hears.

#include "FakeQuestWorld.h"
#include "QuestTestSupport.h"

#include "GameObjectTestSupport.h"
#include "GameplayEventLog.h"
#include "PlainCreature.h"

#include "Game/GameObject/Character/Character.h"
#include "Game/Quest/DefendAreaQuest.h"
#include "Game/Quest/EscapeFromAreaQuest.h"
#include "Game/Quest/FetchQuest.h"
#include "Game/Quest/GetShipBackQuest.h"
#include "Game/Quest/GetYourGearQuest.h"
#include "Game/Quest/KillQuest.h"
#include "Game/Quest/NarrativeSection.h"
#include "Game/Quest/RepairShipQuest.h"
#include "Game/Quest/ShipBuildQuest.h"
#include "Game/Quest/WearQuest.h"
#include "Game/Quest/WorkingShipQuest.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
// The fixture gives the quest manager a fake world held by the test, so a test changes what the
// player carries, wears or steers by writing to `world` and then lets the manager, the quest or an
// event re-test the goal. Quests come from small Lua files written by Add. GoogleTest makes a new
// fixture object for each test, so neither the world nor the file counter carries over between
// tests, though both do between the cases of one test.
class QuestKindsTest : public QuestFixture
{
protected:
    void SetUp() override
    {
        QuestFixture::SetUp();
        quests->SetQuestWorld(&world);
    }
    void TearDown() override
    {
        // The manager holds a pointer to the `world` member, so the pointer is taken back before
        // the base class tears down. The manager is then never left pointing at a world that goes
        // away with the fixture.
        quests->SetQuestWorld(nullptr);
        QuestFixture::TearDown();
    }

    // The quest of the Lua table text (its name "Q" unless given), taken on by the manager.
    template <typename Kind>
    Kind* Add(const std::string& table, const wchar_t* name = L"Q")
    {
        // The quest's name is also used as the Lua global that holds the table, so it has to be a
        // plain Lua identifier such as Q, Z or chapter5quest1; a name with a space in it would not
        // parse.
        const std::string narrow = WideToUtf8(name);
        // The counter keeps file names apart when a test adds the same name many times: Q1.lua,
        // then Q2.lua. Lua allows a comma before the closing brace, so a table text that is empty
        // or ends in a comma is still valid.
        const std::wstring file = WriteFile(narrow + std::to_string(++files) + ".lua",
                                            narrow + " = { visibleName = 'V', description = 'D', sideQuest = false, " +
                                                table + " }\n");
        quests->AddQuestFromFile(file, name);
        // The cast gives null both when the manager has no quest of that name and when the quest
        // is of another kind. The EXPECT prints the error log but does not stop the test, so
        // callers assert on the result before they use it.
        Kind* quest = dynamic_cast<Kind*>(quests->FindQuest(name));
        EXPECT_NE(nullptr, quest) << ReadErrorLog();
        return quest;
    }
    // A test that adds quest after quest under the default name removes each one first, so that
    // FindQuest in the next Add cannot return the old one and the old one hears no more updates.
    void Remove(const wchar_t* name = L"Q") { quests->RemoveQuest(name); }

    FakeQuestWorld world;
    int files = 0;
};

// Flattens the rows to one string, so that a single comparison covers their order, names, counts
// and icons. A row of Rope with 1 of 3 reads "Rope 1/3 [icon:Rope];", one without an icon drops
// the brackets, and no rows give an empty string.
std::string Rows(const Vector<QuestProgressEntry>& rows)
{
    std::string text;
    for (const QuestProgressEntry& row : rows)
        text += WideToUtf8(row.name) + " " + std::to_string(row.current) + "/" + std::to_string(row.required) +
                (row.icon.empty() ? "" : " [" + WideToUtf8(row.icon) + "]") + ";";
    return text;
}
} // namespace

// Every kind is made by its name from a quest table and, empty, for a save.
TEST_F(QuestKindsTest, EveryKindIsMadeByItsName)
{
    const char* const kinds[] = {"FetchQuest",       "KillQuest",           "WearQuest",        "ScriptedQuest",
                                 "ShipBuildQuest",   "RepairShipQuest",     "WorkingShipQuest", "EscapeFromAreaQuest",
                                 "GetShipBackQuest", "DefendAreaQuest",     "GetYourGearQuest"};
    for (const char* kind : kinds)
    {
        SCOPED_TRACE(kind);
        // One table carries the fields of all the kinds together, so the loop needs no table per
        // kind. The check of the empty error log at the end therefore also shows that fields a
        // kind has no use for are not reported.
        Quest* quest = Add<Quest>(std::string("objectType = '") + kind +
                                  "', shipName = 'S', landmarkToEscapeFrom = 'L', gameDirectionOverride = 'G', "
                                  "spawnInfo = { spawnType = SpawnType.Ship, spawnFile = 'F', minPlaceSize = { 1, 1, 0 } }");
        ASSERT_NE(nullptr, quest);
        EXPECT_EQ(NarrowToWide(kind), quest->GetKindName());
        EXPECT_EQ(QuestState_InProgress, quest->GetState());
        Remove();
        // An empty quest is made outside the manager's list: it has not been started, and the test
        // owns it and deletes it.
        Quest* empty = quests->CreateEmptyQuest(NarrowToWide(kind));
        ASSERT_NE(nullptr, empty);
        EXPECT_EQ(QuestState_NotStarted, empty->GetState());
        delete empty;
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(QuestKindsTest, FetchQuestsCountItemsGroupsShipsAndTheArea)
{
    // `carried`, `ship` and `area` are what the fake world holds in the player's pack, on the ship
    // and in the area. `percent` is a fraction from 0 to 1, and `rows` is the text that Rows
    // should give.
    struct Case
    {
        const char* what;
        std::string table;
        std::map<std::wstring, int32_t> carried;
        std::map<std::wstring, int32_t> ship;
        std::map<std::wstring, int32_t> area;
        bool met;
        float percent;
        const char* rows;
    };
    // Lights is a plain group of two items. Loop names itself and lists Rope twice, which tests
    // both the guard against endless recursion and the rule that a name counts once: 2 carried
    // ropes give 2 of 3, not 4.
    world.groups[L"Lights"] = {L"Lantern", L"Torch"};
    world.groups[L"Loop"] = {L"Loop", L"Rope", L"Rope"};
    // The percentage caps each item at its own need before adding up. With 6 ropes for a need of 4
    // and no lantern for a need of 6 it is (4 + 0) / 10 = 0.4, while the row still shows the
    // uncapped 6/4. An empty list gives 1, not a division by zero. Rows come in name order, so
    // Lantern stands before Rope although the table lists Rope first.
    const Case cases[] = {
        {"a group counts all its members", "itemsToFetch = { { itemName = 'Lights', numItems = 5 } }",
         {{L"Lantern", 3}, {L"Torch", 2}}, {}, {}, true, 1.0f, "Lights 5/5;"},
        {"the surplus of one item does not make up for another",
         "itemsToFetch = { { itemName = 'Rope', numItems = 4 }, { itemName = 'Lantern', numItems = 6 } }",
         {{L"Rope", 6}}, {}, {}, false, 0.4f, "Lantern 0/6 [icon:Lantern];Rope 6/4 [icon:Rope];"},
        {"ship placeables count one each when asked",
         "includeShipItems = true, itemsToFetch = { { itemName = 'Rope', numItems = 3 } }", {{L"Rope", 1}},
         {{L"Rope", 2}}, {{L"Rope", 5}}, true, 1.0f, "Rope 3/3 [icon:Rope];"},
        {"ship and area placeables do not count unasked", "itemsToFetch = { { itemName = 'Rope', numItems = 3 } }",
         {{L"Rope", 1}}, {{L"Rope", 2}}, {{L"Rope", 5}}, false, 1.0f / 3.0f, "Rope 1/3 [icon:Rope];"},
        {"area placeables count when asked",
         "includeWorldItems = true, itemsToFetch = { { itemName = 'Rope', numItems = 3 } }", {}, {{L"Rope", 2}},
         {{L"Rope", 5}}, true, 1.0f, "Rope 5/3 [icon:Rope];"},
        {"nothing to fetch is met at once", "itemsToFetch = {}", {}, {}, {}, true, 1.0f, ""},
        {"a later entry of a name replaces its need",
         "itemsToFetch = { { itemName = 'Rope', numItems = 9 }, { itemName = 'Rope', numItems = 1 } }",
         {{L"Rope", 1}}, {}, {}, true, 1.0f, "Rope 1/1 [icon:Rope];"},
        {"a group holding itself counts each name once", "itemsToFetch = { { itemName = 'Loop', numItems = 3 } }",
         {{L"Rope", 2}}, {}, {}, false, 2.0f / 3.0f, "Loop 2/3;"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // All three stores are replaced for each case, so nothing the case before had put there is
        // counted. The quest is added afterwards and meets its world already filled.
        world.carried = c.carried;
        world.shipPlaceables = c.ship;
        world.areaPlaceables = c.area;
        FetchQuest* quest = Add<FetchQuest>("objectType = 'FetchQuest', " + c.table);
        ASSERT_NE(nullptr, quest);
        // Taking the quest on leaves it in progress even when its goal is already met; the test
        // relies on this update to move it to ready.
        quests->Update(0.1f);
        EXPECT_EQ(c.met ? QuestState_ReadyToComplete : QuestState_InProgress, quest->GetState());
        EXPECT_NEAR(c.percent, quest->GetPercentProgress(), 1e-5f);
        // The rows are refreshed by this call before they are read. The errors counted after the
        // loop come with it too, one for each case that has a group name in a row.
        quest->GetProgressItems();
        EXPECT_EQ(c.rows, Rows(quest->GetProgressEntries()));
        Remove();
    }
    // The two group names the catalogue lacks are reported with the rows; the loop once.
    EXPECT_EQ(1, ErrorLogCount("Item group Loop holds itself in fetch quest Q: it is counted once")) << ReadErrorLog();
    // The log is not cleared between the cases, so this is the total over all of them: one for
    // Lights and one for Loop. The plain item names add none.
    EXPECT_EQ(2, ErrorLogCountStartingWith("Invalid item name ")) << ReadErrorLog();

    // Items dropped take a ready quest back; a need of none is reported and met.
    world.carried = {{L"Rope", 2}};
    // Three entries for three paths: a normal need, a negative one that is taken as none, and a
    // string where a table is expected, which is reported and passed over. Rope alone then decides
    // the goal.
    FetchQuest* quest = Add<FetchQuest>("objectType = 'FetchQuest', itemsToFetch = { { itemName = 'Rope', numItems = 2 },"
                                        " { itemName = 'Lantern', numItems = -1 }, 'junk' }");
    ASSERT_NE(nullptr, quest);
    EXPECT_EQ(1, ErrorLogCount("Fetch quest Q needs -1 of Lantern: taken as none")) << ReadErrorLog();
    EXPECT_EQ(1, ErrorLogCount("Error getting fetch items for quest Q")) << ReadErrorLog();
    quests->Update(0.1f);
    EXPECT_EQ(QuestState_ReadyToComplete, quest->GetState());
    world.carried.clear();
    quests->Update(0.1f);
    EXPECT_EQ(QuestState_InProgress, quest->GetState());
    // The lantern entry, though met, adds nothing to the percentage: with no ropes left it is 0 of
    // 2, which is 0 and not one half.
    EXPECT_FLOAT_EQ(0.0f, quest->GetPercentProgress());
}

TEST_F(QuestKindsTest, WearQuestsWantTrousersAndFootwear)
{
    struct Case
    {
        std::set<int32_t> worn;
        float percent;
        QuestState state;
        const char* rows;
    };
    // Slot 3 fills the trousers row and slot 5 the boots row; slot 1 changes nothing. Each of the
    // two is worth 0.335, so both together give 0.67, and the rest comes with completion. The
    // ready case has to stand last, because the loop expects the quest to be in progress before
    // each refresh.
    const Case cases[] = {
        {{}, 0.0f, QuestState_InProgress, "BlueParatrooperPants 0/1 [icon:BlueParatrooperPants];LeatherBoots 0/1 [icon:LeatherBoots];"},
        {{3}, 0.335f, QuestState_InProgress, "BlueParatrooperPants 1/1 [icon:BlueParatrooperPants];LeatherBoots 0/1 [icon:LeatherBoots];"},
        {{5, 1}, 0.335f, QuestState_InProgress, "BlueParatrooperPants 0/1 [icon:BlueParatrooperPants];LeatherBoots 1/1 [icon:LeatherBoots];"},
        {{3, 5}, 0.67f, QuestState_ReadyToComplete, "BlueParatrooperPants 1/1 [icon:BlueParatrooperPants];LeatherBoots 1/1 [icon:LeatherBoots];"},
    };
    WearQuest* quest = Add<WearQuest>("objectType = 'WearQuest'");
    ASSERT_NE(nullptr, quest);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rows);
        world.worn = c.worn;
        // Its update does nothing: only a refresh re-tests it.
        quests->Update(0.1f);
        // This holds in the last case as well, where both pieces are already worn: the update has
        // run and the quest still waits for the refresh.
        EXPECT_EQ(QuestState_InProgress, quest->GetState());
        quest->RefreshState();
        EXPECT_EQ(c.state, quest->GetState());
        EXPECT_NEAR(c.percent, quest->GetPercentProgress(), 1e-6f);
        quest->GetProgressItems();
        EXPECT_EQ(c.rows, Rows(quest->GetProgressEntries()));
    }
    EXPECT_TRUE(quest->Complete(false));
    EXPECT_FLOAT_EQ(1.0f, quest->GetPercentProgress());
}

// A kill quest names the creature's kind, its object name; the name people call it by is
// often shared by several kinds (every raider ship's deckhand is a "Raider") and counts for
// nothing. Each creature dies as in play.
TEST_F(QuestKindsTest, KillQuestsCountACreatureByItsKindNotByTheNameItIsCalled)
{
    // The two needs are chosen to overlap: "Raider" is a kind wanted here and also the name the
    // deckhands are called by. Matching on the called name would credit a deckhand's death to the
    // wrong row.
    KillQuest* quest = Add<KillQuest>("objectType = 'KillQuest', creaturesToKill = { "
                                      "{ creatureName = 'RaiderDeckhand', numCreatures = 2 }, "
                                      "{ creatureName = 'Raider', numCreatures = 1 } }");
    ASSERT_NE(nullptr, quest);
    struct Death
    {
        const wchar_t* kind;
        const wchar_t* calledBy;
        int32_t deckhands;
        int32_t raiders;
        QuestState state;
    };
    // The counts are running totals on one quest, so the order matters. The gunner leaves both as
    // they were, and the last death brings them to 2 of 2 and 1 of 1, which makes the quest ready.
    const Death deaths[] = {
        {L"RaiderDeckhand", L"Raider", 1, 0, QuestState_InProgress},
        // Called a deckhand, but of another kind.
        {L"RaiderGunner", L"RaiderDeckhand", 1, 0, QuestState_InProgress},
        {L"RaiderDeckhand", L"Raider", 2, 0, QuestState_InProgress},
        {L"Raider", L"Captain Harrow", 2, 1, QuestState_ReadyToComplete},
    };
    for (const Death& death : deaths)
    {
        SCOPED_TRACE(WideToUtf8(death.kind) + " called " + WideToUtf8(death.calledBy));
        TestObjectOf<PlainCreature> creature(death.kind);
        creature.SetCreatureName(death.calledBy);
        // This makes sure the creature really goes by the other name before it dies; otherwise the
        // counts below would say nothing about which of the two names was matched.
        ASSERT_EQ(std::wstring(death.calledBy), creature.GetName());
        creature.Die();
        EXPECT_EQ(death.deckhands, quest->GetCreaturesToKill().at(L"RaiderDeckhand").killed);
        EXPECT_EQ(death.raiders, quest->GetCreaturesToKill().at(L"Raider").killed);
        // No manager update runs in this loop, so the state has to change while the death is being
        // told.
        EXPECT_EQ(death.state, quest->GetState());
    }
}

TEST_F(QuestKindsTest, KillQuestsCountDeathsFromTheEventChannel)
{
    KillQuest* quest = Add<KillQuest>("objectType = 'KillQuest', creaturesToKill = { "
                                      "{ creatureName = 'Bandit', numCreatures = 3 }, "
                                      "{ creatureName = 'Basilisk', numCreatures = 1 } }");
    ASSERT_NE(nullptr, quest);
    TestObjectOf<PlainCreature> bandit(L"Bandit");
    TestObjectOf<PlainCreature> basilisk(L"Basilisk");
    TestObjectOf<PlainCreature> lowercase(L"bandit");
    // As a creature tells its death: the name people call it by and its kind.
    const auto die = [](Creature& creature) {
        GameplayEvent died(GameplayEventType::CreatureDied, &creature, creature.GetName());
        died.detail = creature.GetNameString().c_str();
        GameplayEventChannel::RaiseInGame(died);
    };
    struct Step
    {
        Creature* killed;
        int32_t bandits;
        int32_t basilisks;
        float percent;
        QuestState state;
    };
    // The percentage is the mean of each kind's share, with each share capped at 1. Two of 3
    // bandits and the basilisk give (2/3 + 1) / 2 = 0.8333; a second basilisk leaves it at (1 + 1)
    // / 2 = 1 although its row goes on to 2/1.
    const Step steps[] = {
        {&bandit, 1, 0, (1.0f / 3.0f) / 2.0f, QuestState_InProgress},
        {&bandit, 2, 0, (2.0f / 3.0f) / 2.0f, QuestState_InProgress},
        // Names are matched exactly.
        {&lowercase, 2, 0, (2.0f / 3.0f) / 2.0f, QuestState_InProgress},
        {&basilisk, 2, 1, 0.8333333f, QuestState_InProgress},
        {&bandit, 3, 1, 1.0f, QuestState_ReadyToComplete},
        // Kills beyond the need go on counting; the percentage stays at its top.
        {&basilisk, 3, 2, 1.0f, QuestState_ReadyToComplete},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(std::to_string(step.bandits) + " " + std::to_string(step.basilisks));
        die(*step.killed);
        EXPECT_EQ(step.bandits, quest->GetCreaturesToKill().at(L"Bandit").killed);
        EXPECT_EQ(step.basilisks, quest->GetCreaturesToKill().at(L"Basilisk").killed);
        EXPECT_NEAR(step.percent, quest->GetPercentProgress(), 1e-5f);
        EXPECT_EQ(step.state, quest->GetState());
    }
    quest->GetProgressItems();
    EXPECT_EQ("Bandit 3/3 [../Data/Textures/Icons/UnknownIcon.dds];Basilisk 2/1 [../Data/Textures/Icons/UnknownIcon.dds];",
              Rows(quest->GetProgressEntries()));

    // A quest not yet taken on, or completed, hears nothing.
    EXPECT_TRUE(quest->Complete(false));
    // The quest is still in the manager's list after completion, so this shows that its state, not
    // its removal, stops the count at 3.
    die(bandit);
    EXPECT_EQ(3, quest->GetCreaturesToKill().at(L"Bandit").killed);

    // Needs added after the start are reported; a need of none is reported and met, and
    // a quest without creatures is met at its first test but shows 0 until completed.
    quest->AddCreaturesToKill(L"Mantis", 2);
    EXPECT_EQ(1, ErrorLogCount("Attempting to add creatures to kill quest Q when it is in a state other than NotStarted"))
        << ReadErrorLog();
    struct Case
    {
        const char* table;
        float percent;
        const char* message;
    };
    // In the first table one entry has a need of 0 and the other is a bare number instead of a
    // table, so two different messages are expected. The second table names no creatures at all
    // and has no message to check.
    const Case cases[] = {
        {"creaturesToKill = { { creatureName = 'Bandit', numCreatures = 0 }, 7 }", 1.0f,
         "Kill quest Z needs 0 of Bandit: taken as none"},
        {"", 0.0f, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.table);
        ClearErrorLog();
        // The quest is called Z because Q is still with the manager, and the messages carry the
        // quest's name. The log was cleared just before, so each count covers this quest alone.
        KillQuest* other = Add<KillQuest>(std::string("objectType = 'KillQuest', ") + c.table, L"Z");
        ASSERT_NE(nullptr, other);
        // Neither table asks for a basilisk. The death is needed because it makes the quest test
        // its goal, and a goal with nothing left to kill is then found met.
        die(basilisk);
        EXPECT_EQ(QuestState_ReadyToComplete, other->GetState());
        EXPECT_FLOAT_EQ(c.percent, other->GetPercentProgress());
        if (c.message)
        {
            EXPECT_EQ(1, ErrorLogCount(c.message)) << ReadErrorLog();
            EXPECT_EQ(1, ErrorLogCount("Error getting creature information for kill quest Z")) << ReadErrorLog();
        }
        Remove(L"Z");
    }
}

// The gear quest hears the use of the pile of the player's gear by the event's name alone:
// other uses and other kinds of event of that name leave it waiting.
TEST_F(QuestKindsTest, TheGearQuestHearsThePilesUseByItsName)
{
    GetYourGearQuest* quest = Add<GetYourGearQuest>("objectType = 'GetYourGearQuest'");
    ASSERT_NE(nullptr, quest);
    struct Step
    {
        GameplayEventType type;
        const wchar_t* name;
        bool returned;
    };
    // The matching event stands last, so each of the others is raised while the quest is still
    // waiting. They cover a wrong name, no name at all, and the right name on the wrong type of
    // event.
    const Step steps[] = {
        {GameplayEventType::ObjectUsed, L"Lever", false},
        {GameplayEventType::ObjectUsed, nullptr, false},
        {GameplayEventType::Milestone, UsedObjects::PlayerGear, false},
        {GameplayEventType::ObjectUsed, UsedObjects::PlayerGear, true},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name ? WideToUtf8(step.name) : std::string("(no name)"));
        GameplayEventChannel::RaiseInGame(GameplayEvent(step.type, nullptr, step.name));
        EXPECT_EQ(step.returned, quest->IsGearReturned());
        // The state follows from the event itself; no update comes in between.
        EXPECT_EQ(step.returned ? QuestState_ReadyToComplete : QuestState_InProgress, quest->GetState());
    }
}

TEST_F(QuestKindsTest, EscapeQuestsWantMoreThanASecondOutside)
{
    world.landmarks[L"EastIsland"] = IntVector2(3, 1);
    struct Step
    {
        const char* what;
        IntVector2 area;
        int32_t state;
        bool player;
        float dt;
        float timer;
        bool escaped;
    };
    // One quest runs through all the steps, and `timer` is what is left of the second after each.
    // Two halves outside bring it to exactly 0, which is not enough; the next quarter takes it to
    // -0.25, and the update after that finds it below zero and marks the escape without counting
    // further. Being inside, jumping, dead or without a player sets it back to 1, but flying does
    // not.
    const Step steps[] = {
        {"inside", IntVector2(3, 1), 0, true, 0.5f, 1.0f, false},
        {"outside", IntVector2(4, 1), 0, true, 0.5f, 0.5f, false},
        {"a jump sets the timer back", IntVector2(4, 1), CharacterState_Jumping, true, 0.5f, 1.0f, false},
        {"outside again", IntVector2(4, 1), 0, true, 0.5f, 0.5f, false},
        {"back in within the second", IntVector2(3, 1), 0, true, 0.25f, 1.0f, false},
        {"no player", IntVector2(4, 1), 0, false, 0.5f, 1.0f, false},
        {"dead", IntVector2(4, 1), CharacterState_Dead, true, 0.5f, 1.0f, false},
        {"flying counts", IntVector2(4, 1), CharacterState_FreeFlying, true, 0.5f, 0.5f, false},
        {"a second outside", IntVector2(4, 1), 0, true, 0.5f, 0.0f, false},
        {"more than a second", IntVector2(4, 1), 0, true, 0.25f, -0.25f, false},
        {"escaped", IntVector2(4, 1), 0, true, 0.25f, -0.25f, true},
        {"escaped stays", IntVector2(3, 1), 0, true, 0.25f, -0.25f, true},
    };
    EscapeFromAreaQuest* quest = Add<EscapeFromAreaQuest>("objectType = 'EscapeFromAreaQuest', landmarkToEscapeFrom = 'EastIsland'");
    ASSERT_NE(nullptr, quest);
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        world.currentArea = step.area;
        world.movementState = step.state;
        world.hasPlayer = step.player;
        quests->Update(step.dt);
        EXPECT_NEAR(step.timer, quest->GetEscapeTimer(), 1e-5f);
        EXPECT_EQ(step.escaped, quest->HasEscaped());
        EXPECT_EQ(step.escaped ? QuestState_ReadyToComplete : QuestState_InProgress, quest->GetState());
    }
    quest->GetProgressItems();
    EXPECT_EQ("BronzeSteamEngine 1/1 [icon:BronzeSteamEngine];", Rows(quest->GetProgressEntries()));
    // The percentage stays at 0 even though the quest is ready and its row shows 1/1, so it is no
    // measure of whether the goal is met.
    EXPECT_FLOAT_EQ(0.0f, quest->GetPercentProgress());

    // A landmark the map does not know is another area: out after a second.
    EscapeFromAreaQuest* unknown = Add<EscapeFromAreaQuest>("objectType = 'EscapeFromAreaQuest', landmarkToEscapeFrom = 'Nowhere'", L"Z");
    ASSERT_NE(nullptr, unknown);
    // With no known items the progress row cannot be made, which the last check of this test looks
    // for. The escape itself does not depend on it.
    world.knownItems.clear();
    // Five quarters take the timer from 1 to -0.25, one step past zero, and the sixth update marks
    // the escape. A quarter is exact in binary floating point, so the fourth update lands on 0
    // itself and no rounding moves the result by a frame.
    for (int i = 0; i < 5; ++i)
        quests->Update(0.25f);
    EXPECT_FALSE(unknown->HasEscaped());
    quests->Update(0.25f);
    EXPECT_TRUE(unknown->HasEscaped());
    unknown->GetProgressItems();
    EXPECT_TRUE(unknown->GetProgressEntries().empty()) << "no row without the item";
}

TEST_F(QuestKindsTest, DefendQuestsSpawnTwoShipsAndCountThemDefeated)
{
    const std::string table =
        "objectType = 'DefendAreaQuest', gameDirectionOverride = '../Data/GameDirection/HarbourDefence.lua', "
        "spawnInfo = { spawnType = SpawnType.Ship, spawnFile = 'Raider.lua', minPlaceSize = { 4, 4, 0 } }";
    // The log is made before the quest is added, so it hears events from the quest's start
    // onwards.
    GameplayEventLog events;
    DefendAreaQuest* quest = Add<DefendAreaQuest>(table, L"chapter5quest1");
    ASSERT_NE(nullptr, quest);
    struct Step
    {
        const char* what;
        std::function<void()> change;
        int32_t spawned;
        int32_t defeated;
        QuestState state;
    };
    // At most one ship comes per update, and none after the second. The defeated count is worked
    // out anew each time, not summed: it reads 1 after the first spawn and falls to 0 with the
    // second. The fake world's ships are 100 and 101 here. The update that counts the second
    // defeat leaves the quest in progress; the next one, with nothing changed, makes it ready.
    const Step steps[] = {
        {"the first ship", [] {}, 1, 1, QuestState_InProgress},
        {"the second ship", [] {}, 2, 0, QuestState_InProgress},
        {"no third", [] {}, 2, 0, QuestState_InProgress},
        {"the first is sunk", [&] { world.ships.erase(100); }, 2, 1, QuestState_InProgress},
        {"the second keeps its ship but not its crew", [&] { world.ships[101] = QuestShipStatus::Crewless; }, 2, 2,
         QuestState_InProgress},
        {"both down: ready", [] {}, 2, 2, QuestState_ReadyToComplete},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        step.change();
        quests->Update(0.1f);
        EXPECT_EQ(step.spawned, quest->GetShipsSpawned());
        EXPECT_EQ(step.defeated, quest->GetShipsDefeated());
        EXPECT_EQ(step.state, quest->GetState());
    }
    EXPECT_EQ(2u, world.spawnedFiles.size());
    EXPECT_EQ(InvalidGameObjectId, quest->GetShipId(1)) << "the crewless ship's slot is emptied";
    // The quest's own direction is loaded once for the whole defence, not once per update or ship,
    // and the area's is put back once when the quest is ready.
    EXPECT_EQ(1, world.directionLoads);
    EXPECT_EQ(1, world.directionRestores);
    EXPECT_EQ(world.areaDirectionFile, world.directionFile);
    quest->GetProgressItems();
    EXPECT_EQ("ZeppelinHydrogenBalloon 1/2 [icon:ZeppelinHydrogenBalloon];", Rows(quest->GetProgressEntries()));
    // One more update on a quest that is already ready, so that a milestone told again in each
    // frame would show up in the count.
    quests->Update(0.1f);
    int milestones = 0;
    for (const auto& event : events.Of(GameplayEventType::Milestone))
        milestones += event.name == Milestones::HarbourDefended ? 1 : 0;
    EXPECT_EQ(1, milestones) << "the harbour quest's defence is told once, its name's case aside";
    Remove(L"chapter5quest1");

    // What the spawn makes that is no ship fills no slot and is tried again; a spawn info
    // of another kind is refused when read, and one that is missing is reported.
    world.spawnMakesShips = false;
    world.spawnedFiles.clear();
    DefendAreaQuest* other = Add<DefendAreaQuest>(table, L"Other");
    ASSERT_NE(nullptr, other);
    quests->Update(0.1f);
    quests->Update(0.1f);
    EXPECT_EQ(2u, world.spawnedFiles.size());
    EXPECT_EQ(0, other->GetShipsSpawned());
    EXPECT_EQ(0, other->GetShipsDefeated());
    Remove(L"Other");
    struct Case
    {
        const char* spawnInfo;
        const char* message;
    };
    const Case cases[] = {
        {"spawnInfo = { spawnType = SpawnType.Creature, spawnFile = 'Bandit.lua', minPlaceSize = { 1, 1, 0 } }",
         "The spawn info of defend quest Bad makes no ship (spawn type 3): nothing is spawned"},
        {"", "Error getting spawn info"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        ClearErrorLog();
        world.spawnedFiles.clear();
        // A bad spawn info does not stop the quest from being made: it is added without a spawn
        // entry, and the update that follows spawns nothing.
        DefendAreaQuest* bad = Add<DefendAreaQuest>(
            std::string("objectType = 'DefendAreaQuest', gameDirectionOverride = 'G', ") + c.spawnInfo, L"Bad");
        ASSERT_NE(nullptr, bad);
        EXPECT_EQ(nullptr, bad->GetSpawnEntry());
        EXPECT_EQ(1, ErrorLogCount(c.message)) << ReadErrorLog();
        quests->Update(0.1f);
        EXPECT_TRUE(world.spawnedFiles.empty());
        Remove(L"Bad");
    }
}

// A defence belongs to the area of its in-progress landmark: its raiders come only while
// the player is there; the ships out stay with their area while the player is away (they
// are neither counted defeated nor sent again) and are found again on the return.
TEST_F(QuestKindsTest, DefendQuestsSpawnTheirShipsOnlyInTheirArea)
{
    const IntVector2 harbour(4, 1), elsewhere(1, 1);
    world.landmarks[L"Harbour"] = harbour;
    world.currentArea = elsewhere;
    DefendAreaQuest* quest = Add<DefendAreaQuest>(
        "objectType = 'DefendAreaQuest', inProgressMapLandmark = 'Harbour', gameDirectionOverride = 'Defence.lua', "
        "spawnInfo = { spawnType = SpawnType.Ship, spawnFile = 'Raider.lua', minPlaceSize = { 4, 4, 0 } }");
    ASSERT_NE(nullptr, quest);
    // Keeps the ships while the player is away. The steps capture it by reference: leaving moves
    // the world's ships in here, and returning puts the same ids back, which lets the quest find
    // them again.
    std::map<GameObjectId, QuestShipStatus> leftBehind;
    struct Step
    {
        const char* what;
        std::function<void()> change;
        size_t spawns;
        int32_t spawned;
        int32_t defeated;
        const wchar_t* direction;
        QuestState state;
    };
    // An empty ship list means two different things here. While the player is away it leaves the
    // defeated count at 0; in the harbour the same empty list counts both ships as sunk. `spawns`
    // stays at 2 through the return, so no replacements are sent. `direction` switches with the
    // area: the quest's file while the player is there, the area's own when the player leaves or
    // the quest is ready.
    const Step steps[] = {
        {"handed out elsewhere: nothing comes", [] {}, 0, 0, 0, L"../Data/GameDirection/Wild.lua",
         QuestState_InProgress},
        {"still away", [] {}, 0, 0, 0, L"../Data/GameDirection/Wild.lua", QuestState_InProgress},
        {"arrived: the quest's direction, the first ship", [&] { world.currentArea = harbour; }, 1, 1, 1,
         L"Defence.lua", QuestState_InProgress},
        {"the second ship", [] {}, 2, 2, 0, L"Defence.lua", QuestState_InProgress},
        {"away: the ships stay behind with their area",
         [&] {
             world.currentArea = elsewhere;
             leftBehind = world.ships;
             world.ships.clear();
         },
         2, 2, 0, L"../Data/GameDirection/Wild.lua", QuestState_InProgress},
        {"still away", [] {}, 2, 2, 0, L"../Data/GameDirection/Wild.lua", QuestState_InProgress},
        {"back: the ships are found again",
         [&] {
             world.currentArea = harbour;
             world.ships = leftBehind;
         },
         2, 2, 0, L"Defence.lua", QuestState_InProgress},
        {"both sunk", [&] { world.ships.clear(); }, 2, 2, 2, L"Defence.lua", QuestState_InProgress},
        {"ready: the area's own direction", [] {}, 2, 2, 2, L"../Data/GameDirection/Wild.lua",
         QuestState_ReadyToComplete},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        step.change();
        quests->Update(0.1f);
        EXPECT_EQ(step.spawns, world.spawnedFiles.size());
        EXPECT_EQ(step.spawned, quest->GetShipsSpawned());
        EXPECT_EQ(step.defeated, quest->GetShipsDefeated());
        EXPECT_EQ(step.direction, world.directionFile);
        EXPECT_EQ(step.state, quest->GetState());
    }
    Remove();

    // Without a landmark, or with one the map does not know, the defence is held wherever
    // the player is.
    for (const char* landmark : {"", "inProgressMapLandmark = 'Nowhere', "})
    {
        SCOPED_TRACE(landmark);
        world.spawnedFiles.clear();
        DefendAreaQuest* anywhere = Add<DefendAreaQuest>(
            std::string("objectType = 'DefendAreaQuest', gameDirectionOverride = 'Defence.lua', ") + landmark +
            "spawnInfo = { spawnType = SpawnType.Ship, spawnFile = 'Raider.lua', minPlaceSize = { 4, 4, 0 } }");
        ASSERT_NE(nullptr, anywhere);
        quests->Update(0.1f);
        EXPECT_EQ(1, anywhere->GetShipsSpawned());
        Remove();
    }
}

TEST_F(QuestKindsTest, ShipQuestsReadTheNamedShipEveryFrame)
{
    // A ship that meets all three ship kinds; each case then spoils one value. Vertical thrust and
    // lift come to 50 + 40 = 90 against a weight of 80, so it can rise. With the lift at 30 they
    // come to 80, which only equals the weight, and the working ship quest is not met.
    QuestShipReport flying;
    flying.hasEngine = true;
    flying.hasControlPanel = true;
    flying.horizontalThrust = 10.0f;
    flying.verticalThrust = 50.0f;
    flying.weight = 80.0f;
    flying.lift = 40.0f;
    flying.balloonFraction = 1.0f;
    struct Case
    {
        const char* what;
        const char* kind;
        std::function<void(QuestShipReport&)> change;
        bool met;
        const char* rows;
    };
    const Case cases[] = {
        {"an engine", "ShipBuildQuest", [](QuestShipReport&) {}, true, "BronzeSteamEngine 1/1 [icon:BronzeSteamEngine];"},
        {"no engine", "ShipBuildQuest", [](QuestShipReport& s) { s.hasEngine = false; }, false,
         "BronzeSteamEngine 0/1 [icon:BronzeSteamEngine];"},
        {"a mended balloon", "RepairShipQuest", [](QuestShipReport&) {}, true,
         "ZeppelinHydrogenBalloon 100/100 [icon:ZeppelinHydrogenBalloon];"},
        {"a balloon at half", "RepairShipQuest", [](QuestShipReport& s) { s.balloonFraction = 0.5f; }, false,
         "ZeppelinHydrogenBalloon 50/100 [icon:ZeppelinHydrogenBalloon];"},
        {"a ship that flies", "WorkingShipQuest", [](QuestShipReport&) {}, true,
         "BronzeSteamEngine 1/1 [icon:BronzeSteamEngine];"},
        {"no horizontal thrust", "WorkingShipQuest", [](QuestShipReport& s) { s.horizontalThrust = 0.0f; }, false,
         "BronzeSteamEngine 0/1 [icon:BronzeSteamEngine];"},
        {"too little lift", "WorkingShipQuest", [](QuestShipReport& s) { s.lift = 30.0f; }, false,
         "BronzeSteamEngine 0/1 [icon:BronzeSteamEngine];"},
        {"no control panel", "WorkingShipQuest", [](QuestShipReport& s) { s.hasControlPanel = false; }, false,
         "BronzeSteamEngine 0/1 [icon:BronzeSteamEngine];"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The change is made to a copy, so the spoiled value of one case does not reach the next.
        QuestShipReport ship = flying;
        c.change(ship);
        world.namedShips[L"Skiff"] = ship;
        Quest* quest = Add<Quest>(std::string("objectType = '") + c.kind + "', shipName = 'Skiff'");
        ASSERT_NE(nullptr, quest);
        quests->Update(0.1f);
        EXPECT_EQ(c.met ? QuestState_ReadyToComplete : QuestState_InProgress, quest->GetState());
        quest->GetProgressItems();
        EXPECT_EQ(c.rows, Rows(quest->GetProgressEntries()));
        // A ship that goes away takes the quest back.
        world.namedShips.clear();
        quests->Update(0.1f);
        EXPECT_EQ(QuestState_InProgress, quest->GetState());
        Remove();
    }

    // An anchored ship that could rise is let go, though it cannot yet fly.
    QuestShipReport anchored = flying;
    anchored.anchored = true;
    anchored.horizontalThrust = 0.0f;
    anchored.hasControlPanel = false;
    world.namedShips[L"Skiff"] = anchored;
    WorkingShipQuest* working = Add<WorkingShipQuest>("objectType = 'WorkingShipQuest', shipName = 'Skiff'");
    ASSERT_NE(nullptr, working);
    quests->Update(0.1f);
    // The counter runs over the whole test, so 1 also means that none of the cases above let an
    // anchor go.
    EXPECT_EQ(1, world.anchorsReleased);
    EXPECT_EQ(QuestState_InProgress, working->GetState());
    Remove();

    // Mended while the story is at the crash: told once.
    GameplayEventLog events;
    quests->StartNarrativeSection(RepairShipQuest::CrashSection);
    world.namedShips[L"Skiff"] = flying;
    ASSERT_NE(nullptr, Add<RepairShipQuest>("objectType = 'RepairShipQuest', shipName = 'Skiff'"));
    quests->Update(0.1f);
    quests->Update(0.1f);
    int milestones = 0;
    for (const auto& event : events.Of(GameplayEventType::Milestone))
        milestones += event.name == Milestones::ShipRepairedAfterCrash ? 1 : 0;
    EXPECT_EQ(1, milestones);
    Remove();

    // Getting the ship back: at the active ship's controls, and leaving them.
    GetShipBackQuest* back = Add<GetShipBackQuest>("objectType = 'GetShipBackQuest'");
    ASSERT_NE(nullptr, back);
    // The last false matters: it shows that a ready quest goes back to in progress when the player
    // leaves the controls, and its row from 1 to 0.
    const bool steering[] = {false, true, false};
    for (bool at : steering)
    {
        world.steeringActiveShip = at;
        quests->Update(0.1f);
        EXPECT_EQ(at ? QuestState_ReadyToComplete : QuestState_InProgress, back->GetState());
        back->GetProgressItems();
        EXPECT_EQ(at ? 1 : 0, back->GetProgressEntries().at(0).current);
    }
}

// Every state move is told on the game's channel: taken on, ready, back, completed.
TEST_F(QuestKindsTest, EveryStateMoveIsTold)
{
    // Made before the quest is added, since the first state expected below, in progress, is told
    // while the manager takes it on.
    GameplayEventLog events;
    world.carried[L"Rope"] = 1;
    FetchQuest* quest = Add<FetchQuest>("objectType = 'FetchQuest', itemsToFetch = { { itemName = 'Rope', numItems = 1 } }");
    ASSERT_NE(nullptr, quest);
    quests->Update(0.1f);
    // A second update with nothing changed: it must add no event, as the list below has a single
    // ready between the two in-progress states.
    quests->Update(0.1f);
    world.carried.clear();
    quests->Update(0.1f);
    world.carried[L"Rope"] = 1;
    // No update runs after the rope comes back, yet completion succeeds. Complete tests the goal
    // again itself, which is why the list ends with ready and then completed.
    EXPECT_TRUE(quest->Complete(false));
    std::vector<int32_t> states;
    for (const auto& event : events.Of(GameplayEventType::QuestStateChanged))
    {
        EXPECT_EQ(L"Q", event.name);
        states.push_back(event.count);
    }
    EXPECT_EQ((std::vector<int32_t>{QuestState_InProgress, QuestState_ReadyToComplete, QuestState_InProgress,
                                    QuestState_ReadyToComplete, QuestState_Completed}),
              states);
}
