#include "Game/MainGameState.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/World/GameWorld.h"

#include <new>

MainGameState* MainGameState::s_underConstruction = nullptr;

MainGameState::MainGameState()
{
    MainGameState* outer = s_underConstruction;
    s_underConstruction = this;
    CreateWorld();
    s_underConstruction = outer;
}

MainGameState::~MainGameState()
{
    DeleteWorld();
}

void MainGameState::CreateWorld()
{
    // The pointer is set before the world's constructor runs: the objects the world
    // builds while it is constructed take their world from here.
    void* memory = operator new(sizeof(GameWorld), 0u, 0u);
    if (!memory)
        return;
    m_world = static_cast<GameWorld*>(memory);
    new (memory) GameWorld();
    m_world->RegisterObjectTypes();
}

void MainGameState::DeleteWorld()
{
    if (!m_world)
        return;
    m_world->Clear();
    delete m_world;
    m_world = nullptr;
}

void MainGameState::Enter()
{
}

void MainGameState::Exit()
{
}

void MainGameState::Update(float dt)
{
    if (m_world)
        m_world->Update(dt);
    if (m_requestedSubState != 0)
    {
        m_previousSubState = m_subState;
        m_subState = m_requestedSubState;
        m_requestedSubState = 0;
    }
}
