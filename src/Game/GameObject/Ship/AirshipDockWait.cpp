// The wait at a dock: a ship the docks put at their spawn point waits there until the
// player flies it off. Part of the Airship class (see Airship.h).

#include "Game/GameObject/Ship/Airship.h"

#include "Game/Controllers/ShipController.h"
#include "Game/GameObject/Ship/AirshipDockLink.h"
#include "Game/GameObject/Ship/ConnectedComponentCluster.h"
#include "Game/World/GameWorld.h"

void Airship::UpdateDockWait(float dt)
{
    if (!m_isWaitingAtDock)
        return;
    AirshipDockLink* link = AirshipDockLink::Get();
    int32_t answer = 0;
    if (link && link->IsUnanchorQuestionShowing(answer))
    {
        // Nothing else happens while the question is up; a "no" keeps the next one at
        // least a second away.
        if (answer == AirshipDockLink::AnswerYes)
        {
            m_isWaitingAtDock = false;
            Unanchor();
        }
        m_unanchorPromptDelay = UnanchorPromptInterval;
        return;
    }
    GameWorld* world = GetWorld();
    if (world && world->IsPaused())
        return;
    // A ship that cannot fly is held at the dock; one that can hangs free.
    const bool canFly = CanFly();
    SetAnchored(!canFly);
    if (m_unanchorPromptDelay > 0.0f)
        m_unanchorPromptDelay -= dt;
    const ShipController* controller = m_cluster ? m_cluster->GetShipController() : nullptr;
    if (!controller || !controller->IsSteering())
        return;
    if (canFly)
    {
        m_unanchorPromptDelay = 0.0f;
        m_isWaitingAtDock = false;
        Unanchor();
        return;
    }
    if (m_unanchorPromptDelay <= 0.0f && link)
        link->AskUnanchorQuestion();
}
