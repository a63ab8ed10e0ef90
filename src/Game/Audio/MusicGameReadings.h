#pragma once
// What the music scenes read of the running game beyond its world: the director's danger
// sums and scenarios, the narrative, the quests and the cutscene on show. The game's flow
// implements it over the director, the quest manager and the cutscene page and registers
// it at start-up; until then, and whenever no game is being played (the menus), every
// answer is that of no game: nothing, none, false.
//
// The answers hand out references to what the game keeps, so reading them every frame
// allocates nothing.

#include <string>

class MusicGameReadings
{
public:
    virtual ~MusicGameReadings() = default;

    // The registered readings, or those of no game.
    static const MusicGameReadings& Get();
    // Registering replaces the one before; the owner registers null before it goes.
    static void Register(const MusicGameReadings* readings);

    // The director's sums of its last tracking pass: aggressive characters and airships
    // that threaten the player; aggressive creatures that are not characters; airships
    // that threaten the player. False (and all 0) without a running director.
    virtual bool GetDangers(float& threat, float& creatureThreat, float& shipThreat) const
    {
        threat = creatureThreat = shipThreat = 0.0f;
        return false;
    }

    enum Scenario
    {
        Scenario_OnFootCave,
        Scenario_OnFootRuin,
        Scenario_FlyingShip,
    };
    // Whether the director has that scenario and it is the active one.
    virtual bool IsScenarioActive(Scenario /*scenario*/) const { return false; }

    // The current narrative section's name; null without one.
    virtual const std::wstring* GetNarrativeSectionName() const { return nullptr; }
    // Whether the quest of that name exists and is in progress.
    virtual bool IsQuestInProgress(const std::wstring& /*quest*/) const { return false; }
    // The name of the cutscene that the visible cutscene page plays; null when the page is
    // not loaded, not shown or plays nothing.
    virtual const std::wstring* GetShownCutsceneName() const { return nullptr; }
};
