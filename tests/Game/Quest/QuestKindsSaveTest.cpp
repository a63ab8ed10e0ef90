// The quest chunk with one quest of every kind: its exact bytes, save -> load -> save, and
// damaged chunks (an unknown kind or reward type wherever it stands, every cut, counts a
// kind cannot hold), which are refused whole with the manager left as it was. A defence
// saved before both ships were out reads its spawn entry again from its quest file.

#include "FakeQuestWorld.h"
#include "QuestKindsText.h"
#include "QuestTestSupport.h"

#include "../World/WorldSaveTestSupport.h"

#include "Game/Quest/DefendAreaQuest.h"
#include "Game/Quest/EscapeFromAreaQuest.h"
#include "Game/Quest/FetchQuest.h"
#include "Game/Quest/KillQuest.h"
#include "Game/World/SavedFilePath.h"

#include <filesystem>
#include <string>
#include <vector>

namespace
{
using QuestKindsText::Names;
const char* const EveryKind = QuestKindsText::File;

class QuestKindsSaveTest : public QuestFixture
{
protected:
    void SetUp() override
    {
        QuestFixture::SetUp();
        quests->SetQuestWorld(&world);
        dataFolder = TempRoot() + "/data/";
        SavedFilePath::AddDataFolder(NarrowToWide(dataFolder));
        std::filesystem::create_directories(dataFolder + "Quests");
        TestSupport::WriteFileBytes(dataFolder + "Quests/Kinds.lua", EveryKind);
        file = NarrowToWide(dataFolder + "Quests/Kinds.lua");
        quests->StartNarrativeSection(L"Chapter1");
        for (const char* name : Names)
            quests->AddQuestFromFile(file, NarrowToWide(name));
        // Two frames: both ships out, the escape timer half run, one bandit down.
        quests->Update(0.25f);
        quests->Update(0.25f);
        KillQuest* kill = dynamic_cast<KillQuest*>(quests->FindQuest(L"Kill"));
        ASSERT_NE(nullptr, kill) << ReadErrorLog();
        kill->CountKill(L"Bandit");
    }
    void TearDown() override
    {
        SavedFilePath::RemoveDataFolder(NarrowToWide(dataFolder));
        quests->SetQuestWorld(nullptr);
        QuestFixture::TearDown();
    }

    // A quest's kind and base record as these quests have it (in progress, no places).
    ByteTable& Base(ByteTable& t, const char* kind, const char* name, int32_t rewards = 0) const
    {
        t.W(kind).I32(1).U8(0).W(name).W(WideToUtf8(file)).W("V").W("D");
        t.I32(-1).I32(-1).W("").I32(-1).I32(-1).W("").I32(rewards);
        if (rewards)
            t.I32(1).I32(5);
        return t.W("").W("").W("").U8(0).U8(0);
    }

    std::string Expected() const
    {
        ByteTable t;
        t.I32(48).W("Chapter1").W("Defend").I32(11);
        Base(t, "DefendAreaQuest", "Defend").W("Harbour.lua").I32(100).I32(101).I32(2).I32(0);
        Base(t, "EscapeFromAreaQuest", "Escape").W("EastIsland").F32(0.5f).U8(0);
        Base(t, "FetchQuest", "Fetch").U8(1).U8(0).I32(2).W("Lantern").I32(1).W("Rope").I32(2);
        Base(t, "GetYourGearQuest", "Gear").U8(0).I32(0);
        Base(t, "KillQuest", "Kill").I32(1).W("Bandit").I32(2).I32(1);
        Base(t, "RepairShipQuest", "Repair").W("Skiff");
        Base(t, "ScriptedQuest", "Scripted", 1);
        Base(t, "GetShipBackQuest", "ShipBack");
        Base(t, "ShipBuildQuest", "ShipBuild").W("Hull");
        Base(t, "WearQuest", "Wear");
        Base(t, "WorkingShipQuest", "Working").W("Skiff");
        return t.bytes;
    }

    bool Load(const std::string& chunk)
    {
        MemoryInputArchive in(chunk.data(), static_cast<int32_t>(chunk.size()));
        EXPECT_EQ(48, in.ReadInt32());
        return quests->Unserialize(in);
    }

    FakeQuestWorld world;
    std::string dataFolder;
    std::wstring file;
};
} // namespace

