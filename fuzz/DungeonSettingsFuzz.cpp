// Reads fuzzed bytes as the Lua text of an area's "dungeonSettings" table (the text must
// set the global dungeonSettings) and carves a dungeon with the settings read into a
// fixture grid: 160 x 120 cells, island rock over its lower half. Whatever the values, the
// load must end (secondary records nest at most eight deep) and the carving must stay
// inside the grid. Seeds (fuzz/seeds/DungeonSettingsFuzz) are dungeon tables of the data
// set and a table that holds itself.
//
// As in GameLuaTextFuzz, inputs that could do more than build tables are skipped.

#include "FuzzSupport.h"
#include "FuzzWorld.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Dungeon/DungeonGenerator.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::StartInput();
    if (size > (1u << 14) || !FuzzWorld::Start())
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (text.find('\0') != std::string::npos || !FuzzSupport::IsDataOnlyLua(text))
        return 0;
    const std::string path = FuzzSupport::WriteScratchFile("Dungeon.lua", data, size);
    if (path.empty())
        return 0;

    GameWorld* world = FuzzWorld::MakeWorld();
    if (world)
    {
        ScriptSpace space;
        ScriptTableAccessor globals;
        ScriptTableAccessor table;
        if (globals.InitFromFile(space, std::wstring(path.begin(), path.end())) && globals.GetTable("dungeonSettings", table))
        {
            const DungeonGenerationSettings defaults;
            const DungeonGenerationSettings settings(table, defaults);
            BlockGridObject* grid = FuzzWorld::MakeGrid(world, 100);
            if (grid)
                grid->Resize(160, 120);
            if (grid && grid->GetWidth() > 0)
            {
                for (int32_t x = 0; x < grid->GetWidth(); ++x)
                    for (int32_t y = 0; y < grid->GetHeight() / 2; ++y)
                    {
                        BlockInstance cell(static_cast<uint32_t>(IslandRock1Type) |
                                           (static_cast<uint32_t>(BackgroundEmptyType) << BlockInstance::BackgroundShift));
                        cell.SetIsland(true);
                        grid->SetBlockInstance(IntVector2(x, y), cell, false);
                    }
                const AABB island(grid->GetCellCentre(IntVector2(10, 5)),
                                  grid->GetCellCentre(IntVector2(grid->GetWidth() - 10, grid->GetHeight() / 2)));
                DungeonGenerator generator;
                generator.Generate(settings, world, grid, island);
            }
            if (grid)
            {
                grid->Uninitialize();
                delete grid;
            }
        }
    }
    FuzzWorld::EndWorld(world);
    return 0;
}
