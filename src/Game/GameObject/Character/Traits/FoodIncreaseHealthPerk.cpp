#include "Game/GameObject/Character/Traits/FoodIncreaseHealthPerk.h"

#include "Game/GameObject/Character/Character.h"

void FoodIncreaseHealthPerk::Apply(Character* character)
{
    if (!character)
        return;
    character->SetFoodHealthMultiplier(m_factor);
}

void FoodIncreaseHealthPerk::Remove(Character* character)
{
    if (!character)
        return;
    character->SetFoodHealthMultiplier(1.0f);
}
