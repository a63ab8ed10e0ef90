#include "Game/GameObject/Character/Traits/ReducedFallingDamagePerk.h"

#include "Game/GameObject/Character/Character.h"

void ReducedFallingDamagePerk::Apply(Character* character)
{
    if (!character)
        return;
    character->GetTraitHandler().GetPerkStats().fallingResistance += FallingResistance;
}

void ReducedFallingDamagePerk::Remove(Character* character)
{
    if (!character)
        return;
    character->GetTraitHandler().GetPerkStats().fallingResistance -= FallingResistance;
}
