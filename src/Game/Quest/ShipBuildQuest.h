#pragma once
// A quest to give the named ship an engine: met while its network holds one.
//
//   FitTheEngine = { objectType = "ShipBuildQuest", ..., shipName = "HarbourHull" }

#include "Game/Quest/NamedShipQuest.h"

class ShipBuildQuest : public NamedShipQuest
{
public:
    ShipBuildQuest() {}
    explicit ShipBuildQuest(ScriptTableAccessor& table) : NamedShipQuest(table) {}
    ~ShipBuildQuest() override {}

    void RefreshState() override { ApplyStateRule(IsGoalMet()); }
    // "BronzeSteamEngine", 1 of 1 while met.
    void GetProgressItems() override;
    bool IsGoalMet() const;
};
