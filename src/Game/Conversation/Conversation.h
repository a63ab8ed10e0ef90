#pragma once
// A line a character speaks, with the replies the player may give. Read from one element
// of a conversation file's "ConversationList":
//
//   { name = "DockMasterGreeting", text = "Welcome to the docks.",
//     replies = { { replyText = "Register my ship.", executeScript = "..." } } }

#include "Core/STL/STLTypes.h"

#include <cstdint>
#include <string>

class ConversationReply;
class GameObject;
class ScriptTableAccessor;

class Conversation
{
public:
    // "name" (required), "text" (required; "..." when missing) and "replies" (optional, a
    // list of reply tables; an element that is not a table is logged and skipped).
    explicit Conversation(ScriptTableAccessor& table);
    Conversation(const std::wstring& name, const std::wstring& text) : m_name(name), m_text(text) {}
    // Deletes the replies.
    virtual ~Conversation();

    const std::wstring& GetName() const { return m_name; }
    const std::wstring& GetText() const { return m_text; }
    const Vector<ConversationReply*>& GetReplies() const { return m_replies; }
    // Takes ownership; null is ignored.
    void AddReply(ConversationReply* reply);
    // The game hears that the conversation finished (subject: the speaker; other: who
    // answered; count: the index of the reply chosen, -1 for none).
    void Finish(GameObject* speaker, const GameObject* listener, int32_t reply) const;

private:
    Conversation(const Conversation&) = delete;
    Conversation& operator=(const Conversation&) = delete;

    std::wstring m_name;
    std::wstring m_text;
    Vector<ConversationReply*> m_replies;
};
