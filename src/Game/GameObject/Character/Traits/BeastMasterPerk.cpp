/*
 * Raises the taming level to at least this perk's; removal resets it to none, even if another perk
 * granted a level.
 */
#include "Game/GameObject/Character/Traits/BeastMasterPerk.h"

#include "Game/GameObject/Character/Character.h"

#include <algorithm>

void BeastMasterPerk::Apply(Character* character)
{
    if (!character)
        return;
    character->SetBeastTamingLevel(std::max(character->GetBeastTamingLevel(), m_level));
}

void BeastMasterPerk::Remove(Character* character)
{
    if (!character)
        return;
    character->SetBeastTamingLevel(NoBeastTaming);
}
