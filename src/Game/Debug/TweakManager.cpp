/*
 * Holds named debug values and lets Lua scripts read them and change registered floats. Native
 * code fills three separate maps: display floats, display strings and lists of tweakers that point
 * at floats owned elsewhere. The script functions are plain C callbacks, so each looks the manager
 * up again on every call and passes the name on to the method that does the work.
 * RegisterScriptFunctions has to run after the global script space has its Lua state.
 */
#include "Game/Debug/TweakManager.h"

#include "Core/Assert.h"
#include "Lua/GlobalScriptSpace.h"
#include "Lua/LuaApi.h"
#include "Lua/ScriptSpace.h"

#include <cstddef>

namespace
{
// The functions stay in the global space after the manager is gone: they answer the
// defaults then.

// GetFloatDisplayValue(name) -> number
int ScriptGetFloatDisplayValue(lua_State* state)
{
    ScriptSpace space(state);
    const std::wstring name = space.GetWString(1, std::wstring(), true);
    TweakManager* tweaks = TweakManager::Find();
    // Find may give null once the manager is gone, hence the fallback to 0.
    lua_pushnumber(state, tweaks ? tweaks->GetFloatDisplayValue(name) : 0.0f);
    return 1;
}

// GetStringDisplayValue(name) -> string
int ScriptGetStringDisplayValue(lua_State* state)
{
    ScriptSpace space(state);
    const std::wstring name = space.GetWString(1, std::wstring(), true);
    TweakManager* tweaks = TweakManager::Find();
    space.PushWString(tweaks ? tweaks->GetStringDisplayValue(name) : std::wstring());
    return 1;
}

// GetTweakValue(name) -> number
int ScriptGetTweakValue(lua_State* state)
{
    ScriptSpace space(state);
    const std::wstring name = space.GetWString(1, std::wstring(), true);
    TweakManager* tweaks = TweakManager::Find();
    lua_pushnumber(state, tweaks ? tweaks->GetTweakValue(name) : 0.0f);
    return 1;
}

// Tweak(name, value)
int ScriptTweak(lua_State* state)
{
    ScriptSpace space(state);
    // lua_isnumber also accepts a string that converts to a number, so Tweak("x", "2") counts as
    // having a value.
    const std::wstring name = space.GetWString(1, std::wstring(), true);
    // Without a value the report is enough: zeroing the floats would lose their settings.
    const bool hasValue = lua_isnumber(state, 2) != 0;
    // Read even when the value is missing, because this call is what makes the report.
    const float value = space.GetFloat(2, 0.0f, true);
    TweakManager* tweaks = TweakManager::Find();
    if (tweaks && hasValue)
        tweaks->Tweak(name, value);
    return 0;
}
} // namespace

void TweakManager::RegisterScriptFunctions()
{
    // Without a space or a Lua state nothing is registered and nothing is logged, so the caller
    // gets no sign of it.
    GlobalScriptSpace* space = GlobalScriptSpace::GetInstance();
    if (!space || !space->GetState())
        return;
    lua_State* state = space->GetState();
    lua_register(state, "GetFloatDisplayValue", ScriptGetFloatDisplayValue);
    lua_register(state, "GetStringDisplayValue", ScriptGetStringDisplayValue);
    lua_register(state, "GetTweakValue", ScriptGetTweakValue);
    lua_register(state, "Tweak", ScriptTweak);
}

void TweakManager::SetFloatDisplayValue(const std::wstring& name, float value)
{
    m_floatDisplayValues[name] = value;
}

void TweakManager::SetStringDisplayValue(const std::wstring& name, const std::wstring& value)
{
    m_stringDisplayValues[name] = value;
}

void TweakManager::AddFloatTweaker(const std::wstring& name, float* variable)
{
    // The index operator creates the list on a name's first use. The same variable added twice is
    // kept twice.
    m_floatTweakers[name].push_back(FloatTweaker(variable));
}

void TweakManager::RemoveFloatTweaker(const std::wstring& name, float* variable)
{
    Map<std::wstring, Vector<FloatTweaker>>::iterator found = m_floatTweakers.find(name);
    if (found == m_floatTweakers.end())
        return;
    Vector<FloatTweaker>& tweakers = found->second;
    // Walking from the back keeps the indices still to be visited valid after an erase, and
    // duplicates of the variable all go.
    for (size_t i = tweakers.size(); i-- > 0;)
    {
        if (tweakers[i].GetVariable() == variable)
            tweakers.erase(tweakers.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Dropping the empty list makes the name unknown again, as if it had never been added.
    if (tweakers.empty())
        m_floatTweakers.erase(found);
}

float TweakManager::GetFloatDisplayValue(const std::wstring& name) const
{
    Map<std::wstring, float>::const_iterator found = m_floatDisplayValues.find(name);
    return found != m_floatDisplayValues.end() ? found->second : 0.0f;
}

std::wstring TweakManager::GetStringDisplayValue(const std::wstring& name) const
{
    Map<std::wstring, std::wstring>::const_iterator found = m_stringDisplayValues.find(name);
    return found != m_stringDisplayValues.end() ? found->second : std::wstring();
}

float TweakManager::GetTweakValue(const std::wstring& name) const
{
    // Uses find rather than the index operator, which would add an entry for each unknown name
    // asked about.
    Map<std::wstring, Vector<FloatTweaker>>::const_iterator found = m_floatTweakers.find(name);
    if (found == m_floatTweakers.end() || found->second.empty())
        return 0.0f;
    // Tweakers sharing a name may hold different values until Tweak sets them; the one added
    // earliest among those left answers.
    float* variable = found->second.front().GetVariable();
    if (!CHECK(variable != nullptr, L"Float tweaker not initialized"))
        return 0.0f;
    return *variable;
}

void TweakManager::Tweak(const std::wstring& name, float value)
{
    Map<std::wstring, Vector<FloatTweaker>>::iterator found = m_floatTweakers.find(name);
    if (found == m_floatTweakers.end())
        return;
    for (FloatTweaker& tweaker : found->second)
    {
        float* variable = tweaker.GetVariable();
        // A null entry is reported and passed over, and the remaining tweakers of the name still
        // get the value.
        if (CHECK(variable != nullptr, L"Float tweaker not initialized"))
            *variable = value;
    }
}
