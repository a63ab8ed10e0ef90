// Reads fuzzed bytes as the Lua text the game writes for a block grid or an area (the
// first byte picks which; the rest is the text): "Blocks2", "Placeables", "RoomOccluders",
// and for an area its descriptor, dock rectangle and island stamps. The grid (bare, as the
// game makes grids) or the area (from its real object file) is made in a world with every
// class of the game and reads the text; what it took is written again with the game's writer and read back into a second
// one. Seeds (fuzz/seeds/GameLuaTextFuzz) are texts written by the game (FuzzSeedWriter)
// and the area files of the data set.
//
// The text runs in a script space with the standard libraries, as the game's files do, so
// inputs that could do more than build tables (loops, functions, calls, any name of a
// library or of a global function) are skipped: the fuzzer must not remove files, start
// programs or loop for ever. The readers see every table the text can build.
//
// An area is as large as its descriptor makes it, whatever the text holds: a descriptor
// path the text names that is not a file of the data set (most mutations of one), or none,
// gives the full-sized default area of 640 x 640 cells, as do most descriptors of the data
// set. Reading, writing and reading back such an area takes more than a second here (every
// pass over its cells runs instrumented), against a few milliseconds for the hand-made
// areas, which read the same text through the same code; a handful of them took most of a
// run's time. Area texts whose descriptor makes more than MaxAreaCells cells are skipped.

#include "Core/IO/TextFile.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/STL/STLTypes.h"
#include "Core/WideFormat.h"
#include "FuzzSupport.h"
#include "FuzzWorld.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/Generation/Descriptors/AreaDescriptor.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>

namespace
{
// The largest area read (cells): the data set's hand-made areas (48 x 32 and 64 x 40 cells)
// and more.
const int64_t MaxAreaCells = 128 * 128;

// The cells of the area the descriptor at path makes (as WorldArea::InitFromDescriptor
// sizes it; 0 when it gives an invalid size, which makes an empty area). Each path is read
// once per run; the paths the fuzzer makes up are forgotten once there are many.
int64_t DescribedAreaCells(const std::wstring& path)
{
    static std::map<std::wstring, int64_t> cells;
    const auto known = cells.find(path);
    if (known != cells.end())
        return known->second;
    if (cells.size() >= 4096)
        cells.clear();
    const AreaDescriptor descriptor(path);
    const int64_t width = static_cast<int64_t>(descriptor.GetCellsPerTile()) * descriptor.GetWorldMaxTilesX();
    const int64_t height = static_cast<int64_t>(descriptor.GetCellsPerTile()) * descriptor.GetWorldMaxTilesY();
    const bool valid = width >= 0 && height >= 0 && width <= WorldArea::MaxAreaSide && height <= WorldArea::MaxAreaSide;
    return cells[path] = valid ? width * height : 0;
}

// True when the area text at path names a descriptor (read as the area reads it) of at
// most MaxAreaCells cells. A text that does not run is read (and refused) by the area as
// it is.
bool IsSmallArea(const wchar_t* path)
{
    ScriptSpace space;
    ScriptTableAccessor globals;
    if (!globals.InitFromFile(space, path))
        return true;
    return DescribedAreaCells(globals.GetWString("Descriptor", L"", false)) <= MaxAreaCells;
}

// A grid (bare, as the game makes them) or an area (from its object file) in the world;
// the grids go with the input.
template <typename T>
T* Make(GameWorld* world, Vector<BlockGridObject*>& grids);

template <>
BlockGridObject* Make<BlockGridObject>(GameWorld* world, Vector<BlockGridObject*>& grids)
{
    BlockGridObject* grid = FuzzWorld::MakeGrid(world, 100 + static_cast<int>(grids.size()));
    if (grid)
        grids.push_back(grid);
    return grid;
}

template <>
WorldArea* Make<WorldArea>(GameWorld* world, Vector<BlockGridObject*>&)
{
    const Vector3 origin(0.0f, 0.0f, 0.0f);
    WorldArea* area = world->CreateObjectOfType<WorldArea>(WorldArea::ObjectFile, &origin, 0.0f);
    if (area && !world->AddObject(area))
    {
        GameWorld::DiscardObject(area);
        return nullptr;
    }
    return area;
}

// Reads the text into a new grid or area, writes what it took and reads that back.
template <typename T>
void ReadWriteRead(GameWorld* world, const std::wstring& text, const std::wstring& written)
{
    Vector<BlockGridObject*> grids;
    T* first = Make<T>(world, grids);
    if (first && first->GetLuaText().LoadFromLuaFile(text))
    {
        first->RebuildDerivedState();
        TextFile out(written.c_str());
        if (out.Open(L"w"))
        {
            first->WriteLua(out);
            out.Close();
            T* second = Make<T>(world, grids);
            if (second && second->GetLuaText().LoadFromLuaFile(written))
                second->RebuildDerivedState();
        }
    }
    for (BlockGridObject* grid : grids)
    {
        grid->Uninitialize();
        delete grid;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::StartInput();
    if (size < 1 || size > (1u << 16) || !FuzzWorld::Start())
        return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (text.find('\0') != std::string::npos || !FuzzSupport::IsDataOnlyLua(text))
        return 0;
    // The working directory is the world's program folder.
    if (FuzzSupport::WriteScratchFile("bin/Fuzzed.lua", data + 1, size - 1).empty())
        return 0;

    const bool grid = data[0] % 2 == 0;
    if (!grid && !IsSmallArea(L"Fuzzed.lua"))
        return 0;

    GameWorld* world = FuzzWorld::MakeWorld();
    if (world)
    {
        if (grid)
            ReadWriteRead<BlockGridObject>(world, L"Fuzzed.lua", L"Written.lua");
        else
            ReadWriteRead<WorldArea>(world, L"Fuzzed.lua", L"Written.lua");
    }
    FuzzWorld::EndWorld(world);
    return 0;
}
