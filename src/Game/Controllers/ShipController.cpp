#include "Game/Controllers/ShipController.h"

#include "Engine/Input/InputSystem.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/World/GameWorld.h"

InputSystem* ShipController::s_input = nullptr;

void ShipController::SetPilot(Character* pilot)
{
    m_pilot = pilot ? ObjectReference(pilot->GetId(), pilot) : ObjectReference();
}

Character* ShipController::GetPilot() const
{
    if (!m_pilot.object)
        return nullptr;
    GameWorld* world = m_owner ? m_owner->GetWorld() : nullptr;
    if (!world || !world->IsObjectAlive(m_pilot))
        return nullptr;
    return static_cast<Character*>(m_pilot.object);
}

bool ShipController::IsActionActive(int32_t action)
{
    return s_input && s_input->FindActiveEvent(action) != nullptr;
}
