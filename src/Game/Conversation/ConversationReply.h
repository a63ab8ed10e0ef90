#pragma once
// One answer the player can give to a conversation. Read from a table of a conversation's
// "replies":
//
//   { replyText = "I'll take the job.", replyConvo = "PilotThanks",
//     questFile = "../Data/Quests/Chapter1Quests.lua", questName = "Chapter1Quest1" }
//
// Chosen, the reply hands out its quest (both "questFile" and "questName" are needed; one
// alone is reported at load and gives nothing), runs "executeScript" in the global script
// space, then shows "replyConvo" when there is one, or else returns to play unless
// "allowReturnToGameAfterReply" is false (a script that opens another screen says so).

#include <string>

class ScriptTableAccessor;

class ConversationReply
{
public:
    // "replyText" (required), "replyConvo", "questFile", "questName", "executeScript" and
    // "allowReturnToGameAfterReply" (true by default).
    explicit ConversationReply(ScriptTableAccessor& table);
    ConversationReply(const std::wstring& text, const std::wstring& script) : m_replyText(text), m_executeScript(script)
    {
    }
    virtual ~ConversationReply() {}

    const std::wstring& GetReplyText() const { return m_replyText; }
    const std::wstring& GetReplyConversation() const { return m_replyConversation; }
    const std::wstring& GetQuestFile() const { return m_questFile; }
    const std::wstring& GetQuestName() const { return m_questName; }
    const std::wstring& GetExecuteScript() const { return m_executeScript; }
    bool GetAllowReturnToGameAfterReply() const { return m_allowReturnToGameAfterReply; }
    // Whether choosing the reply hands out a quest: both its file and its name are set.
    bool GivesQuest() const { return !m_questFile.empty() && !m_questName.empty(); }

    // Runs the reply's script file in the global script space; nothing when it has none.
    // False when a script was named and did not run.
    bool RunScript() const;

private:
    std::wstring m_replyText;
    std::wstring m_replyConversation;
    std::wstring m_questFile;
    std::wstring m_questName;
    std::wstring m_executeScript;
    bool m_allowReturnToGameAfterReply = true;
};
