/*
 * Turns the character's aim to the player's head through the controller, moving the stored point
 * sideways only when the head is far enough to one side. The last point outlives the player's
 * absence, so the aim is kept up without one.
 */
#include "Game/AI/Characters/ShopKeeperAI.h"

#include "Core/Math/Matrix44.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/AI/AIQueries.h"
#include "Game/AI/SimpleAIController.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/CharacterModel.h"

#include <cmath>

BaseAI* ShopKeeperAI::Clone() const
{
    ShopKeeperAI* copy = ENGINE_NEW ShopKeeperAI(*this);
    if (copy)
        copy->SetOwner(GetOwner());
    return copy;
}

void ShopKeeperAI::Update(float)
{
    Character* character = GetCharacter();
    SimpleAIController* owner = GetOwner();
    Character* player = AIQueries::GetPlayerCharacter();
    if (!character || !owner)
        return;
    if (player && player->GetModel())
    {
        const Matrix44 head = player->GetModel()->GetSegmentTransform(L"Head");
        const Vector3 point(head.m[12], head.m[13], head.m[14]);
        // Within a unit sideways the shopkeeper keeps facing the way it does.
        if (!m_seen || std::fabs(point.x - character->GetPosition().x) > TurnDistance)
        {
            m_headPoint = point;
            m_seen = true;
        }
        else
        {
            // Only the height follows here: for a keeper at x 10 with a stored point at x 12, a
            // head at 10.5 leaves x at 12.
            m_headPoint.y = point.y;
        }
    }
    if (m_seen)
        owner->SetAimTarget(m_headPoint);
}
