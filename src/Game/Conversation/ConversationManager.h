#pragma once
// Keeps the conversations characters hold, by name. It is made, loaded, emptied and
// destroyed at its places in the program's start-up and shutdown. Loading reads the
// conversation files in their fixed order; each defines a global "ConversationList" whose
// elements are conversation tables (see Conversation):
//
//   ConversationManager::Create();
//   ConversationManager::GetInstance()->LoadAllConversations();
//   Conversation* greeting = ConversationManager::GetInstance()->FindConversation(L"Greeting");

#include "Core/Singleton/Singleton.h"
#include "Core/STL/STLTypes.h"

#include <string>

class Conversation;

class ConversationManager : public Singleton<ConversationManager>
{
public:
    static constexpr const wchar_t* DockMasterConversationsPath = L"../Data/Conversations/DockMasterConversations.lua";
    static constexpr const wchar_t* MiscConversationsPath = L"../Data/Conversations/MiscConversations.lua";

    ConversationManager() {}
    ~ConversationManager() override;

    // At start-up, before the other managers start: the dock master's conversations, then
    // the miscellaneous ones.
    void LoadAllConversations();
    // Adds the conversations of one file. A file that does not run adds nothing; without a
    // "ConversationList" nothing is added; an element that is not a table is logged
    // ("Error getting conversation") and skipped.
    void LoadConversationFile(const wchar_t* path);
    // Takes ownership and keeps the conversation under its name; a name already kept is
    // reported and the new conversation replaces the old one. Null is ignored.
    void AddConversation(Conversation* conversation);
    // At shutdown.
    void DeleteAllConversations();
    // The conversation of that name; null. An empty name gives null without a report,
    // an unknown one is reported ("Couldn't find conversation %s").
    Conversation* FindConversation(const std::wstring& name) const;
    bool IsLoaded() const { return m_loaded; }
    size_t GetConversationCount() const { return m_conversations.size(); }

private:
    ConversationManager(const ConversationManager&) = delete;
    ConversationManager& operator=(const ConversationManager&) = delete;

    bool m_loaded = false;
    Map<std::wstring, Conversation*> m_conversations;
};
