#pragma once
// Keeps the conversations characters hold, by name. It is made, loaded, emptied and
// destroyed at its places in the program's start-up and shutdown; no conversation file is
// read yet, so every name is unknown for now.
//
//   ConversationManager::Create();
//   ConversationManager::GetInstance()->LoadAllConversations();
//   Conversation* greeting = ConversationManager::GetInstance()->FindConversation(L"Greeting");

#include "Core/Singleton/Singleton.h"

#include <string>

class Conversation;

class ConversationManager : public Singleton<ConversationManager>
{
public:
    ConversationManager() {}
    ~ConversationManager() override;

    // At start-up, before the other managers start.
    void LoadAllConversations();
    // At shutdown.
    void DeleteAllConversations();
    // The conversation of that name; null. An empty name gives null without a report,
    // another name is reported ("Couldn't find conversation %s").
    Conversation* FindConversation(const std::wstring& name) const;
    bool IsLoaded() const { return m_loaded; }

private:
    ConversationManager(const ConversationManager&) = delete;
    ConversationManager& operator=(const ConversationManager&) = delete;

    bool m_loaded = false;
};
