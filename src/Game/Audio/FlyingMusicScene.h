#pragma once
// Music or ambience of flying a ship: the director's scenario for it, with the exploring
// scenes' start and stop delays.

#include "Game/Audio/ExploreMusicScene.h"

class FlyingMusicScene : public ExploreMusicScene
{
public:
    explicit FlyingMusicScene(ScriptTableAccessor& table)
        : ExploreMusicScene(table, MusicGameReadings::Scenario_FlyingShip)
    {
    }
};
