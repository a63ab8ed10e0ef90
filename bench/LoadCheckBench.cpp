// The load page's check of a save against reading and against loading the same file, for
// saves of 1,000, 10,000 and 100,000 money pickups (each with a body), of as many trees
// (scenery), and of the pickups' saves with a chunk the loader does not know after the last
// object (refused only once every object was read). The check reads every record as the
// load does, beside the running world, and leaves that world as it was.
//
// Each round of a benchmark times, by the same clock (the thread's processor time) and one
// after the other:
//   the read:  the file opened and inflated whole (what any check must do at least);
//   the load:  the game's load of the file into a fresh world (making, clearing and deleting
//              the world untimed); the refused save is held against the load of the whole
//              save it was made from;
//   the check: the world's check of the file, as the load page asks before it leaves play.
// The time column is the check's; the counters come from the same rounds: checkOverLoad (the
// check's time over the load's; the goal is at most 1.5), checkOverRead (over the read's),
// and checkPerObjectUs (the check's microseconds per object: equal across the three sizes
// when the check is linear). One untimed round warms each case up, then five repetitions run.
// A smoke run (TORVELLAN_BENCH_SMOKE) runs one round of each case but the 100,000 objects.
//
// Check/pastTheInflationLimit: the check of a file of about 2 MB whose stream inflates past
// the limit of a compressed file (refused once the limit is passed); its counters are the
// file's size (fileMB) and the memory held at once while it was refused (mostHeldMB, as
// the memory manager's allocator saw it).
// Run from the repository's bin/ folder (data from "../Data/"):
//   cd bin && ../build/bench/LoadCheckBench

#include "BenchSupport.h"
#include "Box2D/Box2DManager.h"
#include "Core/Archive/CompressedFileInputArchive.h"
#include "Core/Archive/CompressedFileOutputArchive.h"
#include "Core/Compression/CompressionUtilities.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
#include "Game/Generation/ContentWorldSetup.h"
#include "Game/Items/ItemPickupFactory.h"
#include "Game/World/GameWorld.h"
#include "HeldBytesAllocator.h"

