/*
 * Passes script calls on to the information bar and to the main game state's HUD switch.
 */
#include "Game/ScriptFunctions/HudScriptFunctions.h"

#include "Game/GameManager.h"
#include "Game/States/MainGameState.h"
#include "Game/World/PlayerMessages.h"

#include <string>

int ScriptShowInformationText(lua_State* state)
{
    ScriptSpace space(state);
    // Counted from the top: for ("Hello", 3), index -2 is the text and -1 the seconds. A third
    // argument would shift both.
    const std::wstring text = space.GetWString(-2, std::wstring(), true);
    const float seconds = space.GetFloat(-1, 0.0f, true);
    PlayerMessages::ShowInformation(text, seconds);
    return 0;
}

int ScriptHideInformationText(lua_State* state)
{
    (void)state;
    PlayerMessages::HideInformation();
    return 0;
}

int ScriptSetEnableHud(lua_State* state)
{
    ScriptSpace space(state);
    const bool enable = space.GetBool(1, true, true);
    GameManager* manager = GameManager::Find();
    MainGameState* play = manager ? manager->GetMainGameState() : nullptr;
    if (!play)
        return 0;
    play->SetHudEnabled(enable);
    // The setting above is kept in any sub-state, but the HUD itself is touched only in Play, so a
    // call during another screen does not bring it up there.
    if (play->GetSubState() == MainGameSubState::Play)
        play->ShowHud(enable);
    return 0;
}
