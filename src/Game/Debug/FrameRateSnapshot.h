#pragma once
// What the game looked like when the frame rate dropped or recovered, and where the
// player spent the time of the episode.

#include <cstdint>

// The situations the game director tells the player to be in.
enum FrameRateScenario
{
    FrameRateScenarioOnFootExterior = 0,
    FrameRateScenarioOnFootCave = 1,
    FrameRateScenarioOnFootRuin = 2,
    FrameRateScenarioFlyingShip = 3,
    FrameRateScenarioCount = 4
};

struct FrameRateSnapshot
{
    // The player's centre.
    float playerX = 0.0f;
    float playerY = 0.0f;
    // Registered with the game director.
    int32_t shipCount = 0;
    int32_t creatureCount = 0;
    int32_t projectileCount = 0;
    // Seconds per situation, indexed by FrameRateScenario.
    double scenarioTimes[FrameRateScenarioCount] = {0.0, 0.0, 0.0, 0.0};

    void Clear() { *this = FrameRateSnapshot(); }
};
