// Reads fuzzed bytes as the tagged properties of a saved block grid (cells, placeable
// index layer, nested placeables, room occluders, gas flag, area information, the
// physical object's properties), then runs the load's final step and writes the grid
// again. The first byte chooses a resizable grid or a fixed 16 x 16 one. Nested
// placeables name the object file "placeable.lua" beside the world's program (the
// working directory), a placeable of two cells. Each input has a world of its own (see
// FuzzWorld: the item catalogue is read once per run and shared by every world, read
// only).

#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Core/Memory/MemoryManager.h"
#include "FuzzSupport.h"
#include "FuzzWorld.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/World/GameWorld.h"

#include <cstdint>
#include <cstring>

namespace
{
const char* const PlaceableFile = "objectType = \"PlaceableObject\"\n"
                                  "name = \"Thing\"\n"
                                  "numCellsX = 2\n"
                                  "numCellsY = 1\n"
                                  "placementMap = \"13\"\n"
                                  "mass = 2\n";

bool Setup()
{
    static bool done = false;
    static bool ready = false;
    if (done)
        return ready;
    done = true;
    ready = FuzzWorld::Start() &&
            !FuzzSupport::WriteScratchFile("bin/placeable.lua", reinterpret_cast<const uint8_t*>(PlaceableFile),
                                           std::strlen(PlaceableFile))
                 .empty();
    return ready;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::StartInput();
    if (size < 1 || size > (1u << 18) || !Setup())
        return 0;

    // A world of its own for each input (with the block records), so that nothing
    // carries over.
    GameWorld* world = FuzzWorld::MakeWorld();
    if (!world)
        return 0;
    BlockGridObject* grid = ENGINE_NEW BlockGridObject(L"Grid");
    if (grid)
    {
        grid->Initialize(1, world, nullptr, 0.0f);
        const bool resizable = (data[0] & 1) != 0;
        grid->SetResizable(resizable);
        grid->Resize(resizable ? 0 : 16, resizable ? 0 : 16);

        MemoryInputArchive in(data + 1, static_cast<int32_t>(size - 1));
        grid->Unserialize(in);
        grid->PostLoad();
        grid->Update(1.0f / 60.0f);

        MemoryOutputArchive out(256);
        grid->SetObjectFile(L"grid.lua");
        grid->Serialize(out, SaveKind_FullSave);

        grid->Uninitialize();
        delete grid;
    }
    FuzzWorld::EndWorld(world);
    return 0;
}
