/*
 * Fills the given map with one entry per behaviour class, pairing a name with the function that
 * builds that class from a script table. CrewAI, from the ships' folder, is entered here too, so a
 * file can name it like the others.
 */
#include "Game/AI/Characters/CharacterAIClasses.h"

#include "Game/AI/Characters/AggregateAI.h"
#include "Game/AI/Characters/NPCAI.h"
#include "Game/AI/Characters/RandomMoveEnemyAI.h"
#include "Game/AI/Characters/ShopKeeperAI.h"
#include "Game/AI/Characters/SimpleActionNPCAI.h"
#include "Game/AI/Ships/CrewAI.h"

void CharacterAIClasses::RegisterClasses(BlueprintMap<BaseAI>& classes)
{
    RegisterBlueprint(classes, "NPCAI", &CreateBlueprint<BaseAI, NPCAI>);
    RegisterBlueprint(classes, "SimpleActionNPCAI", &CreateBlueprint<BaseAI, SimpleActionNPCAI>);
    RegisterBlueprint(classes, "RandomMoveEnemyAI", &CreateBlueprint<BaseAI, RandomMoveEnemyAI>);
    RegisterBlueprint(classes, "ShopKeeperAI", &CreateBlueprint<BaseAI, ShopKeeperAI>);
    RegisterBlueprint(classes, "AggregateAI", &CreateBlueprint<BaseAI, AggregateAI>);
    RegisterBlueprint(classes, "CrewAI", &CreateBlueprint<BaseAI, CrewAI>);
}
