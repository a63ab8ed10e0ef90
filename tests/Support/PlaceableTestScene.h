#pragma once
// A small scene for tests that draw or pick placeables: a static shelf of dirt, 12 cells
// wide and 3 high, below the camera, and a one-cell chair with no sprites of its own (the
// test gives it the sprites it needs) placed on it.

#include "TestSupport.h"

#include "Box2D/PhysicsController.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace PlaceableTestScene
{
// The shelf, added to the world with the given id; null (with a test failure) when it
// could not be built.
inline BlockGridObject* AddDirtShelf(GameWorld* world, GameObjectId id, bool protectedGrid = false)
{
    ScriptSpace space;
    if (!space.RunFile("../Data/Objects/BlockGrid.lua"))
    {
        ADD_FAILURE() << "BlockGrid.lua did not run";
        return nullptr;
    }
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    BlockGridObject* island = ENGINE_NEW BlockGridObject(globals);
    if (!island)
    {
        ADD_FAILURE() << "no memory for the shelf";
        return nullptr;
    }
    const Vector3 position(0.0f, -3.0f, 0.0f);
    island->Initialize(id, world, &position, 0.0f);
    island->Resize(12, 3);
    // A protected island keeps the wrecks of objects the player does not own.
    island->SetProtected(protectedGrid);
    for (int x = 0; x < 12; ++x)
        island->SetBlockType(IntVector2(x, 0), DirtType, 0, true, false, false);
    island->RebuildDerivedState();
    island->GetController()->SetBodyType(0);
    EXPECT_TRUE(world->AddObject(island));
    return island;
}

// The chair, made from a placeable file written for the test (removed again at once) and
// initialised with the given id, not yet placed; null (with a test failure) when it
// could not be built.
inline PlaceableObject* MakeChair(GameWorld* world, GameObjectId id)
{
    const std::string file = TestSupport::BuildDir() + "/TestChair" + std::to_string(id) + ".lua";
    FILE* out = std::fopen(file.c_str(), "w");
    if (!out)
    {
        ADD_FAILURE() << "cannot write " << file;
        return nullptr;
    }
    std::fputs("objectType = \"PlaceableObject\"\nname = \"Chair\"\nnumCellsX = 1\nnumCellsY = 1\n"
               "placementMap = \"3\"\nisRotatable = false\n"
               "isBuildingObject = true\nsprites = {}\nbrokenSprites = {}\n",
               out);
    std::fclose(out);
    ScriptSpace space;
    ScriptTableAccessor table;
    const bool read = table.InitFromFile(space, file);
    std::remove(file.c_str());
    if (!read)
    {
        ADD_FAILURE() << "the chair file did not read";
        return nullptr;
    }
    PlaceableObject* chair = ENGINE_NEW PlaceableObject(table);
    if (!chair)
    {
        ADD_FAILURE() << "no memory for the chair";
        return nullptr;
    }
    chair->Initialize(id, world, nullptr, 0.0f);
    return chair;
}

// Places the chair on the shelf's cell (6, 1), standing on the dirt.
inline void PlaceChair(PlaceableObject* chair, BlockGridObject* island)
{
    chair->SetHealthState(PlaceableObject::Intact);
    chair->PlaceOnGrid(IntVector2(6, 1), Vector2(0.0f, 1.0f), island, 0.0f, false);
    EXPECT_EQ(island, chair->GetGrid());
}
} // namespace PlaceableTestScene
