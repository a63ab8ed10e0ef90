// The block text and the archive of a full 640 x 640 area: writing and reading the Lua
// text (with the Lua state's peak memory while a file is read), the grid's record
// through the compressed archive (serialize and deflate; inflate and unserialize), and
// bare zlib deflating and inflating the same bulk (the cells, the placeable index layer
// and the gas lattice) at the same level, with the same file writes and reads, for
// comparison.
//
// The area: sky over an island of rock, dirt and ore with caves, backgrounds behind the
// caves, revealed cells near the surface, 200 tables, 40 rooms and poison gas. Each read
// checks that the grid it made holds the island's cells, or the benchmark fails.
//
//   cd bin && ../build/bench/GridIOBench

#include "BenchSupport.h"
#include "Core/Archive/CompressedFileInputArchive.h"
#include "Core/Archive/CompressedFileOutputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Core/IO/TextFile.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
#include "Game/Generation/ContentWorldSetup.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/GasGrid.h"
#include "Game/GameObject/Island/RoomOccluder.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/UnSerializeGameObject.h"
#include "Game/World/GameWorld.h"
#include "Lua/LuaApi.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace
{
// One Stage holds what the benchmarks share: a filled grid, its Lua text and archive on disk, and
// the bulk bytes for bare zlib. Start finishes the grid before it writes or measures anything,
// because the text, the record and the bulk are all taken from it. The write benchmarks put that
// same grid out again, while the read benchmarks load the files into fresh grids and compare their
// count of filled cells with the stage's. The zlib pair works on the bulk bytes alone and touches
// no grid.
const int Size = 640;

// A file that cannot be examined counts as 0 bytes, so a caller's test for more than 0 catches a
// missing file as well as an empty one.
long FileSize(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : 0;
}

// Counts what a Lua state holds, and the most it held, through its allocator.
struct LuaMemoryMeter
{
    // The allocator that was installed before the meter, with its own data. Both must be set
    // before Allocate is installed, since each call is forwarded to them.
    lua_Alloc inner = nullptr;
    void* innerData = nullptr;
    size_t current = 0;
    size_t peak = 0;

    // Has the signature and contract of lua_Alloc: a null block asks for new memory, a newSize of
    // 0 frees, and anything else resizes.
    static void* Allocate(void* data, void* block, size_t oldSize, size_t newSize)
    {
        LuaMemoryMeter* meter = static_cast<LuaMemoryMeter*>(data);
        void* result = meter->inner(meter->innerData, block, oldSize, newSize);
        // A free returns null although it succeeded, so it is tested apart from the result. A
        // failed resize leaves the old block alive, and then the count must stay as it is.
        if (newSize == 0 || result)
        {
            // With 1000 bytes held, growing a block from 100 to 160 gives 1000 - 100 + 160 = 1060.
            // For a null block oldSize is not the size of anything held, so it is not subtracted.
            meter->current = meter->current - (block ? oldSize : 0) + newSize;
            if (meter->current > meter->peak)
                meter->peak = meter->current;
        }
        return result;
    }
};

struct Stage
{
    std::string folder;
    GameWorld* world = nullptr;
    BlockGridObject* grid = nullptr;
    std::string luaPath;
    std::string archivePath;
    std::string zlibPath;
    // The bulk of the record: cells, the index layer and the gas lattice, as the archive
    // holds them.
    std::vector<uint8_t> bulk;
    size_t recordBytes = 0;
    int64_t filledCells = 0;

    // The caller owns the grid and ends it with Uninitialize and then delete. Returns null if the
    // allocation fails.
    BlockGridObject* NewGrid(GameObjectId id)
    {
        BlockGridObject* made = ENGINE_NEW BlockGridObject(L"Area");
        if (!made)
            return nullptr;
        made->SetObjectFile(L"../Data/Objects/BlockGrid.lua");
        made->Initialize(id, world, nullptr, 0.0f);
        made->SetResizable(true);
        made->Resize(Size, Size);
        return made;
    }

    void Fill()
    {
        // The fixed seed gives the same ore on each run, so sizes and times can be compared. Draws
        // are made only for cells outside caves, in row order, so a change to the loops or the
        // cave test moves the ore.
        RandomSeed(640);
        const uint8_t rocks[] = {IslandRock1Type, IslandRock2Type, IslandRock3Type, IslandDirt1Type, IslandDirt2Type};
        const uint8_t ores[] = {IslandCopper1Type, IslandIron1Type, IslandSulphur1Type};
        for (int y = 0; y < Size; ++y)
        {
            for (int x = 0; x < Size; ++x)
            {
                // The surface stays between rows 360 and 440 (400, plus or minus 30 and 10); at x
                // = 0 it is exactly 400.
                const float surface = 400.0f + 30.0f * std::sin(static_cast<float>(x) * 0.02f) +
                                      10.0f * std::sin(static_cast<float>(x) * 0.11f);
                // Sky cells are not written and keep what Resize gave them.
                if (static_cast<float>(y) > surface)
                    continue;
                // Both waves must be strong and of the same sign. At (22, 0) the product is about
                // 1.0, a cave; at (22, 63) the cosine is near -1, so the cell is solid.
                const bool cave = std::sin(static_cast<float>(x) * 0.07f) * std::cos(static_cast<float>(y) * 0.05f) > 0.6f;
                BlockInstance cell;
                // Caves are chosen first, so ore replaces only solid cells, about one in 50. The
                // rest is in patches of 16 x 12 cells: (40, 30) gives (2 + 2) % 5 = 4, the last
                // entry of rocks.
                if (cave)
                    cell = BlockInstance(BackgroundRuinBlockAType, ForegroundEmptyType);
                else if (RandomNext() % 50 == 0)
                    cell = BlockInstance(BackgroundEmptyType, ores[RandomNext() % 3]);
                else
                    cell = BlockInstance(BackgroundEmptyType, rocks[(x / 16 + y / 12) % 5]);
                cell.SetIsland(true);
                // At x = 0, rows 381 to 400 are revealed and row 380 is not; caves are revealed at
                // any depth.
                cell.SetRevealed(static_cast<float>(y) > surface - 20.0f || cave);
                grid->WriteCellDirectly(IntVector2(x, y), cell);
            }
        }
        // Done once for the whole fill, after the last direct write.
        grid->RebuildDerivedState();
    }

    bool Start()
    {
        // mkdtemp writes the folder's name over the X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/torvellan-grid-bench-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made)
            return false;
        folder = made;
        luaPath = folder + "/area.lua";
        archivePath = folder + "/area.sav";
        zlibPath = folder + "/bulk.z";
        BenchSupport::BringUp().Start(GameBringUp::Files());
        world = ENGINE_NEW GameWorld();
        if (!world)
            return false;
        world->RegisterObjectTypes();
        ContentWorldSetup::RegisterWith(*world);
        grid = NewGrid(1);
        if (!grid)
            return false;
        Fill();

        // A table of the data folder: a placeable's object file must come from there.
        const std::wstring placeableFile = L"../Data/Objects/Placeable/Table.lua";
        const Vector3 origin;
        for (int i = 0; i < 200; ++i)
        {
            // The cast gives null both when no object was made and when it is of another type;
            // either one ends Start.
            PlaceableObject* placeable = dynamic_cast<PlaceableObject*>(
                world->CreateObject(placeableFile, &origin, 0.0f));
            if (!placeable)
                return false;
            // Fifty tables a row, 12 columns apart, in rows 440, 460, 480 and 500, which is above
            // the island's surface. Table 73 goes to column 10 + 23 * 12 = 286, row 460.
            placeable->PlaceOnGrid(IntVector2(10 + (i % 50) * 12, 440 + (i / 50) * 20), Vector2(0.0f, 1.0f), grid,
                                   0.0f, false);
        }
        // Tables are placed by cell, but a room takes a box in world coordinates, so the rooms are
        // laid out from the grid's lower corner.
        const Vector3 corner = grid->GetWorldBounds().min;
        for (int i = 0; i < 40; ++i)
        {
            // Ten rooms a row, 60 units apart across and 70 up; at 24 x 14 units they do not
            // overlap. Room 23 starts at (200, 240) from the corner.
            const Vector3 low = corner + Vector3(static_cast<float>(20 + (i % 10) * 60), static_cast<float>(100 + (i / 10) * 70), 0.0f);
            RoomOccluder* room = ENGINE_NEW RoomOccluder(grid, AABB(low, low + Vector3(24.0f, 14.0f, 0.0f)), L"");
            if (!room)
                return false;
            grid->GetOccluders().Add(room);
        }

        // The gas has to exist before MeasureRecord runs, or the bulk would lack its lattice.
        grid->CreateGasGrid(0.8f, GasType_Poison, 0.3f, 0.3f, 0.0f);
        grid->GetGas().SetEnabled(true);

        TextFile text(NarrowToWide(luaPath).c_str());
        if (!text.Open(L"w"))
            return false;
        grid->WriteLua(text);
        text.Close();

        MeasureRecord();
        filledCells = CountFilledCells(*grid);
        // An island without filled cells fails the start, because the read benchmarks need a count
        // above 0 to check against.
        return filledCells > 0;
    }

    // The cells that hold a block or a background: what a read must bring back.
    int64_t CountFilledCells(BlockGridObject& of) const
    {
        int64_t count = 0;
        for (int y = 0; y < Size; ++y)
        {
            for (int x = 0; x < Size; ++x)
            {
                // The whole raw value is compared with a default cell's, so a cell that differs
                // only in its flags counts too.
                if (of.GetBlockInstance(IntVector2(x, y)).GetValue() != BlockInstance().GetValue())
                    ++count;
            }
        }
        return count;
    }

    // The record's size and the bulk the zlib comparison deflates.
    void MeasureRecord()
    {
        // This also leaves an archive on disk, so the inflate benchmark has a file to read even
        // when the serialize benchmark was not run.
        CompressedFileOutputArchive out(NarrowToWide(archivePath).c_str());
        grid->Serialize(out, SaveKind_FullSave);
        recordBytes = static_cast<size_t>(out.Size());
        out.Close();
        const size_t count = static_cast<size_t>(Size) * Size;
        // Four bytes of cell value and four of placeable index for each of 409,600 cells:
        // 3,276,800 bytes before the gas.
        bulk.resize(count * 8);
        for (size_t i = 0; i < count; ++i)
        {
            // Row by row from the index: i = 1300 is cell (20, 2).
            const IntVector2 cell(static_cast<int32_t>(i % Size), static_cast<int32_t>(i / Size));
            const uint32_t value = grid->GetBlockInstance(cell).GetValue();
            const int32_t index = grid->GetPlaceableSlots().GetIndex(cell);
            // The layers lie one after the other, not interleaved, which matters to how well they
            // deflate. Cell 1 has its value at byte 4 and its index at byte 1,638,404.
            std::memcpy(&bulk[i * 4], &value, 4);
            std::memcpy(&bulk[count * 4 + i * 4], &index, 4);
        }
        MemoryOutputArchive gas(1024);
        if (GasGrid* gasGrid = grid->GetGas().GetGrid())
            gasGrid->Save(gas);
        bulk.insert(bulk.end(), gas.GetBuffer(), gas.GetBuffer() + gas.Size());
    }

    // Copes with a Start that ended early: the grid and the world may be null, and removing a file
    // that was never written merely fails. The grid goes before the world, since it was
    // initialized with a pointer to it.
    void Stop()
    {
        if (grid)
        {
            grid->Uninitialize();
            delete grid;
            grid = nullptr;
        }
        if (world)
        {
            world->Clear();
            delete world;
            world = nullptr;
        }
        BenchSupport::BringUp().TakeDown();
        std::remove(luaPath.c_str());
        std::remove(archivePath.c_str());
        std::remove(zlibPath.c_str());
        // rmdir removes only an empty folder, so a new file in it must be deleted before this,
        // here or by the benchmark that writes it.
        rmdir(folder.c_str());
    }
};

// main hands this pointer to RunStage. The benchmarks use it without a null check, so it must be
// set before any of them runs.
Stage* g_stage = nullptr;

void BM_WriteLua(benchmark::State& state)
{
    // A file of its own, so that the text the load benchmark reads stays as Start wrote it.
    const std::wstring path = NarrowToWide(g_stage->folder + "/written.lua");
    for (auto _ : state)
    {
        TextFile file(path.c_str());
        if (!file.Open(L"w"))
        {
            // SkipWithError does not leave the loop by itself, hence the break.
            state.SkipWithError("open failed");
            break;
        }
        g_stage->grid->WriteLua(file);
        file.Close();
    }
    const long written = FileSize(g_stage->folder + "/written.lua");
    state.counters["bytes"] = static_cast<double>(written);
    BenchSupport::RequireMeasured(state, written > 0, "no text was written");
    std::remove((g_stage->folder + "/written.lua").c_str());
}

void BM_LoadFromLuaFile(benchmark::State& state)
{
    const std::wstring path = NarrowToWide(g_stage->luaPath);
    int64_t cells = 0;
    for (auto _ : state)
    {
        // Making the grid, counting its cells and deleting it are kept out of the time; only
        // LoadFromLuaFile is measured.
        state.PauseTiming();
        BlockGridObject* grid = g_stage->NewGrid(2);
        state.ResumeTiming();
        const bool loaded = grid && grid->GetLuaText().LoadFromLuaFile(path);
        state.PauseTiming();
        if (loaded)
            cells = g_stage->CountFilledCells(*grid);
        // Freed before the failure is handled, so a failed load does not leak the grid.
        if (grid)
        {
            grid->Uninitialize();
            delete grid;
        }
        if (!loaded)
        {
            state.SkipWithError("load failed");
            break;
        }
        state.ResumeTiming();
    }
    // The same read once more with the Lua state's allocator metered.
    BlockGridObject* grid = g_stage->NewGrid(3);
    // The metered read comes after the timed loop, so the meter's cost does not enter the times.
    ScriptSpace space;
    LuaMemoryMeter meter;
    meter.inner = lua_getallocf(space.GetState(), &meter.innerData);
    // The state already holds memory from its opening. Lua reports it in whole kilobytes, rounded
    // down, so the start value can be up to 1023 bytes low.
    meter.current = static_cast<size_t>(lua_gc(space.GetState(), LUA_GCCOUNT, 0)) * 1024u;
    meter.peak = meter.current;
    lua_setallocf(space.GetState(), &LuaMemoryMeter::Allocate, &meter);
    if (grid && space.RunFile(path))
    {
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        grid->ReadFromLua(globals);
    }
    // The meter is declared after the space and so is destroyed before it. Without this the
    // closing state would free its memory through a meter that no longer exists.
    lua_setallocf(space.GetState(), meter.inner, meter.innerData);
    state.counters["luaPeakBytes"] = static_cast<double>(meter.peak);
    state.counters["bytes"] = static_cast<double>(FileSize(g_stage->luaPath));
    state.counters["cells"] = static_cast<double>(cells);
    // The test for more than 0 also catches a loop that ended before any grid was counted.
    BenchSupport::RequireMeasured(state, cells > 0 && cells == g_stage->filledCells,
                                  "the read grid does not hold the island's cells");
    if (grid)
    {
        grid->Uninitialize();
        delete grid;
    }
}

void BM_ArchiveSerializeDeflate(benchmark::State& state)
{
    const std::wstring path = NarrowToWide(g_stage->archivePath);
    for (auto _ : state)
    {
        CompressedFileOutputArchive out(path.c_str());
        g_stage->grid->Serialize(out, SaveKind_FullSave);
        // Close is inside the timed loop, so the work of finishing the file is part of the
        // measurement.
        if (!out.Close())
            state.SkipWithError("Close failed");
    }
    state.counters["recordBytes"] = static_cast<double>(g_stage->recordBytes);
    state.counters["fileBytes"] = static_cast<double>(FileSize(g_stage->archivePath));
    BenchSupport::RequireMeasured(state, g_stage->recordBytes > 0 && FileSize(g_stage->archivePath) > 0,
                                  "no record was written");
}

void BM_ArchiveInflateUnserialize(benchmark::State& state)
{
    const std::wstring path = NarrowToWide(g_stage->archivePath);
    int64_t cells = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        BlockGridObject* grid = g_stage->NewGrid(1);
        state.ResumeTiming();
        CompressedFileInputArchive in(path.c_str());
        const char* failure = nullptr;
        // The order matters: the file is opened before it is read, and the leading integer, which
        // must be 0, and then the object header are consumed before Unserialize.
        if (!grid || !in.Open() || in.ReadInt32() != 0)
            failure = "open failed";
        else
        {
            SerializedObjectHeader header;
            ReadSerializedObjectHeader(in, header);
            grid->Unserialize(in);
            // Unserialize's result is not returned here; a failed load shows only through the
            // grid's archive.
            if (grid->GetGridArchive().HasLoadFailed())
                failure = "load failed";
        }
        state.PauseTiming();
        if (!failure)
            cells = g_stage->CountFilledCells(*grid);
        if (grid)
        {
            grid->Uninitialize();
            delete grid;
        }
        if (failure)
        {
            state.SkipWithError(failure);
            break;
        }
        state.ResumeTiming();
    }
    state.counters["fileBytes"] = static_cast<double>(FileSize(g_stage->archivePath));
    state.counters["cells"] = static_cast<double>(cells);
    BenchSupport::RequireMeasured(state, cells > 0 && cells == g_stage->filledCells,
                                  "the read grid does not hold the island's cells");
}

