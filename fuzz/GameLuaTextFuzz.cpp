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

#include "Core/IO/TextFile.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/STL/STLTypes.h"
#include "Core/WideFormat.h"
#include "FuzzSupport.h"
#include "FuzzWorld.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/World/GameWorld.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>

namespace
{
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
    if (first && first->LoadFromLuaFile(text))
    {
        first->RebuildDerivedState();
        TextFile out(written.c_str());
        if (out.Open(L"w"))
        {
            first->WriteLua(out);
            out.Close();
            T* second = Make<T>(world, grids);
            if (second && second->LoadFromLuaFile(written))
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

    GameWorld* world = FuzzWorld::MakeWorld();
    if (world)
    {
        if (data[0] % 2 == 0)
            ReadWriteRead<BlockGridObject>(world, L"Fuzzed.lua", L"Written.lua");
        else
            ReadWriteRead<WorldArea>(world, L"Fuzzed.lua", L"Written.lua");
    }
    FuzzWorld::EndWorld(world);
    return 0;
}
