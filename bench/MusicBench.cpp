// The music manager in play with the game's own configuration: the director tracks 100
// creatures, the quest manager holds the game's quests and its narrative, and the current
// area is the start island.
//   MusicUpdate: one 60 Hz frame of MusicManager::UpdateMusic and UpdateAmbience. The
//     goal is 0.1% of the frame (16.7 us); "frame_share_percent" gives the share taken,
//     "allocationsPerFrame" the heap blocks one frame takes (goal 0), "scenes" how many
//     scenes the two lists hold.
//
// Headless, from the repository's bin/:  ../build/bench/MusicBench

#include "BenchSupport.h"
#include "GameObjectTestSupport.h"
#include "PlainCreature.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/AI/GameDirector/GameDirector.h"
#include "Game/Audio/AudioGUIDs.h"
#include "Game/Audio/MusicGameReadings.h"
#include "Game/Audio/MusicManager.h"
#include "Game/GameMusicReadings.h"
#include "Game/GameObject/Creatures/CreatureEffectManager.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/Quest/QuestManager.h"
#include "Game/World/GameWorld.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{
const float FrameTime = 1.0f / 60.0f;
// One frame at 60 Hz in microseconds, about 16,667, so the goal of 16.7 us comes out as 0.1 in
// "frame_share_percent".
const double FrameBudgetMicroseconds = 1.0e6 / 60.0;
const int CreatureCount = 100;
const int AreaSide = 160;
const int GroundRows = 40;

// The game's quest files and the quests each defines.
const struct
{
    // Paths are relative to the working directory, which is why the bench has to start in bin/.
    const wchar_t* file;
    std::initializer_list<const wchar_t*> quests;
} QuestFiles[] = {
    {L"../Data/Quests/StartIslandQuests.lua", {L"StartIslandQuest"}},
    {L"../Data/Quests/Chapter1Quests.lua",
     {L"Chapter1Quest1", L"Chapter1Quest2", L"Chapter1EscapeEastIsland", L"Chapter1KillBasilisks",
      L"Chapter1WearQuest", L"Chapter1GetYourGear"}},
    {L"../Data/Quests/Chapter2Quests.lua",
     {L"Chapter2EscapeProvingGround", L"Chapter2ShipEngine", L"Chapter2HydrogenBalloon", L"Chapter2GetShipBack",
      L"Chapter2KillSentinels", L"Chapter2GetYourGear", L"Chapter2WearQuest"}},
    {L"../Data/Quests/Chapter3Quests.lua",
     {L"Chapter3GetJadeSteelTablet", L"Chapter3GetCloudstoneTablet", L"Chapter3ShipBalloons", L"Chapter3ShipEngine",
      L"Chapter3ShipFlies", L"Chapter3GetShipBack", L"Chapter3HydrogenBalloon"}},
    {L"../Data/Quests/Chapter5Quests.lua", {L"Chapter5Quest1", L"Chapter5DefendEastIsland"}},
};

class BenchCreature : public PlainCreature
{
public:
    BenchCreature() : PlainCreature(L"Beast") {}
    // Copies as a BenchCreature, so a clone keeps the dynamic type. The caller receives a new
    // object from ENGINE_NEW.
    GameObject* Clone() const override { return ENGINE_NEW BenchCreature(*this); }
};

struct Stage : BenchSupport::DirectorStage
{
    // Made once the stage's allocator is in place.
    std::unique_ptr<MusicManager> music;
    // Taken once after loading. Zero makes Start fail, and MusicUpdate reports it as the counter
    // "quests".
    size_t questCount = 0;

