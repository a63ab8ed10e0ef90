#include "Game/Conversation/ConversationManager.h"

#include "Core/Assert.h"

ConversationManager::~ConversationManager()
{
    DeleteAllConversations();
}

void ConversationManager::LoadAllConversations()
{
    m_loaded = true;
}

void ConversationManager::DeleteAllConversations()
{
    m_loaded = false;
}

Conversation* ConversationManager::FindConversation(const std::wstring& name) const
{
    if (!name.empty())
        LogError(L"Couldn't find conversation %s", name);
    return nullptr;
}
