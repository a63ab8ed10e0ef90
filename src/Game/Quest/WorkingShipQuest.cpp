/*
 * Decides whether a named ship can fly and frees its anchor once it could rise.
 */
#include "Game/Quest/WorkingShipQuest.h"

#include "Game/Quest/QuestWorld.h"

bool WorkingShipQuest::IsGoalMet() const
{
    QuestShipReport ship;
    // Spare lift must be above zero: thrust 50, weight 100 and lift 60 leave 10, while thrust 40
    // leaves 0 and fails.
    return World().GetNamedShip(GetShipName(), ship) && ship.horizontalThrust > 0.0f && ship.SpareLift() > 0.0f &&
           ship.hasControlPanel;
}

void WorkingShipQuest::RefreshState()
{
    ApplyStateRule(IsGoalMet());
    if (GetState() == QuestState_Completed)
        return;
    QuestWorld& world = World();
    QuestShipReport ship;
    if (world.GetNamedShip(GetShipName(), ship) && ship.SpareLift() > 0.0f && ship.anchored)
        world.ReleaseAnchor(GetShipName());
}

void WorkingShipQuest::GetProgressItems()
{
    SetSingleRow(L"BronzeSteamEngine", IsGoalMet() ? 1 : 0, 1);
}
