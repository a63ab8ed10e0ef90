// Saving and loading a world of 1,000 objects: the full save and the load as the game does
// them (object construction included), and the compressed archive layer alone on the
// save's own bytes against bare zlib deflating and inflating the same bytes at the same
// level. The counters give the save's size uncompressed and on disk.
//
//   build/bench/SaveBench

#include "BenchSupport.h"
#include "SavedPoseObject.h"
#include "Core/Archive/CompressedFileInputArchive.h"
#include "Core/Archive/CompressedFileOutputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
#include "Game/GameObject/SerializeObject.h"
#include "Game/World/GameWorld.h"
#include "Platform/FileSystem.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace
{
const int ObjectCount = 1000;


GameWorld* NewWorld()
{
    GameWorld* world = ENGINE_NEW GameWorld();
    if (world)
        RegisterBlueprint(world->GetFactory().GetObjectTypes(), "SavedPoseObject",
                          &CreateBlueprint<GameObject, SavedPoseObject>);
    return world;
}

// A program folder of its own ("bin" beside "Data", the object file in the data folder, as
// a save may name only those).
struct Stage
{
    BenchSupport::ScratchProgramFolder scratch;
    std::string folder;
    std::wstring objectFile;
    std::wstring savePath;
    GameWorld* world = nullptr;
    // The inflated bytes of the save.
    std::string bytes;

    bool Start()
    {
        if (!scratch.Enter("torvellan-save-bench"))
            return false;
        folder = scratch.GetPath();
        const char* file = "../Data/Objects/Thing.lua";
        FILE* out = std::fopen(file, "wb");
        if (!out)
            return false;
        std::fputs("objectType = 'SavedPoseObject'\nname = 'Thing'\n", out);
        std::fclose(out);
        objectFile = NarrowToWide(file);
        savePath = NarrowToWide(folder + "/save.bin");

        world = NewWorld();
        if (!world)
            return false;
        for (int i = 0; i < ObjectCount; ++i)
        {
            Vector3 position(static_cast<float>(i % 97) * 1.25f, static_cast<float>(i / 97) * 0.5f, 0.0f);
            GameObject* object = world->CreateObject(objectFile, &position, 0.01f * static_cast<float>(i));
            if (!object || !world->AddObject(object))
                return false;
        }
        MemoryOutputArchive memory(1024);
        world->WriteArchive(memory, true);
        bytes.assign(reinterpret_cast<const char*>(memory.GetBuffer()), static_cast<size_t>(memory.Size()));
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
        scratch.Leave();
    }
};

Stage* g_stage = nullptr;

int64_t FileSize(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return 0;
    std::fseek(file, 0, SEEK_END);
    long size = std::ftell(file);
    std::fclose(file);
    return size;
}

void Counters(benchmark::State& state, const std::string& path)
{
    state.counters["inflatedBytes"] = static_cast<double>(g_stage->bytes.size());
    state.counters["fileBytes"] = static_cast<double>(FileSize(path));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(g_stage->bytes.size()));
}

void BM_FullSave(benchmark::State& state)
{
    BenchSupport::TimeWorldSaves(state, g_stage->world, g_stage->savePath);
    Counters(state, g_stage->folder + "/save.bin");
}

void BM_FullLoad(benchmark::State& state)
{
    BenchSupport::TimeWorldLoads(state, &NewWorld, g_stage->savePath);
    Counters(state, g_stage->folder + "/save.bin");
}

// The archive layer alone: the save's bytes through the compressed archive, against bare
// zlib deflating them at the same level into a file replaced the same way (a temporary,
// flushed to the disk and renamed, the folder flushed), so both sides pay the same syncs.
void BM_ArchiveWrite(benchmark::State& state)
{
    const std::wstring path = NarrowToWide(g_stage->folder + "/archive.bin");
    for (auto _ : state)
    {
        CompressedFileOutputArchive out(path.c_str());
        out.Write(g_stage->bytes.data(), static_cast<int32_t>(g_stage->bytes.size()));
        if (!out.Close())
            state.SkipWithError("Close failed");
    }
    Counters(state, g_stage->folder + "/archive.bin");
}

void BM_ZlibWrite(benchmark::State& state)
{
    const std::string path = g_stage->folder + "/zlib.bin";
    const std::wstring widePath = NarrowToWide(path);
    const std::wstring temporary = widePath + L".tmp";
    const std::string& bytes = g_stage->bytes;
    std::vector<Bytef> compressed(compressBound(static_cast<uLong>(bytes.size())));
    for (auto _ : state)
    {
        uLongf length = static_cast<uLongf>(compressed.size());
        compress2(compressed.data(), &length, reinterpret_cast<const Bytef*>(bytes.data()),
                  static_cast<uLong>(bytes.size()), Z_DEFAULT_COMPRESSION);
        // Written as the archive writes a file: to a temporary beside it, flushed to the
        // disk, renamed over the old one and the folder flushed.
        FILE* file = Platform::OpenFile(temporary, "wb");
        if (!file)
        {
            state.SkipWithError("open failed");
            break;
        }
        if (std::fwrite(compressed.data(), 1, length, file) != length)
        {
            std::fclose(file);
            state.SkipWithError("write failed");
            break;
        }
        if (Platform::CommitTemporaryFile(file, temporary, widePath) != 0)
        {
            state.SkipWithError("commit failed");
            break;
        }
    }
    Counters(state, path);
}

void BM_ArchiveRead(benchmark::State& state)
{
    std::string text;
    for (auto _ : state)
    {
        CompressedFileInputArchive in(g_stage->savePath.c_str());
        if (!in.Open())
            state.SkipWithError("Open failed");
        text.resize(static_cast<size_t>(in.Size()));
        in.Read(&text[0], in.Size());
        benchmark::DoNotOptimize(text.data());
    }
    Counters(state, g_stage->folder + "/save.bin");
}

void BM_ZlibRead(benchmark::State& state)
{
    const std::string path = g_stage->folder + "/save.bin";
    std::vector<Bytef> compressed(static_cast<size_t>(FileSize(path)));
    std::vector<Bytef> inflated(g_stage->bytes.size());
    for (auto _ : state)
    {
        FILE* file = std::fopen(path.c_str(), "rb");
        if (!file)
        {
            state.SkipWithError("open failed");
            break;
        }
        size_t read = std::fread(compressed.data(), 1, compressed.size(), file);
        std::fclose(file);
        uLongf length = static_cast<uLongf>(inflated.size());
        if (uncompress(inflated.data(), &length, compressed.data(), static_cast<uLong>(read)) != Z_OK)
            state.SkipWithError("inflate failed");
        benchmark::DoNotOptimize(inflated.data());
    }
    Counters(state, path);
}
} // namespace

BENCHMARK(BM_FullSave)->Apply(BenchSupport::SteadyLong)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullLoad)->Apply(BenchSupport::SteadyLong)->Unit(benchmark::kMillisecond);
// The writes by the wall clock: the syncs wait for the disk, which takes no processor time.
BENCHMARK(BM_ArchiveWrite)->Apply(BenchSupport::Steady)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZlibWrite)->Apply(BenchSupport::Steady)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ArchiveRead)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZlibRead)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage, "SaveBench: the world could not be built");
}
