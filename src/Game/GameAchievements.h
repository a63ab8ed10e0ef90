#pragma once
// The game's achievements as rules over what happens in play: each rule names an event
// (its kind, and the name and detail it must carry), a further condition where one is
// needed, and the achievement it unlocks. An instance listens on the game's event channel
// while it lives and unlocks through the achievement manager, when there is one. The
// program keeps one from the achievement manager's start-up to its destruction.

#include "Game/Events/GameplayEventChannel.h"

class GameAchievements : public GameplayEventSubscriber
{
public:
    struct Rule
    {
        GameplayEventType event;
        // What the event's name and detail must equal (case counts); null for anything.
        const wchar_t* name;
        const wchar_t* detail;
        // A further condition; null for none.
        bool (*holds)(const GameplayEvent& event);
        // The achievement's API name.
        const wchar_t* achievement;
    };

    // Joins the game's event channel.
    GameAchievements();
    ~GameAchievements() override {}

    // The rules, in the order they are tried.
    static const Rule* GetRules(int32_t& count);
    // Whether the rule applies to the event.
    static bool Matches(const Rule& rule, const GameplayEvent& event);

    void OnGameplayEvent(const GameplayEvent& event) override;

    // The program's instance: made with the achievement manager, deleted before it.
    static void Start();
    static void Stop();
};
