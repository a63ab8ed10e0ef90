#include "Game/Conversation/ConversationReply.h"

#include "Lua/GlobalScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

ConversationReply::ConversationReply(ScriptTableAccessor& table)
{
    m_replyText = table.GetWString("replyText", std::wstring(), true);
    m_executeScript = table.GetWString("executeScript", std::wstring(), false);
}

bool ConversationReply::RunScript() const
{
    if (m_executeScript.empty())
        return true;
    GlobalScriptSpace* global = GlobalScriptSpace::Find();
    if (!global)
        return false;
    return global->RunFile(m_executeScript);
}
