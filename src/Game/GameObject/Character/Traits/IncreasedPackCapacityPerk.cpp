#include "Game/GameObject/Character/Traits/IncreasedPackCapacityPerk.h"

#include "Game/GameObject/Character/Character.h"

void IncreasedPackCapacityPerk::Apply(Character* character)
{
    if (!character)
        return;
    character->GetTraitHandler().GetPerkStats().packCapacity += m_amount;
}

void IncreasedPackCapacityPerk::Remove(Character* character)
{
    if (!character)
        return;
    character->GetTraitHandler().GetPerkStats().packCapacity -= m_amount;
}
