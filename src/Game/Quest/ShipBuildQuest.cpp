/*
 * Tests whether the named ship exists and has an engine, and shows the answer as one row.
 */
#include "Game/Quest/ShipBuildQuest.h"

#include "Game/Quest/QuestWorld.h"

bool ShipBuildQuest::IsGoalMet() const
{
    QuestShipReport ship;
    return World().GetNamedShip(GetShipName(), ship) && ship.hasEngine;
}

void ShipBuildQuest::GetProgressItems()
{
    SetSingleRow(L"BronzeSteamEngine", IsGoalMet() ? 1 : 0, 1);
}