TEST_F(QuestKindsSaveTest, EveryKindHasTheBytesOfTheFormatAndComesBackTheSame)
{
    const std::string saved = Chunk();
    ASSERT_EQ(Expected(), saved);

    quests->DeleteAllQuests();
    AddGoalQuest(L"Other");
    ASSERT_TRUE(Load(saved)) << ReadErrorLog();
    EXPECT_EQ(nullptr, quests->FindQuest(L"Other"));
    EXPECT_EQ(saved, Chunk());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // What was loaded goes on where it stood: the bandit kill, the escape, the ships.
    KillQuest* kill = dynamic_cast<KillQuest*>(quests->FindQuest(L"Kill"));
    ASSERT_NE(nullptr, kill);
    kill->CountKill(L"Bandit");
    EXPECT_EQ(QuestState_ReadyToComplete, kill->GetState());
    DefendAreaQuest* defend = dynamic_cast<DefendAreaQuest*>(quests->FindQuest(L"Defend"));
    ASSERT_NE(nullptr, defend);
    world.ships.clear();
    // The ships are looked for again (both gone), then counted; the escape runs out.
    for (int i = 0; i < 4; ++i)
        quests->Update(0.25f);
    EXPECT_EQ(2, defend->GetShipsDefeated());
    EXPECT_EQ(2u, world.spawnedFiles.size()) << "no further ship after a load";
    EscapeFromAreaQuest* escape = dynamic_cast<EscapeFromAreaQuest*>(quests->FindQuest(L"Escape"));
    ASSERT_NE(nullptr, escape);
    EXPECT_TRUE(escape->HasEscaped());
}

