#pragma once
// The spawning policy of one situation of the player: on foot outside, on foot in a cave,
// on foot in a ruin, or flying a ship. The game director builds up to four from the current
// area's game-direction file (each table's "objectType" names the class), activates the one
// that fits where the player is, updates all of them every frame and reads the active one's
// population limits while it tracks what is about.

#include <cstdint>

class GameDirector;
class GameWorld;
class ScriptTableAccessor;
struct AreaInfo;

class GameScenario
{
public:
    GameScenario() {}
    virtual ~GameScenario() {}

    // Reads the scenario's table. The area's record (null: a danger fraction of 0) blends
    // the danger settings. False when a value makes the scenario unusable (reported with
    // the file and the key): the director then drops it.
    virtual bool Load(ScriptTableAccessor& table, const AreaInfo* area, GameWorld* world, GameDirector* director) = 0;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    // Every frame, active or not.
    virtual void Update(float dt) = 0;
    virtual int32_t GetMaxCreatures() const = 0;
    virtual int32_t GetMaxOtherObjects() const = 0;
    virtual int32_t GetMaxActiveShips() const = 0;
    virtual int32_t GetMaxTotalShips() const = 0;
    virtual bool IsActive() const = 0;

private:
    GameScenario(const GameScenario&) = delete;
    GameScenario& operator=(const GameScenario&) = delete;
};
