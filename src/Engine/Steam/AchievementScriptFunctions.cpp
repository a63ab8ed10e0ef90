/*
 * Lets a script unlock one particular achievement by name: the name is looked up in the
 * achievement table, checked against the single permitted row, and then sent to the Steam link
 * directly.
 */
#include "Engine/Steam/AchievementScriptFunctions.h"

#include "Engine/Steam/AchievementManager.h"
#include "Engine/Steam/SteamManager.h"
#include "Lua/ScriptSpace.h"

#include <string>

int ScriptUnlockAchievement(lua_State* state)
{
    std::wstring name;
    {
        ScriptSpace space(state);
        name = NarrowToWide(space.GetString(1, std::string(), true));
    }
    AchievementManager* achievements = AchievementManager::GetInstance();
    if (!achievements)
        return 0;
    AchievementEntry* entry = achievements->FindAchievement(name.c_str());
    // Once the entry is flagged as unlocked, a script that calls again stops here and does not
    // cause another store.
    if (!entry || entry->index != AchievementOpusKey || entry->unlocked)
        return 0;
    SteamManager* steam = SteamManager::GetInstance();
    if (steam)
        steam->UnlockAchievement(name.c_str());
    return 0;
}

void RegisterAchievementScriptFunctions(ScriptSpace& space)
{
    space.RegisterFunction("UnlockAchievement", ScriptUnlockAchievement);
}
