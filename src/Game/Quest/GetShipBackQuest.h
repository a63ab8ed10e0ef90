#pragma once
// A quest to take the player's own ship back: met while the player is at the controls of
// the active ship. No keys or save record of its own.

#include "Game/Quest/Quest.h"

class GetShipBackQuest : public Quest
{
public:
    GetShipBackQuest() {}
    explicit GetShipBackQuest(ScriptTableAccessor& table) : Quest(table) {}
    ~GetShipBackQuest() override {}

    void Update(float dt) override
    {
        (void)dt;
        RefreshState();
    }
    void RefreshState() override;
    // "BronzeSteamEngine", 1 of 1 while met.
    void GetProgressItems() override;
    float GetPercentProgress() override { return GetState() == QuestState_Completed ? 1.0f : 0.0f; }
};
