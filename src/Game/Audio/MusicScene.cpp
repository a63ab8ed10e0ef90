/*
 * Reads the two exclusion marks shared by the scene kinds and looks up the current area's name for
 * their rules.
 */
#include "Game/Audio/MusicScene.h"

#include "Game/GameObject/Island/WorldArea.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"

void MusicScene::Load(ScriptTableAccessor& table)
{
    m_noAmbience = table.GetBool("noAmbience", false, false);
    m_noMusic = table.GetBool("noMusic", false, false);
}

const std::wstring& MusicScene::GetCurrentAreaName()
{
    // Static, so the returned reference stays valid after the call when there is no area.
    static const std::wstring none;
    GameWorld* world = ActiveWorld::Get();
    WorldArea* area = world ? world->GetCurrentArea() : nullptr;
    return area ? area->GetDescriptor().GetAreaName() : none;
}
