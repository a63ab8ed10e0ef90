#pragma once
// The time the player spends in each of the director's four situations (on foot outside,
// in a cave, in a ruin, flying a ship): each frame of a game goes to the situation whose
// scenario is active, in the statistics profile "exploration" and in the frame-rate record.

class GameDirector;

class ScenarioTimeRecorder
{
public:
    // Adds the frame to the active scenario's time; nothing outside a game, without an
    // active scenario or for a frame of no time.
    static void Record(const GameDirector& director, float dt);
};
