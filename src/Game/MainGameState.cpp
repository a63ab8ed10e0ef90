#include "Game/MainGameState.h"

MainGameState::MainGameState()
{
}

MainGameState::~MainGameState()
{
}

void MainGameState::Enter()
{
}

void MainGameState::Exit()
{
}

void MainGameState::Update(float dt)
{
    (void)dt;
    if (m_requestedSubState != 0)
    {
        m_previousSubState = m_subState;
        m_subState = m_requestedSubState;
        m_requestedSubState = 0;
    }
}
