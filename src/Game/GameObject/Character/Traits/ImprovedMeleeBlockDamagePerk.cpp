#include "Game/GameObject/Character/Traits/ImprovedMeleeBlockDamagePerk.h"

#include "Game/GameObject/Character/Character.h"

void ImprovedMeleeBlockDamagePerk::Apply(Character* character)
{
    if (!character)
        return;
    character->SetMeleeBlockDamageMultiplier(2.0f);
}

void ImprovedMeleeBlockDamagePerk::Remove(Character* character)
{
    if (!character)
        return;
    character->SetMeleeBlockDamageMultiplier(1.0f);
}
