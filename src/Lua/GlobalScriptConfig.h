#pragma once
// The script folders every Lua state searches for modules, in order, each ending in "/"
// (for example "../Data/Scripts/"). The program's start-up creates this first of the
// script singletons and fills it before any ScriptSpace exists; nothing removes folders.

#include "Core/STL/STLTypes.h"
#include "Core/Singleton/Singleton.h"

#include <string>

class GlobalScriptConfig : public Singleton<GlobalScriptConfig>
{
public:
    typedef Vector<std::string> FolderList;

    GlobalScriptConfig() {}
    ~GlobalScriptConfig() override {}

    // Appends a copy of the folder.
    void AddScriptFolder(const char* folder);
    const FolderList& GetScriptFolders() const { return m_scriptFolders; }

private:
    FolderList m_scriptFolders;
};
