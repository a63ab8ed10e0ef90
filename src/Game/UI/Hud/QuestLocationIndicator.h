#pragma once
// The landmark arrow of the active quest's destination on the world map. Areas lie side
// by side, so a destination d areas away is aimed at 1280 world units per area from the
// camera, in the direction of d. There is no arrow in the destination area itself.

#include "Game/UI/Hud/LandmarkIndicator.h"

class QuestLocationIndicator : public LandmarkIndicator
{
public:
    // World units one area step counts for.
    static constexpr float AreaStep = 1280.0f;

    explicit QuestLocationIndicator(ScriptTableAccessor& table) : LandmarkIndicator(table) {}
    ~QuestLocationIndicator() override {}

    // False without an active quest, a destination, a game camera or a current area, and
    // in the destination area.
    bool GetTargetBounds(AABB& box) override;
};
