#include "Game/Conversation/Conversation.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Conversation/ConversationReply.h"
#include "Lua/ScriptTableAccessor.h"

Conversation::Conversation(ScriptTableAccessor& table)
{
    m_name = table.GetWString("name", std::wstring(), true);
    m_text = table.GetWString("text", L"...", true);
    ScriptTableAccessor replies;
    if (!table.GetTable("replies", replies))
        return;
    ScriptTableIterator entry(replies, ScriptTableIterator::ListElements);
    while (entry.Next())
    {
        ScriptTableAccessor reply;
        if (!entry.GetTable(reply))
        {
            LogError(L"Error getting conversation reply");
            continue;
        }
        AddReply(ENGINE_NEW ConversationReply(reply));
    }
}

Conversation::~Conversation()
{
    for (ConversationReply* reply : m_replies)
        delete reply;
    m_replies.clear();
}

void Conversation::AddReply(ConversationReply* reply)
{
    if (reply)
        m_replies.push_back(reply);
}
