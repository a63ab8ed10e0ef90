/*
 * Measures a quest by the balloon health of a named ship, looked up afresh on each call. The same
 * fraction decides the state, the progress row and whether the repair milestone is raised.
 */
#include "Game/Quest/RepairShipQuest.h"

#include "Game/Events/GameplayEventChannel.h"
#include "Game/Quest/NarrativeSection.h"
#include "Game/Quest/QuestManager.h"
#include "Game/Quest/QuestWorld.h"
#include "Game/World/ActiveWorld.h"

float RepairShipQuest::GetBalloonFraction() const
{
    QuestShipReport ship;
    return World().GetNamedShip(GetShipName(), ship) ? ship.balloonFraction : 0.0f;
}

void RepairShipQuest::RefreshState()
{
    const bool met = GetBalloonFraction() >= 1.0f;
    ApplyStateRule(met);
    if (!met || m_repairTold)
        return;
    QuestManager* manager = QuestManager::Find();
    const NarrativeSection* section = manager ? manager->GetCurrentNarrativeSection() : nullptr;
    if (section && section->GetName() == CrashSection)
    {
        // Set before the event goes out, so a listener that refreshes this quest again cannot
        // raise the milestone twice.
        m_repairTold = true;
        GameplayEvent repaired(GameplayEventType::Milestone, nullptr, Milestones::ShipRepairedAfterCrash);
        repaired.world = ActiveWorld::Get();
        GameplayEventChannel::RaiseInGame(repaired);
    }
}

void RepairShipQuest::GetProgressItems()
{
    // The cast cuts off the fraction: 0.996 shows as 99, so the row does not reach 100 early.
    SetSingleRow(L"ZeppelinHydrogenBalloon", static_cast<int32_t>(GetBalloonFraction() * 100.0f), 100);
}