// An unknown kind or reward type, in the first, a middle or the last quest, and every cut
// of the chunk are refused whole: the running quests stay as they were.
TEST_F(QuestKindsSaveTest, DamagedChunksLeaveTheRunningQuestsAlone)
{
    const std::string whole = Chunk();
    const std::string running = whole;
    for (size_t length = 4; length < whole.size(); ++length)
    {
        ASSERT_FALSE(Load(whole.substr(0, length))) << "cut at " << length;
        ASSERT_EQ(running, Chunk()) << "cut at " << length;
    }

    struct Case
    {
        const char* what;
        std::string from;
        std::string to;
        const char* message;
    };
    const Case cases[] = {
        {"an unknown first kind", ByteTable().W("DefendAreaQuest").bytes, ByteTable().W("DefendAreaQuesT").bytes,
         "Blueprint for type: DefendAreaQuesT not found"},
        {"an unknown middle kind", ByteTable().W("KillQuest").bytes, ByteTable().W("KiltQuest").bytes,
         "Blueprint for type: KiltQuest not found"},
        {"an unknown last kind", ByteTable().W("WorkingShipQuest").bytes, ByteTable().W("WorkingShipQuesT").bytes,
         "Blueprint for type: WorkingShipQuesT not found"},
        {"an unknown reward type", ByteTable().I32(1).I32(1).I32(5).bytes, ByteTable().I32(1).I32(2).I32(5).bytes,
         "Unknown quest reward type 2"},
        {"a negative need", ByteTable().W("Rope").I32(2).bytes, ByteTable().W("Rope").I32(-2).bytes,
         "Invalid fetch item count -2 in quest Fetch"},
        {"more fetch items than bytes", ByteTable().U8(1).U8(0).I32(2).bytes, ByteTable().U8(1).U8(0).I32(1 << 20).bytes,
         "Invalid fetch item count 1048576 in quest Fetch"},
        {"negative kills", ByteTable().W("Bandit").I32(2).I32(1).bytes, ByteTable().W("Bandit").I32(2).I32(-1).bytes,
         "Invalid kill counts -1 / 2 of Bandit in kill quest Kill"},
        {"more records than bytes", ByteTable().W("").W("").W("").U8(0).U8(0).I32(1).W("Bandit").bytes,
         ByteTable().W("").W("").W("").U8(0).U8(0).I32(-3).W("Bandit").bytes, "Invalid creature count -3 in kill quest Kill"},
        {"three ships spawned", ByteTable().I32(101).I32(2).I32(0).bytes, ByteTable().I32(101).I32(3).I32(0).bytes,
         "Defend quest Defend: 3 ships spawned and 0 defeated cannot be"},
        {"more defeated than spawned", ByteTable().I32(101).I32(2).I32(0).bytes, ByteTable().I32(101).I32(1).I32(2).bytes,
         "Defend quest Defend: 1 ships spawned and 2 defeated cannot be"},
        {"a negative gear count", ByteTable().U8(0).I32(0).W("KillQuest").bytes,
         ByteTable().U8(0).I32(-1).W("KillQuest").bytes,
         "Invalid gear count -1 in quest Gear"},
        // Lists the writer makes from tables keyed by name hold each name once.
        {"a fetch item named twice", ByteTable().W("Lantern").I32(1).W("Rope").bytes,
         ByteTable().W("Rope").I32(1).W("Rope").bytes, "Quest Fetch: the item Rope is saved twice among its fetch items."},
        {"a creature named twice", ByteTable().I32(1).W("Bandit").I32(2).I32(1).bytes,
         ByteTable().I32(2).W("Bandit").I32(2).I32(1).W("Bandit").I32(2).I32(1).bytes,
         "Quest Kill: the creature Bandit is saved twice among its kills."},
        // Free texts no writer makes: far longer than any of the data's.
        {"a ship name of 200,000 characters", ByteTable().W("Skiff").bytes, ByteTable().W(std::string(200000, 's')).bytes,
         "Quest Repair: its saved ship name is 200000 characters long (at most 4096)."},
        {"an overlong fetch item", ByteTable().W("Lantern").bytes, ByteTable().W(std::string(4097, 'l')).bytes,
         "Quest Fetch: its saved item name is 4097 characters long (at most 4096)."},
        {"an overlong creature", ByteTable().W("Bandit").I32(2).bytes, ByteTable().W(std::string(5000, 'b')).I32(2).bytes,
         "Quest Kill: its saved creature name is 5000 characters long (at most 4096)."},
        {"an overlong landmark to escape", ByteTable().W("EastIsland").bytes, ByteTable().W(std::string(5000, 'e')).bytes,
         "Quest Escape: its saved landmark is 5000 characters long (at most 4096)."},
        {"an overlong direction", ByteTable().W("Harbour.lua").bytes, ByteTable().W(std::string(5000, 'h')).bytes,
         "Quest Defend: its saved direction is 5000 characters long (at most 4096)."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const size_t at = whole.find(c.from);
        ASSERT_NE(std::string::npos, at);
        std::string damaged = whole;
        damaged.replace(at, c.from.size(), c.to);
        ClearErrorLog();
        EXPECT_FALSE(Load(damaged));
        EXPECT_EQ(1, ErrorLogCountStartingWith(c.message)) << ReadErrorLog();
        EXPECT_EQ(running, Chunk());
    }
}

// Saved with one ship out, a defence reads its spawn entry again from its quest file and
// sends the second ship; a quest file outside the quests' folder is not run.
TEST_F(QuestKindsSaveTest, ADefenceSavedBeforeBothShipsSendsTheRest)
{
    quests->DeleteAllQuests();
    world.ships.clear();
    world.spawnedFiles.clear();
    quests->AddQuestFromFile(file, L"Defend");
    DefendAreaQuest* defend = dynamic_cast<DefendAreaQuest*>(quests->FindQuest(L"Defend"));
    ASSERT_NE(nullptr, defend);
    quests->Update(0.25f);
    ASSERT_EQ(1, defend->GetShipsSpawned());
    const std::string saved = Chunk();

    struct Case
    {
        const char* what;
        std::string fileName;
        int32_t shipsAfter;
        int32_t defeatedAfter;
        const char* message;
    };
    const std::string outside = TempRoot() + "/Kinds.lua";
    TestSupport::WriteFileBytes(outside, EveryKind);
    const Case cases[] = {
        {"its quest file", WideToUtf8(file), 2, 0, nullptr},
        // The slot never filled counts as gone, as it did before the save.
        {"a file elsewhere", outside, 1, 1, "Defend quest Defend: its quest file '"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string chunk = saved;
        const std::string from = ByteTable().W(WideToUtf8(file)).bytes;
        chunk.replace(chunk.find(from), from.size(), ByteTable().W(c.fileName).bytes);
        ClearErrorLog();
        ASSERT_TRUE(Load(chunk)) << ReadErrorLog();
        defend = dynamic_cast<DefendAreaQuest*>(quests->FindQuest(L"Defend"));
        ASSERT_NE(nullptr, defend);
        EXPECT_EQ(c.shipsAfter == 2, defend->GetSpawnEntry() != nullptr);
        for (int i = 0; i < 3; ++i)
            quests->Update(0.25f);
        EXPECT_EQ(c.shipsAfter, defend->GetShipsSpawned());
        EXPECT_EQ(c.defeatedAfter, defend->GetShipsDefeated()) << "the first ship was found again";
        if (c.message)
            EXPECT_EQ(1, ErrorLogCountStartingWith(c.message)) << ReadErrorLog();
        else
            EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    }
}

// The fuzzing seeds of the quest chunk, one quest of each kind among them, are chunks the
// manager takes and writes back to the same bytes.
TEST_F(QuestKindsSaveTest, TheFuzzingSeedsAreSoundChunks)
{
    // (The two-quest seed names an event script the data lacks: the load refuses it.)
    const char* const seeds[] = {"Empty",     "StartIsland",   "EveryKind",    "KindDefend",
                                 "KindEscape", "KindFetch",  "KindGear",      "KindKill",     "KindRepair",
                                 "KindScripted", "KindShipBack", "KindShipBuild", "KindWear", "KindWorking"};
    for (const char* seed : seeds)
    {
        SCOPED_TRACE(seed);
        const std::string bytes = TestSupport::ReadFileBytes(TestSupport::RepoRoot() + "/fuzz/seeds/QuestChunkFuzz/" + seed);
        ASSERT_FALSE(bytes.empty());
        ClearErrorLog();
        ASSERT_TRUE(Load(ByteTable().I32(48).bytes + bytes)) << ReadErrorLog();
        EXPECT_EQ(bytes, Chunk().substr(4));
    }
}
