/*
 * Writes fixed values both ways, so applying twice equals applying once, and a single removal
 * restores 0.6.
 */
#include "Game/GameObject/Character/Traits/AirBreaksPerk.h"

#include "Game/GameObject/Character/Character.h"

void AirBreaksPerk::Apply(Character* character)
{
    if (!character)
        return;
    character->SetAirBrakeDamping(1.4f);
}

void AirBreaksPerk::Remove(Character* character)
{
    if (!character)
        return;
    character->SetAirBrakeDamping(0.6f);
}
