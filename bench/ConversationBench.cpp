// The conversation files at start-up: LoadAllConversations (the eleven files run, each in a
// fresh script space, and every conversation and reply read into the manager) against only
// running the same eleven files in fresh script spaces, in the same run. Goal: the load
// within 1.5 times the bare runs. The counter "conversations" gives what the load keeps.
//
// And the conversation page while a line shows: its update in a frame (the panel moved over
// the speaker, the walk-away and continue checks), through the game's own page file.
//
//   PageUpdateWhileALineShows  frameShare_pct: the update's share of a 60 Hz frame (goal
//                              under 0.1); allocationsPerFrame (goal 0)
//   PageRebuildWithFourReplies allocationsPerRebuild: heap blocks one rebuild of the view
//                              with four replies takes (counted, no goal)
//
// Run from the repository's bin/ folder (the data is read from "../Data/"), under a display:
//   cd bin && xvfb-run -a ../build/bench/ConversationBench

#include "BenchSupport.h"
#include "Core/Memory/MemoryManager.h"
#include "FakePageHost.h"
#include "Game/Conversation/Conversation.h"
#include "Game/Conversation/ConversationManager.h"
#include "Game/Conversation/ConversationReply.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/UI/Conversation/ConversationPage.h"
#include "Game/UI/GameUIClasses.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Render/OrthoCamera.h"
#include "UI/UIManager.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <benchmark/benchmark.h>

namespace
{
const char* const PagePath = "../Data/UI/Pages/ConversationPage.lua";
const float Dt = 1.0f / 60.0f;
const double FrameSeconds = 1.0 / 60.0;

struct Stage
{
    BenchSupport::GLStage gl;
    GameWorld* world = nullptr;
    OrthoCamera* camera = nullptr;
    Character* player = nullptr;
    Character* speaker = nullptr;
    ConversationPage* page = nullptr;
    FakePageHost host;

    bool Start()
    {
        if (!gl.Open(L"Conversation bench", 1366, 768,
                     GameBringUp::Rendering()
                         .With(GameBringUp::Entry::FontManager)
                         .With(GameBringUp::Entry::UIManager)
                         .With(GameBringUp::Entry::GlobalScriptSpace)))
            return false;
        UIManager* ui = UIManager::GetInstance();
        RegisterGameUIClasses(ui);
        ConversationManager::Create();
        ConversationManager* conversations = ConversationManager::GetInstance();
        conversations->LoadAllConversations();
        // A line to show, and one with four replies to rebuild.
        conversations->AddConversation(ENGINE_NEW Conversation(L"BenchLine", L"The wind is kind today, [playerName]."));
        Conversation* offer = ENGINE_NEW Conversation(L"BenchOffer", L"What will it be?");
        if (!offer)
            return false;
        for (const wchar_t* text : {L"The first.", L"The second.", L"The third.", L"The fourth."})
            offer->AddReply(ENGINE_NEW ConversationReply(text, L""));
        conversations->AddConversation(offer);

        world = ENGINE_NEW GameWorld();
        if (!world)
            return false;
        world->RegisterObjectTypes();
        ActiveWorld::SetMain(world);
        camera = ENGINE_NEW OrthoCamera(1366.0f, 768.0f);
        if (!camera)
            return false;
        camera->SetScale(Vector2(0.04f, 0.04f));
        player = ENGINE_NEW Character(L"Player");
        speaker = ENGINE_NEW Character(L"Speaker");
        if (!player || !Add(player, Vector3(0.0f, 0.0f, 0.0f)) || !speaker || !Add(speaker, Vector3(3.0f, 0.0f, 0.0f)))
            return false;
        host.player = player;
        host.world = world;
        host.camera = camera;
        GamePageHost::Register(&host);

        page = dynamic_cast<ConversationPage*>(ui->GetPage(PagePath));
        if (!page)
            return false;
        page->OnShow(1366, 768);
        page->SetVisible(true);
        page->SetPendingStart(conversations->FindConversation(L"BenchLine"), player->GetId(), speaker->GetId());
        for (int i = 0; i < 10; ++i)
            page->Update(Dt);
        return page->GetConversation() != nullptr && host.returnsToPlay == 0;
    }