#include <benchmark/benchmark.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace
{
const int Sizes[] = {1000, 10000, 100000};
constexpr int SizeCount = 3;
// Rounds in one repetition, by size: a few tenths of a second of checking at least.
const int RoundsBySize[SizeCount] = {10, 3, 1};
constexpr int Repetitions = 5;

// The sizes measured: a smoke run leaves out the largest (its saves alone take most of the
// run).
int SizesMeasured()
{
    return BenchSupport::IsSmokeRun() ? SizeCount - 1 : SizeCount;
}
const wchar_t* const TreeFile = L"../Data/Objects/Scenery/Tree.lua";

enum Kind
{
    Pickups,
    Trees,
    Refused,
    KindCount
};
const char* const KindNames[KindCount] = {"pickups", "trees", "refused"};

GameWorld* NewWorld()
{
    GameWorld* world = ENGINE_NEW GameWorld();
    if (!world)
        return nullptr;
    world->RegisterObjectTypes();
    ContentWorldSetup::RegisterWith(*world);
    return world;
}

// Lets the physics world take in the bodies made since its last step: until then each body
// removed searches the list of every body made, and taking 100,000 of them apart would
// take minutes of the run (untimed, but long).
void FlushNewBodies()
{
    if (Box2DManager* physics = Box2DManager::Find())
        if (b2World* world = physics->GetWorldForChanges())
            world->Step(0.0f, 1, 1);
}

void DeleteWorld(GameWorld* world)
{
    if (!world)
        return;
    FlushNewBodies();
    world->Clear();
    delete world;
}

std::string Inflated(const std::wstring& path)
{
    CompressedFileInputArchive in(path.c_str());
    if (!in.Open() || in.Size() <= 0)
        return std::string();
    std::string bytes(static_cast<size_t>(in.Size()), '\0');
    in.Read(&bytes[0], in.Size());
    return bytes;
}

bool Deflated(const std::wstring& path, const std::string& bytes)
{
    CompressedFileOutputArchive out(path.c_str());
    out.Write(bytes.data(), static_cast<int32_t>(bytes.size()));
    return out.Close();
}

// Writes a zlib stream of zeros that inflates to 16 MB past the limit, flushed fully at
// every 4 KB of input so that the file comes to about 2 MB.
bool WritePastTheLimit(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    z_stream stream = {};
    if (deflateInit(&stream, 9) != Z_OK)
    {
        std::fclose(file);
        return false;
    }
    std::vector<unsigned char> zeros(4 * 1024, 0);
    std::vector<unsigned char> out(256 * 1024);
    const int64_t total = static_cast<int64_t>(MaxInflatedSize) + (16 << 20);
    bool ok = true;
    for (int64_t given = 0; ok && given < total; given += static_cast<int64_t>(zeros.size()))
    {
        const bool last = given + static_cast<int64_t>(zeros.size()) >= total;
        stream.next_in = zeros.data();
        stream.avail_in = static_cast<uInt>(zeros.size());
        do
        {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            deflate(&stream, last ? Z_FINISH : Z_FULL_FLUSH);
            const size_t produced = out.size() - stream.avail_out;
            ok = std::fwrite(out.data(), 1, produced, file) == produced && ok;
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return std::fclose(file) == 0 && ok;
}

struct Stage : BenchSupport::GridWorldStage
{
    std::wstring paths[KindCount][SizeCount];
    std::wstring pastTheLimit;
    std::string folder;

    // Saves the world at each size, growing it by make(i) for every i up to the size, to
    // the kind's paths.
    template <typename Make>
    bool GrowAndSave(Kind kind, Make make)
    {
        int made = 0;
        for (int size = 0; size < SizesMeasured(); ++size)
        {
            for (; made < Sizes[size]; ++made)
                if (!make(made))
                    return false;
            if (!world->Save(paths[kind][size], true))
                return false;
        }
        return true;
    }

    bool Start()
    {
        if (!OpenWorld())
            return false;
        char pattern[] = "/tmp/torvellan-check-bench-XXXXXX";
        if (!mkdtemp(pattern))
            return false;
        folder = pattern;
        for (int kind = 0; kind < KindCount; ++kind)
            for (int size = 0; size < SizeCount; ++size)
                paths[kind][size] = NarrowToWide(folder + "/" + KindNames[kind] + std::to_string(Sizes[size]) + ".bin");

        // Pickups lying apart on a wide field, saved at each size as the field grows; the
        // world is then emptied for the trees. The running world the checks read beside is
        // empty.
        if (!GrowAndSave(Pickups, [this](int i) {
                const Vector3 position(static_cast<float>(i % 400) * 2.0f, static_cast<float>(i / 400) * 2.0f, 0.0f);
                return ItemPickupFactory::CreateMoneyPickup(world, 5, Vector3(), position) != nullptr;
            }))
            return false;
        FlushNewBodies();
        world->Clear();
        if (!GrowAndSave(Trees, [this](int i) {
                const Vector3 position(static_cast<float>(i % 400) * 3.0f, static_cast<float>(i / 400) * 5.0f, 0.0f);
                GameObject* tree = world->CreateObject(TreeFile, &position, 0.0f);
                return tree && world->AddObject(tree);
            }))
            return false;
        world->Clear();
        world->SetNextId(0);
        pastTheLimit = NarrowToWide(folder + "/pastTheLimit.bin");
        if (!WritePastTheLimit(WideToUtf8(pastTheLimit)))
            return false;

        // The pickups' saves with a chunk of an unknown tag after the last object.
        const char unknownTag[4] = {0x7f, 0x7f, 0x00, 0x00};
        for (int size = 0; size < SizesMeasured(); ++size)
        {
            std::string bytes = Inflated(paths[Pickups][size]);
            if (bytes.empty())
                return false;
            bytes.append(unknownTag, sizeof(unknownTag));
            if (!Deflated(paths[Refused][size], bytes))
                return false;
        }
        return true;
    }

    void Stop()
    {
        for (const auto& kindPaths : paths)
            for (const std::wstring& path : kindPaths)
                if (!path.empty())
                    std::remove(WideToUtf8(path).c_str());
        if (!pastTheLimit.empty())
            std::remove(WideToUtf8(pastTheLimit).c_str());
        if (!folder.empty())
            rmdir(folder.c_str());
        Close();
    }
};

Stage* g_stage = nullptr;

// The three times of one round, in seconds.
struct RoundTimes
{
    double read = 0.0;
    double load = 0.0;
    double check = 0.0;
};

// One round over the case: the read, the load and the check, each timed by the thread's
// processor time (a busy machine's waits for a processor stay out of all three); false when any of them did not answer as expected.
bool TimeRound(Kind kind, int size, RoundTimes& times)
{
    const std::wstring& path = g_stage->paths[kind][size];
    bool ok = true;

    double start = BenchSupport::ThreadSeconds();
    {
        CompressedFileInputArchive in(path.c_str());
        ok = in.Open() && ok;
    }
    times.read = BenchSupport::ThreadSeconds() - start;

    GameWorld* loaded = NewWorld();
    if (!loaded)
        return false;
    start = BenchSupport::ThreadSeconds();
    ok = loaded->Load(g_stage->paths[kind == Refused ? Pickups : kind][size]) && ok;
    times.load = BenchSupport::ThreadSeconds() - start;
    DeleteWorld(loaded);

    GameWorld* world = g_stage->world;
    start = BenchSupport::ThreadSeconds();
    ok = world->CheckSave(path) == (kind != Refused) && ok;
    times.check = BenchSupport::ThreadSeconds() - start;
    return ok && world->GetObjects().empty();
}

void BM_Check(benchmark::State& state, Kind kind, int size)
{
    // One untimed round first (the warm-up), once per case.
    static bool warmed[KindCount][SizeCount] = {};
    RoundTimes times;
    if (!BenchSupport::IsSmokeRun() && !warmed[kind][size])
    {
        warmed[kind][size] = true;
        if (!TimeRound(kind, size, times))
            state.SkipWithError("The warm-up round did not answer as expected");
    }
    RoundTimes sum;
    for (auto _ : state)
    {
        if (!TimeRound(kind, size, times))
            state.SkipWithError("A read, load or check did not answer as expected");
        sum.read += times.read;
        sum.load += times.load;
        sum.check += times.check;
        state.SetIterationTime(times.check);
    }
    const double rounds = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["checkOverLoad"] = sum.load > 0.0 ? sum.check / sum.load : 0.0;
    state.counters["checkOverRead"] = sum.read > 0.0 ? sum.check / sum.read : 0.0;
    state.counters["checkPerObjectUs"] = sum.check / rounds / Sizes[size] * 1.0e6;
    state.counters["readMs"] = sum.read / rounds * 1.0e3;
    state.counters["loadMs"] = sum.load / rounds * 1.0e3;
    BenchSupport::RequireMeasured(state, sum.check > 0.0 && sum.load > 0.0 && sum.read > 0.0, "no round timed");
}

void BM_CheckPastTheLimit(benchmark::State& state)
{
    GameWorld* world = g_stage->world;
    double seconds = 0.0;
    uint64_t mostHeld = 0;
    for (auto _ : state)
    {
        HeldBytesAllocator* recorder = ENGINE_NEW HeldBytesAllocator();
        if (!recorder)
        {
            state.SkipWithError("No memory for the recorder");
            break;
        }
        MemoryAllocator* previous = GetMemoryManager().GetCurrentAllocator();
        GetMemoryManager().SetCurrentAllocator(recorder);
        const double start = BenchSupport::ThreadSeconds();
        const bool refused = !world->CheckSave(g_stage->pastTheLimit);
        const double spent = BenchSupport::ThreadSeconds() - start;
        GetMemoryManager().SetCurrentAllocator(previous);
        mostHeld = std::max(mostHeld, recorder->mostHeld);
        delete recorder;
        if (!refused)
            state.SkipWithError("The file past the limit was taken");
        seconds += spent;
        state.SetIterationTime(spent);
    }
    std::FILE* file = std::fopen(WideToUtf8(g_stage->pastTheLimit).c_str(), "rb");
    long size = 0;
    if (file)
    {
        std::fseek(file, 0, SEEK_END);
        size = std::ftell(file);
        std::fclose(file);
    }
    state.counters["fileMB"] = static_cast<double>(size) / (1 << 20);
    state.counters["mostHeldMB"] = static_cast<double>(mostHeld) / (1 << 20);
    BenchSupport::RequireMeasured(state, seconds > 0.0, "no round timed");
}

// One benchmark per kind and size: Check/<kind>/<objects>; then the file past the limit.
void RegisterChecks()
{
    const bool smoke = BenchSupport::IsSmokeRun();
    for (int kind = 0; kind < KindCount; ++kind)
        for (int size = 0; size < SizesMeasured(); ++size)
        {
            const std::string name = std::string("Check/") + KindNames[kind] + "/" + std::to_string(Sizes[size]);
            benchmark::internal::Benchmark* check = benchmark::RegisterBenchmark(
                name.c_str(), &BM_Check, static_cast<Kind>(kind), size);
            check->UseManualTime()->Unit(benchmark::kMillisecond);
            if (smoke)
                check->Iterations(1)->Repetitions(1);
            else
                check->Iterations(RoundsBySize[size])->Repetitions(Repetitions)->DisplayAggregatesOnly(true);
        }
    benchmark::internal::Benchmark* past =
        benchmark::RegisterBenchmark("Check/pastTheInflationLimit", &BM_CheckPastTheLimit);
    past->UseManualTime()->Unit(benchmark::kMillisecond);
    if (smoke)
        past->Iterations(1)->Repetitions(1);
    else
        past->Iterations(3)->Repetitions(Repetitions)->DisplayAggregatesOnly(true);
}
} // namespace

int main(int argc, char** argv)
{
    RegisterChecks();
    return BenchSupport::RunStage(argc, argv, g_stage, "LoadCheckBench: the saves could not be written");
}
