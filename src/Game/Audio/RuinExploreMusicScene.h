#pragma once
// Music or ambience of a ruin: the director's scenario for it, with the exploring
// scenes' start and stop delays.

#include "Game/Audio/ExploreMusicScene.h"

class RuinExploreMusicScene : public ExploreMusicScene
{
public:
    explicit RuinExploreMusicScene(ScriptTableAccessor& table)
        : ExploreMusicScene(table, MusicGameReadings::Scenario_OnFootRuin)
    {
    }
};
