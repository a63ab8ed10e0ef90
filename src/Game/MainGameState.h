#pragma once
// The state of play. It owns the game world and everything that looks at it; pages and
// script functions ask for a screen by writing its number into the requested sub-state,
// and the switch happens at the end of the next update.

#include "Game/GameState.h"

#include <cstdint>

class GameWorld;

class MainGameState : public GameState
{
public:
    MainGameState();
    ~MainGameState() override;

    void Enter() override;
    void Exit() override;
    void Update(float dt) override;

    // Null while no world exists. Set before the world's constructor runs.
    GameWorld* GetWorld() const { return m_world; }
    // The main game state whose constructor is running, else null. The game manager knows
    // its main game state only once the constructor has returned, while what the world
    // builds meanwhile already takes its world from the main game state.
    static MainGameState* GetStateUnderConstruction() { return s_underConstruction; }

    // 0 means no change is requested; 1 is play.
    int32_t GetRequestedSubState() const { return m_requestedSubState; }
    void SetRequestedSubState(int32_t subState) { m_requestedSubState = subState; }
    int32_t GetSubState() const { return m_subState; }
    int32_t GetPreviousSubState() const { return m_previousSubState; }

private:
    MainGameState(const MainGameState&) = delete;
    MainGameState& operator=(const MainGameState&) = delete;

    // Builds the world in place with m_world already pointing at it.
    void CreateWorld();
    void DeleteWorld();

    static MainGameState* s_underConstruction;

    GameWorld* m_world = nullptr;
    int32_t m_requestedSubState = 0;
    int32_t m_subState = 1;
    int32_t m_previousSubState = 1;
};
