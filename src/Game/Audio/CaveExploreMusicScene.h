#pragma once
// Music or ambience of a cave: the director's scenario for it, with the exploring
// scenes' start and stop delays.

#include "Game/Audio/ExploreMusicScene.h"

class CaveExploreMusicScene : public ExploreMusicScene
{
public:
    explicit CaveExploreMusicScene(ScriptTableAccessor& table)
        : ExploreMusicScene(table, MusicGameReadings::Scenario_OnFootCave)
    {
    }
};
