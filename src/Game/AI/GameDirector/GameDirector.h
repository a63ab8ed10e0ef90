#pragma once
// Watches the danger around the player and, in play, spawns enemies to follow it. Creatures
// and ships register themselves with it; leaving play clears those registrations.
//
// So far it keeps the registrations only; the scenarios and the spawner come with the
// enemies.

#include "Core/STL/STLTypes.h"

class GameObject;
class GameWorld;

class GameDirector
{
public:
    explicit GameDirector(GameWorld* world) : m_world(world) {}
    ~GameDirector() {}

    // In play only (the main game state's sub-state 1).
    void Update(float dt);
    void ClearRegistrations();

    void RegisterCreature(GameObject* creature);
    void RegisterShip(GameObject* ship);
    const Vector<GameObject*>& GetCreatures() const { return m_creatures; }
    const Vector<GameObject*>& GetShips() const { return m_ships; }
    GameWorld* GetWorld() const { return m_world; }
    float GetPlayTime() const { return m_playTime; }

private:
    GameDirector(const GameDirector&) = delete;
    GameDirector& operator=(const GameDirector&) = delete;

    GameWorld* m_world;
    Vector<GameObject*> m_creatures;
    Vector<GameObject*> m_ships;
    float m_playTime = 0.0f;
};
