#pragma once
// A world holding the game's block information in a running physics world, a temporary
// folder for the files a test writes, and bare grids (no body) built in code.

#include "../../../Box2D/PhysicsTestSupport.h"

#include "Core/IO/TextFile.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
#include "Game/Generation/ContentWorldSetup.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/World/GameWorld.h"

#include <cstdlib>
#include <string>
#include <vector>

class GridWorldTest : public PhysicsTest
{
protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        if (HasFatalFailure())
            return;
        // Object files a save names must be files of the data folder: the test's own files
        // go to a folder of their own inside it, removed afterwards.
        folder = MakeDataFolder();
        ASSERT_FALSE(folder.empty());
        gameWorld = ENGINE_NEW GameWorld();
        ASSERT_NE(nullptr, gameWorld);
        gameWorld->RegisterObjectTypes();
        ContentWorldSetup::RegisterWith(*gameWorld);
        ClearErrorLog();
    }
    void TearDown() override
    {
        ReleaseGrids();
        if (gameWorld)
        {
            gameWorld->Clear();
            delete gameWorld;
            gameWorld = nullptr;
        }
        TestSupport::RemoveTree(folder);
        PhysicsTest::TearDown();
    }

    // The test's grids go, with the placeables on them, while their world still stands.
    void ReleaseGrids()
    {
        for (BlockGridObject* grid : grids)
        {
            grid->Uninitialize();
            delete grid;
        }
        grids.clear();
    }

    // A grid without a body, in the test's world.
    BlockGridObject* MakeBareGrid(int width, int height, bool resizable, GameObjectId id = InvalidGameObjectId)
    {
        BlockGridObject* grid = ENGINE_NEW BlockGridObject(L"Grid");
        if (!grid)
            return nullptr;
        grids.push_back(grid);
        grid->Initialize(id == InvalidGameObjectId ? nextId++ : id, gameWorld, nullptr, 0.0f);
        grid->SetResizable(resizable);
        grid->Resize(width, height);
        return grid;
    }

    // A grid with a raster body from the game's grid file.
    BlockGridObject* MakeBodyGrid(int width, int height, bool resizable, GameObjectId id = InvalidGameObjectId)
    {
        ScriptSpace space;
        EXPECT_TRUE(space.RunFile("../Data/Objects/BlockGrid.lua"));
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        BlockGridObject* grid = ENGINE_NEW BlockGridObject(globals);
        if (!grid)
            return nullptr;
        grids.push_back(grid);
        grid->SetObjectFile(L"../Data/Objects/BlockGrid.lua");
        grid->Initialize(id == InvalidGameObjectId ? nextId++ : id, gameWorld, nullptr, 0.0f);
        grid->SetResizable(resizable);
        grid->Resize(width, height);
        return grid;
    }

    // A new folder under "../Data/Objects/" (a save may name object files there only),
    // named relative to the program's folder; empty on failure.
    static std::string MakeDataFolder()
    {
        std::string pattern = "../Data/Objects/TestFiles-XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (!mkdtemp(buffer.data()))
            return std::string();
        return std::string(buffer.data());
    }

    std::string Path(const std::string& name) const { return folder + "/" + name; }
    std::wstring WidePath(const std::string& name) const { return NarrowToWide(Path(name)); }

    void WriteText(const std::string& name, const std::string& text) { TestSupport::WriteFileBytes(Path(name), text); }

    // The grid's Lua text, through a file.
    std::string LuaTextOf(BlockGridObject& grid)
    {
        const std::wstring path = WidePath("written.lua");
        {
            TextFile file(path.c_str());
            EXPECT_TRUE(file.Open(L"w"));
            grid.WriteLua(file);
        }
        return TestSupport::ReadFileBytes(Path("written.lua"));
    }

    // A placeable object file of a w x h map of solid cells.
    std::string WritePlaceableFile(const std::string& name, int width, int height, float mass = 2.0f)
    {
        WriteText(name, "objectType = \"PlaceableObject\"\nname = \"Thing\"\nnumCellsX = " + std::to_string(width) +
                            "\nnumCellsY = " + std::to_string(height) + "\nplacementMap = \"" +
                            std::string(static_cast<size_t>(width * height), '1') + "\"\nmass = " +
                            std::to_string(mass) + "\nisRotatable = false\nisBuildingObject = true\nisRepairable = false\nsprites = {}\n");
        return Path(name);
    }

    std::string folder;
    GameWorld* gameWorld = nullptr;
    std::vector<BlockGridObject*> grids;
    GameObjectId nextId = 1000;
};
