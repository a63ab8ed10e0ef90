// Quests: adding a quest from its quest file against what any such file costs (opening a
// fresh script space, running an empty file in it and closing it), and the quest chunk of
// a save with 100 quests written and read against the full save and load of the save
// benchmark's world (1,000 objects) holding those quests. Goals, read from the same run:
//
//   AddQuestFromFile / EmptyScriptFile            at most 1.5
//   (QuestChunkWrite + QuestChunkRead) / (FullSave + FullLoad)   under 10 %
//
//   build/bench/QuestBench

#include "BenchSupport.h"
#include "SavedPoseObject.h"
#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
#include "Game/GameObject/SerializeObject.h"
#include "Game/Quest/QuestManager.h"
#include "Game/Quest/QuestSaveSection.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptSpace.h"
#include "Platform/FileSystem.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace
{
const int ObjectCount = 1000;
const int QuestCount = 100;

// One quest table as the game's quest files hold them: texts, a place, two rewards and
// two events.
std::string QuestTable(const std::string& name)
{
    return name + " = { objectType = 'ScriptedQuest', visibleName = 'The Way East',\n"
                  "  description = 'Walk east off the island where you woke and find the island next to it.',\n"
                  "  sideQuest = false, inProgressMapLandmark = 'EastIsland',\n"
                  "  conversations = { inProgress = 'StartIslandHurry', completed = 'StartIslandThanks' },\n"
                  "  onReadyToCompleteEventScript = 'ShowInformationText(\"Almost there.\", 3)',\n"
                  "  onCompleteEventScript = { script = '../Data/EventScripts/StartIslandQuestComplete.lua',"
                  " runOnce = true },\n"
                  "  rewards = { { objectType = 'LootReward', itemName = 'Lantern', amount = 3 },\n"
                  "              { objectType = 'MoneyReward', amount = 50 } } }\n";
}

bool WriteText(const char* path, const std::string& text)
{
    FILE* out = std::fopen(path, "wb");
    if (!out)
        return false;
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);
    return true;
}

GameWorld* NewWorld()
{
    GameWorld* world = ENGINE_NEW GameWorld();
    if (!world)
        return nullptr;
    RegisterBlueprint(world->GetFactory().GetObjectTypes(), "SavedPoseObject",
                      &CreateBlueprint<GameObject, SavedPoseObject>);
    world->AddSaveSection(ENGINE_NEW QuestSaveSection());
    return world;
}

struct Stage
{
    BenchSupport::ScratchProgramFolder scratch;
    std::wstring savePath;
    GameWorld* world = nullptr;
    QuestManager* quests = nullptr;
    // The quest chunk after its tag.
    std::string chunk;

    bool Start()
    {
        if (!scratch.Enter("torvellan-quest-bench"))
            return false;
        std::string many;
        for (int i = 0; i < QuestCount; ++i)
            many += QuestTable("Quest" + std::to_string(i));
        if (!WriteText("../Data/Objects/Thing.lua", "objectType = 'SavedPoseObject'\nname = 'Thing'\n") ||
            !WriteText("../Data/Quests.lua", QuestTable("StartIslandQuest")) ||
            !WriteText("../Data/ManyQuests.lua", many) || !WriteText("../Data/Empty.lua", ""))
            return false;
        // The script the quests name for their completion: a load takes a saved event's
        // script only when the data set holds it.
        if (!Platform::CreateDirectoryRecursive(L"../Data/EventScripts") ||
            !WriteText("../Data/EventScripts/StartIslandQuestComplete.lua", ""))
            return false;
        savePath = NarrowToWide(scratch.GetPath() + "/save.bin");

        QuestManager::Create();
        quests = QuestManager::Find();
        if (!quests)
            return false;
        quests->RegisterQuestKinds();
        for (int i = 0; i < QuestCount; ++i)
            quests->AddQuestFromFile(L"../Data/ManyQuests.lua", NarrowToWide("Quest" + std::to_string(i)));
        if (quests->GetQuests().size() != static_cast<size_t>(QuestCount))
            return false;
        MemoryOutputArchive out(1024);
        quests->Serialize(out);
        chunk.assign(reinterpret_cast<const char*>(out.GetBuffer()) + 4, static_cast<size_t>(out.Size()) - 4);

        world = NewWorld();
        if (!world)
            return false;
        const std::wstring objectFile = L"../Data/Objects/Thing.lua";
        for (int i = 0; i < ObjectCount; ++i)
        {
            Vector3 position(static_cast<float>(i % 97) * 1.25f, static_cast<float>(i / 97) * 0.5f, 0.0f);
            GameObject* object = world->CreateObject(objectFile, &position, 0.01f * static_cast<float>(i));
            if (!object || !world->AddObject(object))
                return false;
        }
        return world->Save(savePath, true);
    }

    void Stop()
    {
        if (world)
        {
            world->Clear();
            delete world;
            world = nullptr;
        }
        if (quests)
        {
            QuestManager::Destroy();
            quests = nullptr;
        }
        scratch.Leave();
    }
};

Stage* g_stage = nullptr;

// The quest file read into a quest that is added, then dropped again.
void BM_AddQuestFromFile(benchmark::State& state)
{
    QuestManager* quests = g_stage->quests;
    for (auto _ : state)
    {
        quests->AddQuestFromFile(L"../Data/Quests.lua", L"StartIslandQuest");
        quests->RemoveQuest(L"StartIslandQuest");
    }
}

void BM_EmptyScriptFile(benchmark::State& state)
{
    for (auto _ : state)
    {
        ScriptSpace space;
        benchmark::DoNotOptimize(space.RunFile(L"../Data/Empty.lua"));
    }
}

void BM_QuestChunkWrite(benchmark::State& state)
{
    QuestManager* quests = g_stage->quests;
    for (auto _ : state)
    {
        MemoryOutputArchive out(static_cast<int32_t>(g_stage->chunk.size()) + 64);
        quests->Serialize(out);
        benchmark::DoNotOptimize(out.GetBuffer());
    }
    state.counters["chunkBytes"] = static_cast<double>(g_stage->chunk.size());
}

// Read and taken over, as a load does.
void BM_QuestChunkRead(benchmark::State& state)
{
    QuestManager* quests = g_stage->quests;
    const std::string& chunk = g_stage->chunk;
    for (auto _ : state)
    {
        MemoryInputArchive in(chunk.data(), static_cast<int32_t>(chunk.size()));
        QuestManager::SavedState saved;
        if (!quests->ReadSavedState(in, saved))
            state.SkipWithError("Read failed");
        quests->ApplySavedState(saved);
    }
    state.counters["chunkBytes"] = static_cast<double>(chunk.size());
}

void BM_FullSave(benchmark::State& state)
{
    BenchSupport::TimeWorldSaves(state, g_stage->world, g_stage->savePath);
}

void BM_FullLoad(benchmark::State& state)
{
    BenchSupport::TimeWorldLoads(state, &NewWorld, g_stage->savePath);
}
} // namespace

BENCHMARK(BM_AddQuestFromFile)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmptyScriptFile)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QuestChunkWrite)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QuestChunkRead)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullSave)->Apply(BenchSupport::SteadyLong)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullLoad)->Apply(BenchSupport::SteadyLong)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage, "QuestBench: the quests or the world could not be built");
}
