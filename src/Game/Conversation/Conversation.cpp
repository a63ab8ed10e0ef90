/*
 * Builds a conversation from its script table, copying texts and flags into members, and owns the
 * replies until its destructor deletes them.
 */
#include "Game/Conversation/Conversation.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Conversation/ConversationReply.h"
#include "Lua/ScriptTableAccessor.h"

Conversation::Conversation(ScriptTableAccessor& table)
{
    m_name = table.GetWString("name", std::wstring(), true);
    m_text = table.GetWString("text", L"...", true);
    m_nextConversation = table.GetWString("nextConversation", std::wstring(), false);
    m_nextConversationCharacter = table.GetWString("nextConversationCharacter", std::wstring(), false);
    m_finishedConversationScript = table.GetString("finishedConversationScript", std::string(), false);
    m_holdPlayer = table.GetBool("holdPlayer", false, false);
    // The replies are read last, so the early return for a conversation without any loses no other
    // field.
    ScriptTableAccessor replies;
    if (!table.GetTable("replies", replies))
        return;
    ScriptTableIterator entry(replies, ScriptTableIterator::ListElements);
    while (entry.Next())
    {
        ScriptTableAccessor reply;
        // A skipped element leaves no gap: if the second of three is not a table, the third
        // becomes the reply at index 1.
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

const ConversationReply* Conversation::GetReply(int32_t index) const
{
    // The sign is tested first, because a negative index cast to size_t wraps to a huge value.
    if (index < 0 || static_cast<size_t>(index) >= m_replies.size())
        return nullptr;
    return m_replies[static_cast<size_t>(index)];
}
