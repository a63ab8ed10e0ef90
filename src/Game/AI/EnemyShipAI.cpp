/*
 * Clears the heading on every update and hands that zero to the airship's component cluster, when
 * both exist.
 */
#include "Game/AI/EnemyShipAI.h"

#include "Game/GameObject/Ship/Airship.h"
#include "Game/GameObject/Ship/ConnectedComponentCluster.h"

void EnemyShipAI::Update(float dt)
{
    (void)dt;
    m_heading = Vector3();
    if (ConnectedComponentCluster* cluster = m_airship ? m_airship->GetCluster() : nullptr)
        cluster->SetAIMoveDirection(m_heading);
}
