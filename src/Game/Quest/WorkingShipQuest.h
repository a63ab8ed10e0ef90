#pragma once
// A quest to make the named ship fly: met while its network has horizontal thrust, more
// vertical thrust than the weight its lift leaves, and a control panel. Once the ship could
// rise, an anchored ship is let go (even before the rest is met).
//
//   MakeItFly = { objectType = "WorkingShipQuest", ..., shipName = "WreckedSkiff" }

#include "Game/Quest/NamedShipQuest.h"

class WorkingShipQuest : public NamedShipQuest
{
public:
    WorkingShipQuest() {}
    explicit WorkingShipQuest(ScriptTableAccessor& table) : NamedShipQuest(table) {}
    ~WorkingShipQuest() override {}

    void RefreshState() override;
    // "BronzeSteamEngine", 1 of 1 while met.
    void GetProgressItems() override;
    bool IsGoalMet() const;
};
