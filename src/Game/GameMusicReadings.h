#pragma once
// The game's answers to what the music scenes read: the running director's danger sums
// and scenarios, the quest manager's narrative section and quests, and the cutscene page.
// While no world is played (the menus) every answer is that of no game. Registered with
// the world library at the quests' start-up, for the rest of the run.

#include "Game/Audio/MusicGameReadings.h"

class GameMusicReadings : public MusicGameReadings
{
public:
    // The program's one instance (it holds nothing).
    static const GameMusicReadings& Instance();

    bool GetDangers(float& threat, float& creatureThreat, float& shipThreat) const override;
    bool IsScenarioActive(Scenario scenario) const override;
    const std::wstring* GetNarrativeSectionName() const override;
    bool IsQuestInProgress(const std::wstring& quest) const override;
    // Logs "Cutscene page isn't the proper type." when the page loaded under the cutscene
    // page's path is another kind of page.
    const std::wstring* GetShownCutsceneName() const override;
};
