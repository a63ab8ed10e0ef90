#pragma once
// Watches the danger around the player and, in play, spawns enemies to follow it. Creatures
// and ships register themselves with it; leaving play clears those registrations.
//
// So far it keeps the registrations and sums the danger of the live ones; the scenarios and
// the spawner come with the enemies. A registration keeps the object's id beside its
// pointer, and the pointer is used only while the world still holds that id for that
// object (GameWorld::IsObjectAlive): entries whose object is gone are dropped at the next
// update.

#include "Core/STL/STLTypes.h"
#include "Game/World/GameObjectId.h"

class GameObject;
class GameWorld;

// One registered thing: its id and object, whether it was in view, and when it was last seen
// (world time; its spawn time at first).
struct DirectorEntry
{
    GameObjectId id = InvalidGameObjectId;
    GameObject* object = nullptr;
    bool inView = false;
    float lastSeen = 0.0f;
};

class GameDirector
{
public:
    // The newest director made is the running game's, until it is deleted.
    explicit GameDirector(GameWorld* world);
    ~GameDirector();

    // The running game's director; null while no game runs.
    static GameDirector* GetActive();

    // In play only (the main game state's sub-state 1): drops the entries whose object is
    // gone and sums the danger of what is left.
    void Update(float dt);
    void ClearRegistrations();

    // Appends an entry (no duplicate check: each creature registers once, when it is
    // initialised).
    void AddCreature(GameObjectId id, GameObject* creature, float spawnTime);
    void RegisterShip(GameObject* ship);
    // Appends a dangerous object (floating mines and the like): its id and object, whether
    // it was in view and its value (the mine's spawn time). Entries whose object is gone are
    // dropped at the next update; ClearRegistrations empties the list.
    void AddDangerousObject(GameObjectId id, GameObject* object, bool inView, float value);
    const Vector<DirectorEntry>& GetDangerousObjects() const { return m_dangerousObjects; }
    const Vector<DirectorEntry>& GetCreatures() const { return m_creatures; }
    const Vector<DirectorEntry>& GetShips() const { return m_ships; }
    // Whether the entry's object is still the world's object of that id and not being
    // destroyed.
    bool IsLive(const DirectorEntry& entry) const;
    // The danger summed at the last update.
    float GetDangerLevel() const { return m_totalDanger; }
    GameWorld* GetWorld() const { return m_world; }
    float GetPlayTime() const { return m_playTime; }

private:
    GameDirector(const GameDirector&) = delete;
    GameDirector& operator=(const GameDirector&) = delete;

    void DropGone(Vector<DirectorEntry>& entries) const;

    GameWorld* m_world;
    Vector<DirectorEntry> m_creatures;
    Vector<DirectorEntry> m_ships;
    Vector<DirectorEntry> m_dangerousObjects;
    float m_totalDanger = 0.0f;
    float m_playTime = 0.0f;
};
