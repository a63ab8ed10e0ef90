/*
 * Appends folders in call order; null is ignored, duplicates are kept.
 */
#include "Lua/GlobalScriptConfig.h"

void GlobalScriptConfig::AddScriptFolder(const char* folder)
{
    if (!folder)
        return;
    m_scriptFolders.push_back(folder);
}
