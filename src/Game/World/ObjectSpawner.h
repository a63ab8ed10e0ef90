#pragma once
// Spawns creatures or ships into the world over time. Counted: the world holds one
// reference of each spawner of the current area and everything it spawned holds one.
//
// So far a spawner knows its world and is updated by it; what and when it spawns comes
// with the spawners.

#include "Core/RefObject.h"

class GameWorld;

class ObjectSpawner : public RefObject
{
public:
    ObjectSpawner() {}
    ~ObjectSpawner() override {}

    GameWorld* GetWorld() const { return m_world; }
    // The world clears it before it lets the spawner go.
    void SetWorld(GameWorld* world) { m_world = world; }

    virtual void Update(float dt) { (void)dt; }

private:
    ObjectSpawner(const ObjectSpawner&) = delete;
    ObjectSpawner& operator=(const ObjectSpawner&) = delete;

    GameWorld* m_world = nullptr;
};
