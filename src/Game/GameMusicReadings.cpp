/*
 * Answers by reading live game objects on each call and keeps nothing between calls. Each query
 * needs an active world first, then the director, quest manager or UI manager, and a null at any
 * step ends in the "nothing" answer. Names are returned as pointers into the objects that hold
 * them, so a caller must not keep one beyond that object's life.
 */
#include "Game/GameMusicReadings.h"

#include "Core/Assert.h"
#include "Game/AI/GameDirector/GameDirector.h"
#include "Game/AI/GameDirector/GameScenario.h"
#include "Game/Quest/NarrativeSection.h"
#include "Game/Quest/Quest.h"
#include "Game/Quest/QuestManager.h"
#include "Game/UI/Cutscene/Cutscene.h"
#include "Game/States/MainGameSubStates.h"
#include "Game/UI/PlayPage.h"
#include "Game/World/ActiveWorld.h"
#include "UI/UIManager.h"

namespace
{
bool IsGamePlayed()
{
    return ActiveWorld::Get() != nullptr;
}

const GameDirector* PlayedDirector()
{
    return IsGamePlayed() ? GameDirector::GetActive() : nullptr;
}

const QuestManager* PlayedQuests()
{
    return IsGamePlayed() ? QuestManager::Find() : nullptr;
}
} // namespace

const GameMusicReadings& GameMusicReadings::Instance()
{
    static const GameMusicReadings readings;
    return readings;
}

bool GameMusicReadings::GetDangers(float& threat, float& creatureThreat, float& shipThreat) const
{
    const GameDirector* director = PlayedDirector();
    // Without a director the base class gives the answer, so what "no game" means for the sums is
    // decided there alone.
    if (!director)
        return MusicGameReadings::GetDangers(threat, creatureThreat, shipThreat);
    threat = director->GetThreatDanger();
    creatureThreat = director->GetCreatureThreatDanger();
    shipThreat = director->GetShipThreatDanger();
    return true;
}

bool GameMusicReadings::IsScenarioActive(Scenario scenario) const
{
    const GameDirector* director = PlayedDirector();
    if (!director)
        return false;
    // The starting value counts only for a scenario outside the three cases, which would read the
    // cave slot.
    GameDirector::ScenarioSlot slot = GameDirector::Slot_OnFootCave;
    switch (scenario)
    {
    case Scenario_OnFootCave:
        slot = GameDirector::Slot_OnFootCave;
        break;
    case Scenario_OnFootRuin:
        slot = GameDirector::Slot_OnFootRuin;
        break;
    case Scenario_FlyingShip:
        slot = GameDirector::Slot_FlyingShip;
        break;
    }
    const GameScenario* found = director->GetScenario(slot);
    return found && found->IsActive();
}

const std::wstring* GameMusicReadings::GetNarrativeSectionName() const
{
    const QuestManager* quests = PlayedQuests();
    const NarrativeSection* section = quests ? quests->GetCurrentNarrativeSection() : nullptr;
    return section ? &section->GetName() : nullptr;
}

bool GameMusicReadings::IsQuestInProgress(const std::wstring& quest) const
{
    const QuestManager* quests = PlayedQuests();
    const Quest* found = quests ? quests->FindQuest(quest) : nullptr;
    return found && found->GetState() == QuestState_InProgress;
}

const std::wstring* GameMusicReadings::GetShownCutsceneName() const
{
    UIManager* ui = IsGamePlayed() ? UIManager::Find() : nullptr;
    if (!ui)
        return nullptr;
    const MainGameSubStates::Row* row = MainGameSubStates::Find(MainGameSubState::Cutscene);
    if (!row || !row->page)
        return nullptr;
    // Looked up by the path's characters, so no key is built every frame.
    const UIPage* loaded = nullptr;
    // The early break relies on the map running in ascending key order. With keys "a" and "c" and
    // "b" wanted, "a" compares below zero and the walk goes on, "c" compares above zero and ends
    // it with nothing found.
    for (const auto& entry : ui->GetPageMap())
    {
        const int order = entry.first.compare(row->page);
        if (order == 0)
            loaded = entry.second;
        if (order >= 0)
            break;
    }
    if (!loaded)
        return nullptr;
    const PlayPage* page = PlayPage::Of(loaded);
    const Cutscene* cutscene = nullptr;
    // The return value reports the kind of page; the cutscene it fills in may still be null and is
    // tested at the end.
    if (!page || !page->FindCutscene(cutscene))
    {
        LogError(L"Cutscene page isn't the proper type.");
        return nullptr;
    }
    if (!page->IsVisible())
        return nullptr;
    return cutscene ? &cutscene->GetName() : nullptr;
}
