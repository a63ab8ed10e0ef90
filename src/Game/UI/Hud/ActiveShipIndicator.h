#pragma once
// The landmark arrow of the player's active airship: the docks' active ship, at the centre
// of its world box.

#include "Game/UI/Hud/LandmarkIndicator.h"

class ActiveShipIndicator : public LandmarkIndicator
{
public:
    explicit ActiveShipIndicator(ScriptTableAccessor& table) : LandmarkIndicator(table) {}
    ~ActiveShipIndicator() override {}

    // False without an active ship id, or when no airship of the world has it.
    bool GetTargetBounds(AABB& box) override;
};
