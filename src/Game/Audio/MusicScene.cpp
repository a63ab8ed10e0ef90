#include "Game/Audio/MusicScene.h"

#include "Lua/ScriptTableAccessor.h"

void MusicScene::Load(ScriptTableAccessor& table)
{
    m_noAmbience = table.GetBool("noAmbience", false, false);
    m_noMusic = table.GetBool("noMusic", false, false);
}
