#pragma once
// One answer the player can give to a conversation: the text on its button and the script
// file that runs, in the global script space, when it is chosen. Read from a table of a
// conversation's "replies":
//
//   { replyText = "I want to register my ship.", executeScript = "../Data/Scripts/X.lua" }

#include <string>

class ScriptTableAccessor;

class ConversationReply
{
public:
    // "replyText" (required), "executeScript" (optional).
    explicit ConversationReply(ScriptTableAccessor& table);
    ConversationReply(const std::wstring& text, const std::wstring& script) : m_replyText(text), m_executeScript(script)
    {
    }
    virtual ~ConversationReply() {}

    const std::wstring& GetReplyText() const { return m_replyText; }
    const std::wstring& GetExecuteScript() const { return m_executeScript; }

    // Runs the reply's script file in the global script space; nothing when it has none.
    // False when a script was named and did not run.
    bool RunScript() const;

private:
    std::wstring m_replyText;
    std::wstring m_executeScript;
};
