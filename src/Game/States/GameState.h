#pragma once
// One of the game's two top-level states (the menu, or play). The game manager makes one
// current: it calls Exit on the state it leaves, Enter on the state it switches to, and
// Update on the current one every frame.

class GameState
{
public:
    virtual ~GameState() {}
    virtual void Enter() = 0;
    virtual void Exit() = 0;
    virtual void Update(float dt) = 0;
};
