#pragma once
// A line a character speaks, with the replies the player may give. Read from one element
// of a conversation file's "ConversationList":
//
//   { name = "HarbourWelcome", text = "Welcome to [townName], [playerName].",
//     nextConversation = "HarbourWelcomeTwo", nextConversationCharacter = "HarbourShopKeeper",
//     holdPlayer = true, finishedConversationScript = "../Data/EventScripts/HarbourWelcome.lua",
//     replies = { { replyText = "Thanks.", replyConvo = "HarbourThanks" } } }
//
// A conversation without replies leads on to "nextConversation" when acknowledged (spoken
// by "nextConversationCharacter" when that is set, else by the same character).
// "holdPlayer" keeps the player in place while it shows; "finishedConversationScript" runs
// as a scripted event when it ends (a ".lua" path as a file, other text as a chunk).

#include "Core/STL/STLTypes.h"

#include <cstdint>
#include <string>

class ConversationReply;
class ScriptTableAccessor;

class Conversation
{
public:
    // "name" (required), "text" (required; "..." when missing), "nextConversation",
    // "nextConversationCharacter", "replies" (a list of reply tables; an element that is
    // not a table is logged and skipped), "finishedConversationScript" and "holdPlayer".
    explicit Conversation(ScriptTableAccessor& table);
    Conversation(const std::wstring& name, const std::wstring& text) : m_name(name), m_text(text) {}
    // Deletes the replies.
    virtual ~Conversation();

    const std::wstring& GetName() const { return m_name; }
    const std::wstring& GetText() const { return m_text; }
    const std::wstring& GetNextConversation() const { return m_nextConversation; }
    const std::wstring& GetNextConversationCharacter() const { return m_nextConversationCharacter; }
    const Vector<ConversationReply*>& GetReplies() const { return m_replies; }
    // The reply at the index; null outside the list.
    const ConversationReply* GetReply(int32_t index) const;
    const std::string& GetFinishedConversationScript() const { return m_finishedConversationScript; }
    bool GetHoldPlayer() const { return m_holdPlayer; }
    // Takes ownership; null is ignored.
    void AddReply(ConversationReply* reply);

private:
    Conversation(const Conversation&) = delete;
    Conversation& operator=(const Conversation&) = delete;

    std::wstring m_name;
    std::wstring m_text;
    std::wstring m_nextConversation;
    std::wstring m_nextConversationCharacter;
    Vector<ConversationReply*> m_replies;
    std::string m_finishedConversationScript;
    bool m_holdPlayer = false;
};
