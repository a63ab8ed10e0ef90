#pragma once
// Decides how much enemy pressure the player meets. The main game state owns one director
// for its world and updates it once a frame after the world, in play.
//
// The director reads the game-direction file the current area names ("gameDirection" of its
// descriptor) and builds from it up to four scenarios, one for each situation of the player
// (on foot outside, in a cave, in a ruin, flying a ship), and an optional meteor storm. It
// activates the scenario that fits where the player is and keeps three lists of what may
// threaten the player: creatures (every creature registers itself when initialised),
// airships (registered when initialised, or when they arrive with the player from another
// area) and other objects (floating mines and the like).
// While a scenario is active it sums the danger of the listed things, removes the things it
// spawned once they have been out of view for more than 15 seconds, and culls one thing from
// a list that reaches the active scenario's limit.
//
// A list entry keeps the object's id beside its pointer, and the pointer is followed only
// while the world still holds that id for that object (GameWorld::IsObjectAlive); entries
// whose object is gone are dropped while tracking.
//
//   -- ../Data/GameDirection/WildDirection.lua
//   onFootExteriorScenario = { objectType = "ExploringScenario", ... }
//   onFootCaveScenario = { ... }  onFootRuinScenario = { objectType = "SpawnWhenAlarmedScenario", ... }
//   flyingShipScenario = { ... }  meteorStormModeler = { ... }   -- each optional

#include "Core/STL/STLTypes.h"
#include "Game/Events/GameplayEventChannel.h"
#include "Game/World/GameObjectId.h"
#include "Game/World/WorldMap.h"
#include "Lua/BlueprintMap.h"

#include <string>

class Airship;
class Character;
class Creature;
class GameObject;
class GameScenario;
class GameWorld;
class MeteorStormModeler;

// One listed thing: its id and object, whether it was in view at the last update, and when
// it was last seen (world time; its spawn time at first).
struct DirectorEntry
{
    GameObjectId id = InvalidGameObjectId;
    GameObject* object = nullptr;
    bool inView = false;
    float lastSeen = 0.0f;
};

class GameDirector : public GameplayEventSubscriber
{
public:
    // How long a spawned thing may stay out of view before it is removed, in seconds.
    static constexpr float RemovalDelay = 15.0f;
    // The cull score: distance and age each count up to 100 at these values.
    static constexpr float CullDistance = 250.0f;
    static constexpr float CullAge = 300.0f;

    enum ScenarioSlot
    {
        Slot_OnFootExterior = 0,
        Slot_OnFootCave = 1,
        Slot_OnFootRuin = 2,
        Slot_FlyingShip = 3,
        Slot_Count = 4
    };

    // The newest director made is the running game's, until it is deleted.
    explicit GameDirector(GameWorld* world);
    virtual ~GameDirector();

    // The running game's director; null while no game runs.
    static GameDirector* GetActive();

    // It hears of the creatures, ships and dangerous objects that join its world from the
    // game's event channel, which it joins when made: only the running game's director lists them.
    void OnGameplayEvent(const GameplayEvent& event) override;

    // Runs the direction file and builds the scenarios and the storm from it; a file that
    // fails leaves none. The area record gives the danger fraction the scenarios blend by.
    void LoadDirectionFile(const std::wstring& path, const AreaInfo* area);
    // Chooses the direction file again when the player's area changed, or when forced.
    void RefreshForCurrentArea(bool force);
    const std::wstring& GetDirectionFile() const { return m_directionFile; }
    // The slot of the active scenario (a ScenarioSlot), -1 while none is active.
    int32_t GetActiveScenarioSlot() const;

    // In play only: the area, the tracking, the storm, the scenario choice, the statistics
    // and every scenario's update, in that order.
    void Update(float dt);
    // Empties the three lists (nothing is destroyed) and lets the next update choose the
    // direction file again.
    void ClearRegistrations();

