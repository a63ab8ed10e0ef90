// The quest manager's chunk of a full save (tag 48): its exact bytes, save -> load -> save,
// the chunk older saves wrote, and damaged chunks, which are refused whole: the manager, and
// in a world load the whole world, stay as they were.

#include "QuestTestSupport.h"

#include "../World/WorldSaveTestSupport.h"

#include "Core/Assert.h"
#include "Game/Events/ScriptedEvent.h"
#include "Game/Quest/NarrativeSection.h"
#include "Game/World/GameWorld.h"

#include <string>

namespace
{
const char* const TwoQuests =
    "Alpha = { objectType = 'ScriptedQuest', visibleName = 'A', description = 'D', sideQuest = true,\n"
    "  inProgressMapLocation = { 2, 3 }, readyToCompleteMapLandmark = 'Dock',\n"
    "  conversations = { inProgress = 'Hi', completed = 'Bye' },\n"
    "  onCompleteEventScript = 'x = 1',\n"
    "  onReadyToCompleteEventScript = { script = '../Data/EventScripts/StartIslandQuestComplete.lua', runOnce = true },\n"
    "  rewards = { { objectType = 'LootReward', itemName = 'Rope', amount = 5 },\n"
    "              { objectType = 'MoneyReward', amount = 7 } } }\n"
    "Beta = { objectType = 'ScriptedQuest', visibleName = 'B', description = '', sideQuest = false,\n"
    "  autoMakeActive = false }\n";

// A narrow text as the archives write it: its byte count, then the bytes.
ByteTable& N(ByteTable& t, const std::string& text)
{
    return t.I32(static_cast<int32_t>(text.size())).Raw(text);
}

class QuestSaveTest : public QuestFixture
{
protected:
    void SetUp() override
    {
        QuestFixture::SetUp();
        file = WriteFile("Quests.lua", TwoQuests);
        quests->StartNarrativeSection(L"Chapter1");
        quests->AddQuestFromFile(file, L"Beta");
        quests->AddQuestFromFile(file, L"Alpha", L"Mo");
        ClearErrorLog();
    }

    // The chunk the two quests make, from the format.
    std::string Expected() const
    {
        const std::string path = WideToUtf8(file);
        ByteTable t;
        t.I32(48).W("Chapter1").W("Alpha").I32(2);
        // Alpha: in progress, a side quest, its texts and places.
        t.W("ScriptedQuest").I32(1).U8(1).W("Alpha").W(path).W("A").W("D");
        t.I32(2).I32(3).W("").I32(-1).I32(-1).W("Dock");
        // Two rewards: loot (type 0) and money (type 1).
        t.I32(2).I32(0).W("Rope").I32(5).I32(1).I32(7);
        t.W("Mo").W("Hi").W("Bye");
        // Both events: the ready event (a file, run once), then the completion event (a chunk).
        t.U8(1).U8(1);
        N(t, "../Data/EventScripts/StartIslandQuestComplete.lua").U8(0).U8(1).U8(0);
        N(t, "x = 1").U8(1).U8(0).U8(0);
        // Beta: nothing but its names.
        t.W("ScriptedQuest").I32(1).U8(0).W("Beta").W(path).W("B").W("");
        t.I32(-1).I32(-1).W("").I32(-1).I32(-1).W("").I32(0).W("").W("").W("").U8(0).U8(0);
        return t.bytes;
    }

    // Reads the chunk after its tag into a saved state; the manager is not touched.
    bool Read(const std::string& chunk, QuestManager::SavedState& state)
    {
        MemoryInputArchive in(chunk.data(), static_cast<int32_t>(chunk.size()));
        EXPECT_EQ(48, in.ReadInt32());
        return quests->ReadSavedState(in, state);
    }

    std::wstring file;
};
} // namespace

TEST_F(QuestSaveTest, TheChunkHasTheBytesOfTheFormatAndComesBackTheSame)
{
    const std::string saved = Chunk();
    EXPECT_EQ(Expected(), saved);

    // Loaded into a manager that holds other things, and saved again: the same bytes.
    quests->DeleteAllQuests();
    AddGoalQuest(L"Other");
    quests->StartNarrativeSection(L"Chapter5");
    QuestManager::SavedState state;
    ASSERT_TRUE(Read(saved, state));
    EXPECT_EQ(nullptr, quests->FindQuest(L"Alpha")) << "nothing is installed by reading";
    quests->ApplySavedState(state);
    EXPECT_EQ(nullptr, quests->FindQuest(L"Other"));
    EXPECT_EQ(L"Chapter1", quests->GetCurrentNarrativeSection()->GetName());
    EXPECT_EQ(L"Alpha", quests->GetActiveQuestName());
    Quest* alpha = quests->FindQuest(L"Alpha");
    ASSERT_NE(nullptr, alpha);
    EXPECT_EQ(2u, alpha->GetRewards().size());
    ASSERT_NE(nullptr, alpha->GetOnReadyToCompleteEvent());
    EXPECT_TRUE(alpha->GetOnReadyToCompleteEvent()->IsRunOnce());
    EXPECT_TRUE(alpha->GetAutoMakeActive());
    EXPECT_EQ(saved, Chunk());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // A run-once event that has run is saved so and stays quiet after the load.
    ASSERT_NE(nullptr, alpha->GetOnCompleteEvent());
    alpha->GetOnCompleteEvent()->SetRunOnce(true);
    EXPECT_TRUE(alpha->Complete(true));
    ASSERT_TRUE(alpha->GetOnCompleteEvent()->HasRun());
    const std::string completed = Chunk();
    QuestManager::SavedState again;
    ASSERT_TRUE(Read(completed, again));
    quests->ApplySavedState(again);
    alpha = quests->FindQuest(L"Alpha");
    ASSERT_NE(nullptr, alpha);
    EXPECT_EQ(QuestState_Completed, alpha->GetState());
    EXPECT_TRUE(alpha->GetOnCompleteEvent()->HasRun());
    EXPECT_EQ(completed, Chunk());
}

