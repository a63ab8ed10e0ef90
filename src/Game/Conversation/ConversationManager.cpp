#include "Game/Conversation/ConversationManager.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Conversation/Conversation.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

ConversationManager::~ConversationManager()
{
    DeleteAllConversations();
}

void ConversationManager::LoadAllConversations()
{
    LoadConversationFile(DockMasterConversationsPath);
    LoadConversationFile(MiscConversationsPath);
    m_loaded = true;
}

void ConversationManager::LoadConversationFile(const wchar_t* path)
{
    ScriptSpace space;
    ScriptTableAccessor globals;
    const bool ran = globals.InitFromFile(space, path);
    if (!globals.IsInitialized())
    {
        LogError(L"Could not access environment");
        return;
    }
    if (!ran)
        return;
    ScriptTableAccessor list;
    if (!globals.GetTable("ConversationList", list))
        return;
    ScriptTableIterator entry(list, ScriptTableIterator::ListElements);
    while (entry.Next())
    {
        ScriptTableAccessor table;
        if (!entry.GetTable(table))
        {
            LogError(L"Error getting conversation");
            continue;
        }
        AddConversation(ENGINE_NEW Conversation(table));
    }
}

void ConversationManager::AddConversation(Conversation* conversation)
{
    if (!conversation)
        return;
    auto found = m_conversations.find(conversation->GetName());
    if (found != m_conversations.end())
    {
        ASSERT(false, L"Trying to add a Conversation String %s but there is already one existing with the same name.",
               conversation->GetName());
        delete found->second;
        found->second = conversation;
        return;
    }
    m_conversations[conversation->GetName()] = conversation;
}

void ConversationManager::DeleteAllConversations()
{
    for (auto& entry : m_conversations)
        delete entry.second;
    m_conversations.clear();
    m_loaded = false;
}

Conversation* ConversationManager::FindConversation(const std::wstring& name) const
{
    if (name.empty())
        return nullptr;
    auto found = m_conversations.find(name);
    if (found != m_conversations.end())
        return found->second;
    LogError(L"Couldn't find conversation %s", name);
    return nullptr;
}
