#pragma once
// The behaviours of people (townsfolk, the pilot, bandits, miners) under the names
// their files give as "objectType", for the game's AI registry:
//
//   CharacterAIClasses::RegisterClasses(aiClasses);
//   BaseAI* ai = CreateFromBlueprint(aiClasses, table);

#include "Lua/BlueprintMap.h"

class BaseAI;

class CharacterAIClasses
{
public:
    // "NPCAI", "SimpleActionNPCAI", "RandomMoveEnemyAI", "ShopKeeperAI" and "AggregateAI".
    static void RegisterClasses(BlueprintMap<BaseAI>& classes);
};
