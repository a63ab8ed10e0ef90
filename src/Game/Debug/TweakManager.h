#pragma once
// Named debug values offered to the scripts of the global script space:
//
//   GetFloatDisplayValue(name)   -> number (0 for an unknown name)
//   GetStringDisplayValue(name)  -> string ("" for an unknown name)
//   GetTweakValue(name)          -> number: the float of the name's first tweaker (0 for none)
//   Tweak(name, value)           sets the float of every tweaker of the name
//
// Debug code fills the tables; a tweaker without a float is reported on use
// ("Float tweaker not initialized") and left out.

#include "Core/STL/STLTypes.h"
#include "Core/Singleton/Singleton.h"
#include "Game/Debug/FloatTweaker.h"

#include <string>

class TweakManager : public Singleton<TweakManager>
{
public:
    TweakManager() {}
    ~TweakManager() override {}

    // Registers the four functions as globals of the GlobalScriptSpace, which must exist.
    void RegisterScriptFunctions();

    void SetFloatDisplayValue(const std::wstring& name, float value);
    void SetStringDisplayValue(const std::wstring& name, const std::wstring& value);
    // Several tweakers may share a name; a null variable stands for a tweaker not yet
    // initialised.
    void AddFloatTweaker(const std::wstring& name, float* variable);
    // Removes every tweaker of the name that controls the variable.
    void RemoveFloatTweaker(const std::wstring& name, float* variable);

    float GetFloatDisplayValue(const std::wstring& name) const;
    std::wstring GetStringDisplayValue(const std::wstring& name) const;
    float GetTweakValue(const std::wstring& name) const;
    void Tweak(const std::wstring& name, float value);

private:
    Map<std::wstring, float> m_floatDisplayValues;
    Map<std::wstring, std::wstring> m_stringDisplayValues;
    Map<std::wstring, Vector<FloatTweaker>> m_floatTweakers;
};
