#include "Game/ScriptFunctions/PlayerScriptFunctions.h"

#include "Game/GameManager.h"
#include "Game/GameObject/Character/Character.h"

int ScriptSetPlayerInAir(lua_State* state)
{
    (void)state;
    GameManager* manager = GameManager::Find();
    if (Character* player = manager ? manager->GetFirstCharacter() : nullptr)
        player->EnterFallingState();
    return 0;
}
