/*
 * Makes the goal a live answer from the quest world, asked anew on each refresh, so letting go of
 * the active ship's controls moves a ready quest back to in progress.
 */
#include "Game/Quest/GetShipBackQuest.h"

#include "Game/Quest/QuestWorld.h"

void GetShipBackQuest::RefreshState()
{
    ApplyStateRule(World().IsPlayerSteeringActiveShip());
}

void GetShipBackQuest::GetProgressItems()
{
    m_progressEntries.clear();
    QuestWorld& world = World();
    if (!world.IsItemKnown(L"BronzeSteamEngine"))
        return;
    QuestProgressEntry row;
    row.name = L"BronzeSteamEngine";
    row.entryKind = 1;
    world.DescribeItem(row.name, row);
    row.current = world.IsPlayerSteeringActiveShip() ? 1 : 0;
    row.required = 1;
    m_progressEntries.push_back(row);
}