void BM_ZlibDeflate(benchmark::State& state)
{
    const std::vector<uint8_t>& bulk = g_stage->bulk;
    // compressBound gives the largest size the output can reach, so compress2 cannot run out of
    // room.
    std::vector<Bytef> compressed(compressBound(static_cast<uLong>(bulk.size())));
    uLongf length = 0;
    for (auto _ : state)
    {
        // The length goes in as the room available and comes out as the bytes written, so it must
        // be reset to the full buffer for each pass.
        length = static_cast<uLongf>(compressed.size());
        compress2(compressed.data(), &length, bulk.data(), static_cast<uLong>(bulk.size()), Z_DEFAULT_COMPRESSION);
        FILE* file = std::fopen(g_stage->zlibPath.c_str(), "wb");
        if (!file)
        {
            state.SkipWithError("open failed");
            break;
        }
        std::fwrite(compressed.data(), 1, length, file);
        std::fclose(file);
    }
    state.counters["bulkBytes"] = static_cast<double>(bulk.size());
    state.counters["fileBytes"] = static_cast<double>(length);
    BenchSupport::RequireMeasured(state, !bulk.empty() && length > 0, "nothing was deflated");
}

void BM_ZlibInflate(benchmark::State& state)
{
    const std::vector<uint8_t>& bulk = g_stage->bulk;
    std::vector<Bytef> compressed(compressBound(static_cast<uLong>(bulk.size())));
    uLongf length = static_cast<uLongf>(compressed.size());
    // Deflates and writes its own file before the timing, so it does not depend on the deflate
    // benchmark having run.
    compress2(compressed.data(), &length, bulk.data(), static_cast<uLong>(bulk.size()), Z_DEFAULT_COMPRESSION);
    FILE* file = std::fopen(g_stage->zlibPath.c_str(), "wb");
    if (file)
    {
        std::fwrite(compressed.data(), 1, length, file);
        std::fclose(file);
    }
    std::vector<Bytef> inflated(bulk.size());
    for (auto _ : state)
    {
        FILE* in = std::fopen(g_stage->zlibPath.c_str(), "rb");
        if (!in)
        {
            state.SkipWithError("open failed");
            break;
        }
        // Reads back into the buffer that held the deflated bytes, which is already large enough,
        // so the loop allocates no buffer of its own.
        const size_t read = std::fread(compressed.data(), 1, length, in);
        std::fclose(in);
        uLongf size = static_cast<uLongf>(inflated.size());
        // Z_OK alone says only that the stream was whole and fitted; the size must match too, so
        // that the complete bulk is known to have come back.
        if (uncompress(inflated.data(), &size, compressed.data(), static_cast<uLong>(read)) != Z_OK ||
            size != bulk.size())
        {
            state.SkipWithError("inflate failed");
            break;
        }
        benchmark::DoNotOptimize(inflated.data());
    }
    state.counters["fileBytes"] = static_cast<double>(length);
    BenchSupport::RequireMeasured(state, !bulk.empty(), "nothing was inflated");
}
} // namespace

BENCHMARK(BM_WriteLua)->Apply(BenchSupport::SteadyLong)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFromLuaFile)->Apply(BenchSupport::SteadyLong)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArchiveSerializeDeflate)->Apply(BenchSupport::SteadyLong)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArchiveInflateUnserialize)->Apply(BenchSupport::SteadyLong)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibDeflate)->Apply(BenchSupport::SteadyLong)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibInflate)->Apply(BenchSupport::SteadyLong)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage, "GridIOBench: the area could not be built");
}
