#pragma once
// Keeps the conversations characters hold, by name, and the keywords their texts may name.
// It is made, loaded, emptied and destroyed at its places in the program's start-up and
// shutdown. Loading reads the conversation files in their fixed order; each defines a
// global "ConversationList" whose elements are conversation tables (see Conversation):
//
//   ConversationManager::Create();
//   ConversationManager::GetInstance()->LoadAllConversations();
//   Conversation* greeting = ConversationManager::GetInstance()->FindConversation(L"Greeting");
//   std::wstring shown = ConversationManager::GetInstance()->ReplaceKeywords(*greeting);
//
// A text names a keyword in brackets: "Welcome to [townName], [playerName]." The values
// are read each time a text is prepared, so they follow the current player and area.

#include "Core/Singleton/Singleton.h"
#include "Core/STL/STLTypes.h"

#include <string>

class Conversation;

class ConversationManager : public Singleton<ConversationManager>
{
public:
    // Given the conversation being prepared, the text that takes the keyword's place.
    typedef std::wstring (*KeywordHandler)(const Conversation& conversation);

    // The files, in the order they load.
    static const wchar_t* const ConversationFiles[];
    static const size_t ConversationFileCount;
    static constexpr const wchar_t* DockMasterConversationsPath = L"../Data/Conversations/DockMasterConversations.lua";
    static constexpr const wchar_t* MiscConversationsPath = L"../Data/Conversations/MiscConversations.lua";

    ConversationManager() {}
    ~ConversationManager() override;

    // At start-up, before the other managers start: registers the keywords "playerName"
    // (the first player character's name) and "townName" (the current area's name), then
    // loads the files in order.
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
    const Map<std::wstring, Conversation*>& GetConversations() const { return m_conversations; }

    // The keyword (exact, case-sensitive) is replaced by the handler's text from now on;
    // a null handler forgets it.
    void RegisterKeyword(const std::wstring& keyword, KeywordHandler handler);
    // The conversation's text with each bracketed keyword replaced. An unknown keyword
    // is logged and its marker kept; a '[' without its ']' is logged and the rest of the
    // text is kept as it stands.
    std::wstring ReplaceKeywords(const Conversation& conversation) const;

private:
    ConversationManager(const ConversationManager&) = delete;
    ConversationManager& operator=(const ConversationManager&) = delete;

    bool m_loaded = false;
    Map<std::wstring, KeywordHandler> m_keywordHandlers;
    Map<std::wstring, Conversation*> m_conversations;
};
