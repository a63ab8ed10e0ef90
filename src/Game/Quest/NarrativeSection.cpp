/*
 * Fills a section once, in its constructor. Each read passes the default for its key, and the last
 * argument tells whether the key is required.
 */
#include "Game/Quest/NarrativeSection.h"

#include "Lua/ScriptTableAccessor.h"

NarrativeSection::NarrativeSection(ScriptTableAccessor& table)
{
    m_name = table.GetWString("name", std::wstring(), true);
    m_overrideTransitionLandmark = table.GetWString("overrideTransitionLandmark", std::wstring(), false);
    m_shouldRestartToTown = table.GetBool("shouldRestartToTown", true, true);
    m_allowFallingOutOfArea = table.GetBool("allowFallingOutOfArea", true, true);
    m_isInTutorial = table.GetBool("isInTutorial", false, true);
    m_radioAction = table.GetInt("radioAction", 1, false);
}
