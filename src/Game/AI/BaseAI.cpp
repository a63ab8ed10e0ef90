/*
 * Looks the character up through the owner at each call, keeping no copy.
 */
#include "Game/AI/BaseAI.h"

#include "Game/AI/SimpleAIController.h"

Character* BaseAI::GetCharacter() const
{
    return m_owner ? m_owner->GetCharacter() : nullptr;
}
