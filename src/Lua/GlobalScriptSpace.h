#pragma once
// The one shared Lua state, for the systems that keep scripts alive between frames.
// Created by the program's start-up after GlobalScriptConfig has its folders.

#include "Core/Singleton/Singleton.h"
#include "Lua/ScriptSpace.h"

class GlobalScriptSpace : public ScriptSpace, public Singleton<GlobalScriptSpace>
{
public:
    GlobalScriptSpace() {}
    ~GlobalScriptSpace() override {}
};
