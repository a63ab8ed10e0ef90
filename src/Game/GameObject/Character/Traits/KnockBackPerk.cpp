#include "Game/GameObject/Character/Traits/KnockBackPerk.h"

#include "Game/GameObject/Character/Character.h"

void KnockBackPerk::Apply(Character* character)
{
    if (!character)
        return;
    character->SetKnockbackMultiplier(2.0f);
}

void KnockBackPerk::Remove(Character* character)
{
    if (!character)
        return;
    character->SetKnockbackMultiplier(1.0f);
}
