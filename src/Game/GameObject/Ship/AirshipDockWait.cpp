#include "Game/GameObject/Ship/AirshipDockWait.h"

#include "Game/Controllers/ShipController.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/GameObject/Ship/AirshipDockLink.h"
#include "Game/GameObject/Ship/ConnectedComponentCluster.h"
#include "Game/World/GameWorld.h"

void AirshipDockWait::Update(float dt)
{
    if (!m_waiting)
        return;
    AirshipDockLink* link = AirshipDockLink::Get();
    int32_t answer = 0;
    if (link && link->IsUnanchorQuestionShowing(answer))
    {
        // Nothing else happens while the question is up; a "no" keeps the next one at
        // least a second away.
        if (answer == AirshipDockLink::AnswerYes)
        {
            m_waiting = false;
            m_ship.Unanchor();
        }
        m_unanchorPromptDelay = UnanchorPromptInterval;
        return;
    }
    GameWorld* world = m_ship.GetWorld();
    if (world && world->IsPaused())
        return;
    // A ship that cannot fly is held at the dock; one that can hangs free.
    const bool canFly = m_ship.CanFly();
    m_ship.SetAnchored(!canFly);
    if (m_unanchorPromptDelay > 0.0f)
        m_unanchorPromptDelay -= dt;
    const ConnectedComponentCluster* cluster = m_ship.GetCluster();
    const ShipController* controller = cluster ? cluster->GetShipController() : nullptr;
    if (!controller || !controller->IsSteering())
        return;
    if (canFly)
    {
        m_unanchorPromptDelay = 0.0f;
        m_waiting = false;
        m_ship.Unanchor();
        return;
    }
    if (m_unanchorPromptDelay <= 0.0f && link)
        link->AskUnanchorQuestion();
}
