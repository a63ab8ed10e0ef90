#include "Game/GameObject/Character/Traits/MeleeRangeMultPerk.h"

#include "Game/GameObject/Character/Character.h"

void MeleeRangeMultPerk::Apply(Character* character)
{
    if (!character)
        return;
    character->SetMeleeRangeMultiplier(2.0f);
}

void MeleeRangeMultPerk::Remove(Character* character)
{
    if (!character)
        return;
    character->SetMeleeRangeMultiplier(1.0f);
}
