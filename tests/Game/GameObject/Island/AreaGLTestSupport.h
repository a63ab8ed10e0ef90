#pragma once
// A GL context with the render managers, and a game world in a running physics world for
// the world area under test: the world's block catalogue is what the area's drawing
// batches are made from.

#include "../../../Render/RenderTestSupport.h"

#include "Box2D/Box2DManager.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Generation/ContentWorldSetup.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"

class AreaWorldGLTest : public RenderManagersTest
{
protected:
    // The physics world and the game world, which the game utilities then reach.
    void StartAreaWorld()
    {
        bringUp.Start(GameBringUp::Set().With(GameBringUp::Entry::Box2DManager));
        world = ENGINE_NEW GameWorld();
        ASSERT_NE(nullptr, world);
        world->RegisterObjectTypes();
        ContentWorldSetup::RegisterWith(*world);
        ActiveWorld::SetOverride(world);
    }

    // The area, the game world and the physics world, in that order.
    void EndAreaWorld()
    {
        if (area)
        {
            area->Uninitialize();
            delete area;
            area = nullptr;
        }
        if (world)
        {
            world->Clear();
            delete world;
            world = nullptr;
        }
        bringUp.TakeDown(GameBringUp::Set().With(GameBringUp::Entry::Box2DManager));
        ActiveWorld::SetOverride(nullptr);
    }

    GameWorld* world = nullptr;
    WorldArea* area = nullptr;
};