    // Appends an entry (no duplicate check: each creature registers once, when it is
    // initialised).
    void AddCreature(GameObjectId id, Creature* creature, float spawnTime);
    // Appends an entry, unless a ship of that id is already listed: a ship initialised
    // again (as a load does) keeps one entry, which then points at this ship. The entry is
    // last seen at the ship's spawn time, or at the time given (a ship that arrived with the
    // player from another area).
    void RegisterShip(Airship* ship);
    void RegisterShip(Airship* ship, float lastSeen);
    // Appends a dangerous object (floating mines and the like): its id and object, whether
    // it was in view and its last-seen time (the object's spawn time).
    void AddDangerousObject(GameObjectId id, GameObject* object, bool inView, float lastSeen);

    const Vector<DirectorEntry>& GetCreatures() const { return m_creatures; }
    const Vector<DirectorEntry>& GetShips() const { return m_ships; }
    const Vector<DirectorEntry>& GetDangerousObjects() const { return m_otherObjects; }
    // Whether the entry's object is still the world's object of that id and not being
    // destroyed.
    bool IsLive(const DirectorEntry& entry) const;

    // The sums of the last tracking pass: everything listed; aggressive characters and
    // threatening ships; aggressive creatures that are not characters; threatening ships.
    float GetDangerLevel() const { return m_totalDanger; }
    float GetThreatDanger() const { return m_threatDanger; }
    float GetCreatureThreatDanger() const { return m_creatureThreatDanger; }
    float GetShipThreatDanger() const { return m_shipThreatDanger; }
    // Listed ships of the kind the director sends, which its ship limit counts: crewed
    // ships of a side hostile to the player (IsHostileCrewedShip).
    int32_t GetCrewedShipCount() const { return m_crewedShipCount; }
    // At least one crew member aboard, a captain commanding (the ship's side is hostile to
    // the player), and not the player's active ship. The player's own crewed ship is not one.
    static bool IsHostileCrewedShip(const Airship& ship);
    GameWorld* GetWorld() const { return m_world; }
    MeteorStormModeler* GetMeteorStormModeler() const { return m_meteorStormModeler; }
    GameScenario* GetActiveScenario() const { return m_activeScenario; }
    // Whether a radio call from where the director stands is made from outside: its current
    // scenario is active. A director without a current scenario means indoors.
    bool IsOutside() const;
    GameScenario* GetScenario(ScenarioSlot slot) const;

    // The scenario for where the player is: the flying one at a ship's controls, else by the
    // cell under the player's centre. Null without a player or without that scenario.
    GameScenario* SelectScenario() const;
    // Whether the listed ship may be removed: never the player's (active, docked, ridden or
    // steered) nor one whose removable flag is cleared; any other ship wholly outside the
    // area with its border; inside it, a crewed ship under an enemy ship AI out of view.
    bool IsShipRemovable(const DirectorEntry& entry) const;

private:
    GameDirector(const GameDirector&) = delete;
    GameDirector& operator=(const GameDirector&) = delete;

    void DeleteScenarios();
    void BuildScenarios(ScriptTableAccessor& globals, const AreaInfo* area);
    void Track();
    Character* FindPlayer() const;
    // Drops the entries that are not live; entries are unordered, the last one fills a hole.
    void DropGone(Vector<DirectorEntry>& entries);
    void CullCreature();
    void CullShip();
    void CullObject();
    // The index of the best-scoring candidate of the list, or -1; its score in score.
    int32_t FindCullCandidate(const Vector<DirectorEntry>& entries, int32_t kind, float& score) const;
    float CullScore(const GameObject* object, const Vector3& playerPosition, float now) const;
    static void RemoveAt(Vector<DirectorEntry>& entries, size_t index);

    GameWorld* m_world;
    std::wstring m_directionFile;
    BlueprintMap<GameScenario> m_scenarioClasses;
    GameScenario* m_scenarios[Slot_Count] = {nullptr, nullptr, nullptr, nullptr};
    GameScenario* m_activeScenario = nullptr;
    MeteorStormModeler* m_meteorStormModeler = nullptr;
    float m_totalDanger = 0.0f;
    float m_threatDanger = 0.0f;
    float m_creatureThreatDanger = 0.0f;
    float m_shipThreatDanger = 0.0f;
    int32_t m_crewedShipCount = 0;
    Vector<DirectorEntry> m_creatures;
    Vector<DirectorEntry> m_ships;
    Vector<DirectorEntry> m_otherObjects;
    AreaCoords m_lastAreaCoords = InvalidAreaCoords;
};
