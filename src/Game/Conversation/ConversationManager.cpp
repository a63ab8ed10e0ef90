/*
 * Loads conversations from script files into a map that owns them, and prepares their texts for
 * display. Each file runs in a script space of its own, and every table in its list becomes a
 * conversation stored under its name. Lookups return pointers into that map, which stay valid
 * until the entry is replaced or the map is emptied. Preparing a text works on a copy, so the
 * stored one keeps its markers and can be prepared again with fresh values.
 */
#include "Game/Conversation/ConversationManager.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Conversation/Conversation.h"
#include "Game/GameObject/GameObject.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldMap.h"
#include "Game/World/WorldPlayer.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

// The order decides which conversation wins when two files use the same name: the later file
// replaces the earlier one's.
const wchar_t* const ConversationManager::ConversationFiles[] = {
    L"../Data/Conversations/Chapter1Conversations.lua",
    L"../Data/Conversations/Chapter2Conversations.lua",
    L"../Data/Conversations/Chapter3Conversations.lua",
    L"../Data/Conversations/Chapter4Conversations.lua",
    L"../Data/Conversations/Chapter5Conversations.lua",
    L"../Data/Conversations/Chapter6Conversations.lua",
    ConversationManager::DockMasterConversationsPath,
    L"../Data/Conversations/SideQuestGiver3Conversations.lua",
    L"../Data/Conversations/SideQuestGiver1Conversations.lua",
    ConversationManager::MiscConversationsPath,
    L"../Data/Conversations/SideQuestGiver2Conversations.lua",
};
const size_t ConversationManager::ConversationFileCount =
    sizeof(ConversationManager::ConversationFiles) / sizeof(ConversationManager::ConversationFiles[0]);

namespace
{
std::wstring PlayerName(const Conversation&)
{
    // Each link may be absent, for instance before a player exists. The result is then empty and
    // still replaces the marker, so "Hi [playerName]!" shows as "Hi !".
    WorldPlayer* player = ActiveWorld::GetFirstPlayer();
    const GameObject* object = player ? player->GetPlayerObject() : nullptr;
    const wchar_t* name = object ? object->GetName() : nullptr;
    return name ? std::wstring(name) : std::wstring();
}

std::wstring TownName(const Conversation&)
{
    GameWorld* world = ActiveWorld::Get();
    WorldMap* map = world ? world->GetWorldMap() : nullptr;
    const AreaInfo* area = map ? map->GetCurrentAreaInfo() : nullptr;
    return area ? area->areaName : std::wstring();
}
} // namespace

ConversationManager::~ConversationManager()
{
    DeleteAllConversations();
}

void ConversationManager::LoadAllConversations()
{
    RegisterKeyword(L"playerName", &PlayerName);
    RegisterKeyword(L"townName", &TownName);
    for (size_t i = 0; i < ConversationFileCount; ++i)
        LoadConversationFile(ConversationFiles[i]);
    // Set even when some files added nothing: it records that loading was gone through, not that
    // each file succeeded.
    m_loaded = true;
}

void ConversationManager::LoadConversationFile(const wchar_t* path)
{
    // Declared before the accessors so that it is destroyed after them. It ends with this call,
    // which the conversations outlive because they hold copies of the values they read.
    ScriptSpace space;
    ScriptTableAccessor globals;
    const bool ran = globals.InitFromFile(space, path);
    // Checked before the run result, so that a missing environment is logged here while a script
    // that merely failed returns without a further message.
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
        // Pointers that FindConversation returned earlier for this name dangle from here on. The
        // map entry itself is reused, so the count stays the same.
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
    // Clearing the freed pointers lets the destructor call this again after an explicit shutdown.
    // The registered keywords are kept.
    m_conversations.clear();
    m_loaded = false;
}

Conversation* ConversationManager::FindConversation(const std::wstring& name) const
{
    // An empty name is what a conversation without a follow-up carries, so it is not an error.
    if (name.empty())
        return nullptr;
    auto found = m_conversations.find(name);
    if (found != m_conversations.end())
        return found->second;
    LogError(L"Couldn't find conversation %s", name);
    return nullptr;
}

void ConversationManager::RegisterKeyword(const std::wstring& keyword, KeywordHandler handler)
{
    if (handler)
        m_keywordHandlers[keyword] = handler;
    else
        m_keywordHandlers.erase(keyword);
}

std::wstring ConversationManager::ReplaceKeywords(const Conversation& conversation) const
{
    std::wstring result = conversation.GetText();
    size_t scan = 0;
    for (;;)
    {
        const size_t open = result.find(L'[', scan);
        if (open == std::wstring::npos)
            break;
        const size_t close = result.find(L']', open);
        if (close == std::wstring::npos)
        {
            LogError(L"Missing closing brackets starting at position %i in conversation %s", static_cast<int>(open),
                     conversation.GetName());
            break;
        }
        // In "Hi [playerName]!" open is 3 and close is 14, so the keyword is the 10 characters
        // from index 4.
        const std::wstring keyword = result.substr(open + 1, close - open - 1);
        auto handler = m_keywordHandlers.find(keyword);
        if (handler == m_keywordHandlers.end())
        {
            LogError(L"Keyword %s in conversation %s is not recognized.", keyword, conversation.GetName());
            // Stepping past the kept marker is what lets the loop end; searching from the same
            // place would find it again forever.
            scan = close + 1;
            continue;
        }
        const std::wstring value = handler->second(conversation);
        result.replace(open, close - open + 1, value);
        // Scanning resumes after the inserted value, so brackets inside a player's name are never
        // taken for keywords. With "Ann" in the example above, scan becomes 6, the index of the
        // "!".
        scan = open + value.size();
    }
    return result;
}