// The saved active quest's name wins over the quests the load made active; an empty one
// leaves none. A chunk without quests (every save before quests were saved) still loads.
TEST_F(QuestSaveTest, TheSavedActiveQuestAndOlderChunksAreTakenAsSaved)
{
    struct Case
    {
        const char* what;
        std::string chunk;
        const wchar_t* section;
        const wchar_t* active;
        size_t quests;
    };
    ByteTable noActive;
    noActive.Raw(Expected());
    // The active name is the second text of the chunk: "Alpha" (4 + 10 bytes) becomes "".
    const size_t activeAt = 4 + 4 + 16;
    noActive.bytes.replace(activeAt, 14, std::string(4, '\0'));
    ByteTable older;
    older.I32(48).W("Chapter2").W("").I32(0);
    ByteTable empty;
    empty.I32(48).W("").W("").I32(0);
    const Case cases[] = {
        {"no active quest", noActive.bytes, L"Chapter1", L"", 2},
        {"an older save", older.bytes, L"Chapter2", L"", 0},
        {"a save without a section", empty.bytes, L"Chapter5", L"", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        quests->StartNarrativeSection(L"Chapter5");
        QuestManager::SavedState state;
        ASSERT_TRUE(Read(c.chunk, state)) << ReadErrorLog();
        quests->ApplySavedState(state);
        EXPECT_EQ(c.section, quests->GetCurrentNarrativeSection()->GetName());
        EXPECT_EQ(c.active, quests->GetActiveQuestName());
        EXPECT_EQ(c.quests, quests->GetQuests().size());
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// Every cut of the chunk, an unknown kind or reward type, and counts the bytes cannot hold
// are refused at reading, before anything of the manager changes.
TEST_F(QuestSaveTest, DamagedChunksAreRefusedBeforeAnythingChanges)
{
    const std::string whole = Expected();
    const std::string before = Chunk();
    for (size_t length = 4; length < whole.size(); ++length)
    {
        QuestManager::SavedState state;
        EXPECT_FALSE(Read(whole.substr(0, length), state)) << "cut at " << length;
    }

    struct Case
    {
        const char* what;
        size_t at;
        std::string replaced;
        std::string with;
        const char* message;
    };
    const std::string alphaKind = ByteTable().W("ScriptedQuest").bytes;
    const size_t firstKind = whole.find(alphaKind);
    ASSERT_NE(std::string::npos, firstKind);
    // The reward count of Alpha and its first type follow "Dock".
    const size_t rewards = whole.find(ByteTable().W("Dock").bytes) + 12;
    const Case cases[] = {
        {"unknown kind", firstKind, alphaKind, ByteTable().W("WishQuest").bytes, "Blueprint for type: WishQuest not found"},
        {"unknown reward type", rewards + 4, ByteTable().I32(0).bytes, ByteTable().I32(9).bytes,
         "Unknown quest reward type 9"},
        {"huge quest count", 4 + 20 + 14, ByteTable().I32(2).bytes, ByteTable().I32(0x7FFFFFFF).bytes,
         "Quest manager: 2147483647 saved quests cannot fit"},
        {"negative quest count", 4 + 20 + 14, ByteTable().I32(2).bytes, ByteTable().I32(-1).bytes,
         "Quest manager: -1 saved quests cannot fit"},
        {"huge reward count", rewards, ByteTable().I32(2).bytes, ByteTable().I32(-2).bytes,
         "Quest Alpha: 4294967294 saved rewards cannot fit"},
        {"unknown state", firstKind + alphaKind.size(), ByteTable().I32(1).bytes, ByteTable().I32(7).bytes,
         "Quest Alpha: unknown saved state 7."},
        // A text no writer makes: far longer than any of the data's.
        {"overlong landmark", rewards - 12, ByteTable().W("Dock").bytes, ByteTable().W(std::string(5000, 'x')).bytes,
         "Quest Alpha: its saved landmark is 5000 characters long (at most 4096)."},
        {"overlong reward item", rewards + 8, ByteTable().W("Rope").bytes, ByteTable().W(std::string(5000, 'r')).bytes,
         "Quest Alpha: its saved reward item is 5000 characters long (at most 4096)."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.replaced, whole.substr(c.at, c.replaced.size()));
        std::string damaged = whole;
        damaged.replace(c.at, c.replaced.size(), c.with);
        ClearErrorLog();
        QuestManager::SavedState state;
        EXPECT_FALSE(Read(damaged, state));
        EXPECT_EQ(1, ErrorLogCountStartingWith(c.message)) << ReadErrorLog();
    }
    EXPECT_EQ(before, Chunk());
}

namespace
{
// A world save holding the quests: a chunk the manager refuses refuses the whole file, and
// the world, its objects and the quests stay as they were.
class QuestWorldSaveTest : public GameWorldTest
{
protected:
    void SetUp() override
    {
        GameWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        GlobalScriptSpace::Create();
        QuestManager::Create();
        quests = QuestManager::GetInstance();
        WriteData("../Data/Quests/NarrativeTimeline.lua",
                  "NarrativeTimeline = { { name = 'Default', shouldRestartToTown = true, allowFallingOutOfArea = true,"
                  " isInTutorial = false }, { name = 'Chapter1', shouldRestartToTown = true,"
                  " allowFallingOutOfArea = true, isInTutorial = false } }\n");
        WriteData("../Data/Quests/Quests.lua", TwoQuests);
        // The ready event's script: a save may name scripts of the data only.
        WriteData("../Data/EventScripts/StartIslandQuestComplete.lua", "x = 2\n");
        quests->RegisterQuestTypes();
        MakeWorld();
        WriteData("../Data/Objects/Thing.lua", "objectType = 'TestObject'\nname = 'Thing'\n");
        ASSERT_NE(nullptr, Spawn<TestObject>(L"../Data/Objects/Thing.lua", Vector3(1.0f, 2.0f, 0.0f)));
        quests->AddQuestFromFile(L"../Data/Quests/Quests.lua", L"Alpha");
        quests->StartNarrativeSection(L"Chapter1");
        ClearErrorLog();
    }
    void TearDown() override
    {
        delete world;
        world = nullptr;
        QuestManager::Destroy();
        GlobalScriptSpace::Destroy();
        GameWorldTest::TearDown();
    }

    std::string QuestChunk()
    {
        MemoryOutputArchive out(256);
        quests->Serialize(out);
        return std::string(reinterpret_cast<const char*>(out.GetBuffer()), static_cast<size_t>(out.Size()));
    }

    QuestManager* quests = nullptr;
};
} // namespace

TEST_F(QuestWorldSaveTest, ASaveWithDamagedQuestsIsRefusedWholeAndALaterSoundOneLoads)
{
    const std::string path = Root() + "/quests.bin";
    ASSERT_TRUE(world->Save(NarrowToWide(path), true));
    const std::string bytes = InflateFile(path);
    const std::string chunk = QuestChunk();
    const size_t at = bytes.find(chunk);
    ASSERT_NE(std::string::npos, at) << "the quest chunk follows the map's";

    // The game moves on after the save.
    quests->DeleteAllQuests();
    quests->AddQuestFromFile(L"../Data/Quests/Quests.lua", L"Beta");
    quests->StartNarrativeSection(L"Default");
    const std::string before = QuestChunk();
    const size_t objects = world->GetObjects().size();

    struct Case
    {
        const char* what;
        std::string from;
        std::string to;
    };
    const Case cases[] = {
        {"unknown kind", ByteTable().W("ScriptedQuest").bytes, ByteTable().W("ScriptedQuesT").bytes},
        {"unknown reward type", ByteTable().W("Rope").I32(5).I32(1).bytes, ByteTable().W("Rope").I32(5).I32(3).bytes},
        {"huge quest count", ByteTable().W("Alpha").I32(1).bytes, ByteTable().W("Alpha").I32(1 << 24).bytes},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string damaged = bytes;
        const size_t found = damaged.find(c.from, at);
        ASSERT_NE(std::string::npos, found);
        damaged.replace(found, c.from.size(), c.to);
        const std::string damagedPath = Root() + "/damaged" + std::to_string(index++) + ".bin";
        ASSERT_TRUE(DeflateToFile(damagedPath, damaged));
        ClearErrorLog();
        EXPECT_FALSE(world->Load(NarrowToWide(damagedPath)));
        EXPECT_EQ(1, ErrorLogCountStartingWith("Error loading file " + damagedPath + ": one of its sections is damaged."))
            << ReadErrorLog();
        EXPECT_EQ(before, QuestChunk());
        EXPECT_EQ(objects, world->GetObjects().size());
    }

    // The sound save loads its quests over the ones of the moment.
    ClearErrorLog();
    delete world;
    MakeWorld();
    ASSERT_TRUE(world->Load(NarrowToWide(path))) << ReadErrorLog();
    EXPECT_EQ(chunk, QuestChunk());
    EXPECT_EQ(nullptr, quests->FindQuest(L"Beta"));
}
