#include "Game/GameObject/Character/Traits/DashPerk.h"

#include "Game/GameObject/Character/Character.h"

void DashPerk::Apply(Character* character)
{
    if (!character)
        return;
    character->SetUpDashEnabled(true);
}

void DashPerk::Remove(Character* character)
{
    if (!character)
        return;
    character->SetUpDashEnabled(false);
}
