#include "Game/UI/TipSelector.h"

#include "Core/Math/Random.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

void TipSelector::Load()
{
    m_tips.clear();
    ScriptSpace space;
    if (!space.RunFile("../Data/UI/LoadingScreenTipSelections.lua"))
        return;
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    ScriptTableAccessor tips;
    if (!globals.GetTable("tips", tips))
        return;
    lua_pushnil(tips.GetState());
    while (tips.Next())
        m_tips.push_back(tips.GetValueWString());
}

std::wstring TipSelector::SelectTip() const
{
    if (m_tips.empty())
        return std::wstring();
    return m_tips[static_cast<size_t>(RandomInt(0, static_cast<int>(m_tips.size()) - 1))];
}
