/*
 * Answers questions about quests, conversations and danger by looking up the quest manager, the
 * conversation manager and the active director anew on each call, keeping no pointer between
 * calls. Each lookup may find nothing, and each method then falls back to a neutral answer. The
 * longest path starts from a character: its quests are matched by giver name, and when none is
 * under way, the replies of its completed conversations are searched for a quest still on offer.
 */
#include "Game/GameQueries.h"

#include "Core/String/StringUtilities.h"

#include "Game/AI/GameDirector/GameDirector.h"
#include "Game/Conversation/Conversation.h"
#include "Game/Conversation/ConversationManager.h"
#include "Game/Conversation/ConversationReply.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/Quest/NarrativeSection.h"
#include "Game/Quest/Quest.h"
#include "Game/Quest/QuestManager.h"

const GameQueries& GameQueries::Instance()
{
    static const GameQueries queries;
    return queries;
}

bool GameQueries::HasQuests() const
{
    return QuestManager::Find() != nullptr;
}

bool GameQueries::IsNarrativeSectionBetween(const std::wstring& start, const std::wstring& end) const
{
    const QuestManager* quests = QuestManager::Find();
    return quests && quests->IsCurrentNarrativeSectionBetween(start, end);
}

// Both outputs are written only when the result is true. Without a current section the caller's
// values stay as they were.
bool GameQueries::GetAreaEdgeRule(std::wstring& landmark, bool& allowFalling) const
{
    const QuestManager* quests = QuestManager::Find();
    const NarrativeSection* section = quests ? quests->GetCurrentNarrativeSection() : nullptr;
    if (!section)
        return false;
    landmark = section->GetOverrideTransitionLandmark();
    allowFalling = section->AllowFallingOutOfArea();
    return true;
}

GameplayQueries::CharacterQuest GameQueries::FindCharacterQuest(const GameObject* character,
                                                                std::wstring& conversation) const
{
    // Cleared before the early returns, so a result of None or Other leaves an empty text rather
    // than an old one.
    conversation.clear();
    const QuestManager* quests = QuestManager::Find();
    // Only a named character can be a giver; for another kind of object the cast gives null and
    // the answer is None.
    const Character* giver = dynamic_cast<const Character*>(character);
    if (!quests || !giver || !giver->GetName())
        return CharacterQuest::None;

    // One walk over the kept quests: the giver's quest under way, else the ones handed in.
    Vector<Quest*> kept;
    quests->GetAllQuests(kept);
    Vector<const Quest*> handedIn;
    for (Quest* quest : kept)
    {
        // The giver is matched by name without regard to case. A quest without a giver name
        // belongs to nobody here.
        if (quest->GetGiverName().empty() || !CaseInsensitiveEqual(quest->GetGiverName(), giver->GetName()))
            continue;
        if (quest->GetState() == QuestState_Completed)
        {
            // A completed quest does not end the walk, because a later quest in the list may still
            // be under way and takes precedence.
            handedIn.push_back(quest);
            continue;
        }
        // The state is brought up to date before the switch, so the answer does not rest on a
        // state worked out earlier. The first quest of the giver that is not completed decides the
        // result, even when it ends as Other.
        quest->RefreshState();
        switch (quest->GetState())
        {
        case QuestState_InProgress:
            conversation = quest->GetInProgressConversation();
            return CharacterQuest::InProgress;
        case QuestState_ReadyToComplete:
            conversation = quest->GetCompletedConversation();
            return CharacterQuest::ReadyToComplete;
        default:
            return CharacterQuest::Other;
        }
    }
    // Reached only when the giver has no unfinished quest. With no completed one either, the list
    // is empty and the answer is None.
    return FindOpenOffer(handedIn, conversation) ? CharacterQuest::OpenOffer : CharacterQuest::None;
}

bool GameQueries::FindOpenOffer(const Vector<const Quest*>& handedIn, std::wstring& conversation) const
{
    const QuestManager* quests = QuestManager::Find();
    const ConversationManager* conversations = ConversationManager::Find();
    if (!quests || !conversations)
        return false;
    // A giver's quest handed in stays with the manager; the line that took it in offered the
    // giver's next quest. When the player turned that down, the next quest was never taken:
    // the giver offers it again, with its own offer line when the files have one (named after
    // the quest, "<quest>Offer"), else with the line that offered it first.
    const Map<std::wstring, Conversation*>& all = conversations->GetConversations();
    for (const Quest* quest : handedIn)
    {
        auto completed = all.find(quest->GetCompletedConversation());
        if (completed == all.end() || !completed->second)
            continue;
        for (const ConversationReply* reply : completed->second->GetReplies())
        {
            // A quest the manager already knows has been taken, whatever its state, so only a
            // reply giving an unknown quest counts as an open offer.
            if (!reply || !reply->GivesQuest() || quests->FindQuest(reply->GetQuestName()))
                continue;
            // For a quest "Supply" the key tried is "SupplyOffer". The result is the key of the
            // conversation found, so it can be looked up again in the same map.
            auto own = all.find(reply->GetQuestName() + L"Offer");
            conversation = own != all.end() && own->second ? own->first : completed->first;
            return true;
        }
    }
    return false;
}

bool GameQueries::FindHeldQuestConversation(const std::wstring& name, std::wstring& conversation) const
{
    conversation.clear();
    const QuestManager* quests = QuestManager::Find();
    const Quest* quest = quests && !name.empty() ? quests->FindQuest(name) : nullptr;
    if (!quest)
        return false;
    // The text depends on the state: the in-progress or the completed conversation. When none was
    // chosen, or the chosen name is empty, the result is false.
    if (quest->GetState() == QuestState_InProgress)
        conversation = quest->GetInProgressConversation();
    else if (quest->GetState() == QuestState_Completed)
        conversation = quest->GetCompletedConversation();
    return !conversation.empty();
}

float GameQueries::GetDangerLevel(const GameWorld* world, int32_t& creaturesAlive) const
{
    creaturesAlive = 0;
    const GameDirector* director = GameDirector::GetActive();
    // A null world accepts whichever director is active. A director running a different world
    // counts as none: zero creatures and zero danger.
    if (!director || (world && director->GetWorld() != world))
        return 0.0f;
    creaturesAlive = static_cast<int32_t>(director->GetCreatures().size());
    return director->GetDangerLevel();
}

bool GameQueries::IsRadioScenarioOpen() const
{
    // With no director running the area, every call goes out.
    const GameDirector* director = GameDirector::GetActive();
    return !director || director->IsOutside();
}

bool GameQueries::IsQuestInProgress(const std::wstring& name) const
{
    const QuestManager* quests = QuestManager::Find();
    const Quest* quest = quests ? quests->FindQuest(name) : nullptr;
    // Reads the state as stored, without the refresh that FindCharacterQuest makes.
    return quest && quest->GetState() == QuestState_InProgress;
}
