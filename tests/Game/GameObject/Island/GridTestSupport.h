#pragma once
// A world holding the game's block information in a running physics world, a temporary
// folder laid out as the data folder for the files a test writes, and bare grids (no body)
// built in code.

#include "../../../Box2D/PhysicsTestSupport.h"

#include "Core/IO/TextFile.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
#include "Game/Generation/ContentWorldSetup.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/World/SavedFilePath.h"
#include "Game/World/GameWorld.h"
#include "Platform/FileSystem.h"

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
        // The test's own files go to a temporary folder laid out as the data folder (never
        // into the game's, which tests beside this one copy); saves may name them there as
        // they name the game's data files.
        dataFolder = TestSupport::MakeTempFolder();
        ASSERT_FALSE(dataFolder.empty());
        dataFolder += "/Data/";
        folder = dataFolder + "Objects";
        ASSERT_TRUE(Platform::CreateDirectoryRecursive(NarrowToWide(folder)));
        gameWorld = ENGINE_NEW GameWorld();
        ASSERT_NE(nullptr, gameWorld);
        gameWorld->RegisterObjectTypes();
        ContentWorldSetup::RegisterWith(*gameWorld);
        SavedFilePath::AddDataFolder(NarrowToWide(dataFolder));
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
        if (!dataFolder.empty())
        {
            SavedFilePath::RemoveDataFolder(NarrowToWide(dataFolder));
            TestSupport::RemoveTree(dataFolder.substr(0, dataFolder.size() - std::string("/Data/").size()));
        }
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

    // A file name in the test's temporary folder beside its data folder: outside every
    // data folder.
    std::string OutsidePath(const std::string& name) const
    {
        return dataFolder.substr(0, dataFolder.size() - std::string("Data/").size()) + name;
    }

    // A folder below the test's data folder ("Areas/Descriptors"), made when missing.
    std::string DataSubfolder(const std::string& relative) const
    {
        const std::string path = dataFolder + relative;
        Platform::CreateDirectoryRecursive(NarrowToWide(path));
        return path;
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

    // The test's folder laid out as the data folder ("<temp>/Data/", ending in "/"), and
    // its object folder, where Path puts the test's files.
    std::string dataFolder;
    std::string folder;
    GameWorld* gameWorld = nullptr;
    std::vector<BlockGridObject*> grids;
    GameObjectId nextId = 1000;
};