    bool Add(GameObject* object, const Vector3& position)
    {
        const GameObjectId id = world->GetNextId();
        world->SetNextId(id + 1);
        object->Initialize(id, world, &position, 0.0f);
        if (world->AddObject(object))
            return true;
        GameWorld::DiscardObject(object);
        return false;
    }

    void Stop()
    {
        if (page)
            page->SetVisible(false);
        GamePageHost::Register(nullptr);
        BenchSupport::EndMainWorld(world);
        world = nullptr;
        delete camera;
        camera = nullptr;
        if (ConversationManager::Find())
            ConversationManager::Destroy();
    }
};

Stage* g_stage = nullptr;

void LoadAllConversations(benchmark::State& state)
{
    // The page's conversations go with the reload: the page is done with them first.
    g_stage->page->SetVisible(false);
    ConversationManager* conversations = ConversationManager::GetInstance();
    for (auto _ : state)
    {
        conversations->DeleteAllConversations();
        conversations->LoadAllConversations();
    }
    const size_t count = conversations->GetConversationCount();
    state.counters["conversations"] = static_cast<double>(count);
    BenchSupport::RequireMeasured(state, count > 0, "no conversation was loaded");
}

void RunTheFilesOnly(benchmark::State& state)
{
    size_t ran = 0;
    for (auto _ : state)
    {
        ran = 0;
        for (size_t i = 0; i < ConversationManager::ConversationFileCount; ++i)
        {
            ScriptSpace space;
            ScriptTableAccessor globals;
            if (globals.InitFromFile(space, ConversationManager::ConversationFiles[i]))
                ++ran;
        }
    }
    state.counters["files"] = static_cast<double>(ran);
    BenchSupport::RequireMeasured(state, ran == ConversationManager::ConversationFileCount, "a file did not run");
}

void PageUpdateWhileALineShows(benchmark::State& state)
{
    ConversationPage* page = g_stage->page;
    GetMemoryManager().SetBlockCounting(true);
    SystemMemoryAllocator& heap = GetMemoryManager().GetSystemAllocator();
    const uint64_t before = heap.GetAllocatedBlocks();
    const double start = BenchSupport::ThreadSeconds();
    for (auto _ : state)
        page->Update(Dt);
    const double seconds = BenchSupport::ThreadSeconds() - start;
    const uint64_t allocations = heap.GetAllocatedBlocks() - before;
    GetMemoryManager().SetBlockCounting(false);
    const double frames = static_cast<double>(state.iterations());
    state.counters["frameShare_pct"] = seconds / frames / FrameSeconds * 100.0;
    state.counters["allocationsPerFrame"] = static_cast<double>(allocations) / frames;
    BenchSupport::RequireMeasured(state, page->GetConversation() != nullptr && g_stage->host.returnsToPlay == 0,
                                  "the line was not shown");
}

void PageRebuildWithFourReplies(benchmark::State& state)
{
    ConversationPage* page = g_stage->page;
    Conversation* offer = ConversationManager::GetInstance()->FindConversation(L"BenchOffer");
    Conversation* line = ConversationManager::GetInstance()->FindConversation(L"BenchLine");
    GetMemoryManager().SetBlockCounting(true);
    SystemMemoryAllocator& heap = GetMemoryManager().GetSystemAllocator();
    uint64_t allocations = 0;
    for (auto _ : state)
    {
        // Each start of the offer rebuilds the view with its four replies.
        const uint64_t before = heap.GetAllocatedBlocks();
        page->SetPendingStart(offer, g_stage->player->GetId(), g_stage->speaker->GetId());
        page->Update(Dt);
        allocations += heap.GetAllocatedBlocks() - before;
    }
    GetMemoryManager().SetBlockCounting(false);
    state.counters["allocationsPerRebuild"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    BenchSupport::RequireMeasured(state, page->GetConversation() == offer, "the offer was not shown");
    page->SetPendingStart(line, g_stage->player->GetId(), g_stage->speaker->GetId());
    page->Update(Dt);
}

// The page first: reloading the files replaces the conversations it shows.
BENCHMARK(PageUpdateWhileALineShows)->Apply(BenchSupport::Steady);
BENCHMARK(PageRebuildWithFourReplies)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
BENCHMARK(LoadAllConversations)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
BENCHMARK(RunTheFilesOnly)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage, "ConversationBench: the conversations or the page did not load (run from bin/ under a display)");
}
