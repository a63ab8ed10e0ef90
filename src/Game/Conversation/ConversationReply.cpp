/*
 * Reads a reply's fields from its script table, where only the text is required, and runs its
 * script on request.
 */
#include "Game/Conversation/ConversationReply.h"

#include "Core/Assert.h"
#include "Lua/GlobalScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

ConversationReply::ConversationReply(ScriptTableAccessor& table)
{
    m_replyText = table.GetWString("replyText", std::wstring(), true);
    m_replyConversation = table.GetWString("replyConvo", std::wstring(), false);
    m_questFile = table.GetWString("questFile", std::wstring(), false);
    m_questName = table.GetWString("questName", std::wstring(), false);
    m_executeScript = table.GetWString("executeScript", std::wstring(), false);
    m_allowReturnToGameAfterReply = table.GetBool("allowReturnToGameAfterReply", true, false);
    // Both empty or both set passes; a lone one is reported, and GivesQuest then answers false.
    ASSERT(m_questFile.empty() == m_questName.empty(),
           L"Quest specified without a quest file (or vice versa).");
}

bool ConversationReply::RunScript() const
{
    if (m_executeScript.empty())
        return true;
    // The space is looked up at each call, so a reply can be loaded before it exists.
    GlobalScriptSpace* global = GlobalScriptSpace::Find();
    if (!global)
        return false;
    return global->RunFile(m_executeScript);
}