    // Builds the scene in order of dependence: world, managers, ground, creatures, quests, and the
    // music last, since its first frames already read the rest. Returns false as soon as a needed
    // step fails.
    bool Start()
    {
        if (!OpenWorld())
            return false;
        CreatureEffectManager::Create();
        QuestManager::Create();
        QuestManager* quests = QuestManager::Find();
        if (!quests || !OpenGround(AreaSide, GroundRows))
            return false;
        // The ground is the start island, as the music sees it.
        AreaDescriptor named = area->GetDescriptor();
        // Works on a copy of the descriptor, so the area keeps its other settings and only the
        // name changes.
        named.m_areaName = L"StartIsland";
        area->InitFromDescriptor(named);
        if (!LayGround(GroundRows))
            return false;
        // Rows of 60, one unit apart, with x from -30 to 29; i / 60 is an integer division that
        // picks the row. Creature 75 gets x = 75 % 60 - 30 = -15 and height 1 + 1 = 2.
        for (int i = 0; i < CreatureCount; ++i)
            if (!Add(ENGINE_NEW BenchCreature(), ground + Vector3(static_cast<float>(i % 60) - 30.0f, 1.0f + i / 60, 0.0f)))
                return false;
        // A zero time step lets the director run its update without game time passing, once before
        // the direction file is loaded and once after.
        director->Update(0.0f);
        director->LoadDirectionFile(L"../Data/GameDirection/WildDirection.lua", nullptr);
        director->Update(0.0f);

        // The quest types are registered before any quest is read from a file.
        quests->RegisterQuestTypes();
        quests->LoadNarrativeTimeline();
        for (const auto& file : QuestFiles)
            for (const wchar_t* quest : file.quests)
                quests->AddQuestFromFile(file.file, quest);
        questCount = quests->GetQuests().size();

        ParseAudioGUIDs();
        // The readings are registered before the manager exists, so they are in place for its
        // configuration and its first update.
        MusicGameReadings::Register(&GameMusicReadings::Instance());
        music.reset(ENGINE_NEW MusicManager());
        if (!music)
            return false;
        music->LoadConfig();
        // The scenes settle on the area's music.
        for (int i = 0; i < 10; ++i)
        {
            music->UpdateMusic(FrameTime);
            music->UpdateAmbience(FrameTime);
        }
        // The director may track more than the bench's own creatures, hence "at least". A scene
        // must already be playing, otherwise the benchmark would time a manager with little to do.
        return director->GetCreatures().size() >= static_cast<size_t>(CreatureCount) && questCount > 0 &&
               music->GetCurrentMusicScene() && !music->GetMusicScenes().empty();
    }

    // Unregisters the readings and frees the music manager while the world is still open, then
    // closes the ground. The Find checks cover a Start that gave up before the two managers were
    // created.
    void Stop()
    {
        MusicGameReadings::Register(nullptr);
        music.reset();
        CloseGround();
        if (QuestManager::Find())
            QuestManager::Destroy();
        if (CreatureEffectManager::Find())
            CreatureEffectManager::Destroy();
    }
};

// Null until main hands it to RunStage; MusicUpdate dereferences it unchecked, so it may only run
// under that call.
Stage* g_stage = nullptr;

void MusicUpdate(benchmark::State& state)
{
    SystemMemoryAllocator& heap = GetMemoryManager().GetSystemAllocator();
    uint64_t allocations = 0;
    // The clock is read once around the whole loop, not per frame, so the two block counts in each
    // iteration are part of the measured time.
    const double before = BenchSupport::ThreadSeconds();
    for (auto _ : state)
    {
        // Read directly around the two updates, so blocks taken elsewhere in the loop are not
        // counted.
        const uint64_t blocks = heap.GetAllocatedBlocks();
        g_stage->music->UpdateMusic(FrameTime);
        g_stage->music->UpdateAmbience(FrameTime);
        allocations += heap.GetAllocatedBlocks() - blocks;
    }
    const double loop = BenchSupport::ThreadSeconds() - before;
    // One item per iteration, and the scale 1.0e-6 gives the result in microseconds, the unit of
    // FrameBudgetMicroseconds.
    const double frameMicroseconds = BenchSupport::TimePerItem(state, loop, 1.0, 1.0e-6);
    state.counters["frame_share_percent"] = 100.0 * frameMicroseconds / FrameBudgetMicroseconds;
    // The test avoids a division by zero when no iteration ran. 600 blocks over 300 frames would
    // give 2.0.
    state.counters["allocationsPerFrame"] =
        state.iterations() ? static_cast<double>(allocations) / static_cast<double>(state.iterations()) : 0.0;
    state.counters["scenes"] =
        static_cast<double>(g_stage->music->GetMusicScenes().size() + g_stage->music->GetAmbienceScenes().size());
    state.counters["quests"] = static_cast<double>(g_stage->questCount);
    // Checked after the loop as well, because the scene found in Start could have ended during the
    // timed frames.
    BenchSupport::RequireMeasured(state, g_stage->music->GetCurrentMusicScene() != nullptr, "no music plays");
}
BENCHMARK(MusicUpdate)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage,
                                  "MusicBench: the world, the quests or the music configuration did not load (run "
                                  "from bin/)");
}
