// The conversation files at start-up: LoadAllConversations (the eleven files run, each in a
// fresh script space, and every conversation and reply read into the manager) against only
// running the same eleven files in fresh script spaces, in the same run. Goal: the load
// within 1.5 times the bare runs. The counter "conversations" gives what the load keeps.
//
// Run from the repository's bin/ folder (the data is read from "../Data/"):
//   cd bin && ../build/bench/ConversationBench

#include "BenchSupport.h"
#include "Game/Conversation/ConversationManager.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <benchmark/benchmark.h>

namespace
{
struct Stage
{
    bool Start()
    {
        BenchSupport::BringUp().Start(GameBringUp::Files().With(GameBringUp::Entry::GlobalScriptSpace));
        ConversationManager::Create();
        ConversationManager::GetInstance()->LoadAllConversations();
        return ConversationManager::GetInstance()->GetConversationCount() > 0;
    }

    void Stop()
    {
        if (ConversationManager::Find())
            ConversationManager::Destroy();
    }
};

Stage* g_stage = nullptr;

void LoadAllConversations(benchmark::State& state)
{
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

BENCHMARK(LoadAllConversations)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
BENCHMARK(RunTheFilesOnly)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage, "ConversationBench: the conversations did not load (run from bin/)");
}
