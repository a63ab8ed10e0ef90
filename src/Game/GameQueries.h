#pragma once
// The game's answers to what objects ask of the quests and the director: the quest
// manager and the active director, asked as they are when the question comes (without
// them, the answers of a world without quests). Registered with the world library at the
// quests' start-up, for the rest of the run.

#include "Core/STL/STLTypes.h"
#include "Game/World/GameplayQueries.h"

class Quest;

class GameQueries : public GameplayQueries
{
public:
    // The program's one instance (it holds nothing).
    static const GameQueries& Instance();

    bool HasQuests() const override;
    bool IsNarrativeSectionBetween(const std::wstring& start, const std::wstring& end) const override;
    bool GetAreaEdgeRule(std::wstring& landmark, bool& allowFalling) const override;
    CharacterQuest FindCharacterQuest(const GameObject* character, std::wstring& conversation) const override;
    bool FindHeldQuestConversation(const std::wstring& quest, std::wstring& conversation) const override;
    float GetDangerLevel(const GameWorld* world, int32_t& creaturesAlive) const override;
    bool IsRadioScenarioOpen() const override;
    bool IsQuestInProgress(const std::wstring& quest) const override;

private:
    // Among a giver's quests handed in, an offer of the next one the player turned down.
    bool FindOpenOffer(const Vector<const Quest*>& handedIn, std::wstring& conversation) const;
};
