#include "Game/GameObject/Character/Traits/CraftingQualityPerk.h"

#include "Game/GameObject/Character/Character.h"

#include <algorithm>

void CraftingQualityPerk::Apply(Character* character)
{
    if (!character)
        return;
    character->SetCraftingQuality(std::max(character->GetCraftingQuality(), m_level));
}

void CraftingQualityPerk::Remove(Character* character)
{
    if (!character)
        return;
    character->SetCraftingQuality(0);
}
