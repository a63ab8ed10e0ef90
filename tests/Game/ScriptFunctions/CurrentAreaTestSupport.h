#pragma once
// A game world, reached through the game utilities, whose current area is an empty square
// world area: the ground on which the Lua starters of block processors act.

#include "../GameObject/Island/GridTestSupport.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/World/ActiveWorld.h"

class CurrentAreaTest : public GridWorldTest
{
protected:
    explicit CurrentAreaTest(int32_t areaSize) : m_areaSize(areaSize) {}

    void SetUp() override
    {
        GridWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        ActiveWorld::SetOverride(gameWorld);
        area = ENGINE_NEW WorldArea(L"WorldArea");
        ASSERT_NE(nullptr, area);
        area->Initialize(nextId++, gameWorld, nullptr, 0.0f);
        area->Resize(m_areaSize, m_areaSize);
        gameWorld->SetCurrentArea(area);
    }
    void TearDown() override
    {
        if (gameWorld)
            gameWorld->SetCurrentArea(nullptr);
        if (area)
        {
            area->Uninitialize();
            delete area;
            area = nullptr;
        }
        ActiveWorld::SetOverride(nullptr);
        GridWorldTest::TearDown();
    }

    WorldArea* area = nullptr;

private:
    int32_t m_areaSize;
};
